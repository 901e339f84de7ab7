// How a local server is set up.
#pragma once

#include "platform/sfs/Link.h"
#include "server/world/Profile.h"
#include "server/world/Throttle.h"

#include <filesystem>
#include <functional>

namespace server
{

struct Registry;

// What the portal allows, so that slow or idle clients can neither hold it up nor use up the process's descriptors.
// Each connection carries one request.
struct PortalLimits
{
    // When this many connections are open, one is closed to let the next one in: the oldest whose head is unfinished,
    // else one waiting for a password's hash of an account whose requests have had `manyHashes` made lately, this one
    // among them and strangers' guesses not unless found right, else the newest waiting for the hash of a stranger's
    // guess (a password not found right lately, from a device that has never logged in to the account), else the oldest
    // still waiting for its body, else one waiting for a password's hash; of those, that of the account with the most
    // hashes lately. If every one is taking its reply, the oldest goes.
    std::size_t connections = 128;
    // A request whose head and body have not all arrived by then is dropped. The reply has as long again to be taken.
    std::chrono::milliseconds requestWithin = std::chrono::seconds(10);
    // In the ten minutes that hashes count: more than a start of the game, whose portal login takes one and whose game
    // login finds the password known.
    int manyHashes = 2;
};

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

    // What the game and chat sockets allow their connections, above all those that have not logged in.
    sfs::LinkLimits links = {};
    // What the portal allows its connections.
    PortalLimits portal = {};
    // Beyond these, logins are refused even with the right password, and guests, publisher users and accounts are not
    // made. Every caller of the portal is on this machine and may send from any of its addresses, so they all count as
    // one client. The failures of an account are counted apart for each device that has logged in to it before, and
    // together for all others. Only failures for names that an account has count for `failedLoginsByClient`. Each
    // right password checked, each password stored, and each wrong one from a device that has logged in to the
    // account before, counts for `passwordsByAccount`: the hashes are made on a thread of their own, one at a time, so
    // accounts that log in without end would keep every other login waiting. An honest player, who counts two for each
    // start of the game, stays far below it.
    Rate failedLoginsByAccount = {5, 600};
    Rate passwordsByAccount = {120, 600};
    Rate failedLoginsByClient = {20, 60};
    Rate guestsByClient = {10, 60};
    Rate registrationsByClient = {10, 60};
    // A game or chat connection that fails this many logins is closed.
    int failedLoginsByConnection = 10;

    // For tests: repeatable chance, a record of the requests received, and commands beside the game's own.
    std::optional<unsigned> randomSeed = {};
    bool recordRequests = false;
    std::function<void(Registry&)> extraFeature = {};
    // For tests: once each password's hash is made, it is handed, on the hashing thread, what serves the request that
    // asked for it again, to call at once or later. Until then the request waits for its hash.
    std::function<void(std::function<void()> serveAgain)> hashMade = {};
};

} // namespace server
