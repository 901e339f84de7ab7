// Translucent pictures blended into the frame's own pixels as SDL's software renderer blends them, to the pixel, and
// shared over the helper threads in bands of rows.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <optional>

namespace engine
{
// Whether SDL blends an untinted picture of `format`, faded by `opacity`, into pixels of SDL_PIXELFORMAT_RGB888 as
// blendPicture blends the same pixels in SDL_PIXELFORMAT_ARGB8888: false for a format other than
// SDL_PIXELFORMAT_ARGB8888 and SDL_PIXELFORMAT_ABGR8888. SDL's blending differs with the processor and the format, and
// unfaded from faded, so each is tried once, on pixels of every colour and translucency; where it differs, SDL blends.
bool blendsAsSdl(uint32_t format, uint8_t opacity);

// Blends `width` x `height` pixels of SDL_PIXELFORMAT_ARGB8888, rows `fromPitch` pixels apart, faded by `opacity`, over
// as many of SDL_PIXELFORMAT_RGB888, rows `intoPitch` pixels apart.
void blendPicture(const uint32_t* from, int fromPitch, uint32_t* into, int intoPitch, int width, int height,
                  uint8_t opacity);

// Where the software renderer draws unscaled into a frame of its own format, SDL_PIXELFORMAT_RGB888: its pixels, rows
// `pitch` pixels apart, and `area`, the part of the place asked for that the renderer's clip leaves, once what SDL was
// asked to draw before has landed there.
struct FramePixels
{
    uint32_t* pixels;
    int pitch;
    SDL_Rect area;
};
// Of `surface`, where the renderer draws the frame, the pixels that it draws into; none where it draws into a texture,
// or scaled, or into pixels of another format.
std::optional<FramePixels> framePixelsOf(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& place);
// Blends pixels of SDL_PIXELFORMAT_ARGB8888 drawn unscaled at `place`, rows `pitch` pixels apart, faded by `opacity`,
// into the part of the frame that `into.area` holds, within the place, with blendPicture.
void blendIntoFrame(const FramePixels& into, const uint32_t* pixels, int pitch, const SDL_Rect& place, uint8_t opacity);
} // namespace engine
