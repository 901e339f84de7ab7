/*
 * Draws one candy and reports taps on it to its delegate, the stamina box. The touch is tracked
 * from onTouchBegan to onTouchEnded, and the box answers by calling setSelected on its cells.
 */
#include "economy/shop/AddSweetCell.h"

#include "core/config/EconomyTables.h"
#include "core/player/MaterialList.h"
#include "ui/boxes/MessageBox.h"
#include "ui/items/CommonCell.h"

CAddSweetCell::CAddSweetCell(int uid, int count) : itemUid(uid), itemCount(count)
{
    setContentSize({100, 135});
    enableTouch(Swallow::No);
    frame = PlacePanel(this, "case_item_01.png", {5, 35, 90, 90});
    const CItemConfig* item = CMaterialList::GetItemConfigByUid(uid);
    if (!item)
        return;
    Tinted(AddItemAndCount(frame, *item, count), count == 0 ? kRed : kWhite);
    // The number ends at x 45 for one digit and at 55 for two, short of the icon at 60.
    Place(this, MakeNumber(item->sweet, "14x22.png"), {item->sweet > 9 ? 55 : 45, 3}, kBottomRight);
    Place(this, MakeSprite("icon_object_04.png"), {60, 3}, kBottomLeft);
}

void CAddSweetCell::setSelected(bool selected)
{
    Discard(selection);
    if (selected)
        selection = playLayout(frame, "choose_01.ccbi", "idle", {75, 30}).root();
}

bool CAddSweetCell::onTouchBegan(const Touch& touch)
{
    tap.Begin(*this, touch);
    // The second test drops touches on cells that are scrolled out of the visible grid.
    return delegate && containsWorldPoint(touch.location) &&
           (touchRect.isZero() ||
            touchRect.contains(CMessageBoxLayer::ShareMessageBoxLayer()->toLocal(touch.location)));
}

void CAddSweetCell::onTouchEnded(const Touch& touch)
{
    if (tap.IsTapInside(*this, touch))
        delegate->OnAddSweetCellChick(this);
}
