// The logged-in user as the game server describes it. Only the server changes the variables.
#pragma once

#include "platform/sfs/Object.h"

#include <string>

namespace sfs
{

struct User
{
    int id = 0;
    std::string name;
    Object variables;
};

} // namespace sfs
