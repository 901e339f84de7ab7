// Stretching pixels as SDL's software renderer does when it scales a picture linearly, to the pixel, shared over the
// helper threads in bands of rows.
#pragma once

#include <cstdint>

namespace engine
{
// Stretches `width` x `height` pixels of four bytes, rows `fromPitch` pixels apart, to `toWidth` x `toHeight`, into
// rows `toPitch` pixels apart. Each byte of a pixel is taken on its own, so any layout of four bytes stretches alike.
void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch);

// Of such a stretch, only the pixels from column `left` and row `top` on, `across` x `down` of them, into the top left
// of `into`: the very pixels that the part shows of the whole.
struct VisiblePart
{
    int left = 0, top = 0, across = 0, down = 0;
};
void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch, const VisiblePart& visible);
} // namespace engine
