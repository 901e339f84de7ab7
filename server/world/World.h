// The game's state as one transaction sees it. State is JSON documents, read on first use and written back when the
// transaction ends, so a handler only changes them. Keep no reference to any of this beyond the transaction.
#pragma once

#include "server/world/Profile.h"
#include "server/world/Registry.h"

#include <ctime>
#include <functional>
#include <json/json.h>
#include <optional>
#include <random>

class CConfigTables;

namespace server
{

class Store;

// The hour of the day at which daily counters start again.
constexpr int kDailyResetHour = 5;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

class Player
{
public:
    Player(World& itsWorld, int itsUid) : world(itsWorld), uid(itsUid) {}
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Profile GetProfile() const;
    bool IsVeteran() const { return GetProfile() == Profile::Veteran; }
    bool IsOther() const { return GetProfile() == Profile::Other; }
    std::time_t CreatedAt() const;

    // This player's document of a feature; null at first.
    Json::Value& State(const std::string& feature) const;
    // Another one, which is null again at the start of each game day.
    Json::Value& DailyState(const std::string& feature) const;

    // The user variables ("golds", "level", "nick"...). The client learns of changes ahead of the reply.
    int Var(const std::string& name) const;
    std::string TextVar(const std::string& name) const;
    void SetVar(const std::string& name, int value);
    void SetVar(const std::string& name, const std::string& value);
    // Returns the new value, which stops at the ends of an int.
    int AddVar(const std::string& name, std::int64_t amount);
    Object AllVars() const;

    // Sent after the reply, if this player is connected.
    void Push(const std::string& command, Object params = {});
    // Tells the features that listen for `name` (Registry::On), at once.
    void Announce(const std::string& name, const Happening& happening = {});

    World& world;
    const int uid;

private:
    template <class Value>
    void Change(const std::string& name, const Value& value);
};

// What the connected clients are told once a transaction is kept.
struct Outbox
{
    struct Push
    {
        int uid;
        std::string command;
        Object params;
    };

    std::map<int, Object> changedVariables; // by uid
    std::vector<Push> pushes;
};

class World
{
public:
    World(Store& itsStore, const Registry& itsRegistry, const CConfigTables& itsTables, std::mt19937& itsDice);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Null when there is no such player.
    Player* FindPlayer(int uid);
    // Through an index, as VisitByLevel, so that neither reads every player.
    Player* FindPlayerByNick(const std::string& nick);
    // Refuses the command when there is no such player.
    Player& GetPlayer(int uid);
    // In the order of their uids.
    std::vector<Player*> AllPlayers();
    // The players with a nickname, those nearest to `level` first, and by uid among those as near, until `visit`
    // returns false. What it costs grows with the players visited, not with all there are.
    void VisitByLevel(int level, const std::function<bool(Player&)>& visit);
    // Builds the indexes of a store from before they were kept.
    void IndexAllPlayers();
    Player& CreatePlayer(int uid, Profile profile);
    bool IsOnline(int uid) const { return registry.isOnline(uid); }
    // The checks of passwords, by account. They outlive the transaction, so that a refusal still counts.
    PasswordLimits& Passwords() const { return *registry.passwords; }

    // A document that belongs to no player; null at first.
    Json::Value& Shared(const std::string& name) { return Document("shared", name); }
    // 1, 2, 3... for each name.
    int NextId(const std::string& counter);

    // The host's clock, read once for the whole transaction.
    std::time_t Now() const { return now; }
    // The number of the game day, which begins at kDailyResetHour local time, and the moment that it ends.
    int Today() const;
    std::time_t EndOfToday() const;
    // 0 to bound - 1; 0 when the bound is not positive.
    int Random(int bound);

    // For the server's own frame.
    Json::Value& Document(const std::string& scope, const std::string& key);
    Outbox Save();

    const CConfigTables& tables;

private:
    friend class Player;

    // Keeps the indexes up to date with a player's nickname and level, which were those before.
    void Reindex(const Player& player, const std::string& nickBefore, int levelBefore);
    // As Store::KeysBetween, with what this transaction has changed.
    std::vector<std::string> KeysBetween(const std::string& scope, const std::string& from, const std::string& to,
                                         int limit, bool descending);
    // The nearest level that has a player with a nickname, from `level` on, upwards or downwards.
    std::optional<int> NextLevel(int level, bool descending);

    struct Loaded
    {
        Json::Value stored;
        Json::Value current;
    };

    Store& store;
    const Registry& registry;
    std::mt19937& dice;
    const std::time_t now;
    std::map<std::pair<std::string, std::string>, Loaded> documents;
    std::map<int, Player> players;
    Outbox outbox;
};

// Adds to a number in a document, where null counts as 0, and returns the sum, which stops at the ends of an int.
int Add(Json::Value& number, std::int64_t amount);

// The member that a number names, such as a pet by its uid: documents have only texts as keys.
inline Json::Value& At(Json::Value& object, int key)
{
    return object[std::to_string(key)];
}

// A document as a reply value. Numbers become Ints, or Longs when they are too large.
sfs::Value ToValue(const Json::Value& json);

} // namespace server
