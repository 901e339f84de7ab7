// Where the features put their commands and hooks. Everything registered here runs inside a transaction.
#pragma once

#include "platform/sfs/Object.h"

#include <functional>
#include <map>

namespace server
{

class Player;
struct PasswordLimits;
class World;
using sfs::Array;
using sfs::Object;

// Ends a command with a failure: nothing that it changed is kept, and nothing that it pushed is sent.
struct Refusal
{
    int status;
    Object details = {}; // more keys for the reply
};

inline void Require(bool condition, int status)
{
    if (!condition)
        throw Refusal{status};
}

// What a look-up found; the command is refused when it found nothing.
template <class T>
T& Found(T* pointer, int status)
{
    Require(pointer != nullptr, status);
    return *pointer;
}

// Something a player did that other features may count: how often or how much, and to what (a section, a pet).
struct Happening
{
    int count = 1;
    int subject = 0;
};

struct Registry
{
    // Returns the reply. "status" 1000 is added unless the reply has a status of its own.
    using Handler = std::function<Object(Player& player, const Object& request)>;
    using Listener = std::function<void(Player& player, const Happening& happening)>;

    struct Entry
    {
        Handler handler;
        std::vector<std::string> checkKeys;
    };

    // `checkKeys` are the number keys of the request that, joined by "&", make the check string of its signature.
    void Command(const std::string& name, Handler handler, std::vector<std::string> checkKeys = {});

    // A player was just made: give it the starting state of its profile. The other players exist before any real one.
    void OnSeed(std::function<void(Player&)> hook) { seeders.push_back(std::move(hook)); }
    // The world was just made, with all its other players.
    void OnWorldSeed(std::function<void(World&)> hook) { worldSeeders.push_back(std::move(hook)); }
    // Every login, silent ones too. `reply` is the data of the login reply.
    void OnLogin(std::function<void(Player&, Object& reply)> hook) { loginHooks.push_back(std::move(hook)); }
    // Hears Player::Announce of that name. A command that succeeded is also announced, under its own name.
    void On(const std::string& happening, Listener listener) { listeners[happening].push_back(std::move(listener)); }

    // The gateway's answer to World::IsOnline.
    std::function<bool(int uid)> isOnline = [](int) { return false; };
    // The game's counts of password checks, for World::Passwords.
    PasswordLimits* passwords = nullptr;

    std::map<std::string, Entry> commands;
    std::vector<std::function<void(Player&)>> seeders;
    std::vector<std::function<void(World&)>> worldSeeders;
    std::vector<std::function<void(Player&, Object&)>> loginHooks;
    std::map<std::string, std::vector<Listener>> listeners;
};

void AddAllFeatures(Registry& registry);

} // namespace server
