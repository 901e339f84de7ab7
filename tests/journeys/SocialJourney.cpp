// Friends, mail and chat, by touches from the main page.
#include "battle/hud/GameOver.h"
#include "battle/scene/GridMatrix.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "pets/detail/PetDetailBox.h"
#include "pvp/division/Protocol.h"
#include "server/features/Friends.h"
#include "server/player/Mail.h"
#include "social/chat/ChatWindows.h"
#include "social/friends/AddFriendBox.h"
#include "social/friends/FriendList.h"
#include "social/friends/FriendPage.h"
#include "social/mail/MailPage.h"
#include "support/BattlePlayer.h"
#include "support/ChatPeer.h"
#include "support/Game.h"

#include <gmock/gmock.h>

using server::kFirstOtherUid;
using testing::Contains;
using testing::Not;

namespace
{
// Plays the inbox, the friend list and chat through touches, starting from a veteran's profile.
// Helpers find a page, a row or a button and let the game settle, after which the tests compare
// the screen with the server's record of the player. Other players are acted out by running
// commands on the server in their name, often while a question or a page is open. This shows
// whether the client keeps to the person meant when its rows move. Two tests go on into a battle
// and check which results are sent.
constexpr const char* kBadge = "icon_button_message.png";
constexpr const char* kTick = "icon_button_03.png";
constexpr const char* kCross = "icon_button_04.png";
constexpr const char* kGiftIcon = "icon_button_06.png";
constexpr const char* kPersonIcon = "icon_button_29.png";

class SocialJourney : public testing::Test
{
protected:
    // The search starts at the Owner node, because the same small pictures appear on several pages
    // and boxes.
    template <class Owner>
    void TapIn(const char* what)
    {
        driver.Tap(driver.Find(what, driver.Find<Owner>()));
        game.Settle();
    }

    // Rows are matched by their own index, as the order in which the search finds them need not be
    // the order on screen. A missing row throws with the screen's texts instead of giving null.
    template <class Row>
    Row* RowAt(int index)
    {
        for (Row* row : driver.FindAll<Row>())
            if (row->getIndex() == index)
                return row;
        throw std::runtime_error("no such row. The screen says:\n" + driver.Texts());
    }

    template <class Row>
    void Expand(int index)
    {
        // A tap toggles the row, so it must be closed beforehand. A failed assertion here leaves
        // only this helper, and the calling test goes on.
        driver.Tap(RowAt<Row>(index));
        game.Settle();
        ASSERT_TRUE(RowAt<Row>(index)->getIsExtend());
    }

    template <class Page>
    std::size_t Badges()
    {
        return driver.FindAll(kBadge, driver.Find<Page>()).size();
    }

    // The tip says so, and is then tapped away.
    void ExpectTip(const char* text)
    {
        EXPECT_TRUE(driver.Shows(text)) << driver.Texts();
        game.CloseBoxes();
    }

    // Reads the server's record, not the client's list, so a test can tell a real change from one
    // that is merely shown. The callback fills a local by reference and so has to run before
    // WithPlayer returns.
    std::vector<int> Friends()
    {
        std::vector<int> uids;
        game.WithPlayer([&](server::Player& player) { uids = server::FriendsOf(player); });
        return uids;
    }

    void AddById(const std::string& id)
    {
        driver.Tap(driver.Find<DTCursorTextField>());
        // The backspaces clear up to 20 characters of an earlier id, which would otherwise run
        // together with the new one.
        driver.Type(std::string(20, '\b') + id);
        TapIn<CAddFriendBox>(kPersonIcon);
    }

    // Must stay above the driver, since members are built in order of declaration and the
    // reference below is taken from it.
    test::Game game{server::Profile::Veteran};
    Driver& driver = game.driver;
};
} // namespace

TEST_F(SocialJourney, RequestsAreAnsweredInTheInbox)
{
    game.OpenRoom(kRoomMail);
    EXPECT_EQ(Badges<CMailPage>(), 4u);
    Expand<CMailCell>(0);
    driver.Screenshot("system-mail");

    // The notice is put in on the server while the inbox is open, to see that the page picks it up
    // without being reopened.
    game.WithPlayer([](server::Player& player) { server::MailNotice(player, "停机通知", "今晚维护"); });
    game.Settle();
    TapIn<CMailPage>("icon_button_25.png");
    EXPECT_TRUE(driver.Shows("停机通知")) << "the shown tab fetches what was pushed";
    EXPECT_TRUE(driver.Shows("0分钟前"));

    TapIn<CMailPage>(kPersonIcon);
    EXPECT_EQ(Badges<CMailPage>(), 2u);
    Expand<CMailCell>(0);
    driver.Screenshot("requests");
    driver.Tap(driver.Find<CPetIcon>(RowAt<CMailCell>(0)));
    game.Settle();
    EXPECT_NE(driver.Find<CPetDetailBox>(), nullptr);
    game.CloseBoxes();

    // Accepts the first request. The list then closes the gap, and the cross below refuses the one
    // that took its place: the first sender becomes a friend, the second does not.
    TapIn<CMailPage>(kTick);
    ExpectTip("操作成功！");
    // The next request has moved up into the expanded place.
    TapIn<CMailPage>(kCross);
    ExpectTip("操作成功！");
    EXPECT_FALSE(driver.Shows("好友申请"));
    EXPECT_THAT(Friends(), Contains(kFirstOtherUid + 13));
    EXPECT_THAT(Friends(), Not(Contains(kFirstOtherUid + 6)));
}

TEST_F(SocialJourney, OneGiftIsClaimedAndThenAll)
{
    game.OpenRoom(kRoomMail);
    EXPECT_FALSE(driver.Shows("text_zh_claimall.png"));
    TapIn<CMailPage>(kGiftIcon);
    Expand<CMailCell>(0);
    driver.Screenshot("gifts");
    // A mail that still holds a gift offers no way to delete it. The cross appears only once the
    // gift is claimed.
    EXPECT_FALSE(driver.Shows(kCross));
    TapIn<CMailPage>("text_zh_claim.png");
    EXPECT_EQ(BaseData().GetCoins(), 500'000 + 2000);
    EXPECT_EQ(driver.Find<CCommonCell>(), nullptr);

    TapIn<CMailPage>(kCross);
    EXPECT_FALSE(driver.Shows("维护补偿"));
    const int diamonds = BaseData().GetDiamond();
    // Claiming all pays the remaining 50 diamonds and empties the mail but does not delete it: the
    // server still lists one mail, with nothing in it.
    TapIn<CMailPage>("text_zh_claimall.png");
    EXPECT_EQ(BaseData().GetDiamond(), diamonds + 50);
    game.WithPlayer([](server::Player& player) {
        EXPECT_THAT(server::MailedGifts(player), testing::ElementsAre(testing::IsEmpty()));
    });
    EXPECT_FALSE(driver.Shows("icon_inbox_01.png"));
}

TEST_F(SocialJourney, ARevengeIsARankedFight)
{
    game.OpenRoom(kRoomMail);
    TapIn<CMailPage>("icon_button_13.png");
    Expand<CMailCell>(0);
    driver.Screenshot("reports");
    EXPECT_TRUE(driver.Shows("<8"));

    // No control asks for it.
    RowAt<CChallengeMailCell>(0)->OnButtonClick();
    test::BattlePlayer player(driver);
    ASSERT_TRUE(driver.WaitUntil([&] { return player.Controls() != nullptr; }));
    ASSERT_TRUE(player.PlayToResult());
    // A revenge reports its result to the server like a ranked fight, unlike the friendly
    // challenge further down, which sends none.
    ASSERT_EQ(game.server.Requests(kCmdPvpResult).size(), 1u);
    player.CloseResult();
    EXPECT_TRUE(driver.WaitUntil([&] { return driver.Find<CGridMatrix>() == nullptr; }));
}

TEST_F(SocialJourney, FriendsAreSortedGiftedDeletedAndAdded)
{
    game.OpenRoom(kRoomFriends);
    EXPECT_TRUE(driver.Shows("5/20"));
    EXPECT_TRUE(driver.Find("星海霸主", RowAt<CFriendCell>(0)));
    TapIn<CFriendPage>("icon_button_02.png");
    driver.Screenshot("sort");
    TapIn<CSelectBox>("按上线时间");
    EXPECT_TRUE(driver.Find("月下狐", RowAt<CFriendCell>(0)));

    // The badge marks gifts that can still be sent, and has to go once every friend has had one.
    EXPECT_EQ(Badges<CFriendPage>(), 1u);
    TapIn<CFriendPage>(kGiftIcon);
    ExpectTip("礼物已经送给所有好友了！");
    EXPECT_EQ(Badges<CFriendPage>(), 0u);

    // A sideways move of 25 points is a drag and not a tap, so the row must stay closed.
    driver.Drag(Driver::CentreOf(RowAt<CFriendCell>(1)), Driver::CentreOf(RowAt<CFriendCell>(1)) + Vec2{25, 0});
    EXPECT_FALSE(RowAt<CFriendCell>(1)->getIsExtend());
    Expand<CFriendCell>(1);
    driver.Screenshot("friends");

    // While the question is open the first friend leaves, and every row moves up.
    TapIn<CFriendPage>("icon_button_30.png");
    // The command runs in the friend's name, so that friend leaves on his own. The answer must
    // still delete the friend who was asked about: five, less one who left and one deleted, leaves
    // the three listed.
    game.server.Execute(kFirstOtherUid + 5, kCmdDeleteFriend, {{"peer_uid", game.uid}});
    game.Settle();
    TapIn<CLabelTips>(kTick);
    ExpectTip("删除好友成功！");
    EXPECT_THAT(Friends(), testing::ElementsAre(kFirstOtherUid + 2, kFirstOtherUid + 8, kFirstOtherUid + 11));

    TapIn<CFriendPage>(kPersonIcon);
    // Cut down to 32 bits, this number would be the valid id of another player. It must be refused
    // and not wrapped around.
    AddById(std::to_string((1L << 32) + kFirstOtherUid));
    EXPECT_TRUE(driver.Shows("无效的好友id"));
    AddById(std::to_string(kFirstOtherUid));
    EXPECT_TRUE(driver.Shows("添加好友消息已发送，等待对方确认！"));
    driver.Screenshot("add");
    game.CloseBoxes();
    // Three friends were left, and the one just added counts at once, although the tip speaks of
    // waiting for an answer.
    EXPECT_TRUE(driver.Shows("4/20"));
}

// As from the result page of a battle with a stranger's help, before the friend room was ever opened.
TEST_F(SocialJourney, AFriendGainedBeforeTheListIsFetchedLeavesTheWholeListToCome)
{
    const std::vector<int> before = Friends();
    // Walks up from the first uid to one that is not a friend yet, so that the count must grow by
    // exactly one.
    int stranger = kFirstOtherUid;
    while (std::ranges::find(before, stranger) != before.end())
        ++stranger;
    game.server.Execute(game.uid, kCmdAddFriend, {{"peer_uid", stranger}});
    game.Settle();
    game.OpenRoom(kRoomFriends);
    driver.Screenshot("gained-before-fetch");
    // A client that took the single new friend for the whole list would show 1 here and not fetch
    // the others.
    EXPECT_TRUE(driver.Shows(format("%zu/20", before.size() + 1))) << driver.Texts();
}

// A list fetched empty is not one never fetched: a friend gained while it is shown joins it at once.
TEST_F(SocialJourney, AFriendGainedWhileTheFetchedEmptyListIsShownJoinsIt)
{
    // The loop runs over a copy of the uids, so deleting friends on the server does not disturb
    // it.
    for (const int uid : Friends())
        game.server.Execute(game.uid, kCmdDeleteFriend, {{"peer_uid", uid}});
    game.Settle();
    game.OpenRoom(kRoomFriends);
    ASSERT_TRUE(driver.Shows("0/20")) << driver.Texts();
    game.server.Execute(game.uid, kCmdAddFriend, {{"peer_uid", kFirstOtherUid}});
    game.Settle();
    driver.Screenshot("gained-into-empty-list");
    EXPECT_TRUE(driver.Shows("1/20")) << driver.Texts();
    EXPECT_NE(FriendList().FindFriend(kFirstOtherUid), nullptr);
}

// The question stays open while its friend leaves, and the answer then has nobody to delete.
TEST_F(SocialJourney, DeletingAFriendWhoHasLeftSendsNothing)
{
    game.OpenRoom(kRoomFriends);
    Expand<CFriendCell>(0);
    // The uid is read beforehand, because after the friend has left the same index names somebody
    // else.
    const unsigned leaving = FriendList().FriendAt(0)->uid;
    TapIn<CFriendPage>("icon_button_30.png");
    game.server.Execute(static_cast<int>(leaving), kCmdDeleteFriend, {{"peer_uid", game.uid}});
    game.Settle();
    TapIn<CLabelTips>(kTick);
    EXPECT_TRUE(game.server.Requests(kCmdDeleteFriend).empty());
    EXPECT_FALSE(driver.Shows("删除好友成功！"));
}

TEST_F(SocialJourney, AChallengeUploadsNothingAndHasNoResultPage)
{
    game.OpenRoom(kRoomFriends);
    Expand<CFriendCell>(4);
    // Leaves exactly one challenge for today, so that the second attempt at the end is turned
    // down.
    BaseData().friendPkChance = 1;
    // Tapped without settling, so that the deletion below can arrive before the battle starts. The
    // fifth row's index, 4, is then past the end of a list of four.
    driver.Tap("text_zh_pk.png");
    // The row's index names nobody by the time the battle starts.
    game.server.Execute(kFirstOtherUid + 15, kCmdDeleteFriend, {{"peer_uid", game.uid}});
    test::BattlePlayer player(driver);
    ASSERT_TRUE(driver.WaitUntil([&] { return player.Controls() != nullptr; }));
    ASSERT_TRUE(player.WaitForTurn());
    driver.Screenshot("challenge");
    ASSERT_TRUE(player.PlayToResult());
    EXPECT_EQ(driver.Find<CGameOver>(), nullptr);
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.Find<CGridMatrix>() == nullptr; }));
    EXPECT_EQ(game.server.Requests(kCmdFriendBattle).size(), 1u);
    EXPECT_TRUE(game.server.Requests(kCmdPvpResult).empty());

    driver.Wait(2);
    Expand<CFriendCell>(0);
    TapIn<CFriendPage>("text_zh_pk.png");
    ExpectTip("今日好友切磋次数不足!");
}

TEST_F(SocialJourney, ChatIsWrittenReadAndCounted)
{
    test::ChatPeer peer(game.server, kFirstOtherUid);
    driver.Screenshot("strip");
    TapIn<SimplifyMessageBox>("button_close_04.png");
    EXPECT_TRUE(driver.Shows("[公告]:系统:欢迎来到霜原星球！"));
    game.Fill(0, "今天 天气真好:出发");
    driver.Screenshot("chat-typed");
    TapIn<ChatMessageBox>("text_chat_01.png");
    // The peer hears the line exactly as typed. The player's own window drops the space and
    // whatever follows the colon inside the text.
    EXPECT_EQ(peer.Heard().back(), "1:老舰长1:今天 天气真好:出发");
    EXPECT_EQ(driver.Find("[星球]老舰长1")->shownText(), "[星球]老舰长1:今天天气真好");

    const std::string longLine = "有没有人愿意带我一起去低语森林冒险呀我的宠物都已经准备好了";
    game.Fill(0, longLine);
    TapIn<ChatMessageBox>("text_chat_01.png");
    // The peer's count has not moved, so the line was held back. After three seconds the same tap
    // sends it without typing again, which shows that the text stayed in the field.
    EXPECT_EQ(peer.Heard().size(), 4u) << "too soon after the last";
    driver.Wait(3);
    TapIn<ChatMessageBox>("text_chat_01.png");
    EXPECT_EQ(peer.Heard().size(), 5u);
    driver.Screenshot("chat");

    driver.Tap(driver.Find<EditBox>());
    // An open edit stops the frame loop. If closing the page did not end the edit, the game would
    // stay frozen.
    EXPECT_FALSE(director().isFrameLoopRunning());
    SendEvent(EVENT_CHAT_PAGE_CLOSED);
    EXPECT_TRUE(director().isFrameLoopRunning()) << "hiding the page ends the edit";

    TapIn<SimplifyMessageBox>("button_close_02.png");
    // The icon's parent is the button, and the badge is looked for only beneath it, so badges on
    // other buttons do not count.
    Node* const button = driver.WaitFor("icon_button_23.png")->getParent();
    EXPECT_FALSE(driver.Find(kBadge, button));
    peer.Say("我来了");
    game.Settle();
    EXPECT_TRUE(driver.Find(kBadge, button));
    driver.Screenshot("unread");
    driver.Tap(button);
    game.Settle();
    EXPECT_TRUE(driver.Shows("[星球]小雪球:我来了"));
}
