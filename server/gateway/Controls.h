// The ways in which a test can make the game server misbehave, and what it can learn of the traffic.
#pragma once

#include "platform/sfs/Object.h"

namespace server
{

// What happens to one request.
enum class Fault
{
    Ignore,        // neither applied nor answered
    Drop,          // not applied, and the socket is closed
    WithholdReply, // applied, but the client hears nothing of it
    ApplyThenDrop, // applied, and the socket is closed instead of an answer
};

// Logins are recorded, and can be given a fault, under this name.
constexpr const char* kLoginCommand = "login";
// A fault under this name strikes the next request, whatever its command.
constexpr const char* kAnyCommand = "*";

struct ReceivedRequest
{
    int uid; // 0 for a login
    std::string command;
    sfs::Object params;
};

} // namespace server
