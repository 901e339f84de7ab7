// Pictures drawn faded, blended here into the frame to the sums of SDL's software renderer, which takes each pixel of a
// faded picture apart one at a time: a glow that pulses over the sky, a box that fades in. The pixels of each picture
// are read back once.
#pragma once

#include "platform/engine/render/FrameClock.h"
#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <vector>

namespace engine
{

class FadedCopies
{
public:
    // Of the pictures' pixels read back, beyond which those drawn longest ago go. The pages' faded pictures take more
    // than 32 MB together, and one read back again costs its page's first frame several milliseconds.
    static constexpr size_t kMostBytes = size_t{64} << 20;

    explicit FadedCopies(Uploads& uploads) : uploads(uploads) {}
    FadedCopies(const FadedCopies&) = delete;
    FadedCopies& operator=(const FadedCopies&) = delete;

    // At the beginning of each frame, its number.
    void beginFrame(uint64_t number) { clock.begin(number); }

    // Blends `part` of `texture`, as large as `place`, faded by `opacity`, into `frame`, the pixels that the renderer
    // draws into, within its clip, with blendCopy; false where SDL is to draw it: a texture that SDL blends otherwise
    // (blendsAsSdl), or a renderer that draws elsewhere (framePixelsOf).
    bool draw(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& place, uint8_t opacity, SDL_Surface* frame);
    // Those of a texture that went.
    void forget(uint64_t texture);
    size_t bytes() const { return keptBytes; }

private:
    using Key = TexturePart;
    struct Kept
    {
        std::vector<uint32_t> pixels;
        uint64_t lastUse = 0;
    };
    // In SDL_PIXELFORMAT_ARGB8888.
    const Kept& keptOf(SDL_Texture* texture, const SDL_Rect& part);

    Uploads& uploads;
    FrameClock clock;
    std::map<Key, Kept> pictures;
    size_t keptBytes = 0;
};
} // namespace engine
