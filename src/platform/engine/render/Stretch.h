// Stretching pixels as SDL's software renderer does when it scales a picture linearly, to the pixel, shared over the
// helper threads in bands of rows.
#pragma once

#include <cstdint>
#include <utility>

namespace engine
{
// Stretches `width` x `height` pixels of four bytes, rows `fromPitch` pixels apart, to `toWidth` x `toHeight`, into
// rows `toPitch` pixels apart. Each byte of a pixel is taken on its own, so any layout of four bytes stretches alike.
// Along each side, a pixel is made of the two source pixels whose centres lie on either side of where SDL's steps put
// its centre (less than a pixel from where it lies exactly), or of the edge pixel alone before the centre of the first
// and past that of the last; it takes nothing of any other.
void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch);

// Of such a stretch along one side, from `from` pixels to `to`, pixels made of source pixels of [first, past) alone,
// as [first, past) of the stretch, with pixels to spare at the ends for SDL's rounding and for its steps, which fall
// behind by a pixel more for each 65536 of to * to / from; empty where there are none, and it may reach beyond the
// stretch then.
std::pair<int, int> stretchedRun(int first, int past, int from, int to);

// Of such a stretch, only the pixels from column `left` and row `top` on, `across` x `down` of them, into the top left
// of `into`: the very pixels that the part shows of the whole.
struct VisiblePart
{
    int left = 0, top = 0, across = 0, down = 0;
};
void stretchLinear(const uint32_t* from, int width, int height, int fromPitch, uint32_t* into, int toWidth,
                   int toHeight, int toPitch, const VisiblePart& visible);
} // namespace engine
