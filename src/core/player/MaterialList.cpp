/*
 * Keeps the player's item stock in one list per category and changes it from replies, pushes and
 * local adjustments. The adding and subtracting methods work out a new count and hand it to
 * SetCount, which creates, updates or destroys the record, so these paths never leave an item with
 * a count of 0. An item's category comes from its config row, so a uid without a storable row is
 * ignored. The reply handlers pass false for notify and send one event after the whole batch.
 */
#include "core/player/MaterialList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"

#include <algorithm>
#include <climits>

namespace
{
bool IsCategory(int type)
{
    return type >= 0 && type < ITEM_ALL;
}

// The row of an item that the warehouse can hold.
const CItemConfig* StorableItem(unsigned uid)
{
    // The category is checked as well as the row, because it later indexes the categories array.
    const CItemConfig* config = CMaterialList::GetItemConfigByUid(uid);
    return config && IsCategory(config->itemPriceType) ? config : nullptr;
}

eItemDataType CategoryOf(const CItemConfig& config)
{
    return static_cast<eItemDataType>(config.itemPriceType);
}

void NotifyIf(bool notify)
{
    if (notify)
        SendEvent(EVENT_WAREHOUSE_CHANGED);
}
} // namespace

CMaterialList::CMaterialList() : IClientDataInterface(DATA_MATERIAL_LIST) {}

void CMaterialList::ClearData()
{
    for (Items& items : categories)
        items.clear();
}

const CMaterialList::Items& CMaterialList::GetItemsByType(eItemDataType type) const
{
    // Returned by reference, so the empty list has to outlive the call.
    static const Items none;
    return IsCategory(type) ? categories[type] : none;
}

CItem* CMaterialList::GetItemByUid(unsigned uid, eItemDataType type) const
{
    // ITEM_ALL searches the categories from 0 upward and the first match wins. A single category
    // visits only its own list, and a type outside the range matches nothing, so the result is
    // null.
    for (int category = 0; category < ITEM_ALL; ++category)
        if (type == category || type == ITEM_ALL)
            for (const auto& item : categories[category])
                if (item->itemUid == uid)
                    return item.get();
    return nullptr;
}

int CMaterialList::GetItemCountByUid(unsigned uid, eItemDataType type) const
{
    const CItem* item = GetItemByUid(uid, type);
    return item ? item->count.Get() : 0;
}

const CItemConfig* CMaterialList::GetItemConfigByUid(unsigned uid)
{
    return FindConfig<CItemConfig>(uid);
}

int CMaterialList::GetPetUidByItemUid(int itemUid)
{
    const CComposeConfig* row = FindConfigIf<CComposeConfig>([&](const CComposeConfig& compose) {
        // Only the first needed item identifies the pet. An item further down a row's list finds
        // nothing through that row.
        return !compose.itemNeeded.empty() && compose.itemNeeded.front().itemUid == itemUid;
    });
    return row ? row->petUid : 0;
}

bool CMaterialList::RequestData(eItemDataType type, bool force)
{
    // A request for ITEM_ALL goes out whether or not force is set. For a single category, force
    // decides only when its list already holds something.
    if (type == ITEM_ALL)
        SendRequest(kCmdGetWarehouse);
    else if (IsCategory(type) && (force || categories[type].empty()))
        SendRequest(kCmdGetWarehouse, {{"type", static_cast<int>(type)}});
    else
        return false;
    ++listsAsked;
    return true;
}

// The count is 64-bit so that callers can add and subtract without overflow: 2147483647 held plus
// 5 arrives as 2147483652 and is stored as INT_MAX.
void CMaterialList::SetCount(const CItemConfig& config, long long count)
{
    const eItemDataType category = CategoryOf(config);
    if (count <= 0)
        return EraseItemByUid(config.uid, category);

    CItem* item = GetItemByUid(config.uid, category);
    if (!item)
    {
        item = categories[category].emplace_back(std::make_unique<CItem>()).get();
        item->category = category;
        item->itemUid = config.uid;
        // The row is borrowed from the tables. EraseItemFromList reads it back to learn the item's
        // category.
        item->config = &config;
    }
    item->count = static_cast<int>(std::min<long long>(count, INT_MAX));
}

void CMaterialList::AddMaterialToList(unsigned uid, unsigned count, bool notify)
{
    const CItemConfig* config = StorableItem(uid);
    if (!config)
        return;
    // Counts are signed on the wire, and a negative one is no stock.
    SetCount(*config, static_cast<int>(count));
    NotifyIf(notify);
}

void CMaterialList::ChangeMaterialCountFromList(unsigned uid, int delta, bool notify)
{
    const CItemConfig* config = StorableItem(uid);
    // If the category has to be asked for, the answer will hold the changed count.
    if (!config || RequestData(CategoryOf(*config), false))
        return;
    // The category is not empty here, so an item that is not found really counts as 0 owned.
    const long long count = GetItemCountByUid(uid, CategoryOf(*config));
    // Taking from an item that is not in stock changes nothing, so no event is sent either.
    if (count == 0 && delta < 1)
        return;
    SetCount(*config, count + delta);
    NotifyIf(notify);
}

void CMaterialList::EraseItemFromList(unsigned uid, int amount, bool notify)
{
    // The amount may exceed the stock: 3 held minus 5 gives -2, and SetCount then destroys the
    // record. The event below goes out even if the item was not found.
    if (const CItem* item = GetItemByUid(uid, ITEM_ALL))
        SetCount(*item->config, static_cast<long long>(item->count) - amount);
    NotifyIf(notify);
}

void CMaterialList::EraseItemByUid(unsigned uid, eItemDataType type)
{
    // ITEM_ALL is not a category, so passing it erases nothing rather than the item in every list.
    if (IsCategory(type))
        std::erase_if(categories[type], [uid](const auto& item) { return item->itemUid == uid; });
}

bool CMaterialList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetWarehouse, &CMaterialList::OnWarehouseList},
                        {kPushResourcesDeleted, &CMaterialList::OnResourcesDeleted},
                    });
}

// Items that the reply does not name keep their counts.
void CMaterialList::OnWarehouseList(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply) || !reply.Has("list"))
        return;
    // These counts replace the stored ones. An item listed with 0 is removed.
    for (const auto& [uid, count] : ReadItems(reply, "list"))
        AddMaterialToList(uid, count, false);
    SendEvent(EVENT_WAREHOUSE_CHANGED);
}

void CMaterialList::OnResourcesDeleted(const ISFSObject& push)
{
    // Here the counts are amounts to subtract, not new totals as in the warehouse list.
    for (const auto& [uid, count] : ReadItems(push, "item_list"))
        EraseItemFromList(uid, count, false);
    SendEvent(EVENT_WAREHOUSE_CHANGED);
}
