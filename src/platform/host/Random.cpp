/*
 * Draws numbers from a generator seeded at start-up, or from a replacement while one is set. The
 * bounded and fractional draws go through random(), so a replacement governs them too.
 */
#include "platform/host/Random.h"

#include "platform/host/Fresh.h"

#include <random>

namespace host
{
namespace
{
std::mt19937 generator{std::random_device{}()};
std::function<int()> replacement;
const fresh::Forget forgetReplacement([] { replacement = nullptr; });
} // namespace

int random()
{
    // The shift keeps 31 of the 32 bits, so that 0xffffffff becomes 0x7fffffff, which is
    // kRandomMax and fits an int.
    return replacement ? replacement() : static_cast<int>(generator() >> 1);
}

int randomBelow(int bound)
{
    return bound > 0 ? random() % bound : 0;
}

float randomFraction()
{
    return static_cast<float>(random()) / static_cast<float>(kRandomMax);
}

void seedRandom(uint32_t seed)
{
    generator.seed(seed);
}

void setRandomSource(std::function<int()> source)
{
    replacement = std::move(source);
}

void pinRandom(uint32_t seed)
{
    setRandomSource([pinned = std::mt19937(seed)]() mutable { return static_cast<int>(pinned() >> 1); });
}
} // namespace host
