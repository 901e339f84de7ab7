#include "support/TempFolder.h"

#include <cstdlib>
#include <ctime>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Daily windows follow the local calendar, so every test runs in the game's own time zone (UTC+8).
    setenv("TZ", "CST-8", 1);
    tzset();
    // No test touches the player's own device key or saved game.
    const TempFolder home;
    setenv("FROSTMOOR_KEY_DIR", (home / "keys").c_str(), 0);
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
