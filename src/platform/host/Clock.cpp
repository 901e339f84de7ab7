/*
 * Reads the system clock, or a stored time while frozen is set; the state is atomic and shared by
 * all threads.
 */
#include "platform/host/Clock.h"

#include "platform/host/Fresh.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace host
{
namespace
{
std::atomic<bool> frozen = false;
std::atomic<int64_t> frozenMicros = 0;
const fresh::Forget forgetFrozen([] { frozen = false; });
} // namespace

int64_t nowMicros()
{
    if (frozen)
        return frozenMicros;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
}

std::tm localTime(std::time_t seconds)
{
    std::tm calendar{};
    return localtime_r(&seconds, &calendar) ? calendar : std::tm{};
}

void freezeClock(std::time_t seconds)
{
    // The time is stored before the flag, so a thread that sees the clock newly frozen does not
    // read an older stored time.
    frozenMicros = seconds * kMicrosPerSecond;
    frozen = true;
}

void advanceClock(double seconds)
{
    frozenMicros += std::llround(seconds * kMicrosPerSecond);
}
} // namespace host
