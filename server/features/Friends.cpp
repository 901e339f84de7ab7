// Friendships, the daily gift to all friends, and the assistants of campaign battles.
#include "server/features/Friends.h"

#include "core/player/OtherPlayerData.h"
#include "core/player/TableRules.h"
#include "server/features/Divisions.h"
#include "server/features/Rooms.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Mail.h"
#include "server/player/Pets.h"
#include "server/player/Teams.h"

#include <algorithm>

namespace server
{
namespace
{

constexpr CItemNeeded kDailyGift{4000011, 1}; // a fruit drop
constexpr int kAssistanceTicket = 4003001;
constexpr std::size_t kFriendCandidates = 3;
constexpr std::size_t kCandidates = 5;

// Among the other players, by their place.
constexpr int kVeteranFriends[] = {2, 5, 8, 11, 15};
constexpr int kVeteranAdmirers[] = {6, 13};

bool AreFriends(const Player& player, int peerUid)
{
    // Looks in this player's own list alone. That suffices because Befriend, DeleteFriend and
    // SeedFriends change both lists together.
    return std::ranges::count(FriendsOf(player), peerUid) > 0;
}

// Which status comes back depends on the order of the arguments: the first must be the one who
// gave the command, since "own" refers to that player.
void RequireRoomForFriendship(const Player& player, const Player& peer)
{
    const auto hasRoom = [](const Player& one) {
        return FriendCount(one) < RoomValue(one.world.tables, kRoomFriends, RoomLevel(one, kRoomFriends));
    };
    Require(hasRoom(player), kStatusOwnFriendsFull);
    Require(hasRoom(peer), kStatusPeerFriendsFull);
}

Json::Value& FriendUids(const Player& player)
{
    return player.State("friends")["list"];
}

Json::Value& LastLogin(const Player& player)
{
    return player.State("friends")["last login"];
}

// Counted from the last login. The world's own players are away for ever, each for a time of its own.
int OfflineSeconds(const Player& player)
{
    constexpr int kAbsences[] = {0, kSecondsPerHour, 3 * kSecondsPerDay, 40 * kSecondsPerDay, 100 * kSecondsPerDay};
    // The uid picks one of five fixed values: the player at place 7 gets index 2, three days, and
    // this does not grow with time.
    if (player.IsOther())
        return kAbsences[(player.uid - kFirstOtherUid) % std::size(kAbsences)];
    if (player.world.IsOnline(player.uid))
        return 0;
    // Without a login on record the stored time reads as 0, and the creation of the player counts
    // instead.
    const std::time_t since = std::max<std::time_t>(LastLogin(player).asInt64(), player.CreatedAt());
    // At least 1, because 0 is what a player who is online gets.
    return static_cast<int>(std::max<std::time_t>(1, player.world.Now() - since));
}

Object DescribeFriend(const Player& player)
{
    return DescribePlayer(player).Put("offline_seconds", OfflineSeconds(player));
}

void DeleteRequest(const Player& player, int senderUid)
{
    // Removes all requests from that sender, not just the one being answered.
    DeleteMails(player, MAIL_FRIEND_REQUEST, [&](const Json::Value& mail) { return mail["peer"] == senderUid; });
}

// The one who asked learns of it by a push.
void Befriend(Player& asker, Player& accepter)
{
    // The accepter goes first, being the one whose command this usually is. When one of the
    // world's own players accepts, AskFriend has already made the same check from the asker's
    // side.
    RequireRoomForFriendship(accepter, asker);
    // Runs once in each direction, so that both lists and both announcements stay symmetric. A
    // friendship in one list alone would break DeleteFriend, which starts from the player's own.
    for (const auto& [one, other] : {std::pair(&asker, &accepter), std::pair(&accepter, &asker)})
    {
        FriendUids(*one).append(other->uid);
        one->Announce(kFriendGained, {.subject = other->uid});
    }
    asker.Push(kPushFriendGained, {{"friend", DescribeFriend(accepter)}});
}

void Forget(const Player& player, int peerUid)
{
    const std::vector<int> uids = FriendsOf(player);
    // The position in the copied list equals that in the stored one, so it can serve as the index
    // to remove. The rest keep their order, and an unknown uid changes nothing.
    if (const auto found = std::ranges::find(uids, peerUid); found != uids.end())
        FriendUids(player).removeIndex(static_cast<Json::ArrayIndex>(found - uids.begin()), nullptr);
}

Object ListFriends(Player& player, const Object&)
{
    Array list;
    for (const int uid : FriendsOf(player))
        list.Add(DescribeFriend(player.world.GetPlayer(uid)));
    return {{"list", list}};
}

// The world's own players accept at once.
Object AskFriend(Player& player, const Object& request)
{
    // The checks go from the request itself to the state of both players, and nothing is written
    // until all have passed.
    Player& peer = Found(player.world.FindPlayer(request.GetInt("peer_uid")), kStatusBadRequest);
    Require(peer.uid != player.uid, kStatusOwnId);
    Require(!AreFriends(player, peer.uid), kStatusSystemError);
    RequireRoomForFriendship(player, peer);
    // One waiting request for each asker; once it is answered and deleted, the same player may ask
    // again.
    Require(!FindMail(peer, MAIL_FRIEND_REQUEST, "peer", player.uid), kStatusAlreadyAsked);
    // With 49 requests waiting a 50th still gets in, and the next is refused.
    Require(Inbox(peer, MAIL_FRIEND_REQUEST).size() < kMostFriendRequests, kStatusPeerFriendsFull);
    if (peer.IsOther())
        Befriend(player, peer);
    else
        MailFriendRequest(peer, player);
    return {};
}

// Two players may have asked each other; the second request then has nothing left to do.
Object AnswerRequest(Player& player, const Object& request)
{
    const int id = request.GetInt("req_id");
    const Json::Value& mail = Found(FindMail(player, MAIL_FRIEND_REQUEST, "id", id), kStatusSystemError);
    // The asker has to be read before DeleteRequest, which removes the very mail that `mail`
    // refers to.
    Player& asker = player.world.GetPlayer(mail["peer"].asInt());
    // Accepted or declined, the request is gone from here on.
    DeleteRequest(player, asker.uid);
    Object reply{{"req_id", id}, {"choice", request.GetBool("choice")}};
    if (!request.GetBool("choice"))
        return reply;
    if (!AreFriends(player, asker.uid))
        Befriend(asker, player);
    return reply.Put("peer_info", DescribeFriend(asker));
}

Object DeleteFriend(Player& player, const Object& request)
{
    const int uid = request.GetInt("peer_uid");
    // A uid that is no friend is answered like any other, so a repeated command changes nothing
    // and raises no error.
    if (AreFriends(player, uid))
    {
        Player& peer = player.world.GetPlayer(uid);
        // Both sides forget each other. The peer hears of it by a push with the uid alone, while
        // the player has the reply.
        Forget(player, uid);
        Forget(peer, player.uid);
        peer.Push(kPushFriendLost, {{"friend", player.uid}});
    }
    return {{"peer_uid", uid}};
}

Json::Value& GiftsSent(const Player& player)
{
    return player.DailyState("friends")["gifts sent"];
}

void TellNextGiftTime(Player& player, Object& reply)
{
    // The field is left out while the gifts can still be sent. The seconds run to the end of the
    // world's day.
    if (GiftsSent(player).asBool())
        reply.Put("all_gift_ts_left", sfs::Long(player.world.EndOfToday() - player.world.Now()));
}

Object GiftAllFriends(Player& player, const Object&)
{
    // Marks the day and tests the old mark in one step, so a second command on the same day is
    // refused.
    Require(!std::exchange(GiftsSent(player), true).asBool(), kStatusGiftsSentToday);
    Require(FriendCount(player) > 0, kStatusNoFriends);
    for (const int uid : FriendsOf(player))
        MailGift(player.world.GetPlayer(uid), "好友的礼物", player.TextVar("nick") + "送来了一份礼物。", {kDailyGift},
                 kGiftFromFriend);
    Object reply;
    TellNextGiftTime(player, reply);
    return reply;
}

Json::Value& AssistantsOffered(const Player& player)
{
    return player.State("friends")["assistants offered"];
}

// The friends that may assist, the nearest in level first, and by uid among those as near.
std::vector<Player*> FriendsByLevel(const Player& player)
{
    std::vector<Player*> friends;
    // A friend who cannot be found, or has no name or team, is skipped here but stays in the list
    // of friends.
    for (const int uid : FriendsOf(player))
        if (Player* other = player.world.FindPlayer(uid); other && other->uid != player.uid && IsPeer(*other))
            friends.push_back(other);
    std::ranges::sort(friends, {}, [](const Player* other) { return other->uid; });
    // A stable sort keeps the order by uid among equal distances. For a player of level 20,
    // friends 5 at level 18, 7 at level 22 and 9 at level 20 come out as 9, 5, 7.
    std::ranges::stable_sort(friends, {}, [&](const Player* other) { return std::abs(Level(*other) - Level(player)); });
    return friends;
}

// Some friends first, then strangers; among each, those nearest in level. Friends are few, and strangers are found
// through the index of levels, so that the list costs the same however many players there are.
Object ListAssistants(Player& player, const Object&)
{
    std::vector<Player*> friends = FriendsByLevel(player);
    friends.resize(std::min(friends.size(), kFriendCandidates));
    // Strangers fill the places that friends leave open: with one friend there are up to four,
    // with three or more friends up to two. Friends are filtered out so that nobody appears twice.
    const std::vector<Player*> strangers = NearestPeers(
        player, kCandidates - friends.size(), [&](const Player& other) { return !AreFriends(player, other.uid); });
    // Each listing starts the stored offer afresh, so WasOfferedAssistant no longer accepts
    // someone from an earlier list.
    Json::Value& offered = AssistantsOffered(player) = Json::arrayValue;
    Array list;
    for (const auto& [relation, others] :
         {std::pair(RELATION_FRIEND, &std::as_const(friends)), {RELATION_STRANGER, &strangers}})
        for (const Player* other : *others)
        {
            offered.append(other->uid);
            list.Add(Object{{"uid", other->uid},
                            {"nick", other->TextVar("nick")},
                            {"level", Level(*other)},
                            {"type", static_cast<int>(relation)},
                            {"pet_info", DescribePet(GetPet(*other, AvatarPet(*other)))}});
        }
    return {{"list", list}};
}

// Both sides get the tickets that the chooser shows, once a day for each pair.
void RewardAssistance(Player& player, const Happening& help)
{
    // The mark is kept with the player who was helped, under the helper's uid, so the same helper
    // pays again on another day. Helping oneself is dropped before any mark is set.
    if (help.subject == player.uid || std::exchange(At(player.DailyState("assistants"), help.subject), true).asBool())
        return;
    Player& helper = player.world.GetPlayer(help.subject);
    // The friendship is looked up now, when the help is rewarded, and not taken from the list in
    // which the helper was offered.
    const char* amount = AreFriends(player, helper.uid) ? "iGlobalFriendHelpReward" : "iGlobalHelpReward";
    const std::string message = helper.TextVar("nick") + "为" + player.TextVar("nick") + "助战了。";
    // Both get the same text and the same number of tickets.
    for (Player* each : {&player, &helper})
        MailGift(*each, "助战奖励", message, {{kAssistanceTicket, Global(player.world, amount)}}, kGiftOfAssistance);
}

void SeedFriends(Player& player)
{
    if (!player.IsVeteran())
        return;
    // Written straight into both lists, without the room check, the announcements and the push of
    // Befriend.
    for (const int place : kVeteranFriends)
    {
        FriendUids(player).append(kFirstOtherUid + place);
        FriendUids(player.world.GetPlayer(kFirstOtherUid + place)).append(player.uid);
    }
    // These arrive as requests still to be answered, so a veteran starts with some in the inbox.
    for (const int place : kVeteranAdmirers)
        MailFriendRequest(player, player.world.GetPlayer(kFirstOtherUid + place));
}

} // namespace

std::vector<int> FriendsOf(const Player& player)
{
    // Returns a copy, so a caller may change the friendships while going through it.
    return ToValue(FriendUids(player)).AsArray().ToInts();
}

int FriendCount(const Player& player)
{
    return static_cast<int>(FriendUids(player).size());
}

bool WasOfferedAssistant(const Player& player, int uid)
{
    // A uid of 0 never counts as offered, whatever the list holds.
    for (const Json::Value& offered : AssistantsOffered(player))
        if (uid != 0 && offered.asInt() == uid)
            return true;
    return false;
}

void AddFriends(Registry& registry)
{
    registry.OnSeed(SeedFriends);
    // OfflineSeconds counts from this moment once the player has left.
    registry.OnLogin([](Player& player, Object&) { LastLogin(player) = player.world.Now(); });
    // The same function completes the reply to a login and that to the gift command, so the client
    // learns the waiting time either way.
    registry.OnLogin(TellNextGiftTime);
    registry.Command(kCmdGetFriends, ListFriends);
    registry.Command(kCmdAddFriend, AskFriend);
    registry.Command(kCmdAnswerFriendRequest, AnswerRequest);
    registry.Command(kCmdDeleteFriend, DeleteFriend);
    registry.Command(kCmdGiftAllFriends, GiftAllFriends);
    registry.Command(kCmdGetAssistants, ListAssistants);
    registry.On(kAssistantUsed, RewardAssistance);
}

} // namespace server
