// All that the canvas knows of turning a picture: large pictures that turn from frame to frame, turned by the canvas
// over the part that shows; the rules that tell the canvas's turning of a picture from SDL's, by the turns at which
// each picture showed in the frame before; how SDL turns a picture, which the stretched copies keep a copy for; and
// where a turned picture reaches.
#pragma once

#include "platform/engine/render/DrawCall.h"
#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <map>
#include <span>
#include <vector>

namespace engine
{
class Blending;
class ReadBacks;

class TurnedPictures final : public KeepsByNumber
{
public:
    // Beyond so many records of pictures, those shown longest ago go. Their pixels before turning are read back into
    // the read-backs; what they are turned into, one at a time, is scratch that each turning writes anew.
    static constexpr size_t kMostPictures = 64;
    // SDL moves the pixels of a quarter or half turn, mirrored or not, without taking any between others; turned here,
    // such a picture would lie a pixel away from where SDL puts it from the next frame on, so it is always left to SDL.
    // So is one that covers this many pixels or fewer.
    static constexpr int kMostPixelsTurnedBySdl = 160 * 160;

    // A faded turn is blended into the frame through `blending`.
    TurnedPictures(Uploads& uploads, ReadBacks& readBacks, Blending& blending)
        : uploads(uploads), readBacks(readBacks), blending(blending)
    {
        uploads.tellOfGone(*this);
    }
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;
    ~TurnedPictures();

    // At the beginning of each frame, its number. The frame before is the last one that showed a picture that may be
    // turned here, and the turns of a picture in the frame before are those it showed at then: none where that frame
    // did not show it. One frame back, the only one that the clock keeps (FrameClock::frameBefore).
    void beginFrame(uint64_t number) { clock.begin(number); }

    // --- Turning by SDL, and where a turned picture reaches.
    // Whether a picture call is turned or mirrored, which SDL does in the same way.
    static bool isTurned(const DrawCall& call) { return call.degrees != 0 || call.mirrored; }
    // The clockwise angle at which `toPixels` draws a picture, rounded to a hundredth of a degree, so that a picture
    // whose transform passes through a scale and its inverse keeps its angle, and its call stays the same.
    static double degreesOf(const Transform& toPixels);
    // SDL turns a picture of its own after copying it into a surface of the place's size in this format, unless it
    // is all of a texture of the same size and a layout that it turns directly; the stretched copies keep that surface
    // for a picture that keeps its turn (StretchedCopies::prepareDrawing).
    static constexpr uint32_t kFormatSdlTurnsFrom = SDL_PIXELFORMAT_ARGB8888;
    static bool isTurnedBySdlAsItIs(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& place);
    // Draws `source` of `texture` at `place` turned and mirrored as the call is, by SDL.
    static void turnBySdl(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& place,
                          const DrawCall& call);
    // Where a picture turned about the centre of its place reaches, taken three ways on purpose:
    // - its box at its angle and a pixel around, all that is turned here (in `make`), and no more, for the work;
    // - reachAtAnyTurn: the square about the place's centre that holds it at any angle, what the parts that compare or
    //   bound calls take it to touch (reachOf), so that a piece or a node drawn as one keeps its bounds as the picture
    //   turns, and with them its pixels;
    // - reachAsSdlTurns: that square, or the place of a picture only mirrored, and kSdlsMargin around it, for the
    //   areas where the frame changes: SDL mirrors the pixels of a place rounded down and rounds its turned box
    //   outwards, so its pixels may lie a pixel or so beyond.
    static SDL_Rect reachAtAnyTurn(const SDL_Rect& place);
    static constexpr int kSdlsMargin = 2;
    static SDL_Rect reachAsSdlTurns(const DrawCall& call);

    // --- The rules, which change nothing.
    // Whether a call is of a picture that may be turned here: one turned over more than kMostPixelsTurnedBySdl, at
    // an angle other than a quarter or half turn.
    static bool takes(const DrawCall& call);
    // Whether such a call is turned here in this frame: it is not at a turn at which the frame before showed it, and
    // its pixels could be read. SDL's turning of the same picture differs from it by a little, so it matches no other
    // call to the pixel, also not itself in the frame after, when SDL turns it.
    bool turnsHere(const DrawCall& call) const;
    // Whether SDL turns every such picture among the calls in this frame, as a still of them holds it.
    bool holdsSdlsTurns(std::span<const DrawCall> calls) const;

    // --- What a frame does with them.
    // The frame shows the calls, drawn or standing as they were made before (from a still, or where a frame made in
    // part is not made again): notes the turns of such pictures among them.
    void noteShown(std::span<const DrawCall> calls);
    // Makes a call that it takes over the part of the target that `clipArea` leaves, where it turnsHere; false where
    // SDL is to turn it. Notes the turn either way. A faded one is blended straight into the frame's pixels where the
    // canvas's blending takes it (Blend.h).
    bool make(const DrawCall& call, const SDL_Rect& clipArea);
    // Those of a texture that went.
    bool forget(uint64_t number) override;
    size_t bytes() const;

private:
    // How a picture is drawn: its angle, size and mirroring.
    struct Turn
    {
        double degrees = 0;
        int toWidth = 0, toHeight = 0;
        bool mirrored = false;
        bool operator==(const Turn&) const = default;
    };
    using Key = TexturePart;
    struct Turned
    {
        // Each turn it showed at in the frame `shownIn`, and in the last frame before that one, so that one that keeps
        // its turn is told apart from one beside it that turns.
        std::vector<Turn> before, now;
        uint64_t shownIn = 0;
        // Its pixels could not be read, so SDL turns it.
        bool unreadable = false;
    };
    static Turn turnOf(const DrawCall& call);
    static Key keyOf(const DrawCall& call);
    // Whether a picture showed at the call's turn in the frame before.
    bool heldItsTurn(const Turned& turned, const DrawCall& call) const;
    const Turned* find(const DrawCall& call) const;
    // The record of the call's picture, with its turn noted in this frame.
    Turned& note(const DrawCall& call);

    Uploads& uploads;
    ReadBacks& readBacks;
    Blending& blending;
    FrameClock clock;
    // Within kMostPictures, those shown longest ago going first.
    std::map<Key, Turned> pictures;
    // The scratch of turning, rewritten at each turn, as large as the largest part turned so far: what is turned,
    // uploaded, and a faded turn, before it is blended into the frame.
    GrowingTexture turnedInto{this};
    std::vector<uint32_t> fadedTurn;
};
} // namespace engine
