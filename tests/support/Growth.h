// Whether work grows in proportion to its input: four times the input should cost about four times as long, where a
// look-up among all that came before would cost sixteen. Timings on a busy machine jump about, so the two sizes take
// turns, and the quickest round of each counts: a burst of other work then falls on both alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace test
{

struct stGrowth
{
    double narrow = 1e9; // milliseconds
    double wide = 1e9;
};

inline double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `milliseconds(size)` does the work once for that size and says how long the part of it that counts took.
inline stGrowth QuickestOfEach(const std::function<double(int size)>& milliseconds, int narrowSize, int wideSize,
                               int rounds = 5)
{
    stGrowth growth;
    for (int round = 0; round < rounds; ++round)
    {
        growth.narrow = std::min(growth.narrow, milliseconds(narrowSize));
        growth.wide = std::min(growth.wide, milliseconds(wideSize));
    }
    return growth;
}

// For four times the input: under eight times the time.
inline testing::AssertionResult GrowsInProportion(const stGrowth& growth)
{
    if (growth.wide < 8 * growth.narrow)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << growth.narrow << " ms against " << growth.wide << " ms";
}

} // namespace test
