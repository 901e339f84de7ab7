#include <cstdlib>
#include <ctime>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // Daily windows follow the local calendar, so every test runs in the game's own time zone (UTC+8).
    setenv("TZ", "CST-8", 1);
    tzset();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
