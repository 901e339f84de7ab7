// The local server's rules for friends, assistants and mail.
#include "core/player/OtherPlayerData.h"
#include "platform/sfs/Codec.h"
#include "pvp/division/Protocol.h"
#include "server/features/Friends.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Mail.h"
#include "support/ServerPlayer.h"

#include <gmock/gmock.h>

using namespace server;
using test::ServerPlayer;

namespace
{
constexpr int kCapsuleTicket = 4003001;

Array MailOf(ServerPlayer& player, eMailType type)
{
    return player.Do(kCmdGetMail, {{"type", static_cast<int>(type)}, {"max_id", 0}}).GetSFSArray("list");
}

// Whether the reply could be sent, and read by the client, in one frame.
bool FitsAFrame(const Object& reply)
try
{
    // Encoding and decoding are both tried. A WireError from either gives false, and so does a
    // reader that finds no whole frame in the bytes.
    sfs::FrameReader reader;
    reader.Feed(sfs::EncodeFrame(reply));
    return reader.Next().has_value();
}
catch (const sfs::WireError&)
{
    return false;
}
} // namespace

TEST(SocialCommands, ARequestIsMadeOnceAndOnlyItsReceiverAnswersIt)
{
    ServerPlayer player(Profile::New);
    const int peer = player.server.CreatePlayer(Profile::New);
    const auto ask = [&](int uid) { return player.Status(kCmdAddFriend, {{"peer_uid", uid}}); };
    EXPECT_EQ(ask(player.uid), kStatusOwnId);
    EXPECT_EQ(ask(0), 1003);
    EXPECT_EQ(ask(peer), kStatusOk);
    EXPECT_EQ(ask(peer), kStatusAlreadyAsked);

    // The id of the request is known from the receiver's mail, so the list is read as the peer and
    // not as the player.
    const Object inbox = player.server.Execute(peer, kCmdGetMail, {{"type", 3}});
    const Object accept{{"req_id", inbox.GetSFSArray("list").GetSFSObject(0).GetInt("id")}, {"choice", true}};
    // The asker knows the right id and is still refused. The refusal must leave the request in
    // place, since the receiver accepts the same one on the next line.
    EXPECT_EQ(player.Status(kCmdAnswerFriendRequest, accept), kStatusSystemError);
    EXPECT_EQ(player.server.Execute(peer, kCmdAnswerFriendRequest, accept).GetInt("status"), kStatusOk);
    // The peer accepted, and the friendship appears in the asker's list too.
    EXPECT_THAT(player.Read(FriendsOf), testing::ElementsAre(peer));

    // Deleting works for both sides as well: the peer ends the friendship, and the player is left
    // without friends to send gifts to.
    player.server.Execute(peer, kCmdDeleteFriend, {{"peer_uid", player.uid}});
    EXPECT_EQ(player.Status(kCmdGiftAllFriends), kStatusNoFriends);
}

TEST(SocialCommands, ManyAskersCannotFillAPlayersInboxWithRequests)
{
    ServerPlayer player(Profile::New);
    const auto ask = [&](int asker) {
        return player.server.Execute(asker, kCmdAddFriend, {{"peer_uid", player.uid}}).GetInt("status");
    };
    std::vector<int> askers;
    // The <= makes one asker more than the inbox holds, and the last one is kept back for the
    // refusal.
    for (int i = 0; i <= kMostFriendRequests; ++i)
        askers.push_back(player.server.CreatePlayer(Profile::New));
    for (int i = 0; i < kMostFriendRequests; ++i)
        ASSERT_EQ(ask(askers[i]), kStatusOk);
    EXPECT_EQ(ask(askers.back()), kStatusPeerFriendsFull);
    // With the inbox full, someone whose request is already there is told so. That check comes
    // before the one for room.
    EXPECT_EQ(ask(askers.front()), kStatusAlreadyAsked);

    const Array requests = MailOf(player, MAIL_FRIEND_REQUEST);
    ASSERT_EQ(requests.Size(), kMostFriendRequests);
    // A declined request leaves the inbox, and the place it frees goes to the asker refused
    // before.
    player.Do(kCmdAnswerFriendRequest, {{"req_id", requests.GetSFSObject(0).GetInt("id")}, {"choice", false}});
    EXPECT_EQ(ask(askers.back()), kStatusOk);
}

TEST(SocialCommands, AGiftWaitsForRoomIsPaidOnceAndExpires)
{
    ServerPlayer player(Profile::Veteran);
    // Fills up the capsule tickets, so that a gift holding them finds no room.
    player.Change([](Player& p) { GrantItem(p, kCapsuleTicket, 999); });
    const Array gifts = MailOf(player, MAIL_GIFT);
    // Fetching the list above has marked the gifts as seen, so none counts as new although none
    // has been claimed.
    EXPECT_EQ(player.Do(kCmdCountNewMail).GetInt("gift_msg_cnt"), 0);
    EXPECT_EQ(player.Status(kCmdClaimMailGift, {{"mail_id", gifts.GetSFSObject(1).GetInt("id")}}),
              kStatusWarehouseFull);
    // Claiming all pays the gifts that fit and leaves the others waiting, instead of failing as a
    // whole.
    EXPECT_EQ(player.Status(kCmdClaimAllMailGifts), kStatusPartlyClaimed);
    player.Do(kCmdClaimMailGift, {{"mail_id", gifts.GetSFSObject(0).GetInt("id")}});
    // The first gift was asked for twice, alone and with all the others. Paid twice, it would have
    // brought the diamonds to 20'100.
    EXPECT_EQ(player.Var("diamonds"), 20'000 + 50);
    EXPECT_EQ(player.Var("golds"), 500'000);

    // The gift that found no room was never claimed, and it goes as well once its time is up.
    host::advanceClock(kMailLifeSeconds);
    EXPECT_TRUE(MailOf(player, MAIL_GIFT).Empty());
}

TEST(SocialCommands, AFloodOfGiftsIsListedAndClaimedInRepliesThatFit)
{
    constexpr int kGifts = 14'000; // more than one frame can carry
    constexpr int kFruit = 4000011;
    ServerPlayer player(Profile::New);
    int newest = 0;
    player.Change([&](Player& p) {
        MailGift(p, "助战奖励", "有人为你助战了。", {{kFruit, 1}}, kGiftOfAssistance);
        Json::Value& gifts = Inbox(p, MAIL_GIFT);
        // A copy, not a reference, because the loop appends to the array that it is taken from.
        // Only the first gift is mailed properly; the rest differ from it by their id alone.
        const Json::Value first = gifts[0];
        for (int i = 1; i < kGifts; ++i)
            gifts.append(first)["id"] = newest = p.world.NextId("mail");
    });
    const Object listed = player.Do(kCmdGetMail, {{"type", static_cast<int>(MAIL_GIFT)}, {"max_id", 0}});
    EXPECT_TRUE(FitsAFrame(listed));
    const Array list = listed.GetSFSArray("list");
    ASSERT_FALSE(list.Empty());
    // When the list has to be cut to fit, it is the newest gifts that are kept, with the very
    // newest at the end.
    EXPECT_EQ(list.GetSFSObject(list.Size() - 1).GetInt("id"), newest);

    // What one claim leaves out waits for the next.
    const Object claimed = player.Do(kCmdClaimAllMailGifts);
    EXPECT_TRUE(FitsAFrame(claimed));
    const int fruit = player.Read(ItemCount, kFruit);
    // Each gift holds a single fruit, so the fruit received must equal the entries in the reply.
    // Anything paid without being listed would show here.
    EXPECT_EQ(fruit, static_cast<int>(claimed.GetSFSArray("added_list").Size()));
    player.Do(kCmdClaimAllMailGifts);
    EXPECT_GT(player.Read(ItemCount, kFruit), fruit);
}

TEST(SocialCommands, FriendsLeadTheAssistantsAndAPairIsRewardedOnceADay)
{
    ServerPlayer player(Profile::Veteran);
    const Array list = player.Do(kCmdGetAssistants).GetSFSArray("list");
    std::vector<int> relations;
    for (const sfs::Value& candidate : list)
        relations.push_back(candidate.AsObject().GetInt("type"));
    // The type tells a friend, 1, from a stranger, 2, and the friends must come first.
    EXPECT_THAT(relations, testing::ElementsAre(1, 1, 1, 2, 2));

    const std::size_t mails = player.Read(MailedGifts).size();
    // The same assistant is used twice on one day, but only one more gift may be mailed.
    for (int i = 0; i < 2; ++i)
        player.Change([&](Player& p) { p.Announce(kAssistantUsed, {.subject = list.GetSFSObject(0).GetInt("uid")}); });
    ASSERT_EQ(player.Read(MailedGifts).size(), mails + 1);
    EXPECT_EQ(player.Read(MailedGifts).back().at(0).count, 10);
}

TEST(SocialCommands, AnAttackIsReportedAndCanBeAvengedOnce)
{
    ServerPlayer player(Profile::New);
    // The lost honour is announced as a negative count and must keep its sign in the report.
    player.Change([](Player& p) { p.Announce(kPvpDefenceFell, {.count = -8, .subject = kFirstOtherUid}); });
    const Object report = MailOf(player, MAIL_PVP_REPORT).GetSFSObject(0);
    EXPECT_EQ(report.GetInt("honor_earn"), -8);

    const Object revenge{{"mail_id", report.GetInt("id")}};
    player.Do(kCmdPrepareRevenge, revenge);
    // Winning against the attacker uses up the revenge, so preparing it again from the same report
    // fails.
    player.Do(kCmdPvpResult, {{"peer_uid", kFirstOtherUid}, {"is_win", 1}});
    EXPECT_EQ(player.Status(kCmdPrepareRevenge, revenge), kStatusSystemError);
}
