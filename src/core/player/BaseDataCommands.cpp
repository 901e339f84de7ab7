// The base data's table of commands, and those about feature intros, gift codes and the small activities.
#include "core/player/BaseData.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Globals.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"

#include <algorithm>

namespace
{
// In the order of kFeatureFlagKeys.
constexpr std::array kFeatureFlags{&CBaseData::challengeFlag, &CBaseData::bigBossFlag,   &CBaseData::factoryFlag,
                                   &CBaseData::activityFlag,  &CBaseData::preBattleFlag, &CBaseData::pvpFlag};

// The request carries every feature key, but at most one of them says 1; the others say
// kFlagUnchanged. The seenIntro pointer is compared with each table entry to pick that one, so
// nullptr picks none and the request then concerns petIndex alone.
void SendFlags(int petIndex, bool CBaseData::*seenIntro)
{
    ISFSObject request{{"pet_id", petIndex}};
    // The same index is used for the member pointers and for kFeatureFlagKeys. A new flag must
    // take the same position in both, or one feature's intro would be reported under another's
    // key.
    for (std::size_t i = 0; i < kFeatureFlags.size(); ++i)
        request.Put(kFeatureFlagKeys[i], kFeatureFlags[i] == seenIntro ? 1 : kFlagUnchanged);
    SendRequest(kCmdSetFlags, request);
}

// The box that asked chooses the text for each status.
void PassStatusOn(const ISFSObject& reply, eEventType event)
{
    // A reply without a status sends no event, so the waiting box hears nothing.
    if (reply.Has("status"))
        SendEvent(event, StatusOf(reply));
}
} // namespace

bool CBaseData::OnMessage(const std::string& command, const ISFSObject& reply)
{
    // Reading and setting the flags share OnFlags, so both replies must carry the full set of
    // keys. A request whose reply matters to this class needs a row here; kCmdFriendBattle, sent
    // by SendFreindPK, has none.
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetVip, &CBaseData::OnVipInfo},
                        {kCmdGetSweet, &CBaseData::OnSweetInfo},
                        {kCmdBattleRelive, &CBaseData::OnRelive},
                        {kCmdAddSweet, &CBaseData::OnSweetAdded},
                        {kCmdGetFactory, &CBaseData::OnFactoryInfo},
                        {kCmdCollectFactory, &CBaseData::OnFactoryCollected},
                        {kCmdSpeedUpFactory, &CBaseData::OnFactorySpedUp},
                        {kCmdWorkshopLevelUp, &CBaseData::OnWorkshopLevelUp},
                        {kCmdBuyGold, &CBaseData::OnGoldBought},
                        {kCmdBuyEquipChances, &CBaseData::OnEquipChancesBought},
                        {kCmdGetEquipChances, &CBaseData::OnEquipInfo},
                        {kCmdReceiveSweetGift, &CBaseData::OnSweetGift},
                        {kPushVipLevelUp, &CBaseData::OnVipLevelUp},
                        {kPushClientUpdate, &CBaseData::OnClientUpdate},
                        {kCmdBuyPvpChances, &CBaseData::OnPvpChancesBought},
                        {kCmdGetFlags, &CBaseData::OnFlags},
                        {kCmdSetFlags, &CBaseData::OnFlags},
                        {kCmdGiftCode, &CBaseData::OnGiftCode},
                        {kCmdBuyChallenges, &CBaseData::OnChallengesBought},
                        {kCmdReceivePhoneCredit, &CBaseData::OnPhoneCredit},
                        {kCmdGetPhoneActivity, &CBaseData::OnPhoneActivity},
                        {kCmdBattleRollback, &CBaseData::OnRollback},
                        {kCmdGetBlackMarketTime, &CBaseData::OnBlackMarketTime},
                        {kCmdGetHotPets, &CBaseData::OnHotPets},
                    });
}

void CBaseData::GetAllFlagFromServer()
{
    SendRequest(kCmdGetFlags);
}

void CBaseData::SetNewbeePetIndex(int pet)
{
    // With nullptr no feature matches, so the six flags go out as kFlagUnchanged beside the new
    // pet.
    SendFlags(pet, nullptr);
}

void CBaseData::OpenChallengeFlag()
{
    // The local flag is not touched here. challengeFlag stays true until the answer to this
    // request reaches OnFlags, so a failed request leaves the intro still to be shown. The other
    // Open methods work the same way.
    SendFlags(kFlagUnchanged, &CBaseData::challengeFlag);
}

void CBaseData::OpenBigBossFlag()
{
    SendFlags(kFlagUnchanged, &CBaseData::bigBossFlag);
}

void CBaseData::OpenFactoryFlag()
{
    SendFlags(kFlagUnchanged, &CBaseData::factoryFlag);
}

void CBaseData::OpenActivityFlag()
{
    SendFlags(kFlagUnchanged, &CBaseData::activityFlag);
}

void CBaseData::OpenPreBattleFlag()
{
    SendFlags(kFlagUnchanged, &CBaseData::preBattleFlag);
}

void CBaseData::OpenPvpFlag()
{
    SendFlags(kFlagUnchanged, &CBaseData::pvpFlag);
}

void CBaseData::ExchangeGiftByCode(const std::string& code)
{
    SendRequest(kCmdGiftCode, {{"code", code}});
}

void CBaseData::RequestPhone(const std::string& number)
{
    SendRequest(kCmdReceivePhoneCredit, {{"phone_number", number}});
}

void CBaseData::RequestPhoneActivityTime()
{
    SendRequest(kCmdGetPhoneActivity);
}

// From a certain VIP level on the black market never closes.
void CBaseData::RequestBlackMarketInfo()
{
    // From that level on nothing is sent, so no reply refreshes highShopTimeLeft and
    // EVENT_BLACK_MARKET_OPENED is not raised by this path.
    if (vipLevel < GlobalInt("iGlobalSpecialStoreShowVIP"))
        SendRequest(kCmdGetBlackMarketTime);
}

void CBaseData::RequestHotPet()
{
    SendRequest(kCmdGetHotPets);
}

void CBaseData::SendFreindPK()
{
    SendRequest(kCmdFriendBattle);
}

void CBaseData::OnFlags(const ISFSObject& reply)
{
    // The pet and all the feature keys are checked before anything is written, so an incomplete
    // reply leaves the old pet and flags in place as a whole.
    if (!Succeeded(reply) || !reply.Has("pet_id") ||
        !std::ranges::all_of(kFeatureFlagKeys, [&](const char* key) { return reply.Has(key); }))
        return;
    newbeePetId = reply.GetInt("pet_id");
    // The meaning is turned round: the server's 0 becomes true, an intro still to be shown, and
    // another number becomes false. After OpenPvpFlag has sent 1, a reply that repeats the 1 sets
    // pvpFlag to false.
    for (std::size_t i = 0; i < kFeatureFlags.size(); ++i)
        this->*kFeatureFlags[i] = reply.GetInt(kFeatureFlagKeys[i]) == 0;
}

void CBaseData::OnGiftCode(const ISFSObject& reply)
{
    PassStatusOn(reply, EVENT_GIFT_CODE_ANSWERED);
}

void CBaseData::OnPhoneCredit(const ISFSObject& reply)
{
    PassStatusOn(reply, EVENT_PHONE_CREDIT_ANSWERED);
}

void CBaseData::OnPhoneActivity(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.HasAll({"is_received", "end_time"}))
        return;
    feeReceived = reply.GetInt("is_received");
    // The end is a moment on the server's clock, so it is compared with GetSystemTime and not with
    // the device clock. An end of 1000 at server time 940 gives 60 seconds; once the end has
    // passed the result is negative.
    feeTimeLeft = static_cast<int>(reply.GetInt("end_time") - GetSystemTime());
    SendEvent(EVENT_PHONE_ACTIVITY_INFO_ARRIVED);
}

void CBaseData::OnBlackMarketTime(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply))
        return;
    // This value is already a remaining time, unlike the end_time of OnPhoneActivity, and is
    // stored without subtracting the clock. Zero or less is stored too, but raises no event.
    highShopTimeLeft = reply.GetInt("time");
    if (highShopTimeLeft > 0)
        SendEvent(EVENT_BLACK_MARKET_OPENED);
}

void CBaseData::OnHotPets(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply))
        return;
    weekHotPet = reply.GetInt("week_hot");
    dayHotPet1 = reply.GetInt("day_hot1");
    dayHotPet2 = reply.GetInt("day_hot2");
    dayHotPet3 = reply.GetInt("day_hot3");
    SendEvent(EVENT_HOT_PETS_ARRIVED);
}

void CBaseData::OnClientUpdate(const ISFSObject&)
{
    // The push serves only as a signal; its contents are not read.
    SendEvent(EVENT_CLIENT_UPDATE_NOTICE);
}
