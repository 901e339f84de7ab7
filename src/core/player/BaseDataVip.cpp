// The VIP record, and the daily allowances that the game server sells for diamonds.
#include "core/player/BaseData.h"

#include "core/Utility.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/TableRules.h"
#include "platform/host/Clock.h"

#include <algorithm>

namespace
{
// The time in seconds for which a VIP record counts as fresh.
constexpr long kVipInfoLifetime = 30;

// Pairs a reply key with the member it fills, so that OnVipInfo can read most of the record in two
// loops. A further number needs only a row in the table that suits it.
struct stVipField
{
    const char* key;
    MaskedInt CBaseData::*member;
};

// These values are stored just as they arrive, negative ones included.
constexpr stVipField kPlainFields[] = {
    {"battleRollback", &CBaseData::battleRollback},
    {"battleReliveCount", &CBaseData::battleReliveCount},
    {"induceBattle", &CBaseData::induceBattle},
    {"chapterCount", &CBaseData::chapterCount},
    {"challengeCount", &CBaseData::challengeCount},
    {"buyGoldBase", &CBaseData::buyGoldBase},
    {"buyEquipPrice", &CBaseData::buyEquipPrice},
    {"buyEquipChance", &CBaseData::buyEquipChance},
    {"buyEquipChanceLeft", &CBaseData::buyEquipChanceLeft},
    {"buyPvpPrice", &CBaseData::buyPvpPrice},
    {"buyPvpChance", &CBaseData::buyPvpChance},
    {"buyPvpChanceLeft", &CBaseData::buyPvpChanceLeft},
    {"buyChallengePriceOne", &CBaseData::buyChallengePriceOne},
    {"buyRollbackPrice", &CBaseData::buyRollbackPrice},
    {"buyGoldShopCost", &CBaseData::buyGoldShopCost},
    {"buyZipShopCost", &CBaseData::buyZipShopCost},
    {"buyJinpShopCost", &CBaseData::buyJinpShopCost},
    {"buyHighShopCost", &CBaseData::buyHighShopCost},
    {"buyRedShopCost", &CBaseData::buyRedShopCost},
    {"friendPkChance", &CBaseData::friendPkChance},
};

// Negative numbers in these fields become 0 in OnVipInfo: -1 purchases left is stored as 0. The
// small p in "buyGoldprice" belongs to the key, and OnGoldBought reads the same spelling.
constexpr stVipField kNonNegativeFields[] = {
    {"buySweetChance", &CBaseData::buySweetChance}, {"buySweetChanceLeft", &CBaseData::buySweetChanceLeft},
    {"buySweetPrice", &CBaseData::buySweetPrice},   {"buyGoldprice", &CBaseData::buyGoldPrice},
    {"buyGoldChance", &CBaseData::buyGoldChance},   {"buyGoldChanceLeft", &CBaseData::buyGoldChanceLeft},
};

// Gathers the refusals that purchases have in common, so a caller replaces only the text for an
// exhausted allowance.
bool Purchased(const ISFSObject& reply, const char* noneLeftTip = "购买次数不足")
{
    return Succeeded(reply, {kNoDiamonds, {kStatusNoPurchaseLeft, noneLeftTip}, {kStatusWrongPrice, "价格错误"}});
}
} // namespace

void CBaseData::ClearVipData()
{
    vipLevel = battleRollback = battleReliveCount = autoBattle = induceBattle = chapterCount = challengeCount = 0;
    vipExploreCounts.clear();
    battleSpeed = 1;
    rankToNext = rmbToNext = monthCardDays = 0;
    buyRollbackPrice = buyHighShopCost = 0;
    // Zero makes the record look long expired, so the next unforced RequestVIPData asks the server
    // again.
    vipInfoTime = 0;
}

void CBaseData::RequestVIPData(bool force)
{
    // A record stored at 1000 is reused at 1029 and requested anew at 1030. Force skips this test.
    if (force || host::nowSeconds() - vipInfoTime >= kVipInfoLifetime)
        SendRequest(kCmdGetVip);
}

void CBaseData::RequestEquipUpInfo()
{
    SendRequest(kCmdGetEquipChances);
}

void CBaseData::RequestEquipBuyCount(int price)
{
    SendRequest(kCmdBuyEquipChances, {{"price", price}});
}

void CBaseData::RequestAddSectionChallengeTimes(int chapterUid, int sectionUid)
{
    const int ownPrice = CPlayerData::SharedPlayerData()->links.getSectionBuyPrice(chapterUid, sectionUid);
    // The section's own price wins, and 0 stands for none. With a general price of 20, a section
    // priced at 50 sends 50 and one without a price sends 20. The chapter serves only for this
    // lookup and is not sent.
    const int price = ownPrice != 0 ? ownPrice : buyChallengePriceOne.Get();
    SendRequest(kCmdBuyChallenges, {{"price", price}, {"stage_id", sectionUid}});
}

void CBaseData::RequestBuyRollBack(int stageId)
{
    SendRequest(kCmdBattleRollback, {{"stage_id", stageId}, {"price", buyRollbackPrice.Get()}});
}

int CBaseData::GetVipExploreCount(int chapterUid) const
{
    const auto found = vipExploreCounts.find(chapterUid);
    // A chapter that the record does not list has an allowance of 0.
    return found == vipExploreCounts.end() ? 0 : found->second;
}

void CBaseData::OnVipInfo(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply, {AsSystemError(kStatusBadRequest)}))
        return;
    // The level has to be stored before ReadBattleSpeed runs, since that method tests the new
    // value.
    vipLevel = reply.GetByte("vipLevel");
    autoBattle = reply.GetByte("autoBattle");
    for (const auto& [key, member] : kPlainFields)
        this->*member = reply.GetInt(key);
    for (const auto& [key, member] : kNonNegativeFields)
        this->*member = std::max(0, reply.GetInt(key));
    rankToNext = std::max(0, reply.GetInt("rank_to_next"));
    rmbToNext = std::max(0, reply.GetInt("rmb_to_next"));
    monthCardDays = reply.GetInt("monthCardDays");
    // Without this key the counts from the last record stay. With it they are replaced as a whole,
    // so chapters no longer listed disappear.
    if (reply.Has("exploreCount"))
    {
        vipExploreCounts.clear();
        // The chapter ids arrive as the text keys of the object and must be turned into numbers.
        for (const auto& [chapterUid, count] : reply.GetSFSObject("exploreCount"))
            vipExploreCounts[CUtility::ToInt(chapterUid)] = count.AsInt();
    }
    ReadBattleSpeed(reply);
    // Set only after a successful reply, so a refused request does not hold back the next one.
    vipInfoTime = host::nowSeconds();
    SendEvent(EVENT_VIP_INFO_ARRIVED);
}

// On one day of the week every VIP gets the highest speed.
void CBaseData::ReadBattleSpeed(const ISFSObject& reply)
{
    // The day is worked out from the server's time, so changing the device clock alone does not
    // choose it, though the device's time zone still counts.
    const bool isVipDay = IsWeekday(GlobalInt("iGlobalVIPButtonWeekDay"), host::localTime(GetSystemTime()));
    if (reply.Has("battleSpeed") && isVipDay && vipLevel > 0)
        battleSpeed = GlobalInt("iGlobalVIPMaxBattleSpeed");
    else
        battleSpeed = reply.GetByte("battleSpeed");
}

void CBaseData::OnVipLevelUp(const ISFSObject&)
{
    // The request is forced because the stored record may be less than 30 seconds old and yet
    // describe the previous level.
    RequestVIPData(true);
}

void CBaseData::OnGoldBought(const ISFSObject& reply)
{
    if (!Purchased(reply) || !reply.HasAll({"buyGoldprice", "buyGoldChanceLeft", "rate", "buyGoldBase"}))
        return;
    buyGoldPrice = reply.GetInt("buyGoldprice");
    buyGoldChanceLeft = reply.GetInt("buyGoldChanceLeft");
    buyGoldRate = reply.GetDouble("rate");
    buyGoldBase = reply.GetInt("buyGoldBase");
    SendEvent(EVENT_GOLD_BOUGHT);
}

void CBaseData::OnPvpChancesBought(const ISFSObject& reply)
{
    if (!Purchased(reply))
        return;
    // The keys are shorter here than in the VIP record, where the same two values are called
    // buyPvpPrice and buyPvpChanceLeft.
    buyPvpPrice = reply.GetInt("buyPrice");
    buyPvpChanceLeft = reply.GetInt("buyChanceLeft");
    SendEvent(EVENT_PVP_CHANCES_BOUGHT);
}

bool CBaseData::ReadEquipChances(const ISFSObject& reply, bool keepChanceLeft)
{
    const ISFSObject& info = reply.GetSFSObject("info");
    if (!info.HasAll({"chance_left", "recover_time"}))
        return false;
    // Only the number of attempts can be held back; the recovery time below is taken in either
    // case.
    if (!keepChanceLeft)
        equipChanceLeft = info.GetInt("chance_left");
    // The remaining span is turned into a moment on the device clock, as ReadSweet does for
    // stamina.
    equipRecoverTime = static_cast<int>(host::nowSeconds() + info.GetInt("recover_time"));
    return true;
}

bool CBaseData::ReadEquipPurchase(const ISFSObject& reply, bool keepChanceLeft)
{
    if (!reply.HasAll({"buyPrice", "buyChanceLeft"}))
        return false;
    buyEquipPrice = reply.GetInt("buyPrice");
    buyEquipChanceLeft = reply.GetInt("buyChanceLeft");
    // Price and purchases left are stored before "info" is looked at, so a false answer here does
    // not mean that nothing has changed.
    return ReadEquipChances(reply, keepChanceLeft);
}

void CBaseData::OnEquipInfo(const ISFSObject& reply)
{
    if (SucceededIgnoring1004(reply) && ReadEquipPurchase(reply, false))
        SendEvent(EVENT_EQUIP_LEVELUP_INFO_ARRIVED);
}

void CBaseData::OnEquipChancesBought(const ISFSObject& reply)
{
    // With the reconnect flag the attempts already known are kept, while the price, the purchases
    // left and the recovery time are still updated.
    if (Purchased(reply) && ReadEquipPurchase(reply, CPlayerData::IsReconnectFlag(reply)))
        SendEvent(EVENT_EQUIP_LEVELUP_CHANCES_BOUGHT);
}

int CBaseData::GetAttemptsBought(int purchasesLeft) const
{
    // Purchases made are the daily allowance less those left: with challengeCount 5 and 3 left, 2
    // were made, and the result is 2 * kAttemptsPerPurchase. The subtraction is done in double so
    // that extreme values cannot overflow an int.
    return TruncateToInt((static_cast<double>(challengeCount) - purchasesLeft) * kAttemptsPerPurchase);
}

void CBaseData::OnChallengesBought(const ISFSObject& reply)
{
    if (!Purchased(reply, "今日购买次数已满!") || !reply.HasAll({"buyChancePrice", "buyChanceLeft", "stage_id"}))
        return;
    // With the reconnect flag the campaign's section is left as it is, but the event below still
    // goes out so that listeners learn of the answer.
    if (!CPlayerData::IsReconnectFlag(reply))
    {
        const int buysLeft = reply.GetInt("buyChanceLeft");
        // This is the total bought today, not the gain of this one purchase.
        const int extraTimes = GetAttemptsBought(buysLeft);
        CPlayerData::SharedPlayerData()->links.setAllSectionsBuyPrice(reply.GetInt("stage_id"), extraTimes, buysLeft,
                                                                      reply.GetInt("buyChancePrice"));
    }
    SendEvent(EVENT_CHALLENGE_CHANCES_BOUGHT);
}

// The battle has taken the move back already.
void CBaseData::OnRollback(const ISFSObject& reply)
{
    // Only the price for the next time remains to be learned here; a reply without one keeps the
    // present price.
    if (Succeeded(reply, {kNoDiamonds, {kStatusNoPurchaseLeft, "您今天购买反悔的次数不足!"}}))
        buyRollbackPrice = reply.GetInt("buyRollbackPrice", buyRollbackPrice);
}

void CBaseData::OnRelive(const ISFSObject& reply)
{
    if (!Succeeded(reply, {AsSystemError(kStatusBadRequest), AsSystemError(kStatusNoneLeftToday), kNoDiamonds}))
        return;
    if (!CPlayerData::IsReconnectFlag(reply))
        battleReliveCount = std::max(1, battleReliveCount.Get()) - 1;
    SendEvent(EVENT_BATTLE_RELIVED);
}
