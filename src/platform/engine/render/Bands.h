// Pixel work shared out among the cores.
#pragma once

#include <functional>

namespace engine
{
// Calls `work(first, past)` over bands of [0, count) that together cover it once, each at least `least` long, and
// returns when all are done. The calling thread does every band that no helper has begun, so the work never waits for
// a helper that has no core. The bands must not touch the same memory. Any thread may call it, also from within a band:
// while the helpers work for one caller, another does its work alone.
void inBands(int count, int least, const std::function<void(int, int)>& work);

// The fewest pixels for which a band is worth handing to a helper, below which waking one costs more than it saves:
// of work that mixes pixels one at a time, such as stretching, turning and blending an unfaded picture; of work that
// looks each channel up in a table, which takes less for each pixel, such as tinting and blending a fill; and of
// blending a faded picture, two pixels at a time.
constexpr int kLeastPixelsInABand = 20'000;
constexpr int kLeastPixelsInABandOfLookUps = 50'000;
constexpr int kLeastPixelsInABandOfPairs = 200'000;
} // namespace engine
