// Translucent pictures blended into the frame's own pixels as SDL's software renderer blends them, to the pixel, and
// shared over the helper threads in bands of rows.
#pragma once

#include <cstdint>

namespace engine
{
// Whether SDL blends an untinted picture of SDL_PIXELFORMAT_ARGB8888 into pixels of SDL_PIXELFORMAT_RGB888 as
// blendCopy does, faded or not. Its blending differs with the processor, so it is tried once, on pixels of every
// colour and translucency; where it differs, SDL blends.
bool blendsAsSdl();

// Blends `width` x `height` pixels of SDL_PIXELFORMAT_ARGB8888, rows `fromPitch` pixels apart, faded by `opacity`, over
// as many of SDL_PIXELFORMAT_RGB888, rows `intoPitch` pixels apart.
void blendCopy(const uint32_t* from, int fromPitch, uint32_t* into, int intoPitch, int width, int height,
               uint8_t opacity);
} // namespace engine
