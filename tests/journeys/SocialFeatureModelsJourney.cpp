// The friend, mail and chat models against the local server, over real sockets and across a restart of the server.
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"
#include "social/chat/ChatMessageData.h"
#include "social/friends/FriendList.h"
#include "social/mail/MailList.h"
#include "support/ChatPeer.h"
#include "support/Session.h"

#include <gmock/gmock.h>

namespace
{
// Works on the friend, mail, chat and storage models directly, without pages, over a connection to
// a local server. One test makes changes, replaces the server with a new one on the same data
// folder and expects the same state after a fresh login. The other lets separate chat clients talk
// to the game's own, including refused lines and a dropped connection.
constexpr int kPotion = 4000002;

ChatMessageData& Chat()
{
    return *ChatMessageData::SharedChatMessageData();
}

void Load(test::Session& session)
{
    // The storage is loaded as well because claimed gifts are checked there. One settle at the end
    // lets the answers to all these requests arrive.
    Warehouse().RequestData(ITEM_ALL, true);
    FriendList().RequestData(true);
    MailList().RequestData(MAIL_GIFT);
    Chat().AddListenner();
    Chat().LoginChatRoom();
    session.Settle();
}

// Runs before and after the restart, so it may check only what the server keeps. The message count
// is asserted first because back() on an empty list is undefined.
void ExpectWhatWasDone()
{
    EXPECT_EQ(FriendList().friends.size(), 6u);
    EXPECT_NE(FriendList().FindFriend(server::kFirstOtherUid), nullptr);
    EXPECT_GT(CLoginData::ShareLoginData()->nextFriendGiftTime, host::nowSeconds());
    EXPECT_TRUE(MailList().MailAt<CGiftMailData>(1)->items.empty());
    EXPECT_EQ(BaseData().GetDiamond(), 20'000 + 50);
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPotion), 60 + 3);
    ASSERT_EQ(Chat().GetMessageList().size(), 4u);
    EXPECT_EQ(Chat().GetMessageList().back().text, "1:老舰长1:你好");
    EXPECT_EQ(Chat().GetChatRoomUnReadMessageCount(), 0);
}
} // namespace

TEST(SocialFeatureModelsJourney, FriendsClaimsAndChatSurviveARestart)
{
    const TempFolder store;
    const server::Options options{.dataFolder = store.Path(), .profile = server::Profile::Veteran};
    // The data folder is declared before the replaceable server and so outlives it on the way out.
    test::Session session(server::Options{});
    // The client's settings point at the newest server, which is one that can be replaced.
    std::optional<test::LocalServer> server(options);
    session.LogIn();
    Load(session);
    EXPECT_EQ(Chat().GetChatRoomUnReadMessageCount(), 3);

    session.Request(kCmdAddFriend, {{"peer_uid", server::kFirstOtherUid}});
    session.Request(kCmdGiftAllFriends);
    // The same gift is claimed twice, yet the totals checked later contain its 50 diamonds and 3
    // potions only once.
    for (int i = 0; i < 2; ++i)
        session.Request(kCmdClaimMailGift, {{"mail_id", MailList().MailAt<CGiftMailData>(1)->id}});
    Chat().SendMessage(CHAT_PLAYER_LINE, BaseData().GetUserName(), "你好");
    session.Settle();
    Chat().MarkMessageAsRead();
    session.Settle();
    ExpectWhatWasDone();

    Chat().LogoutChatRoom();
    // Dropping the local messages proves that the four found later came from the new server.
    Chat().ClearData();
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    // emplace destroys the old server before it builds the next, so the two never hold the same
    // data folder at once.
    server.emplace(options);
    session.LogIn();
    Load(session);
    ExpectWhatWasDone();
}

TEST(SocialFeatureModelsJourney, TwoChatClientsHearEachOtherAndNobodyElse)
{
    test::Session session(server::Profile::Veteran);
    Load(session);
    test::ChatPeer peer(session.server, server::kFirstOtherUid);
    test::ChatPeer intruder(session.server, server::kFirstOtherUid + 1, "a guess");
    Chat().SendMessage(CHAT_PLAYER_LINE, BaseData().GetUserName(), "在吗");
    EXPECT_EQ(peer.Heard().back(), "1:老舰长1:在吗");
    EXPECT_TRUE(intruder.Heard().empty());

    EXPECT_EQ(peer.Say("在"), chat::kCodeOk);
    // A peer may not speak as the system or under the player's name. Refused lines are not
    // delivered, so the list grows only from four to five.
    EXPECT_EQ(peer.Send("0:系统:假公告"), chat::kCodeRefused);
    EXPECT_EQ(peer.Send("1:老舰长1:冒名"), chat::kCodeRefused);
    EXPECT_EQ(intruder.Say("喂"), chat::kCodeRefused);
    session.Settle();
    ASSERT_EQ(Chat().GetMessageList().size(), 5u);
    EXPECT_EQ(Chat().GetMessageList().back().text, "1:小雪球:在");

    // A line written while the connection is down is not shown; one missed meanwhile comes when it is back.
    session.server.DropConnections();
    // Two steps let the client notice the drop but are too short to reconnect, so its line is
    // lost. The longer wait below brings it back, and only the peer's line is added, making six.
    session.driver.Step(2);
    Chat().SendMessage(CHAT_PLAYER_LINE, BaseData().GetUserName(), "丢了");
    test::ChatPeer(session.server, server::kFirstOtherUid).Say("还在吗");
    session.driver.Wait(6);
    ASSERT_EQ(Chat().GetMessageList().size(), 6u);
    EXPECT_EQ(Chat().GetMessageList().back().text, "1:小雪球:还在吗");
}
