/*
 * Refills counters without a timer. Constructing a view adds the points due since the last one and
 * writes them back to the player's "counters" state, so even reading a counter may change it. A
 * view keeps the time of its construction and should be made anew for each use.
 */
#include "server/player/Counters.h"

#include "server/player/Belongings.h"

#include <algorithm>

namespace server
{
namespace
{

constexpr int kEquipChanceSeconds = 600;

RefillingCounter Counter(const Player& player, const char* name, const char* capName, int period)
{
    return {player.State("counters")[name], Global(player.world, capName), period, player.world.Now()};
}

} // namespace

// "since" is when the point now on its way was begun. A clock that was set back begins it again.
RefillingCounter::RefillingCounter(Json::Value& document, int itsCap, int itsPeriod, std::time_t itsNow)
    : state(document), cap(itsCap), period(std::max(1, itsPeriod)), now(itsNow)
{
    if (state.isNull())
        state["value"] = cap;
    // At the cap or above no point is on its way, and "since" has no meaning until Spend sets it.
    if (Value() >= cap)
        return;
    const std::time_t since = std::min<std::time_t>(state["since"].asInt64(), now);
    // With cap 10, value 7, period 60, since 1000 and now 1150, 2 points are due: the value
    // becomes 9 and "since" 1120, which keeps the 30 seconds already waited for the next point.
    // The period is at least 1, so the division is defined.
    const std::time_t points = std::min<std::time_t>((now - since) / period, cap - Value());
    Add(state["value"], points);
    state["since"] = since + points * period;
}

int RefillingCounter::SecondsToNextPoint() const
{
    return Value() >= cap ? 0 : static_cast<int>(state["since"].asInt64() + period - now);
}

void RefillingCounter::Grant(int amount)
{
    Add(state["value"], std::max(0, amount));
}

void RefillingCounter::Spend(int amount, int status)
{
    Require(amount >= 0 && Value() >= amount, status);
    // Must be asked before the subtraction. Below the cap a point is already on its way, and
    // starting it again would lose the time waited.
    if (Value() >= cap)
        state["since"] = now;
    Add(state["value"], -amount);
}

RefillingCounter Stamina(const Player& player)
{
    return Counter(player, "stamina", "iGlobalSweetMax", Global(player.world, "iGlobalSweetReloadTime"));
}

RefillingCounter EquipChances(const Player& player)
{
    return Counter(player, "training", "iGlobalEquipLvChance", kEquipChanceSeconds);
}

RefillingCounter PvpChances(const Player& player)
{
    return Counter(player, "pvp", "iGlobalPVPChance", Global(player.world, "iGlobalPVPColddown"));
}

Object DescribeStamina(const Player& player)
{
    const RefillingCounter stamina = Stamina(player);
    return {{"sweet_count", stamina.Value()}, {"sweet_recover_time", stamina.SecondsToNextPoint()}};
}

Object DescribeEquipChances(const Player& player)
{
    const RefillingCounter chances = EquipChances(player);
    return {{"chance_left", chances.Value()}, {"recover_time", chances.SecondsToNextPoint()}};
}

} // namespace server
