// The friend list, the mailbox and the chat's list of lines, fed with replies of the test's own.
#include "core/net/LoginData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"
#include "server/player/Pets.h"
#include "social/chat/ChatMessageData.h"
#include "social/friends/FriendList.h"
#include "social/mail/MailList.h"
#include "support/ModelLog.h"
#include "support/Session.h"

#include <gmock/gmock.h>

using test::With;
using test::Without;
using testing::ElementsAre;

namespace
{
constexpr int kPotion = 4000001;

ISFSObject Pet(int uid, int slot)
{
    return server::DescribePet(*CPetList::MakePet(uid, 5, 0)).Put("pvp_room_flag", slot);
}

// A friend as the server describes one, complete, so that a test can spoil one field with With or
// Without. The negative offline time is deliberate input: the list must read it as 0.
ISFSObject Friend(int uid, int level = 5)
{
    return {
        {"uid", uid},        {"nick", "n"},         {"honor", sfs::Long(0)}, {"level", level},
        {"pvp_troop_id", 2}, {"pve_pet1", 1600012}, {"offline_seconds", -5}, {"pet_list", ISFSArray{Pet(1600012, 1)}}};
}

// A friend's fields with those of a battle report on top. The tests also use it as a friend
// request, which is found by the same id.
ISFSObject Report(int id)
{
    return Friend(7).PutAll({{"id", id}, {"time", 30}, {"is_win", 0}, {"honor_earn", -3}, {"pet_info", ISFSArray{}}});
}

ISFSObject Potions(int count)
{
    return {{"gift_id", kPotion}, {"gift_cnt", count}};
}

ISFSObject Gift(int id, ISFSArray items)
{
    return {{"id", id},     {"nick", ""},   {"type", 1},     {"gift_id", 0}, {"gift_cnt", 0},     {"time", 0},
            {"add_int", 0}, {"title", "t"}, {"message", ""}, {"abbrev", ""}, {"gift_list", items}};
}

std::vector<unsigned> FriendUids()
{
    std::vector<unsigned> uids;
    for (const auto& each : FriendList().friends)
        uids.push_back(each->uid);
    return uids;
}

// A new player, who holds five potions.
class SocialModels : public testing::Test
{
protected:
    // Fetches the warehouse first, so that later gifts add to a known count, then empties the log,
    // so that a test sees just what its own replies cause.
    SocialModels()
    {
        Warehouse().RequestData(ITEM_ALL, true);
        session.Settle();
        log.Take();
    }

    // Both helpers return what the log heard in answer: event numbers, with any message text after
    // them.
    std::string Friends(ISFSArray list) { return log.Ok(kCmdGetFriends, {{"list", list}}); }
    std::string Mails(int type, ISFSArray list) { return log.Ok(kCmdGetMail, {{"type", type}, {"list", list}}); }

    test::Session session{server::Profile::New};
    test::ModelLog log;
};
} // namespace

// Friends 3 and 4 are dropped for a missing name and a pet list of the wrong type, while the rest
// of the reply counts. Friend 1, sent again, moves to the end: 2, 5, 1. A missing time is
// different: it ends the reading at friend 7, so 6 stays, 8 is not reached and no event goes out.
TEST_F(SocialModels, AFriendReplyAddsToTheListAndStopsAtAFriendWithoutATime)
{
    EXPECT_EQ(Friends({Friend(1), Friend(2), Without(Friend(3), "nick"), With(Friend(4), "pet_list", 1)}), "5");
    EXPECT_EQ(Friends({Friend(5), Friend(1)}), "5");
    EXPECT_THAT(FriendUids(), ElementsAre(2, 5, 1));
    EXPECT_EQ(FriendList().FriendAt(0)->offlineSeconds, 0);

    // A new fetch is allowed 60 seconds after the last complete reply. The broken reply at 59
    // seconds does not start the wait again, so one more second is enough.
    host::advanceClock(59);
    EXPECT_FALSE(FriendList().RequestData(false));
    EXPECT_EQ(Friends({Friend(6), Without(Friend(7), "offline_seconds"), Friend(8)}), "");
    EXPECT_THAT(FriendUids(), ElementsAre(2, 5, 1, 6));
    host::advanceClock(1);
    EXPECT_TRUE(FriendList().RequestData(false));
}

// Friend 2 comes with the list and has the boss added to its power. Friend 3 comes by push and
// keeps the boss, but has the same power as friend 1, who has none.
TEST_F(SocialModels, OnlyTheListCountsAFriendsBigBoss)
{
    const ISFSObject boss = Pet(1600018, 0);
    Friends({Friend(1), With(Friend(2), "boss_pet_info", boss)});
    log.Reply(kPushFriendGained, {{"friend", With(Friend(3), "boss_pet_info", boss)}});
    const auto power = [](unsigned uid) { return FriendList().FindFriend(uid)->power.Get(); };
    EXPECT_EQ(power(2), power(1) + FriendList().FindFriend(3)->bigBossPet->GetCommandValues());
    EXPECT_EQ(power(3), power(1));
}

// Ties go by uid, and reversing turns them round as well. By honor, 1 and 3 tie at 0 and 2 has 50:
// forwards that is 1, 3, 2, and reversed 2, 3, 1.
TEST_F(SocialModels, AReversedSortReversesTheTiesToo)
{
    Friends(
        {With(Friend(2, 9), "honor", 50), With(Friend(1, 9), "nick", "z"), With(Friend(3, 4), "offline_seconds", 9)});
    FriendList().SortFriendList(CFriendList::SORT_BY_RANK, true);
    EXPECT_THAT(FriendUids(), ElementsAre(2, 1, 3));
    FriendList().SortFriendList(CFriendList::SORT_BY_PVP, true);
    EXPECT_THAT(FriendUids(), ElementsAre(2, 3, 1));
    FriendList().SortFriendList(CFriendList::SORT_BY_LOGIN_TIME, false);
    EXPECT_THAT(FriendUids(), ElementsAre(1, 2, 3));
    FriendList().SortFriendList(CFriendList::SORT_BY_NAME, false);
    EXPECT_THAT(FriendUids(), ElementsAre(2, 3, 1));
}

TEST_F(SocialModels, EachRefusalHasItsAnswer)
{
    // The same status can mean different things to different commands: 1003 is an event with
    // argument 2 for adding a friend, but the general error text for the assistants. Status 1002
    // is answered as a success, and 1013 gives the event without an argument.
    const std::tuple<const char*, int, const char*> cases[] = {
        {kCmdGetFriends, 1004, ""},
        {kCmdAddFriend, 1002, "请求好友发送成功!请等待对方处理."},
        {kCmdAddFriend, 1023, "6(1)"},
        {kCmdAddFriend, 1003, "6(2)"},
        {kCmdAddFriend, 1043, "6(3)"},
        {kCmdAddFriend, 1044, "6(4)"},
        {kCmdAddFriend, 1013, "6"},
        {kCmdAnswerFriendRequest, 1043, "你的好友已经满了！"},
        {kCmdAnswerFriendRequest, 1044, "对方的好友已经满了！"},
        {kCmdGetAssistants, 1003, "系统错误，错误编码：1003"},
        {kCmdGiftAllFriends, 1050, "今天已经给好友送过礼物了！"},
        {kCmdGiftAllFriends, 1052, "你现在没有好友！"},
        {kCmdClaimMailGift, 1051, "仓库已满！"},
        {kCmdPrepareRevenge, 1057, "非本赛季战报，无法复仇！"},
    };
    for (const auto& [command, status, answer] : cases)
        EXPECT_EQ(log.Reply(command, {{"status", status}}), answer) << command << ' ' << status;
}

TEST_F(SocialModels, EitherAnswerToARequestDeletesItsMail)
{
    Mails(MAIL_FRIEND_REQUEST, {Report(1), Report(2)});
    EXPECT_EQ(log.Ok(kCmdAnswerFriendRequest, {{"choice", false}, {"req_id", 1}}), "50; 操作成功！");
    EXPECT_EQ(log.Ok(kCmdAnswerFriendRequest, {{"choice", true}, {"req_id", 2}, {"peer_info", Friend(7)}}),
              "50; 操作成功！");
    EXPECT_TRUE(FriendList().friends.empty()) << "a list that was never fetched stays so";
}

// A list fetched empty is whole, so a friend gained joins it; one never fetched, or forgotten, waits for the fetch.
TEST_F(SocialModels, AFriendGainedJoinsAListFetchedEmptyButNotOneNeverFetched)
{
    // The two ways to gain a friend, by push and by accepting a request, must follow the same
    // rule.
    const std::function<void(int)> gains[] = {
        [&](int uid) {
            log.Reply(kPushFriendGained, {{"friend", Friend(uid)}});
        },
        [&](int uid) {
            log.Ok(kCmdAnswerFriendRequest, {{"choice", true}, {"peer_info", Friend(uid)}});
        },
    };
    for (const auto& gain : gains)
    {
        // Clearing makes the list count as never fetched, so the second way starts from the same
        // state as the first.
        FriendList().ClearData();
        gain(3);
        EXPECT_TRUE(FriendList().friends.empty());
        Friends({});
        gain(4);
        EXPECT_THAT(FriendUids(), ElementsAre(4));
    }
}

TEST_F(SocialModels, NewCandidatesEndTheChoiceAmongTheOldOnes)
{
    // The first candidate has an empty pet and is left out, which leaves one to choose from. While
    // it is there, no new request is sent.
    const ISFSObject candidate = Friend(1).PutAll({{"type", 2}, {"pet_info", Pet(1600012, 1)}});
    EXPECT_EQ(log.Ok(kCmdGetAssistants, {{"list", ISFSArray{With(candidate, "pet_info", ISFSObject{}), candidate}}}),
              "17");
    ASSERT_EQ(FriendList().assistants.size(), 1u);
    EXPECT_FALSE(FriendList().RequestFriendBattleAssitant());
    // The choice is kept in two places, the uid here and the pet in the pet list. New candidates
    // must reset both, or a battle could take along a pet whose owner is no longer chosen.
    FriendList().curAssistantUid = 1;
    PetList().assistantPet = FriendList().assistants[0]->team.at(CFriendList::kAssistantSlot);

    log.Ok(kCmdGetAssistants);
    EXPECT_EQ(FriendList().curAssistantUid, 0u);
    EXPECT_EQ(PetList().assistantPet, nullptr);
}

// Reports 11 to 1 arrive and 11 to 2 are kept, so index 10 is empty. Report 20 lacks a field and
// ends the reading before 21, which is why the next request still names 11 as the newest. A push
// of type 6 allows no request for reports; one of type 5 does.
TEST_F(SocialModels, TheTenNewestReportsAreKeptAndOnlyNewsIsAskedFor)
{
    ISFSArray reports;
    for (int id = 11; id >= 1; --id)
        reports.Add(Report(id));
    EXPECT_EQ(Mails(MAIL_PVP_REPORT, reports), "8");
    EXPECT_EQ(MailList().GetMailDataByIdx(0, MAIL_PVP_REPORT)->id, 11);
    EXPECT_EQ(MailList().GetMailDataByIdx(9, MAIL_PVP_REPORT)->id, 2);
    EXPECT_EQ(MailList().GetMailDataByIdx(10, MAIL_PVP_REPORT), nullptr);
    EXPECT_EQ(Mails(MAIL_PVP_REPORT, {Without(Report(20), "is_win"), Report(21)}), "");

    EXPECT_FALSE(MailList().RequestData(MAIL_PVP_REPORT));
    EXPECT_EQ(log.Reply(kPushNewMail, {{"type", 6}}), "");
    EXPECT_EQ(log.Reply(kPushNewMail, {{"type", 5}}), "10");
    EXPECT_TRUE(MailList().RequestData(MAIL_PVP_REPORT));
    session.Settle();
    EXPECT_EQ(session.server.Requests(kCmdGetMail).back().params.GetInt("max_id"), 11);
}

// The status reports a failure, yet the readable entries are booked: 3 for mail 1, 1 for mail 2
// and 10 for mail 99, which is not in the list. The two entries without an id or a gift list are
// passed over. Mail 2 held 4 potions and keeps 3.
TEST_F(SocialModels, APartialClaimBooksWhatItCanRead)
{
    Mails(MAIL_GIFT, {Gift(1, {Potions(3), Without(Potions(1), "gift_cnt")}), Gift(2, {Potions(4)})});
    const auto claimed = [](int id, int count) {
        return ISFSObject{{"id", id}, {"gift_list", ISFSArray{Potions(count)}}};
    };
    const ISFSArray added{Without(claimed(2, 9), "id"), Without(claimed(2, 9), "gift_list"), claimed(1, 3),
                          claimed(2, 1), claimed(99, 10)};
    EXPECT_EQ(log.Reply(kCmdClaimAllMailGifts, {{"status", 1060}, {"added_list", added}}),
              "38; 仓库已满，部分物品领取失败！");
    EXPECT_EQ(Warehouse().GetItemCountByUid(kPotion), 5 + 3 + 1 + 10);
    EXPECT_TRUE(MailList().MailById<CGiftMailData>(1)->items.empty());
    EXPECT_EQ(MailList().MailById<CGiftMailData>(2)->items.at(0).count, 3);
}

TEST_F(SocialModels, TheChatStartsAfreshBeyond500LinesAndHidesAFailedSend)
{
    ChatMessageData& chat = *ChatMessageData::SharedChatMessageData();
    chat.onSendMessage(chat::kCodeRefused, {});
    EXPECT_EQ(log.Take(), "");
    // The limit is checked before a line is added: the 501st still joins 500 others, and the 502nd
    // clears the list and stands alone. Had the refused send left a line, the count here would be
    // wrong.
    for (int i = 0; i < 501; ++i)
        chat.onReceiveMessage({});
    EXPECT_EQ(chat.GetMessageList().size(), 501u);
    chat.onReceiveMessage({});
    EXPECT_EQ(chat.GetMessageList().size(), 1u);
}
