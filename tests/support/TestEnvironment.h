// What every test program sets up first, and keeps to its end.
#pragma once

#include "support/TempFolder.h"

#include <ctime>

class TestEnvironment
{
public:
    TestEnvironment()
    {
        // Daily windows follow the local calendar, so everything runs in the game's own time zone (UTC+8).
        setenv("TZ", "CST-8", 1);
        tzset();
        // Nothing touches the player's own device key or saved game.
        setenv("FROSTMOOR_KEY_DIR", (home / "keys").c_str(), 0);
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    }

private:
    TempFolder home;
};
