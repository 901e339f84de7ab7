// The device's wall clock. Tests replace it with one that only moves when they move it. Safe on any thread.
#pragma once

#include <cstdint>
#include <ctime>
#include <utility>

namespace host
{
constexpr int64_t kMicrosPerSecond = 1'000'000;

// Time since the Unix epoch.
int64_t nowMicros();
inline int64_t nowMillis()
{
    return nowMicros() / 1000;
}
inline std::time_t nowSeconds()
{
    return nowMicros() / kMicrosPerSecond;
}

// A moment as whole seconds and the microseconds beyond them.
inline std::pair<long, int> splitMicros(int64_t micros)
{
    return {micros / kMicrosPerSecond, static_cast<int>(micros % kMicrosPerSecond)};
}

// A moment in the device's local calendar; all zero when the calendar cannot hold it.
std::tm localTime(std::time_t seconds);

// From here on the clock stands at the given time, and only advanceClock moves it.
void freezeClock(std::time_t seconds);
void advanceClock(double seconds);
} // namespace host
