/*
 * Routes integer sums through doubles into one saturating cast, and draws dice from the host's
 * random generator.
 */
#include "battle/rules/BattleMath.h"

#include "platform/host/Clock.h"
#include "platform/host/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>

int Truncate(double value)
{
    // Clamping lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp<double>(value, -INT_MAX, INT_MAX));
}

int PercentOf(int amount, double percent)
{
    return Truncate(amount * percent / 100.0);
}

int AddSaturated(int first, int second)
{
    return Truncate(static_cast<double>(first) + second);
}

int DrawBelow(int count)
{
    // The added 1.0 keeps the quotient below 1, so count itself does not come up.
    return Truncate(host::random() / (host::kRandomMax + 1.0) * count);
}

bool DrawPercent(int percent)
{
    return DrawBelow(100) < percent;
}

void SeedFromClock()
{
    host::seedRandom(static_cast<uint32_t>(host::nowSeconds()));
}
