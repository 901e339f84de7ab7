/*
 * Holds the player's standing in the cup mode and turns the server's replies into stored values
 * and events. OnMessage hands each command's reply to its handler, which checks the status and the
 * needed keys, stores what it read and then sends an event for the pages. Times arrive as seconds
 * from now and are stored as moments on the host clock, so the seconds left can be worked out at
 * any later time. A search leaves an opponent behind, and the result of the match removes it.
 */
#include "pvp/cup/PvpData.h"

#include "campaign/progress/ChapterList.h"
#include "campaign/progress/Protocol.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Globals.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Reply.h"
#include "core/player/Tips.h"
#include "platform/host/Clock.h"
#include "platform/host/Fresh.h"

#include <algorithm>
#include <cmath>

namespace
{
// Replies give times as seconds from now.
long MomentOf(const ISFSObject& object, const char* key)
{
    // With the clock at 1000 and a value of 300 this gives 1300. A missing key reads as 0 and so
    // gives the present moment.
    return host::nowSeconds() + object.GetInt(key);
}

int Magnitude(int cups)
{
    // Drops the sign, so -12 and 12 both give 12. Going through double lets even the smallest int
    // have a positive counterpart.
    return TruncateToInt(std::abs(static_cast<double>(cups)));
}
} // namespace

CPvpData* CPvpData::SharedPvpData()
{
    static fresh::Renewable<CPvpData> shared([](void* at) { return new (at) CPvpData; });
    return shared.Get();
}

CPvpData::CPvpData()
{
    CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(this);
}

CPvpData::~CPvpData()
{
    CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(this);
}

int CPvpData::SecondsUntil(long moment)
{
    // The reverse of MomentOf: a moment of 1300 read at 1100 gives 200, and one that has passed
    // gives 0 rather than a negative number.
    return TruncateToInt(std::max<double>(moment - host::nowSeconds(), 0));
}

bool CPvpData::RequestData()
{
    // Only asks; the values change later, when the reply reaches OnInfo.
    SendRequest(kCmdGetCupInfo);
    return true;
}

bool CPvpData::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetCupInfo, &CPvpData::OnInfo},
                        {kCmdCheckCupInfo, &CPvpData::OnInfoChecked},
                        {kCmdGetCupOpponent, &CPvpData::OnOpponent},
                        {kCmdClearCupCooldown, &CPvpData::OnCooldownCleared},
                        {kCmdBuyShield, &CPvpData::OnShieldBought},
                        {kCmdSetPvpTeam, &CPvpData::OnTeamSet},
                        {kCmdCupResult, &CPvpData::OnResult},
                    });
}

bool CPvpData::ReadOwnInfo(const ISFSObject& info)
{
    // All keys are checked before the first is stored, so an incomplete reply leaves the old times
    // and attempts in place.
    if (!info.HasAll({"shield_end_time", "recovery_time", "pvp_count"}))
        return false;
    shieldEndTime = MomentOf(info, "shield_end_time");
    recoveryTime = MomentOf(info, "recovery_time");
    attemptsLeft = info.GetInt("pvp_count");
    return true;
}

void CPvpData::OnInfo(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.HasAll({"attack_win_cnt", "attack_lose_cnt", "defend_win_cnt", "defend_lose_cnt",
                                            "attack_left2rank", "season_cup_got"}))
        return;
    if (!reply.Has("my_info"))
        shieldEndTime = recoveryTime = host::nowSeconds();
    else if (!ReadOwnInfo(reply.GetSFSObject("my_info")))
        return;
    const ISFSObject& season = reply.GetSFSObject("season_info");
    if (reply.Has("season_info") && !season.Has("end_time"))
        return;
    // A reply without a season reads an empty object here, so the end becomes the present moment
    // and no seconds are left.
    seasonEndTime = MomentOf(season, "end_time");

    attackWins = reply.GetInt("attack_win_cnt");
    attackLosses = reply.GetInt("attack_lose_cnt");
    defenceWins = reply.GetInt("defend_win_cnt");
    defenceLosses = reply.GetInt("defend_lose_cnt");
    attacksLeftToRank = reply.GetInt("attack_left2rank");
    seasonCups = reply.GetInt("season_cup_got");
    // The two ranks are not among the required keys; a missing one reads as 0.
    top100Rank = reply.GetInt("my_100_rank");
    worldRank = reply.GetInt("my_world_rank");
    SendEvent(EVENT_PVP_INFO_CHANGED);
}

// This is the last step of a search without an attempt, so the page is waiting for its end.
void CPvpData::OnInfoChecked(const ISFSObject& reply)
{
    // Own info is optional here: a successful reply without it still counts as read, but one with
    // incomplete info counts as failed.
    const bool read = Succeeded(reply) && (!reply.Has("my_info") || ReadOwnInfo(reply.GetSFSObject("my_info")));
    SendEvent(read ? EVENT_CUP_PVP_INFO_REFRESHED : EVENT_PVP_REQUEST_FAILED);
}

bool CPvpData::ReadOpponent(const ISFSObject& reply)
{
    const ISFSObject& peer = reply.GetSFSObject("peer");
    // Checked before the old opponent is replaced, so a bad reply keeps it. A missing peer reads
    // as an empty object and fails the same test.
    if (!reply.HasAll({"win_cup_got", "lose_cup_lost", "retreat_cup_lost"}) ||
        !peer.HasAll({"uid", "nick", "level", "honor", "pvp_troop_id", "pve_pet1", "pet_list"}))
        return false;
    opponent = std::make_unique<COtherPlayerData>();
    opponent->ReadProfile(peer);
    opponent->ReadCard(peer);
    opponent->friendFlag = 0;
    opponent->ReadTeam(peer.GetSFSArray("pet_list"));
    opponent->ReadBigBoss(peer);
    cupsForWin = reply.GetInt("win_cup_got");
    // The page gets losses as positive amounts, whichever sign the server uses.
    cupsForLoss = Magnitude(reply.GetInt("lose_cup_lost"));
    cupsForGivingUp = Magnitude(reply.GetInt("retreat_cup_lost"));
    return true;
}

// The page has no way out while it searches, so every reply must end the search.
void CPvpData::OnOpponent(const ISFSObject& reply)
{
    switch (StatusOf(reply))
    {
    case kStatusNotEnoughDiamonds:
        return SendEvent(EVENT_NOT_ENOUGH_DIAMONDS);
    case kStatusNoOpponent:
        return SendEvent(EVENT_PVP_NO_OPPONENT);
    case kStatusNoPvpAttemptLeft:
        ShowTip("体力不足！");
        // No event is sent yet. The search ends when the reply to this request reaches
        // OnInfoChecked, which sends one in either case.
        SendRequest(kCmdCheckCupInfo);
        return;
    default:
        break;
    }
    // ReadOpponent runs only after a successful status, and a failure of either sends the same
    // event.
    const bool found =
        Succeeded(reply,
                  {kNoGold, {kStatusSeasonEnding, kTipSeasonSettling}, {kStatusSeasonSettling, kTipSeasonSettling}}) &&
        ReadOpponent(reply);
    SendEvent(found ? EVENT_PVP_OPPONENT_FOUND : EVENT_PVP_REQUEST_FAILED);
}

void CPvpData::OnCooldownCleared(const ISFSObject& reply)
{
    if (!Succeeded(reply, {kNoDiamonds}))
        return;
    // The end of the cooldown is set to now, so no seconds are left; no time is read from the
    // reply.
    recoveryTime = host::nowSeconds();
    SendEvent(EVENT_CUP_PVP_COOLDOWN_CLEARED);
}

void CPvpData::OnShieldBought(const ISFSObject& reply)
{
    if (!Succeeded(reply, {kNoDiamonds}) || !reply.Has("shield_end_time"))
        return;
    // The server sends the whole time left, which replaces the stored end and is not added to it.
    shieldEndTime = MomentOf(reply, "shield_end_time");
    ShowTip("购买成功！");
    SendEvent(EVENT_PVP_INFO_CHANGED);
}

void CPvpData::OnTeamSet(const ISFSObject& reply)
{
    if (Succeeded(reply))
        SendEvent(EVENT_CUP_PVP_TEAM_SET);
}

// Any answer ends the match, and the page must hear of it, as the opponent that it shows is gone.
void CPvpData::OnResult(const ISFSObject& reply)
{
    if (!reply.Has("status"))
        return;
    // Comes before the checks, so that a refused or incomplete result drops the opponent too.
    opponent.reset();
    if (!SucceededTellingAll(reply, {{kStatusNotEnoughSweet, "糖果值不足！"},
                                     {kStatusSeasonEnding, kTipSeasonSettling},
                                     {kStatusSeasonSettling, kTipSeasonSettling}}) ||
        !reply.HasAll(
            {"shield_end_time", "pvp_pet_info", "golds_added", "diamonds_added", "item_added", "material_added"}))
        return SendEvent(EVENT_SERVER_REQUEST_FAILED);
    shieldEndTime = MomentOf(reply, "shield_end_time");
    ReadTeamExperience(reply.GetSFSArray("pvp_pet_info"), PetList().GetPVPPetData(), expAdded);
    ChapterList().TakeBattleRewards(reply);
    // The win counts, cups and ranks are not read from this reply, so they are asked for again and
    // arrive through OnInfo.
    RequestData();
    SendEvent(EVENT_BATTLE_RESULT_SYNCED);
}
