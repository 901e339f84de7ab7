/*
 * Keeps the offers of the shops by list type and applies the server's replies to them. RequestData
 * sends a list's command unless the held data is fresh; the reply comes back through OnMessage to
 * OnList, which replaces the list, sorts it and announces it. Purchases and paid refreshes go out
 * without touching local data, and their replies then adjust offers, tickets and prices. The
 * kShops table ties a list type to its command, refresh type, refresh price and ticket, so a new
 * shop with its own command starts there.
 */
#include "economy/shop/ShopDataList.h"

#include "core/config/EconomyTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "platform/host/Clock.h"
#include "platform/host/Fresh.h"
#include "ui/overlays/CcbiAnimationLayer.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr int kCacheSeconds = 600;
// Gold and diamonds, which arrive as user variables.
constexpr int kCurrencyCategory = 1;
constexpr const char* kTooFewTickets = "您的票数不足！";

struct stShop
{
    eShopDataType type;
    const char* listCommand;
    eShopRefreshType refreshType;
    // A pointer to member lets the table name a field of the base data: GetRefreshCost reads
    // through it, and OnRefresh writes the new price through it.
    MaskedInt CBaseData::*refreshCost;
    // The ticket that its offers of this price type cost; 0 for none.
    int ticketPriceType = 0;
    int ticketUid = 0;
};

// SHOP_COIN_GOODS has no row, because no command fetches it: OnList derives it from the item shop.
// Code that searches this table has to allow for a type that is not found.
constexpr stShop kShops[] = {
    {SHOP_ITEM, kCmdGetItemShop, REFRESH_ITEM_SHOP, &CBaseData::buyGoldShopCost},
    {SHOP_PVP, kCmdGetPvpShop, REFRESH_PVP_SHOP, &CBaseData::buyZipShopCost, PRICE_PURPLE_TICKETS, kItemPurpleTicket},
    {SHOP_GOLD_TICKET, kCmdGetGoldTicketShop, REFRESH_GOLD_TICKET_SHOP, &CBaseData::buyJinpShopCost, PRICE_GOLD_TICKETS,
     kItemGoldTicket},
    {SHOP_BLACK_MARKET, kCmdGetBlackMarket, REFRESH_BLACK_MARKET, &CBaseData::buyHighShopCost},
    {SHOP_WORLD_BOSS, kCmdGetWorldBossShop, REFRESH_WORLD_BOSS_SHOP, &CBaseData::buyRedShopCost, PRICE_RED_TICKETS,
     kItemRedTicket},
};

// Guards the index into lists, which a type outside the enumerated shops would overrun.
bool IsListType(eShopDataType type)
{
    return type >= 0 && type < SHOP_TYPE_COUNT;
}

// Gives nothing for an entry that lacks one of the required keys, and the caller then leaves that
// offer out. limit_buy_cnt, limit_end_time and sale_out are not among the required keys.
std::optional<CShopData> ReadOffer(const ISFSObject& entry)
{
    if (!entry.HasAll({"store_id", "item_id", "count", "price_type", "price", "flag_png", "discount", "disp_seq",
                       "is_limit_cnt"}))
        return {};
    // Time-limited offers are dropped on arrival once the registration window is over.
    if (entry.GetInt("is_limit_cnt") == 1 && CLoginData::ShareLoginData()->registrationCountdown < 1)
        return {};
    // The server sends a duration, which is stored as a point in time so that rows can count down
    // to it: 300 seconds left at system time 1000 becomes 1300. Zero or less is stored as 0.
    const int secondsLeft = entry.GetInt("limit_end_time");
    return CShopData{
        .store_id = entry.GetInt("store_id"),
        .item_id = entry.GetInt("item_id"),
        .price_type = entry.GetInt("price_type"),
        .price = entry.GetInt("price") / kShopPriceScale,
        .flag_png = entry.GetUtfString("flag_png"),
        .discount = entry.GetInt("discount"),
        .disp_seq = entry.GetInt("disp_seq"),
        .count = entry.GetInt("count"),
        .limit_buy_cnt = entry.GetInt("limit_buy_cnt"),
        .limit_end_time = secondsLeft > 0 ? TruncateToInt(1.0 * BaseData().GetSystemTime() + secondsLeft) : 0,
        .sale_out = entry.GetInt("sale_out"),
        .is_limit_cnt = entry.GetInt("is_limit_cnt"),
    };
}

bool GivesGold(const CShopData& offer)
{
    const CItemConfig* item = CMaterialList::GetItemConfigByUid(offer.item_id);
    return item && item->coin > 0;
}
} // namespace

CShopDataList* CShopDataList::SharedShopData()
{
    static CShopDataList* const shared = [] {
        auto* model = new CShopDataList;
        CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(model);
        // A reset assigns a new value to the same object, so the registered delegate and the
        // pointers that callers hold to the model stay valid.
        fresh::OnReset([model] { *model = CShopDataList(); });
        return model;
    }();
    return shared;
}

void CShopDataList::ClearData(eShopDataType type)
{
    if (IsListType(type))
        lists[type].clear();
}

void CShopDataList::ClearAllData()
{
    for (int type = 0; type < SHOP_TYPE_COUNT; ++type)
        ClearData(static_cast<eShopDataType>(type));
}

bool CShopDataList::RequestData(eShopDataType type, bool force)
{
    // Gold goods are fetched with the item shop, and it is the item shop's list that is tested for
    // being empty. A list that arrived at second 1000 still counts as fresh at 1600 and is asked
    // for at 1601; an empty one is asked for whatever the stamp says.
    const auto shop = std::ranges::find(kShops, type == SHOP_COIN_GOODS ? SHOP_ITEM : type, &stShop::type);
    if (shop == std::end(kShops))
        return false;
    // One stamp serves all the lists, so the arrival of any makes the others fresh too.
    if (!force && !lists[shop->type].empty() && host::nowSeconds() - stamp <= kCacheSeconds)
        return false;
    SendRequest(shop->listCommand);
    return true;
}

void CShopDataList::BuyProduct(int storeId)
{
    SendRequest(kCmdBuyProduct, {{"store_id", storeId}, {"cnt", 1}});
}

void CShopDataList::BuyRefreshShop(int iType, int iCost)
{
    SendRequest(kCmdRefreshShop, {{"iType", iType}, {"iCost", iCost}});
}

// 0 for a type without a row in kShops, which includes the gold goods. GetRefreshCost does the
// same.
int CShopDataList::GetRefreshType(eShopDataType type)
{
    const auto shop = std::ranges::find(kShops, type, &stShop::type);
    return shop == std::end(kShops) ? 0 : shop->refreshType;
}

int CShopDataList::GetRefreshCost(eShopDataType type)
{
    const auto shop = std::ranges::find(kShops, type, &stShop::type);
    return shop == std::end(kShops) ? 0 : (BaseData().*shop->refreshCost).Get();
}

const std::vector<CShopData>& CShopDataList::GetOffers(eShopDataType type) const
{
    // An invalid type gets this shared empty list, so that callers can take its size or search it
    // without a test of their own.
    static const std::vector<CShopData> none;
    return IsListType(type) ? lists[type] : none;
}

// The pointer leads into the list's own storage and is good only until that list is cleared or
// filled again. Look the offer up anew after an event or a delay.
const CShopData* CShopDataList::GetShopDataByIdx(int index, eShopDataType type) const
{
    const auto& offers = GetOffers(type);
    return index >= 0 && index < std::ssize(offers) ? &offers[index] : nullptr;
}

const CShopData* CShopDataList::GetShopDataByUid(int storeId, eShopDataType type) const
{
    const auto& offers = GetOffers(type);
    const auto found = std::ranges::find(offers, storeId, &CShopData::store_id);
    return found == offers.end() ? nullptr : &*found;
}

void CShopDataList::ChangeShopDataByUidAndCount(int storeId, int saleOut)
{
    for (auto& offers : lists)
    {
        if (const auto found = std::ranges::find(offers, storeId, &CShopData::store_id); found != offers.end())
        {
            found->sale_out = saleOut;
            return;
        }
    }
}

bool CShopDataList::SortByDisplaySeq(const CShopData* a, const CShopData* b)
{
    // The id breaks ties, because std::ranges::sort does not keep the order of equal elements and
    // offers with the same disp_seq could otherwise swap places between replies.
    return std::tie(a->disp_seq, a->store_id) < std::tie(b->disp_seq, b->store_id);
}

bool CShopDataList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    // The list commands are matched against the table, and Dispatch handles the two that have a
    // method of their own.
    for (const stShop& shop : kShops)
        if (command == shop.listCommand)
            OnList(shop.type, reply);
    return Dispatch(this, command, reply,
                    {{kCmdBuyProduct, &CShopDataList::OnPurchase}, {kCmdRefreshShop, &CShopDataList::OnRefresh}});
}

void CShopDataList::OnList(eShopDataType type, const ISFSObject& reply)
{
    // A list that is not an array says nothing of the offers, so the old ones stay.
    if (!Succeeded(reply) || reply.Get("list").GetType() != sfs::Type::Array)
        return;
    ClearData(type);
    for (const sfs::Value& entry : reply.GetSFSArray("list"))
        if (const auto offer = ReadOffer(entry.AsObject()))
            lists[type].push_back(*offer);
    if (type == SHOP_ITEM)
    {
        // Rebuilt with each item shop reply, since it has no reply of its own.
        ClearData(SHOP_COIN_GOODS);
        std::ranges::copy_if(lists[type], std::back_inserter(lists[SHOP_COIN_GOODS]), GivesGold);
    }
    // Set only for an accepted list, so a failed reply does not make old data count as fresh.
    stamp = host::nowSeconds();
    // Sorted before the event, because listeners redraw from the list by index. The projection
    // hands over addresses, as the comparison takes pointers.
    std::ranges::sort(lists[type], SortByDisplaySeq, [](const CShopData& offer) { return &offer; });
    SendEvent(EVENT_SHOP_LIST_CHANGED);
}

// Takes the price off the ticket count when the offer was paid in its shop's ticket. An offer for
// 30 purple tickets in the PVP shop lowers that count by 30; one priced in another currency
// changes nothing here, and shops with ticketUid 0 are skipped. The price comes from the held
// list, so an offer that has left it costs no tickets locally.
void CShopDataList::TakeTickets(int storeId) const
{
    for (const stShop& shop : kShops)
    {
        const CShopData* offer = GetShopDataByUid(storeId, shop.type);
        if (offer && shop.ticketUid != 0 && offer->price_type == shop.ticketPriceType)
            Warehouse().ChangeMaterialCountFromList(shop.ticketUid, -offer->price, true);
    }
}

// A replayed reply is applied too: the re-login then asks for the whole warehouse, which sets every count right.
void CShopDataList::OnPurchase(const ISFSObject& reply)
{
    if (!Succeeded(reply, {kNoGold,
                           kNoDiamonds,
                           {kStatusSoldOut, "您已经不能购买该物品了！"},
                           {kStatusTooFewTickets, kTooFewTickets},
                           {kStatusOfferGone, "列表刷新!"},
                           {kStatusBlackMarketClosed, "高级商店暂未未开放!"}}) ||
        !reply.HasAll({"item_id", "cnt", "store_id", "sale_out"}))
        return;
    const int itemUid = reply.GetInt("item_id");
    // The offer, the tickets and the warehouse are brought up to date before the event at the end,
    // because rows redraw from them as soon as it is sent.
    ChangeShopDataByUidAndCount(reply.GetInt("store_id"), reply.GetInt("sale_out"));
    TakeTickets(reply.GetInt("store_id"));
    if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid);
        item && item->itemPriceType != kCurrencyCategory)
        Warehouse().ChangeMaterialCountFromList(itemUid, reply.GetInt("cnt"), true);
    CCcbiAnimationLayer::ShareCcbiAnimationLayer()->ReloadAnima({itemUid});
    SendEvent(EVENT_SHOP_PURCHASE_DONE);
}

void CShopDataList::OnRefresh(const ISFSObject& reply)
{
    if (!Succeeded(reply,
                   {kNoGold, kNoDiamonds, {kStatusNoTicket, kTooFewTickets}, {kStatusWrongPrice, "价格错误！"}}) ||
        !reply.HasAll({"iType", "iCost"}))
        return;
    for (const stShop& shop : kShops)
    {
        if (shop.refreshType == reply.GetInt("iType"))
        {
            // The reply carries the price of the refresh, which replaces the stored one. The new
            // offers are not in the reply, so the list is requested by force; within the cache
            // time an ordinary request would send nothing.
            BaseData().*shop.refreshCost = reply.GetInt("iCost");
            RequestData(shop.type, true);
        }
    }
    // A refresh can cost tickets, and this reply does not say how many are left.
    Warehouse().RequestData(ITEM_TICKET, true);
}
