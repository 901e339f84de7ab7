/*
 * Draws an item tile and turns a tap on it into the description box. The touch handlers share tap:
 * onTouchBegan records the start and decides whether the cell takes the touch, and onTouchEnded
 * opens the box if the touch still counts as a tap. A uid without a config row leaves a bare frame
 * that opens nothing.
 */
#include "ui/items/CommonCell.h"

#include "core/config/EconomyTables.h"
#include "core/player/MaterialList.h"
#include "ui/items/ItemDesc.h"
#include "ui/overlays/SwallowLayer.h"

CCommonCell* CCommonCell::Create(int itemUid, int count)
{
    auto* cell = make<CCommonCell>();
    cell->Init(itemUid, count);
    return cell;
}

void CCommonCell::Init(int item, int count)
{
    itemUid = item;
    setContentSize({90, 90});
    PlacePanel(this, "case_item_01.png", {{}, getContentSize()});
    enableTouch(Swallow::No);

    if (const CItemConfig* row = CMaterialList::GetItemConfigByUid(itemUid))
        AddItemAndCount(this, *row, count);
}

// A purse shows as the currency that it holds.
NumberLabel* AddItemAndCount(Node* tile, const CItemConfig& item, int count)
{
    // Coin wins over diamond, and other items are worth 1: three purses of 500 coins show 1500
    // with the coin icon.
    const long long worth = item.coin ? item.coin : item.diamond ? item.diamond : 1;
    const std::string icon = item.coin ? "icon_object_01.png" : item.diamond ? "icon_object_02.png" : item.icon;
    Place(tile, MakeSprite(icon), {45, 58});
    return Place(tile, MakeNumber(count * worth, "14x22.png"), {45, 15});
}

bool CCommonCell::onTouchBegan(const Touch& touch)
{
    if (delegate && !delegate->GetTouchState())
        return false;
    tap.Begin(*this, touch);
    // touchRect is in the overlay's space, so the touch is converted first.
    if (!touchRect.isZero() && !touchRect.contains(CSwallowLayer::ShareSwallowLayer()->toLocal(touch.location)))
        return false;
    return touchEnabled && containsWorldPoint(touch.location) && !IsScrolledOutAt(this, touch.location);
}

void CCommonCell::onTouchEnded(const Touch& touch)
{
    if (touchEnabled && tap.IsTapInside(*this, touch) && CMaterialList::GetItemConfigByUid(itemUid))
        OpenBox<CItemDesc>(itemUid, showJumps);
}
