// Large pictures that turn from frame to frame, turned by the canvas over the part that shows, and the turns of the
// frame before, which tell whether one keeps its angle and whether a still holds SDL's own turning of it.
#pragma once

#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <map>
#include <span>
#include <vector>

namespace engine
{
class TurnedPictures
{
public:
    // The pixels read back for turning, and what they were turned into, beyond which those drawn or asked about
    // longest ago go; and beyond how many pictures, also those that could not be read.
    static constexpr size_t kMostBytes = size_t{16} << 20;
    static constexpr size_t kMostPictures = 64;

    explicit TurnedPictures(Uploads& uploads) : uploads(uploads) {}
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;
    ~TurnedPictures();

    // At the beginning of each frame, its number. The frame before is the last one that drew or asked about a turned
    // picture, and the turns of a picture in the frame before are those it was drawn at then: none where that frame
    // did not draw it.
    void beginFrame(uint64_t number) { clock.begin(number); }
    // Whether a call is of a picture that may be turned here: one turned over more than kMostPixelsTurnedBySdl, at
    // an angle other than a quarter or half turn.
    static bool takes(const DrawCall& call);
    // Draws such a picture over the part of the target that `visible` leaves, where it is not at a turn that it had in
    // the frame before; false where SDL is to turn it. Notes the turn either way. A faded one is blended straight into
    // `frame`, the pixels that the renderer draws into, where it is given and the renderer draws there (Blend.h).
    bool draw(const DrawCall& call, const SDL_Rect& visible, SDL_Surface* frame = nullptr);
    // Whether such a picture drew at this turn in the frame before, noting that it draws so in this one.
    bool keepsItsTurn(const DrawCall& call);
    // Notes the turns of such pictures among calls whose pixels were copied back from a still, as drawn in this frame.
    void drawnFromStill(std::span<const DrawCall> calls);
    // Whether every such picture among the calls is left to SDL in this frame, at a turn it had in the frame before.
    bool holdsSdlsTurns(std::span<const DrawCall> calls);
    // Those of a texture that went.
    void forget(uint64_t texture);
    size_t bytes() const;

    // SDL moves the pixels of a quarter or half turn, mirrored or not, without taking any between others; turned here,
    // such a picture would lie a pixel away from where SDL puts it from the next frame on, so it is always left to SDL.
    // So is one that covers this many pixels or fewer.
    static constexpr int kMostPixelsTurnedBySdl = 160 * 160;

private:
    // How a picture is drawn: its angle, size and mirroring.
    struct Turn
    {
        double degrees = 0;
        int toWidth = 0, toHeight = 0;
        bool mirrored = false;
        bool operator==(const Turn&) const = default;
    };
    // A part of a picture as it is before turning, read back once in SDL_PIXELFORMAT_ARGB8888; empty where it could
    // not be.
    struct Unturned
    {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
    };
    using Key = TexturePart;
    struct Turned
    {
        Unturned unturned;
        // Each turn it was drawn at in the frame before `lastUse`, and in that one, so that one that keeps its turn is
        // told apart from one beside it that turns.
        std::vector<Turn> before, now;
        // The last frame that drew it or asked about it.
        uint64_t lastUse = 0;
        // What it was last turned into, uploaded, as large as the largest part turned so far.
        GrowingTexture turnedInto;
    };
    static Turn turnOf(const DrawCall& call);
    Turned& turnedOf(const DrawCall& call);
    Unturned readBack(SDL_Texture* texture, const SDL_Rect& part);
    void drop(std::map<Key, Turned>::iterator turned);

    Uploads& uploads;
    FrameClock clock;
    std::map<Key, Turned> pictures;
    // A faded turn, before it is blended.
    std::vector<uint32_t> fadedTurn;
};
} // namespace engine
