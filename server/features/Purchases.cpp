// The VIP record, and the daily allowances that players spend or buy with diamonds.
#include "core/config/CampaignTables.h"
#include "core/player/Globals.h"
#include "core/player/Protocol.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Vip.h"

#include <algorithm>

namespace server
{
namespace
{

// Sells daily allowances for diamonds and reports what is left of them. Each allowance object,
// such as kGoldPurchases, knows its price and daily number; a handler calls Buy or Use on it
// first, which refuses when none is left, and only then hands out the goods. The replies are built
// after the purchase, so they carry the next price and the remaining number. DescribeVip gathers
// the same figures into one record.
constexpr int kGoldsPerPurchase = 2000;
constexpr int kExploreSectionType = 2;

// Drawn with equal chances: most purchases give just what they promise.
constexpr std::array kGoldMultipliers{1, 1, 1, 1, 1, 1, 1, 2, 2, 3};

Object ExploreAttemptsByChapter(const Player& player)
{
    Object counts;
    // The value depends on the player alone, so several explore sections of one chapter simply
    // give the same entry again.
    for (const CChapterConfig& section : player.world.tables.Rows<CChapterConfig>())
        if (section.sectionType == kExploreSectionType)
            counts.Put(std::to_string(section.chapterUid), ExtraExploreAttempts(player));
    return counts;
}

Object DescribeGoldOffer(const Player& player)
{
    return {{"buyGoldprice", kGoldPurchases.Price(player)},
            {"buyGoldChance", kGoldPurchases.PerDay(player)},
            {"buyGoldChanceLeft", kGoldPurchases.Left(player)},
            {"buyGoldBase", kGoldsPerPurchase}};
}

Object DescribeVip(Player& player, const Object&)
{
    const int vip = VipLevel(player);
    Object reply{
        {"vipLevel", sfs::Byte(vip)},
        {"autoBattle", sfs::Byte(1)},
        {"battleSpeed", sfs::Byte(vip > 0 ? 2 : 1)},
        // With no top-up on offer, the client shows ten times this as the level to reach.
        {"rank_to_next", vip < kTopVipLevel ? (vip + 1) * kLevelsPerVipLevel / 10 : 0},
        {"rmb_to_next", 0},
        {"monthCardDays", 0},
        {"battleRollback", kUndos.Left(player)},
        {"buyRollbackPrice", kUndos.Price(player)},
        {"battleReliveCount", kRelives.Left(player)},
        {"induceBattle", kQuickClears.Left(player)},
        {"friendPkChance", kFriendFights.Left(player)},
        {"chapterCount", ExtraSectionAttempts(player)},
        {"exploreCount", ExploreAttemptsByChapter(player)},
        {"challengeCount", kChallengePurchases.PerDay(player)},
        {"buyChallengePriceOne", kChallengePurchases.firstPrice},
    };
    // Each prefix yields three keys, for example "buySweetPrice", "buySweetChance" and
    // "buySweetChanceLeft". The prefixes are std::string so that the endings can be appended.
    for (const auto& [prefix, offer] : {std::pair<std::string, Allowance>("buySweet", kStaminaPurchases),
                                        std::pair<std::string, Allowance>("buyEquip", kEquipChancePurchases),
                                        std::pair<std::string, Allowance>("buyPvp", kPvpChancePurchases)})
    {
        reply.Put(prefix + "Price", offer.Price(player));
        reply.Put(prefix + "Chance", offer.PerDay(player));
        reply.Put(prefix + "ChanceLeft", offer.Left(player));
    }
    for (const char* key :
         {"buyGoldShopCost", "buyZipShopCost", "buyJinpShopCost", "buyHighShopCost", "buyRedShopCost"})
        reply.Put(key, kShopRefreshPrice);
    return reply.PutAll(DescribeGoldOffer(player));
}

void PushVipLevelUp(Player& player, const Happening& level)
{
    // The count is the level reached. If kLevelsPerVipLevel were 10, level 30 would push and level
    // 31 would not. The test matches exact multiples, so it counts on one happening for each
    // level.
    if (level.count % kLevelsPerVipLevel == 0 && level.count / kLevelsPerVipLevel <= kTopVipLevel)
        player.Push(kPushVipLevelUp);
}

Object BuyGold(Player& player, const Object& request)
{
    // Comes before the draw, so a refused purchase grants no golds.
    kGoldPurchases.Buy(player, request.GetInt("price"), kStatusNoPurchaseLeft);
    // Of the ten entries seven are 1, two are 2 and one is 3, which makes 1.4 on average.
    const int rate = kGoldMultipliers[player.world.Random(kGoldMultipliers.size())];
    // The amount grows with each level above the first. If the global were 50, a player of level
    // 21 would get 2000 + 50 * 20 = 3000, or 6000 at rate 2.
    GrantGolds(player,
               rate * (kGoldsPerPurchase + Global(player.world, "iGlobalBuyMoneyLevelAdd") * (Level(player) - 1)));
    return DescribeGoldOffer(player).Put("rate", static_cast<double>(rate));
}

Object DescribeOffer(const Player& player, const Allowance& offer)
{
    return {{"buyPrice", offer.Price(player)}, {"buyChanceLeft", offer.Left(player)}};
}

Object DescribeTraining(Player& player, const Object&)
{
    return DescribeOffer(player, kEquipChancePurchases).Put("info", DescribeEquipChances(player));
}

Object BuyTraining(Player& player, const Object& request)
{
    kEquipChancePurchases.Buy(player, request.GetInt("price"), kStatusNoPurchaseLeft);
    // Must precede the description below, which reports the chances as they stand after the
    // refill.
    EquipChances(player).Fill();
    return DescribeTraining(player, request);
}

Object BuyPvpChances(Player& player, const Object& request)
{
    kPvpChancePurchases.Buy(player, request.GetInt("price"), kStatusNoPurchaseLeft);
    RefillingCounter chances = PvpChances(player);
    // Grants as many chances as the cap, whereas BuyTraining calls Fill on its counter.
    chances.Grant(chances.Cap());
    return DescribeOffer(player, kPvpChancePurchases);
}

Object BuyChallenges(Player& player, const Object& request)
{
    // Looking the section up first refuses an unknown id before anything is paid. Purchases are
    // counted per section, so Buy, Price and Left must all be given the same uid.
    const int section =
        Found(player.world.tables.Find<CChapterConfig>(request.GetInt("stage_id")), kStatusSystemError).uid;
    kChallengePurchases.Buy(player, request.GetInt("price"), kStatusNoPurchaseLeft, section);
    return {{"stage_id", section},
            {"buyChancePrice", kChallengePurchases.Price(player, section)},
            {"buyChanceLeft", kChallengePurchases.Left(player, section)}};
}

Object BuyUndo(Player& player, const Object& request)
{
    kUndos.Buy(player, request.GetInt("price"), kStatusNoPurchaseLeft);
    return {{"buyRollbackPrice", kUndos.Price(player)}};
}

// The price rises with the relives already bought in this battle, as the relive box shows it.
Object BuyRelive(Player& player, const Object& request)
{
    const CConfigTables& tables = player.world.tables;
    // A count below 0 is taken as 0, which gives the base price.
    const float used = static_cast<float>(std::max(0, request.GetInt("rollback_cnt")));
    // The daily allowance is used first, so a player with none left is refused before any diamonds
    // are asked for.
    kRelives.Use(player, kStatusNoneLeftToday);
    // If the two globals were 20 and 0.5, a third relive, with 2 used, would cost 20 * (2 * 0.5 +
    // 1) = 40. The sum is done in float and any fraction is cut off at the end.
    PayDiamonds(player, TruncateToInt(tables.GlobalValue("iGlobalResetting01") *
                                      (used * tables.GlobalValue("iGlobalResetting02") + 1.0f)));
    return {};
}

Object CountFriendFight(Player& player, const Object&)
{
    // This only takes one fight off the day's allowance; the reply carries no data.
    kFriendFights.Use(player, kStatusNoneLeftToday);
    return {};
}

Object DescribeBlackMarket(Player& player, const Object&)
{
    return {{"time", BlackMarketSecondsLeft(player)}};
}

} // namespace

void AddPurchases(Registry& registry)
{
    // The VIP level follows from the player's level, so reaching a level is the moment to announce
    // it.
    registry.On(kLevelReached, PushVipLevelUp);
    registry.Command(kCmdGetVip, DescribeVip);
    registry.Command(kCmdBuyGold, BuyGold);
    registry.Command(kCmdGetEquipChances, DescribeTraining);
    registry.Command(kCmdBuyEquipChances, BuyTraining);
    registry.Command(kCmdBuyPvpChances, BuyPvpChances);
    registry.Command(kCmdBuyChallenges, BuyChallenges);
    registry.Command(kCmdBattleRollback, BuyUndo);
    registry.Command(kCmdBattleRelive, BuyRelive);
    registry.Command(kCmdFriendBattle, CountFriendFight);
    registry.Command(kCmdGetBlackMarketTime, DescribeBlackMarket);
}

} // namespace server
