// Stamina, the timed stamina gifts of the day, and the reminders about both.
#include "core/Utility.h"
#include "core/player/BaseData.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/TableRules.h"
#include "core/player/Tips.h"
#include "platform/host/Clock.h"

#include <algorithm>

namespace
{
constexpr int kTipsSweetFull = 16310060;
constexpr int kUnknown = -1;

// The text key of the reminder for a gift that opens at this hour; null for hours without one.
const char* GiftReminderKey(int hour, long now)
{
    if (hour == 12)
        return "local noti sweet 12 hour";
    if (hour == 21)
        return "local noti sweet 21 hour";
    if (hour != 18)
        return nullptr;
    // Only the gift of 18 o'clock has two texts; the longer one is chosen when the next ranking
    // reward is less than a day ahead.
    const bool pvpRewardIsNear = CPlayerData::SharedPlayerData()->links.getNextPvpRewardTime() - now < kSecondsPerDay;
    return pvpRewardIsNear ? "local noti sweet 18 hour and pvp get relust" : "local noti sweet 18 hour";
}

const CSweetGiftConfig* RowOfWaitingGift(const SweetGift& gift)
{
    // A gift already taken gives null without a table lookup, so callers need just one null test
    // to pass over it.
    return gift.received ? nullptr : FindConfig<CSweetGiftConfig>(gift.id);
}

void Remind(const char* textKey, double seconds)
{
    // The link takes whole seconds, so a fraction is cut off here.
    CPlayerData::SharedPlayerData()->links.addLocalNoti(textKey, TruncateToInt(seconds));
}
} // namespace

void CBaseData::RequestSweetData()
{
    SendRequest(kCmdGetSweet);
}

void CBaseData::RequestReceiveSweetGift(int id)
{
    SendRequest(kCmdReceiveSweetGift, {{"id", id}});
}

bool CBaseData::ReadSweet(const ISFSObject& reply)
{
    const ISFSObject& stamina = reply.GetSFSObject("sweet");
    sweet = stamina.GetInt("sweet_count", kUnknown);
    // The server sends a span, which becomes a moment on the device clock: 120 seconds received at
    // 1000 is stored as 1120. Later readers must subtract host::nowSeconds(), not the server time.
    sweetRecoverTime =
        stamina.Has("sweet_recover_time") ? host::nowSeconds() + stamina.GetInt("sweet_recover_time") : kUnknown;
    // Only the outer object decides the answer. If it is there but lacks the count or the time,
    // that value is -1 and the answer is still true.
    return reply.Has("sweet");
}

bool CBaseData::SweetIsFull() const
{
    // This limit is a different setting from iGlobalSweetMax, the level at which
    // ScheduleFullStaminaReminder counts stamina as restored.
    if (sweet < GlobalInt("iGlobalSweetFullMax"))
        return false;
    ShowTipByUid(kTipsSweetFull);
    return true;
}

SweetGift* CBaseData::GetSweetGiftByID(int id)
{
    // The pointer leads into sweetGifts, so it must not be kept beyond the next OnSweetInfo, which
    // rebuilds the list.
    const auto found = std::ranges::find(sweetGifts, id, &SweetGift::id);
    return found == sweetGifts.end() ? nullptr : &*found;
}

const CSweetGiftConfig* CBaseData::FindSweetGiftUidCanGet() const
{
    // Without a server time the weekday and hour would be meaningless, so no gift is offered.
    if (GetSystemTime() <= 0)
        return nullptr;
    const std::tm now = host::localTime(GetSystemTime());
    for (const SweetGift& gift : sweetGifts)
        if (const CSweetGiftConfig* row = RowOfWaitingGift(gift); row && IsGiftOpen(*row, now))
            return row;
    return nullptr;
}

void CBaseData::PushSweetGift() const
{
    const long now = GetSystemTime();
    for (const SweetGift& gift : sweetGifts)
    {
        const CSweetGiftConfig* row = RowOfWaitingGift(gift);
        if (!row || !IsGiftWeekday(*row, host::localTime(now)))
            continue;
        // At 13:00 the gift of 12 o'clock lies in the past and is skipped, while the one of 18
        // o'clock gets a reminder in 18000 seconds. A gift that opens this very second still
        // passes, with a delay of 0.
        const long opensAt = GetTodayInHour(row->SweetGiftStartTime, 0);
        if (opensAt < now)
            continue;
        if (const char* key = GiftReminderKey(row->SweetGiftStartTime, now))
            Remind(key, static_cast<double>(opensAt - now));
    }
}

void CBaseData::ScheduleFullStaminaReminder() const
{
    const double missing = static_cast<double>(GlobalInt("iGlobalSweetMax")) - sweet;
    const double untilNextPoint = static_cast<double>(sweetRecoverTime - host::nowSeconds());
    // The next point arrives after untilNextPoint and each further one takes a full reload time,
    // hence the minus one. With 3 points missing, 200 seconds to the next and 300 per point, the
    // reminder comes after 200 + 300 * 2 = 800 seconds.
    if (missing > 0)
        Remind("local noti pvp", untilNextPoint + GlobalInt("iGlobalSweetReloadTime") * (missing - 1));
}

void CBaseData::OnSweetInfo(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply))
        return;
    ReadSweet(reply);
    // Stamina has been taken over by now. Without a list the known gifts stay, and neither the
    // reminder nor the event follows.
    if (!reply.Has("list"))
        return;
    sweetGifts.clear();
    for (const sfs::Value& value : reply.GetSFSArray("list"))
    {
        const ISFSObject& gift = value.AsObject();
        if (!gift.HasAll({"id", "is_receive"}))
            return;
        sweetGifts.push_back({gift.GetInt("id"), gift.GetInt("is_receive")});
    }
    ScheduleFullStaminaReminder();
    SendEvent(EVENT_USER_VALUES_CHANGED);
}

void CBaseData::OnSweetAdded(const ISFSObject& reply)
{
    // ReadSweet stands last in the condition so that it runs only on success; a refused purchase
    // must not overwrite the stamina with -1.
    if (!Succeeded(reply, {AsSystemError(kStatusBadRequest),
                           AsSystemError(kStatusWrongPrice),
                           kNoDiamonds,
                           {kStatusNoneLeftToday, "今日购买糖果值次数已用完！"},
                           {kStatusSweetFull, "使用道具不能超过900点糖果值！"}}) ||
        !ReadSweet(reply))
        return;
    buySweetPrice = reply.GetInt("buySweetPrice", buySweetPrice);
    if (!reply.Has("item_id"))
        return;

    const int itemUid = reply.GetInt("item_id");
    // An item id of 0 means that no item was used up: the reply counts as one of the day's
    // purchases, and the event reports iGlobalSweetMax as the gain.
    if (itemUid == 0)
    {
        --buySweetChanceLeft;
        SendEvent(EVENT_STAMINA_ADDED, GlobalInt("iGlobalSweetMax"));
    }
    else if (itemUid > 0 && !CPlayerData::IsReconnectFlag(reply))
    {
        // A reply that carries the reconnect flag does not get here, so it neither takes an item
        // from the warehouse nor announces a gain. The stamina read above is an absolute count and
        // is kept in either case.
        Warehouse().ChangeMaterialCountFromList(itemUid, -1, false);
        SendEvent(EVENT_WAREHOUSE_CHANGED);
        const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid);
        SendEvent(EVENT_STAMINA_ADDED, item ? item->sweet : 0);
    }
    SendEvent(EVENT_USER_VALUES_CHANGED);
}

void CBaseData::OnSweetGift(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(
            reply, {{kStatusGiftAlreadyTaken, "您已经领取过该奖励了！"}, {kStatusGiftOutOfHours, "领取奖励超时！"}}))
        return;
    SweetGift* gift = reply.Has("id") ? GetSweetGiftByID(reply.GetInt("id")) : nullptr;
    if (!gift)
        return;
    // From here on RowOfWaitingGift gives null for this gift, so it is neither offered nor
    // announced again.
    gift->received = 1;
    ReadSweet(reply);
    SendEvent(EVENT_STAMINA_GIFT_RECEIVED, reply.GetInt("id"));
    SendEvent(EVENT_USER_VALUES_CHANGED);
}
