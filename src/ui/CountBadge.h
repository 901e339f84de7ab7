// The red badge ("room_tip.ccbi") that counts what waits behind a button or a row.
#pragma once

#include <string>

// One timeline for each digit, "n" for more, and "idle", which shows nothing.
inline std::string BadgeTimeline(int count)
{
    if (count <= 0)
        return "idle";
    return count < 10 ? std::to_string(count) : "n";
}
