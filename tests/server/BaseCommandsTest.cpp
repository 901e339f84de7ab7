// The local server's experience, stamina, purchases, coin factory and activities, on the sample tables.
#include "core/player/Protocol.h"
#include "server/features/Activities.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Vip.h"
#include "support/ServerPlayer.h"

using namespace server;
using test::ServerPlayer;

namespace
{
// Replies are compared with this as whole objects, so the count and the seconds to the next point
// are checked together. The seconds are 0 when the count is at or above the cap.
Object Sweet(int count, int secondsToNext)
{
    return {{"sweet_count", count}, {"sweet_recover_time", secondsToNext}};
}
} // namespace

TEST(ServerLevels, ExperienceCanCrossSeveralLevelsAndStopsAtTheLast)
{
    ServerPlayer(Profile::New).Change([](Player& player) {
        GrantExperience(player, 60);
        EXPECT_EQ(Level(player), 3);
        // Experience beyond the last level is not stored: it stops at 9300 however much is
        // granted.
        GrantExperience(player, 1'000'000);
        EXPECT_EQ(Level(player), 30);
        EXPECT_EQ(player.Var("exp"), 9300);
    });
}

TEST(ServerStamina, RefillsOnePointAPeriodFromTheMomentItDropsBelowTheCap)
{
    ServerPlayer player(Profile::New);
    // Stamina is full during these 1000 seconds, so they must not count towards the next point. If
    // periods ran from the creation of the player, a point would come 200 seconds after the
    // spending and not 300.
    host::advanceClock(1000);
    player.Change([](Player& state) { Stamina(state).Spend(3, 0); });
    host::advanceClock(299);
    EXPECT_EQ(player.Read(DescribeStamina), Sweet(117, 1));
    // The 300th second brings the point, 117 to 118, and starts a full new period.
    host::advanceClock(1);
    EXPECT_EQ(player.Read(DescribeStamina), Sweet(118, 300));
    host::advanceClock(100000);
    EXPECT_EQ(player.Read(DescribeStamina), Sweet(120, 0));
}

TEST(ServerStamina, AGiftIsTakenOnceADayInItsHours)
{
    ServerPlayer player(Profile::New);
    const Object noonGift{{"id", 22000001}};
    // The test clock starts at ten in the morning, so the noon gift is refused until two hours
    // have passed.
    EXPECT_EQ(player.Status(kCmdReceiveSweetGift, noonGift), 1096);
    host::advanceClock(2 * 3600);
    // A gift may lift stamina above its cap: 120 + 60 = 180. No recovery runs up there, so the
    // seconds are 0.
    EXPECT_EQ(player.Do(kCmdReceiveSweetGift, noonGift).GetSFSObject("sweet"), Sweet(180, 0));
    EXPECT_EQ(player.Status(kCmdReceiveSweetGift, noonGift), 1068);
    EXPECT_EQ(player.Do(kCmdGetSweet).GetSFSArray("list").GetSFSObject(0).GetInt("is_receive"), 1);
    host::advanceClock(86400);
    player.Do(kCmdReceiveSweetGift, noonGift);
}

TEST(ServerPurchases, PricesRiseUntilTheAllowanceIsUsedUpAndStartAgainNextDay)
{
    ServerPlayer player(Profile::New);
    // The client sends the price it believes is due as para, and the server compares it with its
    // own.
    const auto buy = [&](int price) { return player.Status(kCmdAddSweet, {{"type", 1}, {"para", price}}); };
    EXPECT_EQ(buy(20), 1000);
    // The first purchase raised the price to 30, so 20 is now too little. The refusal neither
    // charges nor uses up a purchase, and the next line still buys the second.
    EXPECT_EQ(buy(20), 1092);
    EXPECT_EQ(buy(30), 1000);
    // Two purchases are this player's allowance for the day. They gave 120 each, hence 360 with
    // the first 120.
    EXPECT_EQ(buy(40), 1071);
    EXPECT_EQ(player.Read(DescribeStamina), Sweet(360, 0));
    host::advanceClock(86400);
    // The price is back at 20 the next day. Offering 40 is accepted, but only the 20 is charged,
    // as the sum below shows.
    EXPECT_EQ(buy(40), 1000);
    EXPECT_EQ(player.Var("diamonds"), 100 - 20 - 30 - 20);
    // The 30 diamonds left would cover the 20 offered, so this refusal does not come from an empty
    // purse.
    EXPECT_EQ(player.Status(kCmdBuyEquipChances, {{"price", 20}}), 1091);
}

TEST(ServerPurchases, EachPurchaseChargesItsPriceAndDeliversItsGoods)
{
    ServerPlayer player(Profile::Veteran);
    // The multiplier is read from the reply, so the sum below holds whatever rate this purchase
    // was given.
    const double rate = player.Do(kCmdBuyGold, {{"price", 10}}).GetDouble("rate");
    EXPECT_EQ(player.Var("golds"), 500000 + rate * (2000 + 24 * 100));
    // The price rises for each section by itself: 5000001 asks 40 after one purchase, while
    // 5000002 still sells at 20.
    EXPECT_EQ(player.Do(kCmdBuyChallenges, {{"price", 20}, {"stage_id", 5000001}}).GetInt("buyChancePrice"), 40);
    EXPECT_EQ(player.Do(kCmdBuyChallenges, {{"price", 20}, {"stage_id", 5000002}}).GetInt("buyChanceLeft"), 2);
    player.Do(kCmdBuyPvpChances, {{"price", 30}});
    EXPECT_EQ(player.Read([](Player& state) { return PvpChances(state).Value(); }), 20);
    player.Do(kCmdBattleRollback, {{"price", 5}});
    player.Do(kCmdBattleRelive, {{"rollback_cnt", 1}});
    player.Do(kCmdFriendBattle);
    // The terms follow the order of the calls. The relive and the friend battle send no price, and
    // together they cost the last 30.
    EXPECT_EQ(player.Var("diamonds"), 20000 - 10 - 20 - 20 - 30 - 5 - 30);

    const Object vip = player.Do(kCmdGetVip);
    EXPECT_EQ(vip.GetInt("battleRollback"), 6);
    EXPECT_EQ(vip.GetInt("battleReliveCount"), 2);
    EXPECT_EQ(vip.GetInt("friendPkChance"), 8);

    player.Change([](Player& state) { ExtendBlackMarket(state, 600); });
    host::advanceClock(100);
    EXPECT_EQ(player.Do(kCmdGetBlackMarketTime).GetInt("time"), 500);
}

TEST(ServerFactory, ProducesByTheHourDoubleWhileSpedUpAndNoMoreThanItHolds)
{
    ServerPlayer player(Profile::Veteran);
    EXPECT_EQ(player.Do(kCmdCollectFactory).GetInt("golds"), 720);
    EXPECT_EQ(player.Var("golds"), 500720);
    // A coin takes 10 seconds, and looking loses none of them.
    for (const int expected : {0, 1})
    {
        host::advanceClock(9);
        EXPECT_EQ(player.Do(kCmdGetFactory).GetInt("golds"), expected);
    }
    player.Do(kCmdSpeedUpFactory);
    host::advanceClock(3 * 3600);
    // The factory makes 360 an hour. Three hours pay for five because two of them count double: 2
    // * 2 + 1. The leading 1 is the coin already lying there.
    EXPECT_EQ(player.Do(kCmdWorkshopLevelUp).GetInt("golds"), 1 + 5 * 360);
    host::advanceClock(86400);
    // A day of work would go far beyond the store, so the result is its limit of 3000.
    EXPECT_EQ(player.Do(kCmdGetFactory).GetInt("golds"), 3000);

    player.Change([](Player& state) { state.SetVar("level", 14); });
    EXPECT_EQ(player.Status(kCmdWorkshopLevelUp), 1090);
}

TEST(ServerActivities, AStepIsPaidOnceWhenItsGoalIsReached)
{
    ServerPlayer player(Profile::New);
    const auto claim = [&](int activity, int factor) {
        return player.Status(kCmdReceiveActivity, {{"activity_id", activity}, {"factor_id", factor}});
    };
    EXPECT_EQ(player.Read(ClaimableActivityRewards), 1);
    // A step is refused in different ways: 1074 when it was already paid, 1073 when its goal is
    // not reached yet. Refusals add no gold.
    EXPECT_EQ(claim(23000007, 1), 1000);
    EXPECT_EQ(claim(23000007, 1), 1074);
    EXPECT_EQ(claim(23000007, 2), 1073);
    EXPECT_EQ(claim(23000001, 5), 1073);
    EXPECT_EQ(claim(23000001, 6), 1076);
    EXPECT_EQ(player.Var("golds"), 3000);

    host::advanceClock(3 * 86400);
    player.Change([](Player& state) { state.SetVar("level", 5); });
    EXPECT_EQ(player.Read(ClaimableActivityRewards), 2); // days away do not count
}

TEST(ServerActivities, TheGiftCodeAndThePhoneCreditAreGivenOnce)
{
    ServerPlayer player(Profile::Veteran);
    EXPECT_EQ(player.Status(kCmdGiftCode, {{"code", "other"}}), 1003);
    player.Do(kCmdGiftCode, {{"code", kSampleGiftCode}});
    EXPECT_EQ(player.Status(kCmdGiftCode, {{"code", kSampleGiftCode}}), 1102);

    const Object number{{"phone_number", "13800000000"}};
    // Runs the same number through a newly created player, so a refusal cannot come from that
    // player's own earlier claim.
    const auto statusFor = [&](Profile profile) {
        return player.server.Execute(player.server.CreatePlayer(profile), kCmdReceivePhoneCredit, number)
            .GetInt("status");
    };
    player.Do(kCmdReceivePhoneCredit, number);
    EXPECT_EQ(player.Do(kCmdGetPhoneActivity).GetInt("is_received"), 1);
    EXPECT_EQ(player.Status(kCmdReceivePhoneCredit, number), 1074);
    // The number was used by the first player, which stops a second veteran with 1106. A new
    // player is turned down with 1108, even though the number is used as well.
    EXPECT_EQ(statusFor(Profile::Veteran), 1106);
    EXPECT_EQ(statusFor(Profile::New), 1108);
    host::advanceClock(7 * 86400);
    // The first player had got 1074 for a repeated claim. Once the activity is over the answer is
    // 1075, so its end is checked before the earlier claim.
    EXPECT_EQ(player.Status(kCmdReceivePhoneCredit, number), 1075);
}
