// The engine off screen on a virtual clock, with the baked content and an empty scene, for the fuzz targets that go
// through the game's own singletons. Like a test, it keeps the player's own files out of reach.
#pragma once

#include "support/Driver.h"
#include "support/TestEnvironment.h"

namespace fuzz
{
struct OffScreen
{
    TestEnvironment environment;
    Driver driver;
    engine::Scene* scene = driver.HostScene();
};

// Made by the first call, and kept to the end.
inline OffScreen& Screen()
{
    static OffScreen screen;
    return screen;
}
} // namespace fuzz
