// The base values: defaults, the calendar, stamina, the coin factory and the VIP record.
#include "core/player/BaseData.h"
#include "core/config/EconomyTables.h"
#include "core/config/PvpTables.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "platform/host/Clock.h"
#include "server/player/Belongings.h"
#include "support/ModelLog.h"
#include "support/Session.h"
#include "support/Tables.h"

#include <gmock/gmock.h>

using test::With;
using test::Without;
using testing::ElementsAre;
using testing::Pair;

namespace
{
constexpr long kHour = 3600;
constexpr long kDay = 24 * kHour;
constexpr long kSunday = 1772294400; // 1 March 2026, 00:00
// The device's clock stands far from the server times used below, so a value reckoned from the
// wrong clock is easy to tell.
constexpr long kDeviceTime = 5000;

ISFSObject Sweet(int count, int seconds)
{
    return {{"sweet", ISFSObject{{"sweet_count", count}, {"sweet_recover_time", seconds}}}};
}

class BaseValues : public testing::Test
{
protected:
    BaseValues()
    {
        // With the clock frozen, "40 seconds from now" can be checked as exactly 5040.
        host::freezeClock(kDeviceTime);
        test::AddRows(CONFIG_TIPS, {"tipsUid|tipsDesc", "16310060|full"});
        test::AddRows(CONFIG_ITEM, {"itemUid|itemPriceType|sweet", "1|0|20"});
        // Gift 1 is for Sundays from 12 to 14; its begin date of 0 switches the date check off, so
        // the end in 2020 does no harm. Gift 2 has no weekday limit but runs only on 1 and 2
        // March, and gift 3 is for Mondays and Tuesdays.
        test::AddRows(CONFIG_SWEET_GIFT,
                      {"SweetGiftUid|SweetGiftStartTime|SweetGiftEndTime|SweetGetDay|SweetBeginTime|"
                       "SweetEndTime",
                       "1|12|14|7|0|20200101", "2|18|20|0|20260301|20260302", "3|21|22|1,2|0|0", "4|9|10|0|0|0"});
        // The stamina tests reckon with these: candy refills up to 120, one every 300 seconds, and
        // 900 is the limit for being full.
        test::SetGlobal("iGlobalSweetMax", 120);
        test::SetGlobal("iGlobalSweetReloadTime", 300);
        test::SetGlobal("iGlobalSweetFullMax", 900);
        base = &BaseData();
        links = &CPlayerData::SharedPlayerData()->links;
        // Notes each reminder's key and delay in place of scheduling it.
        links->addLocalNoti = [this](const char* key, int seconds) { reminders.emplace_back(key, seconds); };
    }

    // Hands replies to the model and returns the events they cause as one text: "51(20)" is event
    // 51 with the number 20, and "" means that none was sent.
    test::ModelLog log;
    CBaseData* base;
    stFeatureLinks* links;
    std::vector<std::pair<std::string, int>> reminders;
};
} // namespace

TEST_F(BaseValues, BeforeLoginTheGuideCountsAsFinishedAndClearingKeepsSomeValues)
{
    EXPECT_EQ(base->GetNewGuidFlag(), std::string(100, '1'));
    EXPECT_THAT((std::array{base->GetUserLevel(), base->GetCurPVETeam(), base->GetDanHonor(), base->GetCoins()}),
                ElementsAre(1, 1, 1, 0));

    const ISFSObject flags{{"pet_id", 2},   {"config_1", 0}, {"config_2", 1}, {"config_3", -1},
                           {"config_4", 2}, {"config_5", 0}, {"config_6", 1}};
    // Listed in the order of config_1 to config_6, so the expectations can be read against the
    // reply.
    const auto intros = [&] {
        return std::array{base->challengeFlag, base->bigBossFlag,   base->factoryFlag,
                          base->activityFlag,  base->preBattleFlag, base->pvpFlag};
    };
    // One missing key rejects the whole reply, and the flags stay as they were.
    log.Ok(kCmdGetFlags, Without(flags, "config_6"));
    EXPECT_THAT(intros(), testing::Each(true));
    log.Ok(kCmdSetFlags, flags);
    // Only 0 leaves an intro still to be shown; 1, 2 and -1 all count as seen.
    EXPECT_THAT(intros(), ElementsAre(true, false, false, false, true, false));
    EXPECT_EQ(log.Ok(kCmdGetHotPets, {{"week_hot", 7}}), "171");
    EXPECT_EQ(log.Ok(kCmdGetBlackMarketTime), "");
    EXPECT_EQ(log.Ok(kCmdGetBlackMarketTime, {{"time", 60}}), "163");
    // The time left is the difference of the two server times, 900 - 400 = 500, which is checked
    // after the clearing.
    EXPECT_EQ(log.Ok(kCmdGetPhoneActivity, {{"is_received", 0}, {"end_time", 900}, {"server_time", 400L}}), "152");
    EXPECT_EQ(log.Reply(kPushClientUpdate, {}), "138");
    log.Ok(kCmdGetVip, {{"vipLevel", 3}, {"buyHighShopCost", 5}, {"buyRedShopCost", 6}});

    base->ClearData();
    EXPECT_THAT(intros(), testing::Each(true));
    // Battle speed goes back to 1, not to 0 like its neighbours.
    EXPECT_THAT((std::array<int, 5>{base->newbeePetId, base->highShopTimeLeft, base->vipLevel, base->buyHighShopCost,
                                    base->battleSpeed}),
                ElementsAre(0, 0, 0, 0, 1));
    // These three come through ClearData with the values from the replies above.
    EXPECT_THAT((std::array<int, 3>{base->weekHotPet, base->feeTimeLeft, base->buyRedShopCost}),
                ElementsAre(7, 500, 6));
}

TEST_F(BaseValues, TableLookupsAndWindowsFollowTheServersClock)
{
    // Only function type 2 has a row, so the black market can open while the wishing pool stays
    // shut throughout.
    test::AddRows(CONFIG_SPECIAL_SHOP,
                  {"UID|FunctionType|StartDay|EndDay|StartTime|EndTime", "1|2|20260228|20260301|20|22"});
    // The start hour is included and the end hour is not, whereas the end day, 1 March, still
    // counts. The last two times lie inside the hours but on 2 March and 27 February, outside the
    // days.
    for (const auto& [time, open] : {std::pair{20 * kHour - 1, false},
                                     {20 * kHour, true},
                                     {22 * kHour, false},
                                     {21 * kHour + kDay, false},
                                     {21 * kHour - 2 * kDay, false}})
    {
        base->SetSystemTime(kSunday + time);
        EXPECT_EQ(base->IsBlackMarketOpen(), open) << time;
        EXPECT_FALSE(base->IsWishingPoolOpen());
    }
    base->SetSystemTime(kSunday - 1); // the last second of February
    // A second before midnight the answer is already 12:01 of the day about to begin, 1 March.
    EXPECT_EQ(base->GetTodayInHour(12, 1), kSunday + 12 * kHour + 60);

    test::AddRows(CONFIG_PVP_REWARD, {"PVPRewardUid|PVPRewardType", "1|2", "2|1", "3|2"});
    test::AddRows(CONFIG_DIVISION, {"DivisionUid|DivisionLv", "1|4", "2|4", "3|0"});
    // Rewards of one type come with the highest uid first. The pointers are compared, so these
    // have to be the table's own rows.
    EXPECT_THAT(base->GetPvpRewardByType(2),
                ElementsAre(FindConfig<CPvpRewardConfig>(3), FindConfig<CPvpRewardConfig>(1)));
    // The highest level is 4; two rows share it, and the first one is found.
    EXPECT_EQ(base->GetDivisionConfigByLv(base->GetDivisionMaxLv())->uid, 1);
}

TEST_F(BaseValues, StaminaIsKeptEvenFromAnIncompleteReply)
{
    // Without its list the reply sends no event, but the stamina in it is stored all the same.
    EXPECT_EQ(log.Ok(kCmdGetSweet, Sweet(117, 40)), "");
    EXPECT_TRUE(base->sweet == 117 && base->sweetRecoverTime == kDeviceTime + 40);
    // An entry with nothing but an id makes the list as incomplete as a missing one.
    EXPECT_EQ(log.Ok(kCmdGetSweet, With(Sweet(117, 40), "list", ISFSArray{ISFSObject{{"id", 1}}})), "");
    EXPECT_EQ(log.Ok(kCmdGetSweet, With(Sweet(117, 40), "list", ISFSArray{})), "9");
    EXPECT_EQ(log.Ok(kCmdGetSweet, With(Sweet(900, 0), "list", ISFSArray{})), "9");
    // From 117 to 120 three candies are missing: the first comes in 40 seconds and the other two
    // take 300 each, 640 in all. Neither the incomplete replies nor the full one at 900 adds a
    // reminder.
    EXPECT_THAT(reminders, ElementsAre(Pair("local noti pvp", 40 + 2 * 300)));
    EXPECT_TRUE(base->SweetIsFull());
    // SweetIsFull is more than a query: when it is true it also shows the tip.
    EXPECT_EQ(log.Take(), "full");

    EXPECT_EQ(log.Ok(kCmdAddSweet, {{"item_id", 0}}), "");
    // A reply without stamina sets both values to -1, which must not pass for full.
    EXPECT_TRUE(base->sweet == -1 && base->sweetRecoverTime == -1 && !base->SweetIsFull());
}

TEST_F(BaseValues, AReplayedRefillCountsThePurchaseButNotTheCandy)
{
    Warehouse().AddMaterialToList(1, 3, false);
    // Using item 1 takes one from the three in the warehouse and reports the 20 from its sweet
    // column.
    EXPECT_EQ(log.Ok(kCmdAddSweet, With(Sweet(30, 1), "item_id", 1)), "4; 51(20); 9");
    // The replay stores the totals again but leaves the warehouse alone, and sends no event for
    // the item.
    EXPECT_EQ(log.Replay(kCmdAddSweet, With(Sweet(30, 1), "item_id", 1)), "9");
    // An item without a row still sends its event, only without an amount.
    EXPECT_EQ(log.Ok(kCmdAddSweet, With(Sweet(30, 1), "item_id", 99)), "4; 51; 9");
    EXPECT_EQ(Warehouse().GetItemCountByUid(1), 2);
    // With item 0 the candy was bought. The amount is then the growth of the total, 150 - 30 =
    // 120, and it is reported even on a replay.
    EXPECT_EQ(log.Replay(kCmdAddSweet, With(Sweet(150, 0), "item_id", 0).Put("buySweetPrice", 30)), "51(120); 9");
    EXPECT_TRUE(base->buySweetChanceLeft == -1 && base->buySweetPrice == 30);
}

TEST_F(BaseValues, AGiftIsOfferedInItsHoursWeekdaysAndDatesUntilTaken)
{
    // Gift 99 has no row in the table and must be passed over without hiding those after it.
    base->sweetGifts = {{99, 0}, {1, 0}, {2, 0}, {3, 0}};
    const auto giftAt = [&](long time) {
        base->SetSystemTime(kSunday + time);
        const CSweetGiftConfig* gift = base->FindSweetGiftUidCanGet();
        return gift ? gift->uid : 0;
    };
    // Gift 1 opens at 12 sharp, is gone at 14 and is not there on Monday. Gift 2 is still offered
    // on Monday, its last date, but not on Tuesday. Gift 3 is missing on Sunday and there on
    // Tuesday.
    for (const auto& [time, uid] : {std::pair{12 * kHour - 1, 0},
                                    {12 * kHour, 1},
                                    {14 * kHour, 0},
                                    {kDay + 12 * kHour, 0},
                                    {kDay + 19 * kHour, 2},
                                    {2 * kDay + 19 * kHour, 0},
                                    {21 * kHour, 0},
                                    {2 * kDay + 21 * kHour, 3}})
        EXPECT_EQ(giftAt(time), uid) << time;

    // Gift 4 is in the table but was not offered to this player, so taking it sends nothing.
    EXPECT_EQ(log.Ok(kCmdReceiveSweetGift, With(Sweet(1, 1), "id", 4)), "");
    EXPECT_EQ(log.Ok(kCmdReceiveSweetGift, With(Sweet(1, 1), "id", 1)), "133(1); 9");
    EXPECT_EQ(giftAt(12 * kHour), 0);
}

TEST_F(BaseValues, TodaysGiftsStillToComeGetReminders)
{
    base->sweetGifts = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
    const auto remindersAt = [&](long time, long untilPvpReward) {
        base->SetSystemTime(kSunday + time);
        // The link gives a point in time, not a delay, so the current time is added.
        links->getNextPvpRewardTime = [&] { return kSunday + time + untilPvpReward; };
        reminders.clear();
        base->PushSweetGift();
        return reminders;
    };
    // Reminders come a minute after a gift opens: 12:01 is 4 hours and 60 seconds from 8:00. A PvP
    // reward due in less than a day changes the key of the one at 18. Gift 4 at 9 gets no
    // reminder, and gift 3 is not for Sundays.
    EXPECT_THAT(remindersAt(8 * kHour, kDay - 1),
                ElementsAre(Pair("local noti sweet 12 hour", 4 * kHour + 60),
                            Pair("local noti sweet 18 hour and pvp get relust", 10 * kHour + 60)));
    // At 18:01 exactly the delay is 0 and still counts, and a reward a full day away no longer
    // changes the key. One second later, below, the reminder is dropped.
    EXPECT_THAT(remindersAt(kDay + 18 * kHour + 60, kDay),
                ElementsAre(Pair("local noti sweet 18 hour", 0), Pair("local noti sweet 21 hour", 3 * kHour)));
    EXPECT_TRUE(remindersAt(18 * kHour + 61, kDay).empty());
}

TEST_F(BaseValues, TheFactoryFollowsTheWorkshopLevel)
{
    // Room 2002001 gives the factory's capacity and 2003001 its output. Both are looked up with
    // the one workshop level, and the capacity room deliberately has a row for level 1 alone.
    test::AddRows(CONFIG_ROOM,
                  {"roomUid|roomLevel|roomInfluenceValues", "2002001|1|3000", "2003001|1|300", "2003001|2|450"});
    Warehouse().AddMaterialToList(1, 3, false);
    const auto outputs = [&] {
        return std::array{base->GetCoinFactoryCapacity(), base->GetCoinFarmBaseOutput(), base->GetCoinFarmNextOutput(),
                          base->GetCoinFarmMaxOutput()};
    };
    const ISFSObject info{{"golds", 80}, {"workshop", 1}, {"speed_time", 0}};
    // All three values are needed; without one the reply sends no event.
    EXPECT_EQ(log.Ok(kCmdGetFactory, Without(info, "speed_time")), "");
    EXPECT_EQ(log.Ok(kCmdGetFactory, info), "58");
    EXPECT_THAT(outputs(), ElementsAre(3000, 300, 450, 450));
    // Collecting moves the 80 from the factory to the gain, so the factory is left with 0.
    EXPECT_EQ(log.Ok(kCmdCollectFactory, info), "59(80)");
    EXPECT_EQ(log.Ok(kCmdSpeedUpFactory, With(info, "speed_time", 60)), "61");
    EXPECT_TRUE(base->factoryGolds == 0 && base->goldsGained == 80 && base->speedTime == 60);
    // The list names what the upgrade cost: two of the three pieces go, and one stays.
    EXPECT_EQ(
        log.Ok(kCmdWorkshopLevelUp, With(info, "workshop", 2).Put("mat_list", server::DescribeMaterials({{1, 2}}))),
        "60");
    // Level 2 has no capacity row, which gives 0, and there is no level after it, so the next
    // output is 0 too while the highest stays 450.
    EXPECT_THAT(outputs(), ElementsAre(0, 450, 0, 450));
    EXPECT_EQ(Warehouse().GetItemCountByUid(1), 1);
}

TEST_F(BaseValues, TheVipRecordIsReplacedWholeAndVipsAreFasterOnTheirDay)
{
    log.Ok(kCmdGetVip, {{"exploreCount", ISFSObject{{"11000005", 2}}}, {"friendPkChance", 4}});
    // The second record lacks the friend chances, which drop to 0, and the explore counts, which
    // stay. A negative count of candy purchases is raised to 0, but the PvP count keeps its -3.
    EXPECT_EQ(log.Ok(kCmdGetVip, {{"buySweetChanceLeft", -3}, {"buyPvpChanceLeft", -3}}), "52");
    EXPECT_THAT((std::array<int, 4>{base->buySweetChanceLeft, base->buyPvpChanceLeft, base->friendPkChance,
                                    base->GetVipExploreCount(11000005)}),
                ElementsAre(0, -3, 0, 2));

    // Day 7 is Sunday, the day on which VIPs get the highest speed.
    test::SetGlobal("iGlobalVIPButtonWeekDay", 7);
    test::SetGlobal("iGlobalVIPMaxBattleSpeed", 3);
    const auto speed = [&](long time, const ISFSObject& reply) {
        // The reply carries the server's time and so also decides which weekday it is.
        log.Ok(kCmdGetVip, With(reply, "server_time", time));
        return base->battleSpeed.Get();
    };
    const ISFSObject vip{{"vipLevel", 1}, {"battleSpeed", 2}};
    // Speed 3 needs both a VIP level and a Sunday; if either is missing, the 2 from the reply
    // holds.
    EXPECT_EQ(speed(kSunday, vip), 3);
    EXPECT_EQ(speed(kSunday + kDay, vip), 2);
    EXPECT_EQ(speed(kSunday, With(vip, "vipLevel", 0)), 2);
    // Even a VIP on a Sunday gets 0 when the reply names no speed.
    EXPECT_EQ(speed(kSunday, Without(vip, "battleSpeed")), 0);
}

TEST_F(BaseValues, PurchasesUpdateSingleCountersAndReplaysSkipTheRelativeOnes)
{
    log.Ok(kCmdGetVip, {{"battleReliveCount", 1}, {"challengeCount", 3}, {"buyRollbackPrice", 5}});
    // The replayed revival leaves the count at 1, the next one takes it to 0, and a further one
    // must not take it below.
    for (const auto& [replayed, left] : {std::pair{1, 1}, {0, 0}, {0, 0}})
    {
        EXPECT_EQ(log.Ok(kCmdBattleRelive, {{"is_reconnect_flag", replayed}}), "47");
        EXPECT_EQ(base->battleReliveCount, left);
    }

    std::vector<std::array<int, 4>> stored;
    links->setAllSectionsBuyPrice = [&](int a, int b, int c, int d) { stored.push_back({a, b, c, d}); };
    const ISFSObject challenges{{"buyChancePrice", 40}, {"buyChanceLeft", 1}, {"stage_id", 50}};
    EXPECT_EQ(log.Ok(kCmdBuyChallenges, challenges), "150");
    // The event is sent again, but the link is called only for the first reply, so one entry is
    // stored.
    EXPECT_EQ(log.Replay(kCmdBuyChallenges, challenges), "150");
    EXPECT_THAT(stored, ElementsAre(ElementsAre(50, 6, 1, 40)));

    const ISFSObject training{
        {"buyPrice", 30}, {"buyChanceLeft", 2}, {"info", ISFSObject{{"chance_left", 9}, {"recover_time", 7}}}};
    // A replay skips the chances but does take over the recovery time, which is a delay of 7
    // seconds from the device's clock.
    EXPECT_EQ(log.Replay(kCmdBuyEquipChances, training), "130");
    EXPECT_TRUE(base->equipChanceLeft == 0 && base->equipRecoverTime == kDeviceTime + 7);
    EXPECT_EQ(log.Ok(kCmdGetEquipChances, training), "129");
    // The price is stored even though the reply is too incomplete for an event; the 9 chances
    // stay.
    EXPECT_EQ(log.Ok(kCmdGetEquipChances, Without(With(training, "buyPrice", 40), "info")), "");
    EXPECT_TRUE(base->equipChanceLeft == 9 && base->buyEquipPrice == 40);
    EXPECT_EQ(log.Ok(kCmdBuyPvpChances, training), "142");
    // An empty reply must leave the price of 5 from the VIP record alone.
    EXPECT_EQ(log.Ok(kCmdBattleRollback), "");
    EXPECT_TRUE(base->buyPvpPrice == 30 && base->buyRollbackPrice == 5);

    const ISFSObject gold{{"buyGoldprice", 20}, {"buyGoldChanceLeft", 1}, {"rate", 3.0}, {"buyGoldBase", 2000}};
    EXPECT_EQ(log.Ok(kCmdBuyGold, Without(gold, "rate")), "");
    EXPECT_EQ(log.Ok(kCmdBuyGold, gold), "65");
    EXPECT_TRUE(base->buyGoldRate == 3.0 && base->buyGoldPrice == 20);
}

TEST(BaseRequests, AreSentOnlyWhenDueAndCarryTheRightKeys)
{
    test::Session session(server::Profile::New);
    CBaseData& base = BaseData();
    stFeatureLinks& links = CPlayerData::SharedPlayerData()->links;
    const auto sent = [&](const char* command) {
        session.Settle();
        return session.server.Requests(command);
    };
    // Unlike before login, where it is all ones, a new player's guide flag is empty.
    EXPECT_EQ(base.GetNewGuidFlag(), "");

    // The single request at the start is the one made on entering the game. After 28 seconds
    // another is still too early, 2 more make it due, and force doesn't wait at all.
    for (const auto& [wait, force, total] : {std::tuple{0, false, 1u}, {28, false, 1u}, {2, false, 2u}, {0, true, 3u}})
    {
        host::advanceClock(wait);
        base.RequestVIPData(force);
        EXPECT_EQ(sent(kCmdGetVip).size(), total);
    }
    // A change on the server's side makes the client ask again by itself, without a call from
    // here.
    session.WithPlayer([](server::Player& player) { server::GrantExperience(player, 900); });
    EXPECT_EQ(sent(kCmdGetVip).size(), 4u);
    EXPECT_EQ(base.vipLevel, 1);

    for (const bool open : {false, true})
    {
        // The factory is asked about only when its room is open. The black market depends on the
        // VIP level instead: asked for at 4, not at 5.
        links.isRoomUnLock = [&](unsigned room) { return open && room == 2002001; };
        base.RequestCoinFactoryData();
        base.vipLevel = open ? 4 : 5;
        base.RequestBlackMarketInfo();
        // The flag serves as the expected count: no request in the first round, one after the
        // second.
        EXPECT_EQ(sent(kCmdGetFactory).size(), open);
        EXPECT_EQ(sent(kCmdGetBlackMarketTime).size(), open);
    }

    for (const auto& [own, offered] : {std::pair{0, 20}, {40, 40}})
    {
        // The link stays set after the loop body ends, so it keeps its own copy of the price. A
        // price of 0 means the section has none, and the request then offers 20.
        links.getSectionBuyPrice = [price = own](int, int) { return price; };
        base.RequestAddSectionChallengeTimes(11000000, 5000001);
        EXPECT_EQ(sent(kCmdBuyChallenges).back().params.GetInt("price"), offered);
    }

    base.OpenFactoryFlag();
    // Marks one intro as seen, both on the server and here; its neighbours must stay unseen.
    EXPECT_EQ(sent(kCmdSetFlags).back().params.GetInt("config_3"), 1);
    EXPECT_TRUE(!base.factoryFlag && base.bigBossFlag && base.activityFlag);
}
