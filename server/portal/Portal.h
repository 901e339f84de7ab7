// The publisher's portal: accounts, guests and the server list, as JSON in and JSON out.
#pragma once

#include "server/world/World.h"

namespace server
{

class Game;

// Thrown for a caller that asks too often.
struct TooOften
{
};

// Null for a path that the portal does not have. The game counts what callers keep doing.
Json::Value AnswerPortal(World& world, Game& game, const std::string& path, const Json::Value& request,
                         const Json::Value& area);

// The entry of the server list for the one area that there is.
Json::Value DescribeArea(int gamePort, const std::string& resourceAddress);

} // namespace server
