// How a local server is set up.
#pragma once

#include "server/world/Profile.h"

#include <filesystem>
#include <functional>

namespace server
{

struct Registry;

struct Options
{
    // Holds the store and the settings file for clients. When empty, nothing is written and nothing outlives the
    // server.
    std::filesystem::path dataFolder = {};
    // What the resource host offers, the table caches among it. When empty, the served/ folder of the build.
    std::filesystem::path servedFolder = {};
    // What a player starts as at the first login.
    Profile profile = Profile::New;
    // 0 takes any free port.
    int portalPort = 0;
    int gamePort = 0;
    int chatPort = 0;

    // For tests: repeatable chance, a record of the requests received, and commands beside the game's own.
    std::optional<unsigned> randomSeed = {};
    bool recordRequests = false;
    std::function<void(Registry&)> extraFeature = {};
};

} // namespace server
