/*
 * Derives the VIP level from the player's level and sizes daily allowances by it. An Allowance
 * holds only its rules; the uses are counted in the player's daily state under its name and
 * subject, so two allowances must not share a name.
 */
#include "server/player/Vip.h"

#include "core/player/Protocol.h"
#include "server/player/Belongings.h"

#include <algorithm>

namespace server
{

int VipLevel(const Player& player)
{
    // Whole division: level 9 gives 0, level 10 gives 1, and from level 30 on it stays at 3.
    return std::min(Level(player) / kLevelsPerVipLevel, kTopVipLevel);
}

int Allowance::PerDay(const Player& player) const
{
    return timesAtVip0 + timesPerVipLevel * VipLevel(player);
}

int Allowance::Used(const Player& player, int subject) const
{
    return player.DailyState("allowances")[name].get(std::to_string(subject), 0).asInt();
}

int Allowance::Left(const Player& player, int subject) const
{
    return std::max(0, PerDay(player) - Used(player, subject));
}

int Allowance::Price(const Player& player, int subject) const
{
    return firstPrice + priceStep * Used(player, subject);
}

void Allowance::Use(Player& player, int status, int times, int subject) const
{
    // A negative number would hand uses back, so it is refused.
    Require(times >= 0 && Left(player, subject) >= times, status);
    Add(At(player.DailyState("allowances")[name], subject), times);
}

// A client that has stayed open overnight still offers yesterday's higher price, and pays today's.
void Allowance::Buy(Player& player, int agreedPrice, int noneLeftStatus, int subject) const
{
    // Read before Use, which raises the count and so the price: a second stamina purchase costs
    // 30, but would read as 40 afterwards.
    const int price = Price(player, subject);
    Use(player, noneLeftStatus, 1, subject);
    Require(agreedPrice >= price, kStatusWrongPrice);
    PayDiamonds(player, price);
}

int ExtraSectionAttempts(const Player& player)
{
    return 2 * VipLevel(player);
}

int ExtraExploreAttempts(const Player& player)
{
    return VipLevel(player) / 2;
}

int BlackMarketSecondsLeft(const Player& player)
{
    const std::time_t until = player.State("black market").get("until", 0).asInt64();
    return static_cast<int>(std::max<std::time_t>(0, until - player.world.Now()));
}

void ExtendBlackMarket(Player& player, int seconds)
{
    // Time still left is kept: 100 seconds left and 600 more make 700. Once closed, it counts from
    // now.
    const std::time_t until = player.world.Now() + BlackMarketSecondsLeft(player) + seconds;
    player.State("black market")["until"] = until;
}

} // namespace server
