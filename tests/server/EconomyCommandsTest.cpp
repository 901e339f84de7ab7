// The local server's shops, rooms, missions and sign-in.
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "economy/EconomyProtocol.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "support/ServerPlayer.h"

using namespace server;

namespace
{
// An id that is not listed gives an empty object. Callers test that with Empty(), or read a key
// with a default of -1 to tell a missing row from a value of 0.
Object Row(const Object& reply, const char* key, int id)
{
    for (const sfs::Value& row : reply.GetSFSArray("list"))
        if (row.AsObject().GetInt(key) == id)
            return row.AsObject();
    return {};
}

// The count is sent as it is, so a test can also order a negative amount.
int Buy(test::ServerPlayer& player, int storeId, int count = 1)
{
    return player.Status(kCmdBuyProduct, {{"store_id", storeId}, {"cnt", count}});
}
} // namespace

TEST(ServerShops, EveryOfferDeliversWhatItLists)
{
    test::ServerPlayer player(Profile::Veteran);
    // The test clock starts at ten in the morning, so this makes it eight in the evening.
    host::advanceClock(10 * kSecondsPerHour); // the black market's hours
    for (const char* list :
         {kCmdGetItemShop, kCmdGetPvpShop, kCmdGetGoldTicketShop, kCmdGetBlackMarket, kCmdGetWorldBossShop})
    {
        const Array offers = player.Do(list).GetSFSArray("list");
        EXPECT_FALSE(offers.Empty()) << list;
        for (const sfs::Value& value : offers)
        {
            const Object& offer = value.AsObject();
            const int item = offer.GetInt("item_id");
            // Gold is kept as a player variable and not among the items, so an offer of gold has
            // to be measured there.
            const auto held = [&] { return item == kGoldItemUid ? player.Var("golds") : player.Read(ItemCount, item); };
            // The tickets are handed out before the holding is read. Otherwise an offer that sells
            // tickets would seem to deliver 50 more than it lists.
            player.Change([](Player& p) {
                for (const int ticket : {kItemPurpleTicket, kItemGoldTicket, kItemRedTicket})
                    GrantItem(p, ticket, 50);
            });
            const int before = held();
            EXPECT_EQ(Buy(player, offer.GetInt("store_id")), kStatusOk);
            EXPECT_EQ(held() - before, offer.GetInt("count")) << offer.GetInt("store_id");
        }
    }
}

TEST(ServerShops, StockRunsOutAndComesBackButANewcomersOfferDoesNot)
{
    test::ServerPlayer player(Profile::New);
    // A negative count must be refused, or a purchase could take goods away and pay for them.
    EXPECT_EQ(Buy(player, 102, -1), kStatusSystemError);
    EXPECT_EQ(Buy(player, 201), kStatusTooFewTickets);
    EXPECT_EQ(Buy(player, 402), kStatusBlackMarketClosed);
    EXPECT_EQ(Buy(player, 101), kStatusOk);
    EXPECT_EQ(Buy(player, 105), kStatusOk);
    EXPECT_EQ(Buy(player, 105), kStatusSoldOut);

    // Type 1 pays in diamonds and must name the right price, 20. Type 2 asks for a ticket, which
    // this player does not have.
    EXPECT_EQ(player.Status(kCmdRefreshShop, {{"iType", 1}, {"iCost", 1}}), kStatusWrongPrice);
    EXPECT_EQ(player.Status(kCmdRefreshShop, {{"iType", 2}, {"iCost", 20}}), kStatusNoTicket);
    player.Do(kCmdRefreshShop, {{"iType", 1}, {"iCost", 20}});
    // The two offers bought above took 60 of the 100 diamonds and the refresh 20. The refused
    // purchases and refreshes took nothing.
    EXPECT_EQ(player.Var("diamonds"), 100 - 60 - 20);
    EXPECT_EQ(Buy(player, 105), kStatusOk);
    // One second before noon the offer is still sold out. The shop restocks at noon itself and not
    // some hours after the refresh.
    host::advanceClock(2 * kSecondsPerHour - 1);
    EXPECT_EQ(Buy(player, 105), kStatusSoldOut);
    host::advanceClock(1); // noon
    EXPECT_EQ(Buy(player, 105), kStatusOk);
    EXPECT_EQ(Buy(player, 102), kStatusNotEnoughGold);

    // Neither the refresh nor the restocking at noon brought this offer back. After seven days it
    // also answers with another status and leaves the list altogether.
    EXPECT_EQ(Buy(player, 101), kStatusSoldOut);
    host::advanceClock(7 * kSecondsPerDay);
    EXPECT_EQ(Buy(player, 101), kStatusOfferGone);
    EXPECT_TRUE(Row(player.Do(kCmdGetItemShop), "store_id", 101).Empty());
}

TEST(ServerRooms, OnlyARoomWithANextLevelOfItsOwnIsUpgraded)
{
    test::ServerPlayer player(Profile::Veteran);
    const auto upgrade = [&](int uid) { return player.Status(kCmdUpgradeRoom, {{"room_id", uid}}); };
    // 5 is no room at all, and the other three are rooms that this command must turn down. int{}
    // gives the elements of the list one common type.
    for (const int uid : {int{kRoomCoinFactory}, int{kRoomCoinFarm}, int{kRoomPets}, 5})
        EXPECT_EQ(upgrade(uid), kStatusSystemError) << uid;
    EXPECT_EQ(upgrade(kRoomFriends), kStatusOk);
    // Taking 31 of this item away leaves too few for the next level, so the refusal is about the
    // items and not the room.
    player.Change([](Player& p) { SpendItems(p, {{4004001, 31}}, 0); });
    EXPECT_EQ(upgrade(kRoomFriends), kStatusNotEnoughItems);
}

TEST(ServerMissions, ADailyMissionCountsWinsAndStartsAgainWhileAnAchievementCountsSections)
{
    test::ServerPlayer player(Profile::New);
    const Object daily{{"achieve_id", 200201001}};
    // Sets the star and announces the win directly, so no stamina, gold or drops of a real battle
    // come in. The number of wins and the section are separate, because the two kinds of mission
    // count different things.
    const auto win = [&](int section, int times) {
        player.Change([=](Player& p) {
            SetSectionStars(p, section, 1);
            p.Announce(kSectionCleared, {times, section});
        });
    };
    win(5000001, 2);
    // Two wins are too few for the daily mission. The five that follow bring it to its goal.
    EXPECT_EQ(player.Status(kCmdClaimDailyMission, daily), kStatusMissionUnfinished);
    win(5000002, 5);
    // Seven wins lie in two sections, and the achievement counts the sections: 2.
    EXPECT_EQ(Row(player.Do(kCmdGetAchievements), "mission_id", 200101001).GetInt("fin_cnt"), 2);
    EXPECT_EQ(player.Do(kCmdGetMissionCounts).GetInt("daymis_fin_cnt"), 1);
    // The id of a finished daily mission is not accepted by the achievement command, and the
    // attempt does not use up the reward claimed next.
    EXPECT_EQ(player.Status(kCmdClaimAchievement, daily), kStatusMissionUnfinished);
    EXPECT_EQ(player.Do(kCmdClaimDailyMission, daily).GetInt("golds_added"), 500);
    EXPECT_EQ(player.Status(kCmdClaimDailyMission, daily), kStatusMissionClaimed);

    host::advanceClock(kSecondsPerDay);
    win(5000003, 1);
    const Object today = Row(player.Do(kCmdGetDailyMissions), "mission_id", 200201001);
    // The new day starts the daily count again, so this single win gives 1 and the reward is open
    // once more.
    EXPECT_EQ(std::pair(today.GetInt("fin_cnt"), today.GetInt("is_received")), std::pair(1, 0));
    // The third section completes the achievement. The star of the day before still counts, and
    // once claimed the achievement leaves the list for good instead of starting again.
    player.Do(kCmdClaimAchievement, {{"achieve_id", 200101001}});
    EXPECT_TRUE(Row(player.Do(kCmdGetAchievements), "mission_id", 200101001).Empty());
}

TEST(ServerSignIn, GrantsOneDayADayAfterTheGuideDoublesForVipsAndWrapsRound)
{
    test::ServerPlayer player(Profile::New);
    // is_exist tells the server whether the client already holds the list. With 0 the reply brings
    // the list and grants nothing, so the reward needs a call with 1.
    const auto signIn = [&](int holdsList) { return player.Do(kCmdSignIn, {{"is_exist", holdsList}}); };
    EXPECT_EQ(signIn(0).GetInt("is_received"), kSignInNothingGranted);
    // A star in this section marks the end of the guide, and sign-in rewards begin after it.
    player.Change([](Player& p) { SetSectionStars(p, 5000007, 1); });
    EXPECT_EQ(signIn(1).GetInt("golds_added"), 1000);
    // A second call on the same day grants nothing and says so with a value of its own, different
    // from the one for a call that only fetches the list.
    EXPECT_EQ(signIn(1).GetInt("is_received"), kSignInDoneToday);
    EXPECT_EQ(signIn(0).GetInt("is_received"), kSignInNothingGranted);
    EXPECT_EQ(signIn(0).GetSFSArray("list").Size(), 28u);

    // Set before the loop so that the last day is paid double: 2000 against the 1000 of the first
    // day.
    player.Change([](Player& p) { p.SetVar("level", 10); });
    Object reply;
    // Day 1 was signed for above, and the list has 28 days. Day 29 is therefore the first day of
    // the next round.
    for (int day = 2; day <= 29; ++day)
    {
        host::advanceClock(kSecondsPerDay);
        reply = signIn(1);
    }
    // When a day is granted, is_received holds the id of that day's entry and not a flag.
    EXPECT_EQ(reply.GetInt("is_received"), 200300011);
    EXPECT_EQ(reply.GetInt("golds_added"), 2000);
    // The second day was received in the first round and must be open again in the new one.
    EXPECT_EQ(Row(reply, "mission_num", 2).GetInt("is_received", -1), 0);
}
