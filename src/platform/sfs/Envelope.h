// The messages that client and game server exchange, and the envelope around them. It has not been checked against a
// production server, so nothing outside this pair of files knows its keys.
#pragma once

#include "platform/sfs/Object.h"

#include <variant>

namespace sfs
{

struct Handshake
{
    std::string sessionToken; // empty in the client's greeting
};

struct LoginRequest
{
    std::string zone;
    std::string userName;
    std::string password;
    Object params;
};

struct LoginAccepted
{
    std::string zone;
    std::string userName;
    int userId = 0;
    Object data;
};

struct LoginRefused
{
    int code = 0;
    std::string message;
};

struct Logout
{
};

struct VariablesChanged
{
    int userId = 0;
    Object variables;
};

struct Dismissal
{
    enum Reason
    {
        Kick = 1,
        Ban = 2,
    };
    int reason = Kick;
};

struct Extension
{
    std::string command;
    Object params;
};

// A message of a kind that we do not speak is a monostate.
using Message = std::variant<std::monostate, Handshake, LoginRequest, LoginAccepted, LoginRefused, Logout,
                             VariablesChanged, Dismissal, Extension>;

Object Wrap(const Message& message);
Message Unwrap(const Object& envelope);

} // namespace sfs
