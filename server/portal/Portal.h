// The publisher's portal: accounts, guests and the server list, as JSON in and JSON out.
#pragma once

#include "server/world/World.h"

namespace server
{

// Null for a path that the portal does not have.
Json::Value AnswerPortal(World& world, const std::string& path, const Json::Value& request, const Json::Value& area);

// The entry of the server list for the one area that there is.
Json::Value DescribeArea(int gamePort, const std::string& resourceAddress);

} // namespace server
