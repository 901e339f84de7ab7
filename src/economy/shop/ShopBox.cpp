/*
 * Fills a message box with a shop table, a title strip and the VIP progress. RefreshContent asks
 * for the list and draws at once only if no request was sent; otherwise the list event draws when
 * the reply is in.
 */
#include "economy/shop/ShopBox.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/shop/VipBoxes.h"

bool CShopBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({610, 720});
    // First, so that a row's button that is scrolled out of view lies under the others.
    table = Place(this, CShopTable::Create({640, 570}), {-15, 20});
    Node* strip = AddTitleStrip({570, 43}, {305, 705 - 43});
    title = PlaceCentred(strip, MakeLabel("", 24));
    AddCloseButton({strip->width() - 5, strip->height() / 2}, kRight, strip);
    AddPrivilegeButton(this, {35, 595});
    progress = AddVipProgressLabel(this);
    return true;
}

void CShopBox::RefreshContent(eShopDataType type)
{
    // Stored before the request, because ReloadData reads it when the event comes.
    listType = type;
    progress->setString(VipProgressText());
    if (!ShopData().RequestData(type, false))
        ReloadData();
}

void CShopBox::ReloadData()
{
    table->ShowList(listType);
    title->setString("金币不足，是否购买？");
}

void CShopBox::Show()
{
    whileShown.Add({EVENT_SHOP_LIST_CHANGED}, this, &CShopBox::OnEvent);
    IMessageBox::Show();
}

void CShopBox::Close()
{
    // Purchases made here can move the VIP progress.
    BaseData().RequestVIPData(true);
    IMessageBox::Close();
}
