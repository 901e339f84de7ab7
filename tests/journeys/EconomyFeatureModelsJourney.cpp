// The shop, room and mission models against the local server, over real sockets and across a restart of the server.
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "economy/missions/MissionList.h"
#include "economy/shop/ShopDataList.h"
#include "server/player/Belongings.h"
#include "support/Session.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kWolfOffer = 201;
constexpr int kWolfFragment = 4500015;
constexpr int kCollectMission = 200207001;
constexpr int kPetsAchievement = 200102001;

// Requests the lists that ExpectWhatWasDone reads. It is needed after each login, since returning
// to the login page empties them, and Settle lets the answers arrive before anything is compared.
void Load(test::Session& session)
{
    RoomList().RequestData(true);
    Warehouse().RequestData(ITEM_ALL, true);
    ShopData().RequestData(SHOP_PVP, true);
    MissionList().RequestData(MISSION_ACHIEVEMENT, true, false);
    MissionList().RequestData(MISSION_DAILY, true, false);
    MissionList().RequestData(MISSION_SIGN_IN, true, true);
    session.Settle();
}

// Runs once before the restart and once after it, with the same fixed numbers, so whatever the
// server failed to store shows up in the second run.
void ExpectWhatWasDone(server::Server& server, int uid)
{
    EXPECT_EQ(ShopData().GetShopDataByUid(kWolfOffer, SHOP_PVP)->sale_out, 1);
    EXPECT_EQ(Warehouse().GetItemCountByUid(kItemPurpleTicket), 60 - 40);
    EXPECT_EQ(Warehouse().GetItemCountByUid(kWolfFragment), 60 + 5);
    EXPECT_EQ(RoomList().GetRoomLevelById(kRoomFriends), 2);
    EXPECT_EQ(MissionList().GetMissionDataByMissionUid(kCollectMission)->state, MISSION_RECEIVED);
    // A claimed achievement leaves the list, while the daily mission above stays in it as
    // received.
    EXPECT_EQ(MissionList().GetMissionDataByMissionUid(kPetsAchievement), nullptr);
    // The index starts at 0, so 9 is the tenth day and 10 the eleventh, still unclaimed.
    EXPECT_TRUE(MissionList().GetMissionDataByIdx(9, MISSION_SIGN_IN)->isReceived);
    EXPECT_FALSE(MissionList().GetMissionDataByIdx(10, MISSION_SIGN_IN)->isReceived);
    // The tenth day's, doubled, then the mission and the achievement.
    EXPECT_EQ(BaseData().GetDiamond(), 20000 + 2 * 20 + 5 + 30);
    // Goes through the server's items, so one that the client lacks or counts differently is named
    // in the failure.
    server.WithPlayer(uid, [](server::Player& player) {
        for (const auto& [item, count] : server::AllItems(player))
            EXPECT_EQ(Warehouse().GetItemCountByUid(item), count) << item;
    });
}
} // namespace

TEST(EconomyFeatureModelsJourney, PurchasesRoomsAndClaimsSurviveARestart)
{
    // Declared before the servers, so the folder outlives both of them and the second can read
    // what the first wrote.
    const TempFolder store;
    const server::Options options{.dataFolder = store.Path(), .profile = server::Profile::Veteran};
    test::Session session(server::Options{});
    // The client's settings point at the newest server, which is one that can be replaced.
    std::optional<test::LocalServer> server(options);
    session.LogIn();
    EXPECT_GT(CLoginData::ShareLoginData()->registrationCountdown, 0);
    Load(session);

    // The answer to the purchase is lost, and it is sent again after a re-login.
    server->FailNext(kCmdBuyProduct, server::Fault::WithholdReply);
    ShopData().BuyProduct(kWolfOffer);
    ASSERT_TRUE(session.driver.WaitUntil([&] { return server->Requests(kCmdBuyProduct).size() == 2; }));
    session.Settle();
    // The first login and the one that followed the lost answer. The offer was requested twice,
    // but sale_out and the ticket count must show a single purchase.
    EXPECT_EQ(server->Requests(kCmdSignIn).size(), 2u);

    session.Request(kCmdUpgradeRoom, {{"room_id", int{kRoomFriends}}});
    EXPECT_EQ(MissionList().dayMisFinCnt, 0);
    BaseData().RequestCanGetCoinCounts();
    session.Settle();
    EXPECT_EQ(MissionList().dayMisFinCnt, 1) << "the push leads to fresh counts";
    session.Request(kCmdClaimDailyMission, {{"achieve_id", kCollectMission}});
    session.Request(kCmdClaimAchievement, {{"achieve_id", kPetsAchievement}});
    ExpectWhatWasDone(*server, session.uid);

    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    EXPECT_TRUE(ShopData().GetOffers(SHOP_PVP).empty());
    // emplace destroys the old server before it builds the new one, so the two never share the
    // folder at the same time.
    server.emplace(options);
    session.LogIn();
    Load(session);
    ExpectWhatWasDone(*server, session.uid);
}
