/*
 * Keeps the client's copy of division PvP in step with the game server. The request methods send
 * commands, OnMessage routes replies and pushes to their handlers, and these store the fields and
 * send events for the pages. A battle runs in a fixed order: RequestOpponent, whose reply sets
 * pvpId and curOpponent, then RequestBattleResult, which sends that pvpId back, then OnResult,
 * which stores the outcome and asks for the data again.
 */
#include "pvp/division/PvpDataInfo.h"

#include "campaign/progress/ChapterList.h"
#include "core/config/PvpTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "platform/host/Clock.h"
#include "platform/host/Fresh.h"
#include "platform/host/Text.h"
#include "ui/overlays/SwallowLayer.h"

#include <algorithm>

namespace
{
constexpr int kTipsSeasonNotBegun = 16310061;
constexpr int kTipsSeasonOver = 16310062;
constexpr const char* kTipNoSearchWhileSettling = "赛季结算中,无法搜索对手!新赛季将于明日9点开启";

bool HasOpponent(const ISFSObject& reply)
{
    // All of this must be present before curOpponent is replaced. A reply with a good status but a
    // key missing counts as a failed search in OnOpponent.
    return reply.Has("pvp_id") &&
           reply.GetSFSObject("peer").HasAll({"uid", "nick", "level", "pvp_level", "honor", "pet_list"});
}
} // namespace

CPvpDataInfo* CPvpDataInfo::SharedPvpDataInfo()
{
    static fresh::Renewable<CPvpDataInfo> shared([](void* at) { return new (at) CPvpDataInfo; });
    return shared.Get();
}

CPvpDataInfo::CPvpDataInfo()
{
    CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(this);
}

CPvpDataInfo::~CPvpDataInfo()
{
    // The network manager was given a bare pointer to this object, so it has to be withdrawn
    // before the object goes.
    CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(this);
}

void CPvpDataInfo::RequestData()
{
    SendRequest(kCmdGetPvpInfo);
}

void CPvpDataInfo::RequestPvpInfoBefore()
{
    SendRequest(kCmdGetPvpInfoBefore);
}

// The reply replaces the whole list, so this always asks for the newest.
void CPvpDataInfo::RequestPvpMsg(bool more)
{
    if (more || msgList.empty())
        SendRequest(kCmdGetPvpMessages, {{"last_id", 0}});
}

void CPvpDataInfo::RequestOpponent()
{
    const auto [seconds, micros] = host::splitMicros(host::nowMicros());
    SendRequest(kCmdGetPvpOpponent, {{"ts_sec", seconds}, {"ts_nano", micros}});
}

void CPvpDataInfo::RequestBattleResult(unsigned peerUid, ePvpOutcome outcome, std::int64_t micros)
{
    // The series knows only won and lost, so a battle given up is stored as lost, while is_win
    // still carries 2 to the server. The entry is added at once, without waiting for the reply.
    seriesResults.push_back(outcome == PVP_WON ? PVP_WON : PVP_LOST);
    const int peer = static_cast<int>(peerUid);
    const int isWin = outcome;
    const auto [seconds, fraction] = host::splitMicros(micros);
    // The last argument repeats the five values in the same order: peer 7, a win, 100 seconds,
    // fraction 5 and match 42 give "7&1&100&5&42".
    SendRequest(kCmdPvpResult,
                {{"peer_uid", peer}, {"is_win", isWin}, {"ts_sec", seconds}, {"ts_nano", fraction}, {"pvp_id", pvpId}},
                Wait::Yes, host::format("%d&%d&%ld&%d&%d", peer, isWin, seconds, fraction, pvpId));
}

void CPvpDataInfo::AddPvpCounts(int price)
{
    SendRequest(kCmdBuyPvpChances, {{"price", price}});
}

std::vector<int> CPvpDataInfo::ResultsOfSeries(int record)
{
    std::vector<int> results;
    // Takes digits from the right, hence the reversal at the end. 2011 yields 1, 1, 0, skips the 2
    // as no game, and becomes 0, 1, 1. The 2 in front matters: a leading 0 would vanish from an
    // int, and the first loss with it. A record of 0 gives an empty list.
    for (int digits = record; digits > 0; digits /= 10)
        if (digits % 10 <= PVP_WON)
            results.push_back(digits % 10);
    std::ranges::reverse(results);
    return results;
}

void CPvpDataInfo::SortList()
{
    for (PvpMsg& message : pendingMsgList)
    {
        // Drops the oldest from the back before each insertion, so a list of ten stays at ten. As
        // pushes are taken in order of arrival, the last one ends up in front.
        if (msgList.size() >= kPvpMessagesKept)
            msgList.pop_back();
        msgList.push_front(std::move(message));
    }
    // The texts have been moved out, so entries left here would come back without them on the next
    // call.
    pendingMsgList.clear();
}

int CPvpDataInfo::HonourInDivision(int honour, int level)
{
    // The row below holds the honour at which this level begins: 1300 honour at level 3, with an
    // AdvancePoint of 1000 in row 2, gives 300. Level 0 or a missing row returns the honour
    // unchanged.
    const CDivisionConfig* below = level >= 1 ? CBaseData::GetDivisionConfigByLv(level - 1) : nullptr;
    return below ? TruncateToInt(static_cast<double>(honour) - below->AdvancePoint) : honour;
}

int CPvpDataInfo::OwnHonourInDivision() const
{
    return HonourInDivision(BaseData().GetHonour(), pvp_level);
}

bool CPvpDataInfo::IsTopTier() const
{
    return pvp_level >= GlobalInt("iGlobalPVPDivisionMax");
}

bool CPvpDataInfo::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetPvpInfo, &CPvpDataInfo::OnInfo},
                        {kCmdGetPvpInfoBefore, &CPvpDataInfo::OnInfoBefore},
                        {kCmdGetPvpMessages, &CPvpDataInfo::OnMessages},
                        {kPushPvpMessage, &CPvpDataInfo::OnMessagePushed},
                        {kCmdGetPvpOpponent, &CPvpDataInfo::OnOpponent},
                        {kCmdPvpResult, &CPvpDataInfo::OnResult},
                    });
}

void CPvpDataInfo::ReadStanding(const ISFSObject& object)
{
    win_cnt = object.GetInt("win_cnt");
    all_cnt = object.GetInt("all_cnt");
    pvp_level = object.GetInt("pvp_level");
}

void CPvpDataInfo::OnInfo(const ISFSObject& reply)
{
    if (!Succeeded(reply))
        return;
    // Read before the key check, so a reply without the season fields can still update the rank.
    // If the key is absent, the old rank stays.
    my_world_rank = reply.GetInt("my_world_rank", my_world_rank);
    if (!reply.HasAll({"pvp_info", "start_time", "end_time", "next_reward"}))
        return;
    start_time = reply.GetInt("start_time");
    end_time = reply.GetInt("end_time");

    const ISFSObject& info = reply.GetSFSObject("pvp_info");
    // The season times are stored by now, but the standing and the counts change together or not
    // at all, and listeners hear only of a full update.
    if (!info.HasAll({"attack_win", "attack_lose", "defend_win", "defend_lose", "all_cnt", "pvp_level", "win_cnt",
                      "recovery_time", "pvp_count"}))
        return;
    ReadStanding(info);
    attack_win = info.GetInt("attack_win");
    attack_lose = info.GetInt("attack_lose");
    defend_win = info.GetInt("defend_win");
    defend_lose = info.GetInt("defend_lose");
    pvp_count = info.GetInt("pvp_count");
    // The server sends waiting times, which are stored as moments of the device clock: 60 seconds
    // received at 1000 become 1060. Countdowns can then subtract the current time at each tick.
    const long now = host::nowSeconds();
    recoveryTime = now + info.GetInt("recovery_time");
    nextRewardTime = now + reply.GetInt("next_reward");
    SendEvent(EVENT_PVP_INFO_CHANGED);
    ScheduleRefillReminder(info.GetInt("recovery_time"));
}

void CPvpDataInfo::ScheduleRefillReminder(int secondsToNextAttempt) const
{
    if (pvp_count >= kFullPvpAttempts)
        return;
    // The first missing attempt has its own remaining time and each later one takes a full
    // cooldown. With 7 attempts, 600 seconds to go and a cooldown of 1800, the reminder comes
    // after 600 + 2 * 1800 = 4200 seconds.
    const double laterAttempts = kFullPvpAttempts - 1.0 - pvp_count;
    CPlayerData::SharedPlayerData()->links.addLocalNoti(
        "local noti pvp", TruncateToInt(secondsToNextAttempt + laterAttempts * GlobalInt("iGlobalPVPColddown")));
}

void CPvpDataInfo::OnInfoBefore(const ISFSObject& reply)
{
    if (Succeeded(reply))
        RequestData();
}

void CPvpDataInfo::OnMessages(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.HasAll({"last_id", "list"}))
        return;
    // An empty list leaves the held broadcasts as they are, but the event below still goes out.
    if (const ISFSArray& list = reply.GetSFSArray("list"); !list.Empty())
    {
        msgList.clear();
        for (const sfs::Value& value : list)
            if (const ISFSObject& entry = value.AsObject(); entry.HasAll({"id", "msg"}))
                msgList.push_back({entry.GetInt("id"), entry.GetUtfString("msg")});
        // SortList drops entries from the back, so the oldest must be there.
        msgList.sort(listCompare);
    }
    SendEvent(EVENT_PVP_NOTICES_ARRIVED);
}

void CPvpDataInfo::OnMessagePushed(const ISFSObject& push)
{
    pendingMsgList.push_back({push.GetInt("msg_id"), push.GetUtfString("msg")});
    SendEvent(EVENT_PVP_NOTICE_PUSHED);
}

void CPvpDataInfo::ReadOpponent(const ISFSObject& reply)
{
    const ISFSObject& peer = reply.GetSFSObject("peer");
    pvpId = reply.GetInt("pvp_id");
    // Destroys the previous opponent together with its pets, so whoever still shows them must let
    // go when EVENT_PVP_OPPONENT_FOUND arrives.
    curOpponent = std::make_unique<COtherPlayerData>();
    curOpponent->ReadProfile(peer);
    curOpponent->pvpLevel = peer.GetInt("pvp_level");
    curOpponent->friendFlag = 0;
    curOpponent->ReadTeam(peer.GetSFSArray("pet_list"));
    curOpponent->ReadBigBoss(peer);
}

void CPvpDataInfo::OnOpponent(const ISFSObject& reply)
{
    if (!reply.Has("status"))
        return;
    const int status = StatusOf(reply);
    const bool found = status == kStatusOk && HasOpponent(reply);
    // The page shows either outcome of a search after a pause, and takes the overlay down then.
    CSwallowLayer::ShareSwallowLayer()->SetEffect(found || status == kStatusNoOpponent);
    if (found)
    {
        ReadOpponent(reply);
        return SendEvent(EVENT_PVP_OPPONENT_FOUND);
    }
    if (status == kStatusNoOpponent)
        return SendEvent(EVENT_PVP_NO_OPPONENT);

    // The result is ignored, since only failures get this far; the call serves to tell the player
    // the reason.
    Succeeded(reply, {{kStatusSeasonEnding, kTipNoSearchWhileSettling},
                      {kStatusSeasonSettling, kTipNoSearchWhileSettling},
                      AsTipsRow(kStatusNoPvpAttemptLeft, kTipsNoPvpAttemptLeft),
                      AsTipsRow(kStatusSeasonNotBegun, kTipsSeasonNotBegun),
                      AsTipsRow(kStatusSeasonOver, kTipsSeasonOver)});
    SendEvent(EVENT_PVP_REQUEST_FAILED);
    if (status == kStatusNotEnoughGold)
        SendEvent(EVENT_NOT_ENOUGH_GOLD);
}

// The finished battle waits for one of two events, so every way out of here sends one.
void CPvpDataInfo::OnResult(const ISFSObject& reply)
{
    // The battle ends on any refusal, so the player is told of each one.
    if (!SucceededTellingAll(
            reply, {{kStatusSeasonEnding, kTipSeasonSettling}, {kStatusSeasonSettling, kTipSeasonSettling}}) ||
        !reply.HasAll({"win_cnt", "all_cnt", "pvp_level", "cups_got", "golds_added", "diamonds_added", "item_added",
                       "material_added", "pvp_pet_info"}))
        return SendEvent(EVENT_SERVER_REQUEST_FAILED);
    // Stored before the event is sent, so its listeners already find the new level and series
    // record.
    ReadStanding(reply);
    cups_got = reply.GetInt("cups_got");
    ChapterList().TakeBattleRewards(reply);
    ReadTeamExperience(reply.GetSFSArray("pvp_pet_info"), PetList().GetPVPPetData(), expAdded);
    SendEvent(EVENT_BATTLE_RESULT_SYNCED);
    // This handler does not read the attempts left or the attack totals, so they are fetched anew.
    // The battle need not wait for that, as its event has already gone out.
    RequestData();
}
