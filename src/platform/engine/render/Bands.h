// Pixel work shared out among the cores.
#pragma once

#include <functional>

namespace engine
{
// Calls `work(first, past)` over bands of [0, count) that together cover it once, each at least `least` long, one of
// them on the calling thread, and returns when all are done. The bands must not touch the same memory.
void inBands(int count, int least, const std::function<void(int, int)>& work);
} // namespace engine
