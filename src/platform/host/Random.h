// The game's one source of chance, for the game thread. It is for play, never for secrets.
#pragma once

#include <cstdint>
#include <functional>

namespace host
{
constexpr int kRandomMax = 0x7fffffff;

// 0 to kRandomMax.
int random();
// 0 to bound - 1; 0 when the bound is not positive.
int randomBelow(int bound);
// 0 to 1.
float randomFraction();

// Starts the sequence of a seed. The game does this from the clock.
void seedRandom(uint32_t seed);
// For tests: from here on the numbers come from this function, and seeding changes nothing.
void setRandomSource(std::function<int()> source);
// For tests: the sequence of this seed, whatever the game seeds later.
void pinRandom(uint32_t seed);
} // namespace host
