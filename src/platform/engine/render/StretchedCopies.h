// Scaled pictures kept stretched to the size that they are drawn at, which SDL's software renderer would stretch anew
// at every drawing, and pictures that SDL turns kept in the form it turns them from; and which of them are kept, and
// when a picture is stretched here for one drawing alone.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <climits>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>

namespace engine
{
class ReadBacks;

class StretchedCopies final : public KeepsByNumber
{
public:
    // How a call of a picture is drawn: from which texture, by its number (the call's, or a copy's as it was made),
    // the part of it, where to, whether not one pixel of that part is translucent, and whether it holds the call's
    // tint already, to be drawn untinted. `once`: the texture is a copy made for this drawing alone, in the top left of
    // a scratch that the next such copy writes anew, so the drawing is made before prepareDrawing is asked again.
    struct Drawing
    {
        SDL_Texture* texture = nullptr;
        uint64_t number = 0;
        SDL_Rect source{}, place{};
        bool opaque = false;
        bool tinted = false;
        bool once = false;
    };
    // Of the kept copies, beyond which those drawn longest ago go; a copy larger than this alone is not kept.
    static constexpr size_t kMostBytes = size_t{16} << 20;
    // A picture that changes its size in every frame, such as one that grows into view, would fill the copies with
    // sizes never drawn again, so a copy is made only when a size is drawn the second time in a frame or in the next
    // one that asks for copies, drawn or only recorded (the pieces of a node drawn as one are made as it is recorded):
    // one frame back, the only one that the clock keeps (FrameClock::frameBefore). A box that pops in again draws the
    // sizes of its last opening once more, each in one frame only, and makes no copy
    // of them. Beyond so many sizes seen, or parts found opaque or not, all of them are forgotten at once: they are
    // found again by the next drawings.
    static constexpr size_t kMostSizesSeen = 4096;
    // A scaled picture drawn at a size that is not kept, such as a panel's middle in a piece of a growing box, is
    // stretched here over the helper threads from so many pixels, rather than by SDL on the drawing thread alone.
    static constexpr int64_t kLeastStretchHere = 20'000;

    // The pixels of the parts stretched here are read back into `readBacks`.
    StretchedCopies(Uploads& uploads, ReadBacks& readBacks) : uploads(uploads), readBacks(readBacks)
    {
        uploads.tellOfGone(*this);
    }
    StretchedCopies(const StretchedCopies&) = delete;
    StretchedCopies& operator=(const StretchedCopies&) = delete;
    ~StretchedCopies();

    // At the beginning of each frame, its number. The frame before is the last one that asked for a copy.
    void beginFrame(uint64_t number) { clock.begin(number); }
    // Readies the drawing of a picture call within `clipArea`, the part of the target that the clip leaves, to the
    // pixels that SDL would draw of it, and says how it is drawn: from a kept copy where there is one (of a scaled
    // picture at the size it is drawn at, or of a turned one in the form that SDL turns it from); else, for a scaled
    // picture that is large or that `clipArea` cuts, from a copy of the part that shows alone, stretched here for this
    // drawing; else from the call's own picture. On the way it counts the size drawn, and stretches and keeps a copy
    // where that size is drawn the second time (kMostSizesSeen), and reads back what it stretches or finds opaque.
    Drawing prepareDrawing(const DrawCall& call, const SDL_Rect& clipArea);
    // Whether an upright picture call shows the same pixels wherever a clip cuts it: so it does unscaled, and scaled
    // where its picture is of a layout that is stretched here (four bytes a pixel), from a kept copy or over the part
    // that shows. One of another layout that a clip cuts SDL stretches from the source pixels that lie wholly behind
    // the part that shows alone, which may be none; a frame made in part makes an area that touches such a picture over
    // all of its reach (FrameChanges), so that the area's clip cuts it only as the clip it was recorded with does.
    static bool showsAlikeUnderEveryClip(const DrawCall& call);
    // Whether an upright picture call paints every pixel of its place that shows within `clipArea`, the part of the
    // target that the clip it was recorded with leaves, where its picture is opaque, also in a frame made in part: so
    // it does where it shows alike wherever a clip cuts it, and where `clipArea` does not cut it.
    static bool paintsAllThatShows(const DrawCall& call, const SDL_Rect& clipArea);
    // Those of a texture that went.
    bool forget(uint64_t number) override;
    size_t bytes() const { return keptBytes; }

private:
    // A part of a picture, by its texture and the number that the call recorded.
    struct Source
    {
        SDL_Texture* texture = nullptr;
        uint64_t number = 0;
        SDL_Rect part{};
    };
    // A kept copy, as `findOrKeep` hands it out.
    struct Copy
    {
        SDL_Texture* pixels = nullptr;
        uint64_t number = 0;
        bool opaque = false;
        bool tinted = false;
    };
    static constexpr uint32_t kUntinted = 0xffffff;
    // A part of a texture, the size it is stretched to, the format of the copy, and the tint that it holds (as a
    // pixel of 0xRRGGBB; white for none).
    struct Key
    {
        TexturePart part;
        int toWidth = 0, toHeight = 0;
        uint32_t format = 0;
        uint32_t tint = kUntinted;

        auto fields() const { return std::tie(part, toWidth, toHeight, format, tint); }
        bool operator<(const Key& other) const { return fields() < other.fields(); }
        // Before every key of the texture.
        static Key firstOf(uint64_t number) { return {TexturePart::firstOf(number), INT_MIN, INT_MIN, 0, 0}; }
    };
    // How a call draws the picture: whether the whole picture is opaque, and its tint and opacity.
    struct Look
    {
        bool opaque = false;
        SDL_Color tint{255, 255, 255, 255};
    };
    // The kept copy of a part of a picture at a size, in `format` (SDL_PIXELFORMAT_UNKNOWN for the texture's own),
    // made when that size is drawn a second time, in the same frame or in the next that asks for copies. None for a
    // format that SDL would convert before stretching, which a copy would not match. A part that is opaque, though its
    // picture is not, is told so, found out once; one drawn tinted and unfaded in its own format is kept tinted,
    // stretched and tinted over the helper threads, so that it is drawn as it is.
    Copy findOrKeep(const Source& from, int width, int height, uint32_t format, const Look& look);
    // Of the same stretch to `place`, only the pixels over `shows`, as SDL would stretch the whole and cut it, to the
    // pixel: made over the helper threads for this drawing alone. None where the picture's pixels cannot be read.
    Drawing stretchVisiblePart(const Source& from, const SDL_Rect& place, const SDL_Rect& shows, const Look& look);
    OwnedTexture stretch(const Source& from, int width, int height, uint32_t format);
    // Into the top left of a streaming texture, which takes a new number.
    bool stretchHere(SDL_Texture* into, std::span<const uint32_t> read, const SDL_Rect& part, const SDL_Point& size,
                     const SDL_Rect& shown, uint32_t format, uint32_t tint);
    OwnedTexture stretchTinted(const Source& from, const Key& key);
    // Whether a part is opaque, read back and noted the first time it is asked.
    bool readWhetherOpaque(const Source& from, uint32_t format);
    // Notes that a size is drawn; whether it was drawn already in this frame or the frame before, which then forgets
    // it.
    bool noteSeen(const Key& key);
    struct Kept
    {
        OwnedTexture pixels;
        // Its number as it was made.
        uint64_t number = 0;
        bool opaque = false;
        bool tinted = false;
        // The frame it was last drawn in.
        uint64_t drawnAt = 0;
    };
    void drop(std::map<Key, Kept>::iterator copy);

    Uploads& uploads;
    ReadBacks& readBacks;
    FrameClock clock;
    // Within kMostBytes, the least recently drawn going first.
    std::map<Key, Kept> copies;
    size_t keptBytes = 0;
    // The sizes drawn once, and the frame in which each was; all forgotten beyond kMostSizesSeen.
    std::map<Key, uint64_t> seenOnce;
    // Of the parts drawn stretched whose picture is not opaque, whether the part is; all forgotten beyond
    // kMostSizesSeen.
    std::map<Key, bool> opaqueParts;
    // What a copy made for one drawing alone is stretched into, of each format: a part that shows, so no larger than
    // the target, which a large picture that grows or moves would otherwise take new memory for in every frame. Each is
    // of its picture's format, which SDL stretches it in; only that of the canvas's own (GrowingTexture::kOwnPicture)
    // is blended by the canvas (Blend.h). They go with the copies.
    std::map<uint32_t, GrowingTexture> scratches;
};
} // namespace engine
