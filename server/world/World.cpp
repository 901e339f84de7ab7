/*
 * Holds one transaction's view of the game: `Document` loads each JSON document once and keeps
 * what was stored beside what handlers change, and `Save` writes back those that differ. Players
 * are thin handles whose variables, features and records are such documents, so a change made
 * through one part is seen by the others at once. `SetVar` goes through `Change`, which notes the
 * change for the client and has `Reindex` move the index documents that `FindPlayerByNick` and
 * `VisitByLevel` search. Messages gather in the outbox, which `Save` hands to its caller.
 */
#include "server/world/World.h"

#include "core/net/Status.h"
#include "platform/host/Clock.h"
#include "platform/host/Json.h"
#include "platform/host/Text.h"
#include "server/world/Store.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace server
{
namespace
{

// A player exists when it has a document in this scope.
constexpr const char* kPlayers = "players";
constexpr const char* kVariables = "variables";
// The indexes: the uid of each nickname, and a document for each player with a nickname, named by its level and uid.
constexpr const char* kNicknames = "nicknames";
constexpr const char* kByLevel = "players by level";
// Must match the width in LevelKey's format, since LevelOf and UidOf cut the key by it.
constexpr int kLevelDigits = 6;
constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 99'999; // one below has the same digits, for the end of a range
constexpr int kPage = 16;

bool IsIndexed(const std::string& variable)
{
    return variable == "nick" || variable == "level";
}

// Numbers of a fixed width, so that the keys sort as the levels and the uids do.
std::string LevelKey(int level, int uid)
{
    // Level 12 and uid 345 give "000012 0000000345"; without the zeros, level 9 would sort after
    // level 12. One level above the highest is let through because its key ends the highest
    // level's range.
    return host::format("%06d %010d", std::clamp(level, kLowestLevel, kHighestLevel + 1), uid);
}

int LevelOf(const std::string& key)
{
    return std::stoi(key.substr(0, kLevelDigits));
}

int UidOf(const std::string& key)
{
    return std::stoi(key.substr(kLevelDigits + 1));
}

// Seconds since the epoch, shifted so that every game day begins at a multiple of a day.
std::time_t GameSeconds(std::time_t now)
{
    // With local time two hours ahead of UTC, 05:00 is 03:00 UTC; adding two hours and taking off
    // five gives midnight, a multiple of a day.
    return now + host::localTime(now).tm_gmtoff - kDailyResetHour * kSecondsPerHour;
}

Json::Value& Record(const Player& player)
{
    return player.world.Document(kPlayers, std::to_string(player.uid));
}

} // namespace

Profile Player::GetProfile() const
{
    return static_cast<Profile>(Record(*this)["profile"].asInt());
}

std::time_t Player::CreatedAt() const
{
    return Record(*this)["created"].asInt64();
}

Json::Value& Player::State(const std::string& feature) const
{
    return world.Document("player " + std::to_string(uid), feature);
}

Json::Value& Player::DailyState(const std::string& feature) const
{
    Json::Value& daily = State("daily " + feature);
    // The reset happens on access, not at the hour itself: an old day's state stays in the
    // document until somebody asks for it again.
    if (daily["day"].asInt() != world.Today())
    {
        daily["day"] = world.Today();
        daily["state"] = Json::nullValue;
    }
    return daily["state"];
}

int Player::Var(const std::string& name) const
{
    return State(kVariables).get(name, 0).asInt();
}

std::string Player::TextVar(const std::string& name) const
{
    return State(kVariables).get(name, "").asString();
}

void Player::SetVar(const std::string& name, int value)
{
    Change(name, value);
}

void Player::SetVar(const std::string& name, const std::string& value)
{
    Change(name, value);
}

template <class Value>
void Player::Change(const std::string& name, const Value& value)
{
    const bool isIndexed = IsIndexed(name);
    // Read before the exchange below, because Reindex finds the old entries by the old nickname
    // and level.
    const std::string nick = isIndexed ? TextVar("nick") : "";
    const int level = isIndexed ? Var("level") : 0;
    // Stores the value, then compares the one it replaced, so that setting the same value again
    // tells the client nothing and leaves the indexes alone. A missing variable is null, which
    // differs from 0 and from an empty text, so its first setting counts as a change.
    if (std::exchange(State(kVariables)[name], value) == value)
        return;
    world.outbox.changedVariables[uid].Put(name, value);
    if (isIndexed)
        world.Reindex(*this, nick, level);
}

int Player::AddVar(const std::string& name, std::int64_t amount)
{
    // A copy, so that the sum reaches the document through SetVar and with it the outbox and the
    // indexes.
    Json::Value value = Var(name);
    SetVar(name, Add(value, amount));
    return value.asInt();
}

Object Player::AllVars() const
{
    return ToValue(State(kVariables)).AsObject();
}

void Player::Push(const std::string& command, Object params)
{
    world.outbox.pushes.push_back({uid, command, std::move(params)});
}

void Player::Announce(const std::string& name, const Happening& happening)
{
    // Listeners run one after another within this transaction, before the caller goes on. A name
    // that nobody listens for is ignored.
    if (const auto found = world.registry.listeners.find(name); found != world.registry.listeners.end())
        for (const auto& listener : found->second)
            listener(*this, happening);
}

World::World(Store& itsStore, const Registry& itsRegistry, const CConfigTables& itsTables, std::mt19937& itsDice)
    : tables(itsTables), store(itsStore), registry(itsRegistry), dice(itsDice), now(host::nowSeconds())
{
}

Player* World::FindPlayer(int uid)
{
    // Asking for an unknown uid leaves a null document behind, which Save passes over as
    // unchanged. A player's handle is made once and stays in its map node, so later calls return
    // the same pointer.
    if (Document(kPlayers, std::to_string(uid)).isNull())
        return nullptr;
    return &players.try_emplace(uid, *this, uid).first->second;
}

Player* World::FindPlayerByNick(const std::string& nick)
{
    // A nickname without an entry reads as uid 0, and the check against the player's own nickname
    // turns away an entry that does not fit. An empty one is stopped first, since it would equal
    // that of a player who has none.
    Player* player = nick.empty() ? nullptr : FindPlayer(Document(kNicknames, nick).asInt());
    return player && player->TextVar("nick") == nick ? player : nullptr;
}

Player& World::GetPlayer(int uid)
{
    return Found(FindPlayer(uid), kStatusSystemError);
}

std::vector<Player*> World::AllPlayers()
{
    // Adds the stored players to those this transaction already holds, such as new ones. The map
    // then gives them in numeric order, where keys compared as text would put 10 before 2.
    for (const std::string& key : store.Keys(kPlayers))
        FindPlayer(std::stoi(key));
    std::vector<Player*> all;
    for (auto& [uid, player] : players)
        all.push_back(&player);
    return all;
}

void World::VisitByLevel(int level, const std::function<bool(Player&)>& visit)
{
    level = std::clamp(level, kLowestLevel, kHighestLevel);
    // One search starts at `level` and the other just below it, so that no level is found by both.
    std::optional<int> up = NextLevel(level, false);
    std::optional<int> down = level > kLowestLevel ? NextLevel(level - 1, true) : std::nullopt;
    while (up || down)
    {
        // A side with no level left counts as farther than any real distance. From level 10,
        // players at 8 and 12 are both at distance 2 and are merged; with 9 and 12, the first
        // round takes only level 9.
        const int distance = std::min(up ? *up - level : kHighestLevel + 1, down ? level - *down : kHighestLevel + 1);
        // The players of the one or two levels at that distance, merged by uid, a page at a time.
        struct Side
        {
            std::optional<int> level;
            std::vector<std::string> page = {};
            std::size_t next = 0;
            bool isLastPage = false;
        };
        Side sides[] = {{.level = up && *up == level + distance ? up : std::nullopt},
                        {.level = down && *down == level - distance ? down : std::nullopt}};
        const auto head = [&](Side& side) -> std::optional<int> {
            if (!side.level)
                return std::nullopt;
            if (side.next == side.page.size() && !side.isLastPage)
            {
                // Each page starts just past the last uid of the one before, so it does not depend
                // on how many keys came earlier. If exactly 16 players share a level, the first
                // page is full, and a second, empty one ends the side.
                const int after = side.page.empty() ? 0 : UidOf(side.page.back()) + 1;
                side.page =
                    KeysBetween(kByLevel, LevelKey(*side.level, after), LevelKey(*side.level + 1, 0), kPage, false);
                side.next = 0;
                side.isLastPage = side.page.size() < kPage;
            }
            return side.next < side.page.size() ? std::optional(UidOf(side.page[side.next])) : std::nullopt;
        };
        for (auto first = head(sides[0]), second = head(sides[1]); first || second;
             first = head(sides[0]), second = head(sides[1]))
        {
            Side& taken = !second || (first && *first <= *second) ? sides[0] : sides[1];
            const int uid = UidOf(taken.page[taken.next++]);
            if (Player* player = FindPlayer(uid); player && !visit(*player))
                return;
        }
        // Only a side that took part moves on; the other keeps its level for a later round at a
        // greater distance.
        if (sides[0].level)
            up = NextLevel(*up + 1, false);
        if (sides[1].level)
            down = *down > kLowestLevel ? NextLevel(*down - 1, true) : std::nullopt;
    }
}

void World::IndexAllPlayers()
{
    // The empty nickname tells Reindex that there are no old entries to take away.
    for (Player* player : AllPlayers())
        Reindex(*player, "", 0);
}

void World::Reindex(const Player& player, const std::string& nickBefore, int levelBefore)
{
    if (!nickBefore.empty())
    {
        // Old entries go before new ones are written: when only the level changes, the nickname is
        // cleared here and set again below, and the opposite order would leave it cleared.
        Document(kByLevel, LevelKey(levelBefore, player.uid)) = Json::nullValue;
        // Another player may have taken over the nickname's entry, which must then stay.
        if (Json::Value& owner = Document(kNicknames, nickBefore); owner.asInt() == player.uid)
            owner = Json::nullValue;
    }
    if (const std::string nick = player.TextVar("nick"); !nick.empty())
    {
        // The key says everything; the value only has to be something other than null, which would
        // mean no entry.
        Document(kByLevel, LevelKey(player.Var("level"), player.uid)) = 1;
        Document(kNicknames, nick) = player.uid;
    }
}

std::vector<std::string> World::KeysBetween(const std::string& scope, const std::string& from, const std::string& to,
                                            int limit, bool descending)
{
    std::vector<std::string> changed;
    std::vector<std::string> dropped;
    // Documents sort by scope and then by key, so the range is one unbroken run. That also leaves
    // `dropped` sorted, as the binary search below needs.
    for (auto entry = documents.lower_bound({scope, from});
         entry != documents.end() && entry->first.first == scope && entry->first.second < to; ++entry)
        (entry->second.current.isNull() ? dropped : changed).push_back(entry->first.second);
    // Asks for as many extra keys as could be dropped. If the store has A and B, A is null here
    // and the limit is 1, it asks for two, drops A and still returns B.
    std::vector<std::string> keys =
        store.KeysBetween(scope, from, to, limit + static_cast<int>(dropped.size()), descending);
    std::erase_if(keys, [&](const std::string& key) { return std::ranges::binary_search(dropped, key); });
    // Documents that were loaded but not changed are here as well as in the store's answer;
    // sorting puts the doubles side by side for unique to remove.
    keys.insert(keys.end(), changed.begin(), changed.end());
    if (descending)
        std::ranges::sort(keys, std::greater());
    else
        std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    keys.resize(std::min<std::size_t>(keys.size(), limit));
    return keys;
}

std::optional<int> World::NextLevel(int level, bool descending)
{
    // Uid 0 at both ends takes in whole levels: downwards from 7, the range stops just before the
    // first key of level 8, and its last key is the nearest.
    const std::vector<std::string> nearest =
        descending ? KeysBetween(kByLevel, LevelKey(kLowestLevel, 0), LevelKey(level + 1, 0), 1, true)
                   : KeysBetween(kByLevel, LevelKey(level, 0), LevelKey(kHighestLevel + 1, 0), 1, false);
    return nearest.empty() ? std::nullopt : std::optional(LevelOf(nearest.front()));
}

Player& World::CreatePlayer(int uid, Profile profile)
{
    Json::Value& record = Document(kPlayers, std::to_string(uid));
    Require(record.isNull(), kStatusSystemError);
    // The record is filled before GetPlayer is called, which takes a null one to mean that there
    // is no such player.
    record["profile"] = static_cast<int>(profile);
    record["created"] = now;

    Player& player = GetPlayer(uid);
    // Only the pushes of the seeders are dropped: earlier ones stay, and so do the variables that
    // the seeders change.
    const auto pushesBefore = outbox.pushes.size();
    for (const auto& seed : registry.seeders)
        seed(player);
    outbox.pushes.resize(pushesBefore); // a starting state is not news
    return player;
}

int World::NextId(const std::string& counter)
{
    return Add(Document("counters", counter), 1);
}

int World::Today() const
{
    return static_cast<int>(GameSeconds(now) / kSecondsPerDay);
}

std::time_t World::EndOfToday() const
{
    // At 06:00 the game day is 3600 seconds old, which leaves 82,800; exactly at the reset hour
    // the end is a whole day away.
    return now + kSecondsPerDay - GameSeconds(now) % kSecondsPerDay;
}

int World::Random(int bound)
{
    // The distribution includes both of its ends, so a bound of 6 gives 0 to 5.
    return bound > 0 ? std::uniform_int_distribution(0, bound - 1)(dice) : 0;
}

Json::Value& World::Document(const std::string& scope, const std::string& key)
{
    // The store is asked only on first use, and a document it lacks is remembered as null. Map
    // nodes do not move, so a reference returned earlier stays good while others are loaded.
    const auto [entry, isNew] = documents.try_emplace({scope, key});
    if (const auto text = isNew ? store.Read(scope, key) : std::nullopt)
    {
        auto parsed = host::parseJson(*text);
        if (!parsed)
            throw std::runtime_error("the stored document " + scope + "/" + key + " is damaged");
        entry->second = {*parsed, *parsed};
    }
    return entry->second.current;
}

Outbox World::Save()
{
    // A document set to null is written as null, not removed. `stored` is not brought up to date
    // and the outbox is moved away, so this belongs at the end of the transaction.
    for (const auto& [name, document] : documents)
        if (document.current != document.stored)
            store.Write(name.first, name.second, Json::FastWriter().write(document.current));
    return std::move(outbox);
}

int Add(Json::Value& number, std::int64_t amount)
{
    using Limits = std::numeric_limits<int>;
    const std::int64_t before = number.asInt();
    // The amount is cut, not the sum, and in 64 bits, so nothing overflows: 2,147,483,000 plus
    // 1000 has room for only 647 and stops at 2,147,483,647.
    number = static_cast<int>(before + std::clamp(amount, Limits::min() - before, Limits::max() - before));
    return number.asInt();
}

sfs::Value ToValue(const Json::Value& json)
{
    switch (json.type())
    {
    case Json::booleanValue:
        return json.asBool();
    case Json::intValue:
    case Json::uintValue:
        // Goes by the size of the number, not by its JSON type, so a small unsigned one becomes an
        // Int too.
        return json.isInt() ? sfs::Int(json.asInt()) : sfs::Long(json.asInt64());
    case Json::realValue:
        return json.asDouble();
    case Json::stringValue:
        return json.asString();
    case Json::arrayValue: {
        Array array;
        for (const Json::Value& item : json)
            array.Add(ToValue(item));
        return array;
    }
    case Json::objectValue: {
        Object object;
        for (const std::string& key : json.getMemberNames())
            object.Put(key, ToValue(json[key]));
        return object;
    }
    default:
        // Null comes here and gives a default value, also as an item of an array or a member of an
        // object, where it keeps its place.
        return {};
    }
}

} // namespace server
