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

    // Blends `part` of `texture` (SDL_PIXELFORMAT_ARGB8888 or ABGR8888), as large as `place`, faded by `opacity`, into
    // `frame`, where the renderer draws, within `visible`, as SDL would; false where SDL is to draw it: a texture or
    // frame of another layout.
    bool draw(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& place, const SDL_Rect& visible,
              uint8_t opacity, SDL_Surface* frame);
    // The same for pixels in memory, rows `pitch` pixels apart, SDL_PIXELFORMAT_ARGB8888 or, `redFirst`, ABGR8888, of
    // which those from the top left blend into `shown`.
    static void blend(const uint32_t* pixels, int pitch, bool redFirst, const SDL_Rect& shown, uint8_t opacity,
                      SDL_Surface* frame);
    // Whether SDL would blend a picture so, into that frame.
    static bool blendsInto(const SDL_Surface* frame)
    {
        return frame && frame->format->format == SDL_PIXELFORMAT_RGB888;
    }
    // Those of a texture that went.
    void forget(uint64_t texture);
    size_t bytes() const { return keptBytes; }

    // What SDL makes of a pixel of the frame under a pixel of a picture faded by `opacity`, both
    // SDL_PIXELFORMAT_ARGB8888 in layout; the frame keeps no cover.
    static uint32_t blended(uint32_t picture, uint32_t under, uint8_t opacity);

private:
    using Key = TexturePart;
    struct Kept
    {
        std::vector<uint32_t> pixels;
        uint64_t lastUse = 0;
    };
    // In the texture's own format.
    const Kept& keptOf(SDL_Texture* texture, const SDL_Rect& part, uint32_t format);

    Uploads& uploads;
    FrameClock clock;
    std::map<Key, Kept> pictures;
    size_t keptBytes = 0;
};
} // namespace engine
