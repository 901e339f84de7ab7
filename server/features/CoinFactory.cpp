// The coin factory, which makes gold by the hour until its store is full.
#include "core/config/EconomyTables.h"
#include "core/player/Protocol.h"
#include "core/player/TableRules.h"
#include "server/player/Belongings.h"

#include <algorithm>

namespace server
{
namespace
{

// Keeps a store of gold that grows with time but is worked out only when a command comes. Each
// command builds a Factory, whose constructor first books the gold made since the last call into
// the player's saved state; the methods then read or change that state. The Factory must be built
// before the level or speed changes, or the new rate would also apply to time already past.
constexpr int kSpeedUpPrice = 20;
constexpr int kSpeedUpSeconds = 2 * kSecondsPerHour;

// Opening it adds what was made since the last time. The store counts in 3600ths of a coin, so no second is lost.
class Factory
{
public:
    explicit Factory(const Player& player) : world(player.world), state(player.State("factory"))
    {
        // Capping at the present keeps the elapsed time from going negative and gives the clamp
        // below a valid range.
        const std::time_t since = std::min<std::time_t>(state["since"].asInt64(), world.Now());
        const std::time_t doubled = std::clamp<std::time_t>(state["fast until"].asInt64(), since, world.Now()) - since;
        // Fast seconds count twice: at 100 coins an hour, 1800 seconds of which 600 are fast make
        // (1800 + 600) * 100 = 240000 units, or 66 whole coins.
        const std::int64_t made = (world.Now() - since + doubled) * RoomValue(world.tables, kRoomCoinFarm, Level());
        const std::int64_t capacity = RoomValue(world.tables, kRoomCoinFactory, Level());
        state["store"] = std::min(state["store"].asInt64() + made, capacity * kSecondsPerHour);
        state["since"] = world.Now();
    }

    int Level() const { return state["level"].asInt(); }
    int Golds() const { return static_cast<int>(state["store"].asInt64() / kSecondsPerHour); }
    int FastSeconds() const
    {
        return static_cast<int>(std::max<std::time_t>(0, state["fast until"].asInt64() - world.Now()));
    }

    // The fraction of a coin that could not be paid out stays for the next collection.
    void Empty() { state["store"] = state["store"].asInt64() % kSecondsPerHour; }
    // Time still running is kept: 600 seconds left become 7800.
    void SpeedUp() { state["fast until"] = world.Now() + FastSeconds() + kSpeedUpSeconds; }
    void LevelUp() { Add(state["level"], 1); }

    Object Describe() const { return {{"golds", Golds()}, {"workshop", Level()}, {"speed_time", FastSeconds()}}; }

private:
    const World& world;
    Json::Value& state;
};

// The veteran finds two hours' gold waiting.
void SeedFactory(Player& player)
{
    // A missing time would read as 0 and count gold from 1970 on, so new players need the present
    // time here.
    player.State("factory")["since"] = player.world.Now() - (player.IsVeteran() ? 2 * kSecondsPerHour : 0);
}

Object DescribeFactory(Player& player, const Object&)
{
    return Factory(player).Describe();
}

Object Collect(Player& player, const Object&)
{
    Factory factory(player);
    // Taken before the store is emptied, so that the reply names the golds granted.
    Object reply = factory.Describe();
    GrantGolds(player, factory.Golds());
    factory.Empty();
    return reply;
}

Object SpeedUp(Player& player, const Object&)
{
    Factory factory(player);
    PayDiamonds(player, kSpeedUpPrice);
    factory.SpeedUp();
    return factory.Describe();
}

// The farm's row at the present level says what the next one asks for.
Object LevelUpWorkshop(Player& player, const Object&)
{
    const CConfigTables& tables = player.world.tables;
    Factory factory(player);
    const CRoomConfig& row = Found(FindRoomRow(tables, kRoomCoinFarm, factory.Level()), kStatusWorkshopLocked);
    Require(factory.Level() < TopRoomLevel(tables, kRoomCoinFarm) && Level(player) >= row.roomUnlockLevel,
            kStatusWorkshopLocked);
    SpendItems(player, row.materialNeed, kStatusNotEnoughItems);
    factory.LevelUp();
    // The row is still that of the old level, so the reply lists the materials just spent.
    return factory.Describe().Put("mat_list", DescribeMaterials(row.materialNeed));
}

} // namespace

void AddCoinFactory(Registry& registry)
{
    registry.OnSeed(SeedFactory);
    registry.Command(kCmdGetFactory, DescribeFactory);
    registry.Command(kCmdCollectFactory, Collect);
    registry.Command(kCmdSpeedUpFactory, SpeedUp);
    registry.Command(kCmdWorkshopLevelUp, LevelUpWorkshop);
}

} // namespace server
