/*
 * Draws shop offers as table rows and turns a click into a confirmed purchase. A row holds only a
 * list type and an index and looks its offer up in the shared shop data whenever it needs it, so
 * it keeps no pointer into a list that a reply may replace. The table's source passes type and
 * index to new and reused rows alike. A finished purchase redraws the row in place, and a
 * countdown that runs out asks for the list again.
 */
#include "economy/shop/ShopCell.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "platform/engine/audio/Audio.h"
#include "platform/host/Disk.h"
#include "ui/boxes/LabelTips.h"
#include "ui/items/ItemDesc.h"
#include "ui/lists/RowButton.h"
#include "ui/lists/Tables.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
constexpr int kTipsConfirmPurchase = 16320005;
// A row this near to the top of the screen has its button scrolled out of the shop page's list.
constexpr float kDeafMargin = 450;
constexpr const char* kCountdownTimer = "limited time";

constexpr std::pair<eShopPriceType, const char*> kCurrencyIcons[] = {
    {PRICE_DIAMONDS, "icon_object_02.png"},       {PRICE_DIAMONDS_ALT, "icon_object_02.png"},
    {PRICE_GOLDS, "icon_object_01.png"},          {PRICE_GOLDS_ALT, "icon_object_01.png"},
    {PRICE_PURPLE_TICKETS, "icon_object_15.png"}, {PRICE_GOLD_TICKETS, "icon_object_16.png"},
    {PRICE_RED_TICKETS, "icon_object_26.png"},
};

Color RowColour(eShopDataType type)
{
    return type == SHOP_ITEM ? Color{135, 118, 107} : type == SHOP_PVP ? Color{112, 107, 135} : Color{83, 152, 211};
}

// 0 for an offer that has no time limit, or whose time is over. The main page counts the registration window down.
int SecondsLeft(const CShopData* offer)
{
    if (!offer || offer->is_limit_cnt != 1)
        return 0;
    const long ownTime = offer->limit_end_time - BaseData().GetSystemTime();
    // The longer of the two times counts: with 600 seconds of its own and 3600 of registration the
    // offer shows 3600. An end that has passed is negative and yields to the 0.
    return static_cast<int>(std::max<long>({0, ownTime, CLoginData::ShareLoginData()->registrationCountdown}));
}
} // namespace

CShopCell* CShopCell::Create(eShopDataType type, int index)
{
    auto* cell = make<CShopCell>();
    cell->setContentSize(kSize);
    cell->ReloadData(type, index);
    return cell;
}

void CShopCell::ReloadData(eShopDataType type, int index)
{
    listType = type;
    offerIndex = index;
    // Rows are reused, so the last offer's timer and nodes go first. The timer must stop before
    // countdown is cleared, because TimeCount writes through it, and the new offer may have no
    // time limit or not exist.
    unschedule(kCountdownTimer);
    removeAllChildren();
    countdown = nullptr;
    const CShopData* offer = Offer();
    if (!offer)
        return;

    Node* background = PlacePanel(this, "base_01_inside.png", {35, 16, 570, 136}, RowColour(type));
    if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(offer->item_id))
        AddItem(background, *item);
    Place(background, MakeNumber(format(">%d", offer->count), "14x22.png"), {107, 35}, kBottomLeft);
    // The name comes from the server: "0" means no flag, and a name that is not a bare file name
    // is not loaded.
    if (offer->flag_png != "0" && host::isBareFileName(offer->flag_png))
        Place(this, MakeSprite(offer->flag_png), {-25, 54}, kBottomLeft);
    if (offer->limit_buy_cnt > 0)
        Place(this, MakeLabel(format("限购:%d个", offer->limit_buy_cnt), 20, kBlack), {555, 89}, kBottomRight);
    AddBuyButton(*offer);
    if (SecondsLeft(offer) > 0)
    {
        // In the background's lower left corner: at (8, 5) it lay across the background's left and lower edges.
        countdown = Place(this, MakeText("", 20, kRed), {43, 20}, kBottomLeft);
        countdown->setShadowColor(kBlack);
        schedule(kCountdownTimer, 1, [this](float) { TimeCount(); });
    }
}

void CShopCell::AddItem(Node* background, const CItemConfig& item)
{
    Place(this, MakeSprite(item.icon), {90, 79});
    Place(this, MakeLabel(item.itemName, 24, kBlack), {285, 109});
    Place(this, MakeLabel(item.itemDesc, 18), {285, 80});
    AddItemValue(background, item, {295, 15}, {305, 14});
}

void CShopCell::AddBuyButton(const CShopData& offer)
{
    Button* button =
        Place(this, make<RowButton>("button_normal_l_orange.png", [this] { OnBuyButtonClick(); }), {490, 37});
    button->setBackground(Button::State::Disabled, "button_normal_l_grey.png");
    // A price type that is not in the table leaves the button without an icon, but the price is
    // still drawn.
    for (const auto& [currency, icon] : kCurrencyIcons)
        if (currency == offer.price_type)
            Place(button, MakeSprite(icon), button->centre() + Vec2{25, 0}, kLeft);
    Place(button, MakeNumber(offer.price, "14x22.png"), button->centre() + Vec2{12, 0}, kRight);
    // The offer stays in the list when sold out; the row then gets a disabled button and a badge.
    if (offer.sale_out == 1)
    {
        button->setEnabled(false);
        Place(this, MakeSprite("state_shop_6.png"), {490, 100});
    }
}

void CShopCell::OnBuyButtonClick()
{
    // Looked up again at the click, because a newer list may be shorter than the one that the row
    // was drawn from.
    const CShopData* offer = Offer();
    // The row's origin is measured on the overlay layer, so scrolling is included. On a layer 960
    // high, clicks on rows above y 510 are ignored.
    const float y = CSwallowLayer::ShareSwallowLayer()->toLocal(toWorld({})).y;
    if (!offer || y > CUtility::GetLayerSize().height - kDeafMargin)
        return;
    audio::playEffect("coin_2.mp3");
    // By its id, because a new list may put another offer in this row, or drop this one, before the player answers.
    ShowQuestion(kTipsConfirmPurchase, this, [type = listType, storeId = offer->store_id] {
        if (ShopData().GetShopDataByUid(storeId, type))
            CShopDataList::BuyProduct(storeId);
    });
}

void CShopCell::TimeCount()
{
    // For 93784 seconds this shows 1 day, 2 hours and 3 minutes. Seconds are cut off, so the last
    // minute reads as zero throughout. An offer that is gone counts as 0 seconds and ends the
    // countdown.
    if (const int left = SecondsLeft(Offer()); left > 0)
        return countdown->setString("限时：" +
                                    format("%d天%d小时%d分", left / 86400, left / 3600 % 24, left % 3600 / 60));
    // The timer stops before the request; if it ran on, it would send another one every second
    // until the reply came.
    unschedule(kCountdownTimer);
    countdown->setString("");
    ShopData().RequestData(listType, true);
}

void CShopCell::onEnter()
{
    TableViewCell::onEnter();
    // The purchase reply has updated sale_out by then, so the redraw can show the offer as sold
    // out.
    subscriptions.Add({EVENT_SHOP_PURCHASE_DONE}, [this](stEventArg*) { ReloadData(listType, offerIndex); });
}

void CShopCell::onExit()
{
    subscriptions.Clear();
    TableViewCell::onExit();
}

void CShopTable::ShowList(eShopDataType type)
{
    // Set before reloadData, which asks the source for its rows.
    source.type = type;
    reloadData();
}

int CShopTable::Source::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(ShopData().GetOffers(type).size());
}

TableViewCell* CShopTable::Source::tableCellAtIndex(TableView* table, int index)
{
    return ReuseOrCreateCell<CShopCell>(table, type, index);
}
