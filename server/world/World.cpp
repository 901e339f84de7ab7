#include "server/world/World.h"

#include "core/net/Status.h"
#include "platform/host/Clock.h"
#include "platform/host/Json.h"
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

// Seconds since the epoch, shifted so that every game day begins at a multiple of a day.
std::time_t GameSeconds(std::time_t now)
{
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
    if (std::exchange(State(kVariables)[name], value) != value)
        world.outbox.changedVariables[uid].Put(name, value);
}

void Player::SetVar(const std::string& name, const std::string& value)
{
    if (std::exchange(State(kVariables)[name], value) != value)
        world.outbox.changedVariables[uid].Put(name, value);
}

int Player::AddVar(const std::string& name, std::int64_t amount)
{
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
    if (Document(kPlayers, std::to_string(uid)).isNull())
        return nullptr;
    return &players.try_emplace(uid, *this, uid).first->second;
}

Player* World::FindPlayerByNick(const std::string& nick)
{
    for (Player* player : AllPlayers())
        if (!nick.empty() && player->TextVar("nick") == nick)
            return player;
    return nullptr;
}

Player& World::GetPlayer(int uid)
{
    return Found(FindPlayer(uid), kStatusSystemError);
}

std::vector<Player*> World::AllPlayers()
{
    for (const std::string& key : store.Keys(kPlayers))
        FindPlayer(std::stoi(key));
    std::vector<Player*> all;
    for (auto& [uid, player] : players)
        all.push_back(&player);
    return all;
}

Player& World::CreatePlayer(int uid, Profile profile)
{
    Json::Value& record = Document(kPlayers, std::to_string(uid));
    Require(record.isNull(), kStatusSystemError);
    record["profile"] = static_cast<int>(profile);
    record["created"] = now;

    Player& player = GetPlayer(uid);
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
    return now + kSecondsPerDay - GameSeconds(now) % kSecondsPerDay;
}

int World::Random(int bound)
{
    return bound > 0 ? std::uniform_int_distribution(0, bound - 1)(dice) : 0;
}

Json::Value& World::Document(const std::string& scope, const std::string& key)
{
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
    for (const auto& [name, document] : documents)
        if (document.current != document.stored)
            store.Write(name.first, name.second, Json::FastWriter().write(document.current));
    return std::move(outbox);
}

int Add(Json::Value& number, std::int64_t amount)
{
    using Limits = std::numeric_limits<int>;
    const std::int64_t before = number.asInt();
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
        return {};
    }
}

} // namespace server
