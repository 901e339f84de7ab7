// The shop, room and mission models, fed with replies of the test's own over the sample tables.
#include "core/config/EconomyTables.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "economy/missions/MissionFinishAnima.h"
#include "economy/missions/MissionList.h"
#include "economy/shop/ShopDataList.h"
#include "platform/host/Clock.h"
#include "server/player/Belongings.h"
#include "support/HostPage.h"
#include "support/ModelLog.h"
#include "support/Session.h"

#include <gmock/gmock.h>

using server::DescribeItems;
using test::With;
using test::Without;
using testing::ElementsAre;

namespace
{
constexpr int kPotion = 4000001;
constexpr int kPinewood = 4004001;

// A new player, at level 1, who holds five potions.
class EconomyModels : public testing::Test
{
protected:
    // ShopData() is called so that the model exists before the first reply. The warehouse is
    // filled and settled so that item counts start from the player's real stock, and the log is
    // emptied last, or the first check of a test would also see what this setup logged.
    EconomyModels()
    {
        ShopData();
        Warehouse().RequestData(ITEM_ALL, true);
        session.Settle();
        log.Take();
    }

    // Counting has side effects: outstanding requests are answered first, and whatever that logs
    // is thrown away, so that the next log.Ok returns its own reactions alone. Where a test calls
    // it therefore matters.
    std::size_t Sent(const char* command)
    {
        session.Settle();
        log.Take();
        return session.server.Requests(command).size();
    }

    // Has to stay above page, which is added to its scene: members are initialised in the order of
    // their declaration.
    test::Session session{server::Profile::New};
    test::HostPage* page = test::HostPage::AddTo(session.scene);
    test::ModelLog log;
};

// A complete offer without limit or discount. Tests start from it and change or remove a single
// key with With and Without, so that a rejected offer has one cause.
ISFSObject Offer(int id, int sequence, int item = kPotion, int priceType = PRICE_GOLDS)
{
    return {{"store_id", id},  {"item_id", item}, {"count", 1},           {"price_type", priceType}, {"price", 250},
            {"flag_png", "0"}, {"discount", 0},   {"disp_seq", sequence}, {"is_limit_cnt", 0}};
}

// Keeps the order of GetOffers, so that a comparison with ElementsAre checks the filter and the
// sorting at once.
std::vector<int> StoreIds(eShopDataType type)
{
    std::vector<int> ids;
    for (const CShopData& offer : ShopData().GetOffers(type))
        ids.push_back(offer.store_id);
    return ids;
}

// With done at or above needed the mission is finished, and with received at 1 its reward has been
// taken.
ISFSObject Mission(int id, int done, int needed, int received = 0)
{
    return {{"mission_id", id}, {"fin_cnt", done}, {"need_cnt", needed}, {"is_received", received}};
}

std::vector<int> MissionIds(eMissionType type)
{
    std::vector<int> ids;
    for (const auto& mission : MissionList().GetMissions(type))
        ids.push_back(mission->missionId);
    return ids;
}

// The reward is two potions. Daily missions and achievements are both claimed under the key
// achieve_id, so one helper serves both commands.
ISFSObject Claim(int id)
{
    return {{"achieve_id", id}, {"item_added", DescribeItems({{kPotion, 2}})}};
}
} // namespace

TEST_F(EconomyModels, AShopListIsFilteredAndSortedButItsCoinGoodsKeepTheirOrder)
{
    CLoginData::ShareLoginData()->registrationCountdown = 0;
    // A fixed time makes the end of the limited offer predictable: the reply gives seconds left,
    // the model keeps a moment.
    BaseData().SetSystemTime(5000);
    const ISFSArray list{Offer(9, 2, kGoldItemUid),
                         With(Offer(3, 2), "limit_end_time", 60),
                         Without(Offer(4, 0), "discount"),
                         With(Offer(5, 0), "is_limit_cnt", 1),
                         With(Offer(6, 7), "is_limit_cnt", 2),
                         Offer(7, -1, kGoldItemUid)};
    EXPECT_EQ(log.Ok(kCmdGetItemShop, {{"list", list}}), "21");
    // A reply without a list is ignored, and the offers of the reply before it stay for the checks
    // below.
    EXPECT_EQ(log.Ok(kCmdGetItemShop), "");
    // Offer 4 is dropped for its missing key and 5 for its is_limit_cnt of 1, while the 2 of offer
    // 6 passes. The rest go by disp_seq: -1, 2, 2, 7. In the tie at 2, offer 3 stands before 9
    // although it arrived after it.
    EXPECT_THAT(StoreIds(SHOP_ITEM), ElementsAre(7, 3, 9, 6));
    // Offers 9 and 7 sell kGoldItemUid and appear in this second list too, as they arrived:
    // disp_seq would have put 7 first.
    EXPECT_THAT(StoreIds(SHOP_COIN_GOODS), ElementsAre(9, 7));
    // The 250 that was sent reads back as 2, so a price in the model is not to be compared
    // directly with the one in the reply.
    EXPECT_EQ(ShopData().GetShopDataByUid(3, SHOP_ITEM)->price, 2);
    // 5000 now and 60 seconds left make 5060.
    EXPECT_EQ(ShopData().GetShopDataByUid(3, SHOP_ITEM)->limit_end_time, 5060);

    EXPECT_EQ(log.Ok(kCmdBuyProduct, {{"store_id", 9}, {"item_id", kGoldItemUid}, {"cnt", 9}, {"sale_out", 1}}), "154");
    // The offer is held twice, once in each list, and a purchase marks the copy in SHOP_ITEM. Code
    // that shows coin goods cannot rely on its own copy for this flag.
    EXPECT_EQ(ShopData().GetShopDataByUid(9, SHOP_ITEM)->sale_out, 1);
    EXPECT_EQ(ShopData().GetShopDataByUid(9, SHOP_COIN_GOODS)->sale_out, 0);
}

TEST_F(EconomyModels, AShopListThatIsNotAnArrayKeepsTheOldOffers)
{
    log.Ok(kCmdGetPvpShop, {{"list", ISFSArray{Offer(1, 0), Offer(2, 1)}}});
    // The last value is an object with a store_id, so a check for "some container" would not be
    // enough: it could be taken for offer 3.
    for (const sfs::Value& notAList : {sfs::Value(5), sfs::Value("abc"), sfs::Value(ISFSObject{{"store_id", 3}})})
    {
        EXPECT_EQ(log.Ok(kCmdGetPvpShop, {{"list", notAList}}), "");
        EXPECT_THAT(StoreIds(SHOP_PVP), ElementsAre(1, 2));
    }
}

TEST_F(EconomyModels, AllShopListsShareOneStamp)
{
    log.Ok(kCmdGetItemShop, {{"list", ISFSArray{Offer(1, 0)}}});
    host::advanceClock(500);
    // Even this empty list of another shop renews the common stamp.
    log.Ok(kCmdGetPvpShop, {{"list", ISFSArray{}}});
    host::advanceClock(600);
    // The item list itself is 1100 seconds old by now, but the stamp is 600 old, and 600 still
    // counts as fresh.
    EXPECT_FALSE(ShopData().RequestData(SHOP_ITEM, false));
    EXPECT_FALSE(ShopData().RequestData(SHOP_COIN_GOODS, false));
    // For this type there is nothing to ask, and forcing the request does not change that.
    EXPECT_FALSE(ShopData().RequestData(static_cast<eShopDataType>(1), true));
    EXPECT_TRUE(ShopData().RequestData(SHOP_PVP, false)) << "an empty list is never fresh";
    // One more second makes 601, past the limit, and the same question is now answered with a
    // request.
    host::advanceClock(1);
    EXPECT_TRUE(ShopData().RequestData(SHOP_COIN_GOODS, false));
    // Coin goods have no command of their own: asking for them sends the one for the item shop,
    // from whose list they are picked.
    EXPECT_EQ(Sent(kCmdGetItemShop), 1u);
}

TEST_F(EconomyModels, OnlyAShopsOwnTicketIsTakenLocallyAndARefreshAsksForItsList)
{
    Warehouse().AddMaterialToList(kItemPurpleTicket, 10, false);
    log.Ok(kCmdGetPvpShop,
           {{"list", ISFSArray{Offer(1, 0, kPotion, PRICE_PURPLE_TICKETS), Offer(2, 0, kPotion, PRICE_DIAMONDS)}}});
    const ISFSObject bought{{"store_id", 1}, {"item_id", kPotion}, {"cnt", 3}, {"sale_out", 0}};
    // A purchase reply without sale_out is dropped as a whole: nothing is logged and no potions
    // are added.
    EXPECT_EQ(log.Ok(kCmdBuyProduct, Without(bought, "sale_out")), "");
    // One "4" more than for the offer in diamonds below, because the ticket count changes here as
    // well as the potions.
    EXPECT_EQ(log.Ok(kCmdBuyProduct, bought), "4; 4; 154");
    EXPECT_EQ(log.Ok(kCmdBuyProduct, With(bought, "store_id", 2)), "4; 154");
    // Ten tickets less 2, which is what the price of 250 comes to in the model. The count of 3
    // does not multiply it, and the purchase in diamonds takes no tickets.
    EXPECT_EQ(Warehouse().GetItemCountByUid(kItemPurpleTicket), 8);
    // Five at the start and 3 from each of the two accepted purchases.
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPotion), 11);

    log.Ok(kCmdRefreshShop, {{"iType", 3}, {"iCost", 35}});
    // Type 7 belongs to no shop here: its cost of 99 must not replace the 35, and it asks for no
    // further list.
    log.Ok(kCmdRefreshShop, {{"iType", 7}, {"iCost", 99}});
    EXPECT_EQ(BaseData().buyJinpShopCost, 35);
    EXPECT_EQ(Sent(kCmdGetGoldTicketShop), 1u);
    EXPECT_EQ(Sent("get_warehouse_list"), 3u);
}

TEST_F(EconomyModels, RoomsFollowTheirRowsAndLockTheirPages)
{
    const auto room = [](int uid, int level) { return ISFSObject{{"room_id", uid}, {"level", sfs::Byte(level)}}; };
    EXPECT_TRUE(RoomList().isRoomUnLock(kRoomPets)) << "a room that the player lacks is at level 1";
    // Before the rooms have arrived the limit is 0. The same item has a limit of 999 once the
    // storage room is known.
    EXPECT_EQ(RoomList().GetMaterialCountLimitedByUid(4003004), 0);
    // The repeated storage room is reported twice. The pets' room at level 9 and the mail room
    // without a level are not reported at all.
    EXPECT_EQ(log.Ok(kCmdGetRooms, {{"list", ISFSArray{room(kRoomStorage, 1), room(kRoomStorage, 1), room(kRoomPets, 9),
                                                       Without(room(kRoomMail, 1), "level"), room(kRoomFriends, 1)}}}),
              "3(2001001); 3(2001001); 3(2004001)");
    EXPECT_FALSE(RoomList().RequestData(false));
    EXPECT_EQ(RoomList().GetMaterialCountLimitedByUid(4003004), 999);
    EXPECT_EQ(RoomList().GetMaterialCountLimitedByUid(4003002), 0);

    std::vector<int> locked;
    // The range goes one below zero to show that an odd page id does not lock anything.
    for (int pageId = -1; pageId <= 16; ++pageId)
        if (RoomList().JumpNeedShowLock(pageId))
            locked.push_back(pageId);
    EXPECT_THAT(locked, ElementsAre(2, 3, 4, 7, 8, 11, 14, 15, 16));

    // 258 is 256 + 2, so its low byte is 2. Room levels travel as bytes in the list above, and the
    // room has to end up on a level that has a row, as the lookup further down shows.
    const ISFSObject upgrade{
        {"room_id", int{kRoomFriends}}, {"curlvl", 258}, {"mat_list", DescribeItems({{kPinewood, 7}})}};
    // The refused reply carries the same mat_list, but its materials must not be added: the count
    // below is 7 and not 14.
    EXPECT_EQ(log.Reply(kCmdUpgradeRoom, With(upgrade, "status", 1036)), "升级需要的材料不足！");
    EXPECT_EQ(log.Ok(kCmdUpgradeRoom, upgrade), "4; 3(2004001)");
    EXPECT_EQ(RoomList().GetRoomConfigById(kRoomFriends)->roomInfluenceValues, "30");
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPinewood), 7);

    // A level without a row leaves the room locked and nameless.
    RoomList().AddOrlevelUpRoomToList(kRoomStorage, 9);
    EXPECT_FALSE(RoomList().isRoomUnLock(kRoomStorage));
    // Joined into one string, so that a single comparison shows both texts to be empty.
    EXPECT_EQ(RoomList().GetRoomNameSpById(kRoomStorage) + RoomList().GetRoomLevelUpDescById(kRoomStorage), "");
}

TEST_F(EconomyModels, DailyMissionsSortByStateAndAClaimedOneSinks)
{
    // The arena of 200202001 is locked at level 1.
    EXPECT_EQ(log.Ok(kCmdGetDailyMissions,
                     {{"list", ISFSArray{Mission(200202001, 9, 1), Mission(200203001, 0, 1), Mission(77, 1, 1),
                                         Mission(200201001, 2, 3), Mission(200204001, 1, 1),
                                         Without(Mission(200205001, 1, 1), "need_cnt")}}}),
              "35");
    // Mission 77 has no row and 200205001 lacks need_cnt, so both are left out. The finished
    // mission leads, the unfinished ones follow, and the locked one comes last although its count
    // of 9 is far above the 1 it needs.
    EXPECT_THAT(MissionIds(MISSION_DAILY), ElementsAre(200204001, 200201001, 200203001, 200202001));
    EXPECT_EQ(Sent(kCmdGetMissionCounts), 1u);

    // Without item_added the claim is ignored, so the mission is still there to be claimed by the
    // next reply.
    EXPECT_EQ(log.Ok(kCmdClaimDailyMission, Without(Claim(200204001), "item_added")), "");
    EXPECT_EQ(log.Ok(kCmdClaimDailyMission, Claim(200204001)), "36; 104");
    EXPECT_EQ(log.Ok(kCmdClaimDailyMission, Claim(77)), "");
    // The claimed mission goes from the first place to the last, below even the locked one.
    EXPECT_THAT(MissionIds(MISSION_DAILY), ElementsAre(200201001, 200203001, 200202001, 200204001));
    EXPECT_EQ(MissionList().dayMisFinCnt, 0);
    // Five at the start and two from each of the two claims that carried items. The claim for 77
    // counts as well: it finds no mission and logs nothing, but its items are added.
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPotion), 9);
}

TEST_F(EconomyModels, AClaimedAchievementLeavesItsListAndANewLevelIsCelebrated)
{
    log.Ok(kCmdGetAchievements,
           {{"list", ISFSArray{Mission(200101001, 3, 3), Mission(200101002, 3, 10), Mission(200102001, 0, 8)}}});
    // The finished one leads. The other two follow neither their ids nor their progress: 0 of 8
    // stands before 3 of 10.
    EXPECT_THAT(MissionIds(MISSION_ACHIEVEMENT), ElementsAre(200101001, 200102001, 200101002));
    EXPECT_EQ(log.Ok(kCmdGetMissionCounts, {{"ach_fin_cnt", 3}, {"daymis_fin_cnt", 0}, {"activity_fin_cnt", 0}}),
              "104; 136");

    // Equal levels mean that nothing was gained, so the first claim must not celebrate or ask for
    // what a new level opens.
    const ISFSObject levels{{"user_old_lvl", 5}, {"user_new_lvl", 5}};
    EXPECT_EQ(log.Ok(kCmdClaimAchievement, Claim(200101001).PutAll(levels)), "37; 104; 4");
    EXPECT_THAT(MissionIds(MISSION_ACHIEVEMENT), ElementsAre(200102001, 200101002));
    EXPECT_EQ(Sent("get_sweet_info"), 0u);

    // Level 6 opens the arena.
    EXPECT_EQ(log.Ok(kCmdClaimAchievement, Claim(77).PutAll(With(levels, "user_new_lvl", 6))), "37; 104; 4");
    // The counts reply set 3, and each of the two claims took one off, including the one for 77,
    // which is not in the list.
    EXPECT_EQ(MissionList().achFinCnt, 1);
    EXPECT_EQ(Sent("get_troops_info"), 1u);
    EXPECT_TRUE(session.driver.Shows("等级提升"));
}

TEST_F(EconomyModels, OnlyAGrantedOrFinishedSignInOpensTheBox)
{
    // The number gives the day's place in the calendar. The two days are sent in reverse, so that
    // the order found below must come from sorting by it.
    const auto day = [](int id, int number) {
        return ISFSObject{{"mission_id", id}, {"mission_num", number}, {"is_received", 0}, {"level", -1}};
    };
    const ISFSObject reply{{"is_received", 0},
                           {"pet_id", 7},
                           {"list", ISFSArray{day(200300011, 2), day(200300012, 1)}},
                           {"item_added", DescribeItems({{kPotion, 2}})}};
    // Zero means that nothing was granted, so the potions in the reply are not added and no box is
    // opened.
    EXPECT_EQ(log.Ok(kCmdSignIn, reply), "");
    // 1 stands for a sign-in already finished: it opens the box without any list, and the days
    // received before are kept.
    EXPECT_EQ(log.Ok(kCmdSignIn, {{"is_received", 1}}), "122");
    EXPECT_THAT(MissionIds(MISSION_SIGN_IN), ElementsAre(200300012, 200300011));

    EXPECT_FALSE(MissionList().RequestData(MISSION_SIGN_IN, false, false));
    // Here is_received holds the id of the day just granted. This reply alone adds its potions,
    // which makes 5 + 2 = 7 below.
    EXPECT_EQ(log.Ok(kCmdSignIn, With(reply, "is_received", 200300011)), "122");
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPotion), 7);
    // With an empty list the reply is not taken over, so its pet_id of 8 does not replace the 7.
    log.Ok(kCmdSignIn, {{"is_received", 0}, {"pet_id", 8}, {"list", ISFSArray{}}});
    EXPECT_EQ(MissionList().dailyLoginPetId, 7);
}

TEST_F(EconomyModels, TheBannerGivesEachKnownMissionThreeSecondsButKeepsQuietInATenDraw)
{
    Driver& driver = session.driver;
    Node* banner = Place(page, CMissionFinishAnima::ShareCcbiAnimationLayer(), {});
    // 77 and 78 have no rows. They must neither appear nor take up time between the two known
    // missions.
    const ISFSObject push{{"list", sfs::IntArray(std::vector{77, 200201001, 78, 200101001})}};
    BaseData().drawInProgress = true;
    log.Reply(kPushMissionsComplete, push);
    EXPECT_FALSE(banner->isVisible());
    // The draw holds back the banner but not the request for new counts, which would otherwise
    // stay out of date.
    EXPECT_EQ(Sent(kCmdGetMissionCounts), 1u);

    // The second push comes while the first banner slides in.
    BaseData().drawInProgress = false;
    log.Reply(kPushMissionsComplete, push);
    driver.Wait(0.2f);
    log.Reply(kPushMissionsComplete, push);
    driver.Wait(1);
    EXPECT_NEAR(Driver::CentreOf(driver.WaitFor("每日冒险", 0)).y, 812, 1);
    EXPECT_TRUE(driver.Shows("任务完成"));
    // About 4.2 seconds after the first push, the second mission has taken over from the first,
    // which had its three seconds.
    driver.Wait(3);
    EXPECT_TRUE(driver.Shows("踏上旅途") && driver.Shows("达成成就"));
    // Now about 6.4 seconds have passed: two missions of three seconds and a little to spare. Had
    // the second push been added to the queue, the banner would still be showing.
    driver.Wait(2.2f);
    EXPECT_FALSE(banner->isVisible());
}
