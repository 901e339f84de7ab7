// The publisher's portal: accounts, guests and the server list, as JSON in and JSON out.
#pragma once

#include "server/world/World.h"

namespace server
{

class Game;

struct PortalCaller
{
    Game& game; // for what it counts of its callers
    std::string address;
};

// Thrown for a caller that asks too often.
struct TooOften
{
};

// Null for a path that the portal does not have.
Json::Value AnswerPortal(World& world, const PortalCaller& caller, const std::string& path, const Json::Value& request,
                         const Json::Value& area);

// The entry of the server list for the one area that there is.
Json::Value DescribeArea(int gamePort, const std::string& resourceAddress);

} // namespace server
