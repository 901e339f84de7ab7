// The replies that bring new pets: draws, and the newcomer's pet.
#include "core/player/PetList.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/Tips.h"
#include "platform/host/Clock.h"

namespace
{
constexpr int kTipsNoTicket = 16010009;
constexpr int kFirstTeam = 1;
constexpr unsigned char kFirstDrawSlot = 1;
constexpr unsigned char kNewcomerSlot = 2;

// The draw pages block touches until they hear of the outcome. After a tip they are told once more.
void RefuseDraw(int status)
{
    // This goes out first for every status, so the pages learn of the refusal before the more
    // specific event or tip follows.
    SendEvent(EVENT_DRAW_REFUSED);
    if (status == kStatusNotEnoughGold)
        return SendEvent(EVENT_NOT_ENOUGH_GOLD);
    if (status == kStatusNotEnoughDiamonds)
        return SendEvent(EVENT_NOT_ENOUGH_DIAMONDS);

    // Generic errors are tested before the draw's own statuses and are the only ones here that
    // also raise EVENT_SERVER_REQUEST_FAILED.
    if (IsGenericError(status))
    {
        ShowErrorTip(status);
        SendEvent(EVENT_SERVER_REQUEST_FAILED);
    }
    else if (status == kStatusNoTicket)
        ShowTipByUid(kTipsNoTicket);
    else if (status == kStatusDrawClosed)
        ShowTip("高级扭蛋暂未开放!");
    else
        return;
    // Reached only when one of the branches above has shown a tip; an unknown status has already
    // returned with the single refusal event.
    SendEvent(EVENT_DRAW_REFUSED);
}
} // namespace

void CPetList::OnFreeDrawTimes(const ISFSObject& reply)
{
    // All three keys are checked before the first write, so an incomplete reply leaves the old
    // times and count in place.
    if (!Succeeded(reply, {AsSystemError(kStatusBadRequest)}) ||
        !reply.HasAll({"gold_ts", "diamond_ts", "free_egg_cnt"}))
        return;
    // The reply holds the seconds still to wait, which become a moment on the device clock: 3600
    // received at 10000 is stored as 13600.
    goldFreeDrawTime = host::nowSeconds() + reply.GetInt("gold_ts");
    diamondFreeDrawTime = host::nowSeconds() + reply.GetInt("diamond_ts");
    freeEggCount = reply.GetInt("free_egg_cnt");
    SendEvent(EVENT_FREE_DRAW_TIMES_CHANGED);
}

void CPetList::OnDraw(const ISFSObject& reply)
{
    if (!reply.Has("status"))
        return;
    // A reply with an OK status but a missing key takes the refusal path too, so nothing is spent
    // or stored from half a reply and the pages still get EVENT_DRAW_REFUSED.
    if (StatusOf(reply) != kStatusOk || !reply.HasAll({"type", "tick_id", "tick_cnt", "golds_added", "diamonds_added",
                                                       "item_added", "material_added", "pet_added"}))
        return RefuseDraw(StatusOf(reply));

    // Both flags are lowered before the reply is read, because the two Take methods only ever
    // raise them. Otherwise a hot pet from an earlier draw would still count for this one.
    BaseData().drawnWeekHot = false;
    BaseData().drawnDayHot = false;
    // The cost is taken on a replay too.
    const int type = reply.GetInt("type");
    // A ticket is named by the reply, while the wish coin has one fixed uid. A ten-draw erases
    // nothing here and only marks the draw as in progress.
    if (type == EGG_DRAW_TICKET)
        Warehouse().EraseItemFromList(reply.GetInt("tick_id"), reply.GetInt("tick_cnt"), true);
    else if (type == EGG_DRAW_WISH_COIN)
        Warehouse().EraseItemFromList(kItemWishCoin, reply.GetInt("tick_cnt"), true);
    else if (type == EGG_DRAW_TEN)
        BaseData().drawInProgress = true;

    // A replayed draw was credited the first time.
    drawnBeforeList = CPlayerData::IsReconnectFlag(reply) ? std::nullopt : std::optional(Warehouse().ListsAsked());
    // Items and pets are taken in before EVENT_DRAW_SUCCEEDED is sent, so whoever handles it finds
    // drawRewards and drawnPets filled from this draw.
    TakeDrawnItems(reply);
    TakeDrawnPets(reply);
    SendEvent(EVENT_DRAW_SUCCEEDED, type);
    RequestFreeDrawTimes();
}

void CPetList::TakeDrawnItems(const ISFSObject& reply)
{
    const stRewards rewards = ReadRewards(reply);
    // The display list is filled on a replay as well, since the pages still have to show the
    // result; only the crediting further down is skipped.
    drawRewards = rewards.ForDisplay();
    CBaseData& base = BaseData();
    for (const auto& [uid, count] : rewards.items)
        if (uid == base.dayHotPet1 || uid == base.dayHotPet2 || uid == base.dayHotPet3)
            base.drawnDayHot = true;
    if (!CPlayerData::IsReconnectFlag(reply))
        Credit(rewards);
}

void CPetList::TakeDrawnPets(const ISFSObject& reply)
{
    // The list must start empty, because the loop recognises the first pet of this draw by
    // drawnPets still being empty.
    drawnPets.clear();
    for (const sfs::Value& object : reply.GetSFSArray("pet_added"))
    {
        // An entry that cannot be stored is skipped and does not count as the first, so the next
        // good one can still take the team slot.
        CPetData* pet = StorePet(object.AsObject());
        if (!pet)
            continue;
        // The team gets the owned record, not the copy kept in drawnPets. try_emplace leaves a
        // slot that is already filled as it is.
        if (reply.Has("is_first") && drawnPets.empty())
            GetPVEPetDataByIndex(kFirstTeam).try_emplace(kFirstDrawSlot, pet);
        if (static_cast<int>(pet->petUid) == BaseData().weekHotPet)
            BaseData().drawnWeekHot = true;
        drawnPets.push_back(*pet);
    }
}

void CPetList::OnNewcomerPet(const ISFSObject& reply)
{
    if (!Succeeded(reply))
    {
        if (IsGenericError(StatusOf(reply)))
            SendEvent(EVENT_SERVER_REQUEST_FAILED);
        return;
    }
    if (!reply.HasAll({"item_added", "pet_added"}))
        return;
    Credit(ReadItems(reply, "item_added"));
    for (const sfs::Value& object : reply.GetSFSArray("pet_added"))
    {
        CPetData* pet = StorePet(object.AsObject());
        if (!pet)
            continue;
        // The answer to this request is what announces the change.
        PetTeam& team = GetPVEPetDataByIndex(kFirstTeam);
        // If the slot is taken, its pet stays. With two pets in the array the first one keeps the
        // slot, and the request is sent again with the same team.
        team.try_emplace(kNewcomerSlot, pet);
        SendRequest(kCmdModifyPveTeam, DescribeTeam(kFirstTeam, team));
    }
}
