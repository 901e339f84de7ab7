// The soak runs. Each plays until it has done `count` of its kind or a check fails, and returns a line of figures,
// with how many times the game ended and was started again.
#pragma once

#include "tools/soak/Monkey.h"

// Random inputs; every so often the player must find the way back to the main page.
std::string SoakInputs(Monkey& monkey, long count);
// Lost sockets and replies, kicks and trips to the background; after each, a new login must agree with the server.
std::string SoakFaults(Monkey& monkey, long count);
// Replies that the server really sent, with keys removed, types changed and extreme numbers.
std::string SoakReplies(Monkey& monkey, long count);
