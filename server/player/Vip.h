// The VIP level and the daily allowances that it sizes. There is no payment here, so the VIP level follows the
// player's level.
#pragma once

#include "server/Feature.h"

namespace server
{

constexpr int kLevelsPerVipLevel = 10;
constexpr int kTopVipLevel = 3;

int VipLevel(const Player& player);

// Something that may be done so often a day. Its price in diamonds goes up by `priceStep` each time.
struct Allowance
{
    const char* name;
    int timesAtVip0;
    int timesPerVipLevel;
    int firstPrice = 0;
    int priceStep = 0;

    // A subject, such as a section, has a count of its own.
    int PerDay(const Player& player) const;
    int Used(const Player& player, int subject = 0) const;
    int Left(const Player& player, int subject = 0) const;
    int Price(const Player& player, int subject = 0) const;

    // Counts `times` uses, or refuses the command with `status`.
    void Use(Player& player, int status, int times = 1, int subject = 0) const;
    // Counts one use and takes its price, provided that the player agreed to at least that much.
    void Buy(Player& player, int agreedPrice, int noneLeftStatus, int subject = 0) const;
};

constexpr Allowance kStaminaPurchases{"stamina", 2, 2, 20, 10};
constexpr Allowance kGoldPurchases{"gold", 3, 3, 10, 10};
constexpr Allowance kEquipChancePurchases{"training", 0, 2, 20, 10};
constexpr Allowance kPvpChancePurchases{"pvp", 1, 1, 30, 20};
constexpr Allowance kChallengePurchases{"challenges", 1, 1, 20, 20}; // by section
constexpr Allowance kUndos{"undos", 3, 2, 5};
constexpr Allowance kRelives{"relives", 1, 1};
constexpr Allowance kQuickClears{"quick clears", 10, 10};
constexpr Allowance kFriendFights{"friend fights", 5, 2};

// Attempts a day on top of the table's, at each normal section and in each explore chapter.
int ExtraSectionAttempts(const Player& player);
int ExtraExploreAttempts(const Player& player);

// For every shop: in its tickets, if it has any, or else in diamonds.
constexpr int kShopRefreshPrice = 20;

// The black market is open for a while after a lucky battle.
int BlackMarketSecondsLeft(const Player& player);
void ExtendBlackMarket(Player& player, int seconds);

} // namespace server
