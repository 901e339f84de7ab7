/*
 * Keeps the friends and the battle assistants in step with the server. Requests go out from here
 * or from the pages, and OnMessage hands replies and pushes to their handlers, which change the
 * lists and announce it by events. The flag fetched is set once a whole list has been read; until
 * then a single gained friend is not added. Friends are shared pointers with unique uids, as
 * AddFriendToList replaces by uid, while assistants are owned here alone.
 */
#include "social/friends/FriendList.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/Tips.h"
#include "platform/host/Clock.h"
#include "social/mail/MailList.h"

#include <algorithm>

namespace
{
constexpr long kFreshSeconds = 60;
constexpr int kUsualGiftPause = 86400;

constexpr int kTipGiftsSentToday = 16310024;
constexpr int kTipGiftsSent = 16340022;

bool HasProfile(const ISFSObject& player)
{
    return player.HasAll({"uid", "nick", "honor", "level", "pvp_troop_id", "pve_pet1", "pet_list"});
}

bool IsComplete(const ISFSObject& player)
{
    // Kept apart from HasProfile because OnFriendList treats the two cases differently: an entry
    // without a profile is skipped, one that lacks just this key ends the reading.
    return HasProfile(player) && player.Has("offline_seconds");
}

// Null when the pets are no array.
std::shared_ptr<COtherPlayerData> ReadFriend(const ISFSObject& player)
{
    if (player.Get("pet_list").GetType() != sfs::Type::Array)
        return nullptr;
    auto record = std::make_shared<COtherPlayerData>();
    record->ReadProfile(player);
    record->ReadCard(player);
    // A negative time becomes 0, which the friend's row shows as online.
    record->offlineSeconds = std::max(0, player.GetInt("offline_seconds"));
    record->ReadTeam(player.GetSFSArray("pet_list"));
    return record;
}

// Null when a key is missing or the pet cannot be read.
std::unique_ptr<COtherPlayerData> ReadCandidate(const ISFSObject& player)
{
    // Unlike a friend, a candidate brings a single pet, and without it there is no record.
    if (!player.HasAll({"uid", "nick", "level", "pet_info", "type"}))
        return nullptr;
    std::unique_ptr<CPetData> pet = CPetList::GetOtherPetDataFromMsg(player.GetSFSObject("pet_info"));
    if (!pet)
        return nullptr;
    auto record = std::make_unique<COtherPlayerData>();
    record->uid = player.GetInt("uid");
    record->nick = player.GetUtfString("nick");
    record->level = player.GetByte("level");
    record->friendFlag = player.GetInt("type");
    record->PlaceTeamPet(CFriendList::kAssistantSlot, std::move(pet));
    return record;
}

template <class Key>
bool IsBefore(const COtherPlayerData& a, const Key& keyOfA, const COtherPlayerData& b, const Key& keyOfB)
{
    // The pairs compare by key and then by uid: at equal keys, uid 7 comes before uid 9. As uids
    // are unique in the list, the outcome does not depend on the order before the sort. The tuples
    // just refer to the keys, which live until the call ends.
    return std::tie(keyOfA, a.uid) < std::tie(keyOfB, b.uid);
}

void AnswerAdding(eAddFriendResult result)
{
    SendEvent(EVENT_ADD_FRIEND_ANSWERED, result);
}
} // namespace

CFriendList& FriendList()
{
    return *CPlayerData::SharedPlayerData()->GetFriendList();
}

bool CFriendList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    // Replies and pushes share this table, so a new command needs a row here to reach its handler.
    return Dispatch(this, command, reply,
                    {{kCmdGetFriends, &CFriendList::OnFriendList},
                     {kCmdAddFriend, &CFriendList::OnFriendAsked},
                     {kCmdDeleteFriend, &CFriendList::OnFriendDeleted},
                     {kCmdAnswerFriendRequest, &CFriendList::OnRequestAnswered},
                     {kCmdGetAssistants, &CFriendList::OnAssistants},
                     {kCmdGiftAllFriends, &CFriendList::OnGiftsSent},
                     {kPushFriendGained, &CFriendList::OnFriendGained},
                     {kPushFriendLost, &CFriendList::OnFriendLost}});
}

void CFriendList::ClearData()
{
    friends.clear();
    // From here on single friends are turned away again until a whole list has been read.
    fetched = false;
}

bool CFriendList::RequestData(bool force)
{
    // An empty list is always asked for. Otherwise, after a list at 100, a call at 159 sends
    // nothing and one at 160 does. On false no event will follow, so the caller has to show what
    // is held.
    if (!friends.empty() && !force && host::nowSeconds() - lastRequestTime < kFreshSeconds)
        return false;
    SendRequest(kCmdGetFriends);
    return true;
}

bool CFriendList::RequestFriendBattleAssitant()
{
    // A reply without usable candidates leaves the list empty, so the next call asks again even
    // though the flag is down.
    if (!needAssistantRefresh && !assistants.empty())
        return false;
    SendRequest(kCmdGetAssistants);
    return true;
}

std::shared_ptr<COtherPlayerData> CFriendList::FindFriend(unsigned uid) const
{
    const auto found = std::ranges::find(friends, uid, &COtherPlayerData::uid);
    return found == friends.end() ? nullptr : *found;
}

std::shared_ptr<COtherPlayerData> CFriendList::FriendAt(int index) const
{
    return index >= 0 && index < std::ssize(friends) ? friends[index] : nullptr;
}

void CFriendList::RemoveFriendFromList(unsigned uid, bool notify)
{
    // For an unknown uid FindFriend gives null, which matches no record, so nothing is erased; the
    // event still goes out if asked for. The returned pointer is a copy, so it does not refer into
    // the vector while elements move.
    std::erase(friends, FindFriend(uid));
    if (notify)
        SendEvent(EVENT_FRIEND_LIST_CHANGED);
}

void CFriendList::AddFriendToList(std::shared_ptr<COtherPlayerData> record, bool notify)
{
    // The removal is silent so that a replacement causes one event at most. The uid is read here,
    // before the record is moved away, and the record must not be null.
    RemoveFriendFromList(record->uid, false);
    friends.push_back(std::move(record));
    if (notify)
        SendEvent(EVENT_FRIEND_LIST_CHANGED);
}

void CFriendList::SortFriendList(eSortType key, bool reverse)
{
    // The comparers take records, but the vector holds pointers, so this wrapper dereferences both
    // sides.
    const auto sortBy = [this](auto goesFirst) {
        std::ranges::sort(friends, [=](const auto& a, const auto& b) { return goesFirst(*a, *b); });
    };
    switch (key)
    {
    case SORT_BY_NAME:
        sortBy(SortByName);
        break;
    case SORT_BY_RANK:
        sortBy(SortByRank);
        break;
    case SORT_BY_PVP:
        sortBy(SortByPvp);
        break;
    case SORT_BY_LOGIN_TIME:
        sortBy(SortByLoginTime);
        break;
    }
    // The whole order is turned round, ties included: friends of equal level then go by falling
    // uid.
    if (reverse)
        std::ranges::reverse(friends);
}

bool CFriendList::SortByName(const COtherPlayerData& a, const COtherPlayerData& b)
{
    return IsBefore(a, a.nick, b, b.nick);
}

bool CFriendList::SortByRank(const COtherPlayerData& a, const COtherPlayerData& b)
{
    return IsBefore(a, static_cast<std::int8_t>(a.level.Get()), b, static_cast<std::int8_t>(b.level.Get()));
}

bool CFriendList::SortByPvp(const COtherPlayerData& a, const COtherPlayerData& b)
{
    return IsBefore(a, a.honour.Get(), b, b.honour.Get());
}

bool CFriendList::SortByLoginTime(const COtherPlayerData& a, const COtherPlayerData& b)
{
    // The shortest absence goes first, so friends who are online, with 0 seconds, lead the list.
    return IsBefore(a, a.offlineSeconds, b, b.offlineSeconds);
}

const COtherPlayerData* CFriendList::FindAssistant(unsigned uid) const
{
    const auto found = std::ranges::find(assistants, uid, &COtherPlayerData::uid);
    // The plain pointer is good until assistants is cleared, which the next OnAssistants does.
    return found == assistants.end() ? nullptr : found->get();
}

void CFriendList::ClearAssistants()
{
    // The borrowed pet belongs to one of the records below, so the pointer must go before they are
    // destroyed.
    PetList().assistantPet = nullptr;
    curAssistantUid = 0;
    assistants.clear();
}

// Friends that the reply leaves out stay.
void CFriendList::OnFriendList(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply) || !reply.Has("list"))
        return;
    for (const sfs::Value& entry : reply.GetSFSArray("list"))
    {
        const ISFSObject& player = entry.AsObject();
        if (!HasProfile(player))
            continue;
        // The friends read so far stay, but the time, the flag and the event below are not
        // reached, so the list does not count as fetched.
        if (!IsComplete(player))
            return;
        const auto record = ReadFriend(player);
        if (!record)
            continue;
        record->ReadBigBoss(player);
        if (record->bigBossPet)
            record->AddToTotals(*record->bigBossPet);
        // Added silently; one event after the loop stands for them all and spares the page a
        // reload per friend.
        AddFriendToList(record, false);
    }
    lastRequestTime = host::nowSeconds();
    fetched = true;
    SendEvent(EVENT_FRIEND_LIST_CHANGED);
}

void CFriendList::OnFriendAsked(const ISFSObject& reply)
{
    // Most outcomes go to the box as an event. A request that was already made shows a tip
    // instead, and an unlisted status reaches the box if IsGenericError holds for it.
    switch (const int status = StatusOf(reply))
    {
    case kStatusOk:
        return AnswerAdding(ADD_FRIEND_SENT);
    case kStatusAlreadyAsked:
        return ShowTip("请求好友发送成功!请等待对方处理.");
    case kStatusBadRequest:
        return AnswerAdding(ADD_FRIEND_UNKNOWN);
    case kStatusOwnId:
        return AnswerAdding(ADD_FRIEND_SELF);
    case kStatusOwnFriendsFull:
        return AnswerAdding(ADD_FRIEND_OWN_LIST_FULL);
    case kStatusPeerFriendsFull:
        return AnswerAdding(ADD_FRIEND_PEER_LIST_FULL);
    default:
        if (IsGenericError(status))
            AnswerAdding(ADD_FRIEND_FAILED);
    }
}

void CFriendList::OnFriendDeleted(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.Has("peer_uid"))
        return;
    // The uid comes from the reply, so nothing has to be remembered between the request and its
    // answer.
    RemoveFriendFromList(reply.GetInt("peer_uid"), true);
    ShowTip("删除好友成功！");
}

void CFriendList::OnRequestAnswered(const ISFSObject& reply)
{
    if (!Succeeded(reply, {AsTipsRow(kStatusOwnFriendsFull, kTipOwnFriendsFull),
                           AsTipsRow(kStatusPeerFriendsFull, kTipPeerFriendsFull)}) ||
        !reply.Has("choice"))
        return;
    // A refusal goes straight on to the mail. An acceptance also adds the friend if the list was
    // fetched; if it was not, the mail is deleted all the same and the friend comes with the next
    // whole list.
    if (reply.GetBool("choice"))
    {
        const ISFSObject& player = reply.GetSFSObject("peer_info");
        if (!IsComplete(player))
            return;
        // One friend in a list never fetched would pass for the whole list.
        if (const auto record = ReadFriend(player); record && fetched)
            AddFriendToList(record, true);
        if (!reply.Has("req_id"))
            return;
    }
    if (reply.Has("req_id"))
        MailList().DeleteMailById(reply.GetInt("req_id"), MAIL_FRIEND_REQUEST, true);
    ShowTip("操作成功！");
}

void CFriendList::OnAssistants(const ISFSObject& reply)
{
    if (!Succeeded(reply, {AsSystemError(kStatusBadRequest)}))
        return;
    needAssistantRefresh = false;
    // The old candidates go before the new ones are read, and the choice among them goes too. A
    // failed reply returns earlier and leaves them in place.
    ClearAssistants();
    for (const sfs::Value& entry : reply.GetSFSArray("list"))
        if (auto candidate = ReadCandidate(entry.AsObject()))
            assistants.push_back(std::move(candidate));
    SendEvent(EVENT_BATTLE_ASSISTANTS_ARRIVED);
}

void CFriendList::OnGiftsSent(const ISFSObject& reply)
{
    if (!Succeeded(reply, {AsTipsRow(kStatusGiftsSentToday, kTipGiftsSentToday),
                           {kStatusNoFriends, "你现在没有好友！"},
                           AsSystemError(kStatusBadRequest)}))
        return;
    // The reply gives the seconds left, and the sum is a moment on the device clock, which the
    // friend page compares with the same clock. At 1000 with 3600 left this is 4600; without the
    // key a whole day is added.
    CLoginData::ShareLoginData()->nextFriendGiftTime =
        static_cast<int>(host::nowSeconds() + reply.GetInt("all_gift_ts_left", kUsualGiftPause));
    SendEvent(EVENT_FRIEND_GIFTS_SENT);
    ShowTipByUid(kTipGiftsSent);
}

void CFriendList::OnFriendGained(const ISFSObject& push)
{
    const ISFSObject& player = push.GetSFSObject("friend");
    const auto record = IsComplete(player) ? ReadFriend(player) : nullptr;
    // As for an accepted request: one friend in a list never fetched would pass for the whole list.
    if (!record || !fetched)
        return;
    record->ReadBigBoss(player);
    AddFriendToList(record, false);
    // A pushed friend restarts the sixty seconds in which RequestData without force sends nothing.
    lastRequestTime = host::nowSeconds();
    SendEvent(EVENT_FRIEND_LIST_CHANGED);
}

void CFriendList::OnFriendLost(const ISFSObject& push)
{
    // Here "friend" is the uid itself, whereas in OnFriendGained the same key holds an object.
    if (push.Has("friend"))
        RemoveFriendFromList(push.GetInt("friend"), true);
}
