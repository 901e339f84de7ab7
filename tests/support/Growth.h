// Whether work grows in proportion to its input: eight times the input should cost about eight times as long, where a
// look-up among all that came before would cost sixty-four. What counts is the processor time that the whole test
// process spends, its server threads too: a busy machine makes the work wait for a core, which stretches the clock
// on the wall many times over, but hardly changes how long the work itself runs. What it still bends (caches that
// other programs cleared in between) made a linear reading cost up to one and a half times its share at load 30 on
// fifteen cores, so the bound leaves it three times its share. The two sizes take turns and the quickest round of
// each counts, so that a burst of other work falls on both alike.
#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace test
{

struct stGrowth
{
    int narrowSize = 0;
    int wideSize = 0;
    double narrow = 1e9; // milliseconds of processor time
    double wide = 1e9;
};

inline double ProcessorMillisecondsOf(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// `milliseconds(size)` does the work once for that size and says how much processor time the part of it that counts
// took. The wide size is eight times the narrow one.
inline stGrowth QuickestOfEach(const std::function<double(int size)>& milliseconds, int narrowSize, int rounds = 5)
{
    stGrowth growth{.narrowSize = narrowSize, .wideSize = 8 * narrowSize};
    for (int round = 0; round < rounds; ++round)
    {
        growth.narrow = std::min(growth.narrow, milliseconds(growth.narrowSize));
        growth.wide = std::min(growth.wide, milliseconds(growth.wideSize));
    }
    return growth;
}

// For eight times the input: under twenty-four times the time.
inline testing::AssertionResult GrowsInProportion(const stGrowth& growth)
{
    const std::string figures = std::to_string(growth.narrowSize) + " in " + std::to_string(growth.narrow) + " ms, " +
                                std::to_string(growth.wideSize) + " in " + std::to_string(growth.wide) + " ms";
    if (growth.wide < 3 * 8 * growth.narrow)
        return testing::AssertionSuccess() << figures;
    return testing::AssertionFailure() << figures;
}

} // namespace test
