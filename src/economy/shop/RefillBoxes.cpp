/*
 * Builds the two refill boxes on a shared offer button with a price and the chances left. A click
 * checks those chances and sends a request; nothing is changed locally, and the labels follow when
 * an event reports new values. The gold box only has labels to rewrite, while the stamina box
 * rebuilds its candy cells on each refresh and keeps the selection by index. AddOffer has to run
 * in init before ShowOffer, which writes to the labels it creates.
 */
#include "economy/shop/RefillBoxes.h"

#include "core/Utility.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Tips.h"

namespace
{
constexpr int kCandiesPerRow = 3;
constexpr float kGainSeconds = 2;

// Five fixed amounts have a timeline of their own, and so does the global maximum, whatever its
// value: 20 gives "plus_20", the maximum gives "plus_120", and an amount such as 30 falls back to
// "idle". The fixed amounts are tried first, so a maximum of 100 would play "plus_100".
std::string GainTimeline(int amount)
{
    for (const int known : {1, 5, 20, 50, 100})
        if (amount == known)
            return format("plus_%d", known);
    return amount == GlobalInt("iGlobalSweetMax") ? "plus_120" : "idle";
}
} // namespace

void CRefillBox::AddOffer(Vec2 buttonAt, Vec2 chancesAt)
{
    Button* button = Place(this, MakeButton("button_normal_m_green.png", [this] { OnDiamondClick(); }), buttonAt);
    button->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    priceLabel = Place(button, MakeNumber("", "14x22.png"), {40, button->height() / 2}, kCentre);
    Place(button, MakeSprite("icon_object_02.png"), {75, button->height() / 2});
    chancesLabel = Place(this, MakeNumber("", "9x14.png"), chancesAt, kBottomLeft);
}

void CRefillBox::ShowOffer(int price, int chancesLeft, int chancesPerDay)
{
    priceLabel->setString(std::to_string(price));
    chancesLabel->setString(format("%d/%d", chancesLeft, chancesPerDay));
}

bool CAddCoinPage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({400, 540});
    Node* strip = AddTitleStrip({365, 40}, {200, 485});
    // The anchor keeps a long title clear of the close button.
    title = Place(strip, MakeLabel("", 24), strip->centre(), Anchor{0.56f, 0.5f});
    AddCloseButton({315, strip->height() / 2}, kLeft, strip);
    playLayout(this, "account_08.ccbi", "", {20, 470});
    AddOffer({282, 400}, {300, 324});
    amount = Place(this, MakeNumber("1234567", "16x26.png"), {160, 435}, kRight);
    Place(this, MakeSprite("icon_object_01.png"), {182, 435});
    return true;
}

// Opening asks for fresh VIP data, whose answer may change the chances left.
void CAddCoinPage::Show()
{
    whileShown.Add({EVENT_GOLD_BOUGHT, EVENT_VIP_INFO_ARRIVED}, this, &CAddCoinPage::OnEvent);
    IMessageBox::Show();
}

// The event handler calls RefreshLabels and not this method; otherwise each VIP answer would send
// the next VIP request.
void CAddCoinPage::RefreshContent()
{
    BaseData().RequestVIPData(false);
    RefreshLabels();
}

void CAddCoinPage::RefreshLabels()
{
    const CBaseData& base = BaseData();
    ShowOffer(base.buyGoldPrice, base.buyGoldChanceLeft, base.buyGoldChance);
    const long long perLevel = GlobalInt("iGlobalBuyMoneyLevelAdd");
    // Level 1 gets the bare base. With a base of 1000 and 100 per level, level 5 gets 1000 + 100 *
    // 4 = 1400.
    amount->setString(std::to_string(base.buyGoldBase.Get() + perLevel * (base.GetUserLevel() - 1LL)));
}

void CAddCoinPage::OnDiamondClick()
{
    CBaseData& base = BaseData();
    if (base.buyGoldChanceLeft <= 0)
        return SendEvent(EVENT_VIP_LEVEL_TOO_LOW);
    // Taken before the request goes out, so that it holds the balance from before the purchase.
    base.goldsBeforePurchase = base.GetCoins();
    SendRequest(kCmdBuyGold, {{"price", base.buyGoldPrice.Get()}});
}

bool CAddSweetPage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({400, 552});
    Node* strip = AddTitleStrip({364, 43}, {200, 494});
    Place(strip, MakeLabel("每天12:00与18:00可免费领取60体力", 16), {10, strip->height() / 2}, kLeft);
    AddCloseButton({310, strip->height() / 2}, kLeft, strip);
    playLayout(this, "account_06.ccbi", "idle", {25, 485});
    AddOffer({262, 440}, {324, 388});
    grid = Place(this, make<ScrollView>(Size{355, 265}), {22, 95});
    Place(this, MakeButton("button_normal_m_orange.png", "text_zh_use.png", [this] { OnUseBtnClick(); }), {200, 50})
        ->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    Warehouse().RequestData(ITEM_CONSUMABLE, true);
    return true;
}

// Building the box asks for the candies, whose answer may come while it is shown.
void CAddSweetPage::Show()
{
    whileShown.Add({EVENT_WAREHOUSE_CHANGED, EVENT_USER_VALUES_CHANGED, EVENT_STAMINA_ADDED}, this,
                   &CAddSweetPage::OnEvent);
    IMessageBox::Show();
}

void CAddSweetPage::RefreshContent()
{
    RemoveCandyAnima();
    RefreshStock();
}

void CAddSweetPage::RefreshStock()
{
    const CBaseData& base = BaseData();
    ShowOffer(base.buySweetPrice, base.buySweetChanceLeft, base.buySweetChance);
    cells.clear();
    for (const CItemConfig& item : ConfigRows<CItemConfig>())
    {
        if (item.sweet <= 0)
            continue;
        const int owned = Warehouse().GetItemCountByUid(item.uid, ITEM_CONSUMABLE);
        // Only while nothing is chosen yet, the first candy that the player owns is selected. The
        // size is read before the cell is added, so it equals that cell's index: if the second
        // candy is the first one owned, size is 1 and so is the index.
        if (selectedIndex == kNoCandy && owned != 0)
            selectedIndex = static_cast<int>(cells.size());
        cells.emplace_back(CAddSweetCell::Create(item.uid, owned));
    }
    LayOutCandies();
    MarkSelection();
}

void CAddSweetPage::LayOutCandies()
{
    // With 7 candies lastRow is 6 / 3 = 2 and the container is 420 high; candy 4 lands in column 1
    // of row 1, at x 128 and y 155. With no candies -1 / 3 truncates to 0, which leaves one empty
    // row.
    const int lastRow = (static_cast<int>(cells.size()) - 1) / kCandiesPerRow;
    grid->getContainer()->removeAllChildren();
    grid->setContainerSize({355, lastRow * 140 + 140});
    for (int i = 0; i < std::ssize(cells); ++i)
    {
        const Vec2 position{i % kCandiesPerRow * 116 + 12, (lastRow - i / kCandiesPerRow) * 140 + 15};
        CAddSweetCell* cell = Place(grid->getContainer(), cells[i].get(), position, kBottomLeft);
        cell->delegate = this;
        // Fixed numbers in the space of the boxes' layer, so they must be adapted when the box or
        // its grid moves.
        cell->touchRect = {147, 294, 350, 280};
    }
    // Row 0 has the highest y, so the grid starts at its lowest offset to show the first candies.
    grid->setContentOffset({0, grid->minContainerOffset().y});
}

void CAddSweetPage::MarkSelection()
{
    for (int i = 0; i < std::ssize(cells); ++i)
        cells[i]->setSelected(i == selectedIndex);
}

void CAddSweetPage::OnAddSweetCellChick(CAddSweetCell* cell)
{
    selectedIndex = static_cast<int>(std::ranges::find(cells, cell, &Ref<CAddSweetCell>::get) - cells.begin());
    MarkSelection();
}

void CAddSweetPage::OnDiamondClick()
{
    const CBaseData& base = BaseData();
    // Full stamina ends the click before the chances are looked at, so the VIP event is not sent
    // then either.
    if (base.SweetIsFull())
        return;
    if (base.buySweetChanceLeft <= 0)
        return SendEvent(EVENT_VIP_LEVEL_TOO_LOW);
    // What "para" means depends on "type": the price for diamonds, the item's uid for candy.
    SendRequest(kCmdAddSweet, {{"type", static_cast<int>(SWEET_FROM_DIAMONDS)}, {"para", base.buySweetPrice.Get()}});
}

void CAddSweetPage::OnUseBtnClick()
{
    if (BaseData().SweetIsFull())
        return;
    // The index tests come first and guard the access to cells. The count is tested because the
    // selection can point at a candy that is used up.
    if (selectedIndex == kNoCandy || selectedIndex >= std::ssize(cells) || cells[selectedIndex]->getItemCount() == 0)
        return ShowTip("体力不够哦！");
    SendRequest(kCmdAddSweet,
                {{"type", static_cast<int>(SWEET_FROM_ITEM)}, {"para", cells[selectedIndex]->getItemUid()}});
}

// A refill announces the gain and then the new values, so these must leave its animation playing.
void CAddSweetPage::OnEvent(stEventArg* arg)
{
    if (arg->Type() == EVENT_STAMINA_ADDED)
        ShowGain(arg->word1);
    RefreshStock();
}

// Beside the header's stamina bar, wherever the box is.
void CAddSweetPage::ShowGain(int amount)
{
    // A second gain within the two seconds replaces the animation that is still playing.
    RemoveCandyAnima();
    const float extraHeight = std::max(0.f, CUtility::GetLayerSize().height - 960);
    // Taking off the box's y and adding half its height turns a height on the layer into one
    // inside the box, given that the box is placed by its centre. A layer taller than 960 moves
    // the spot up by half the surplus: at 1136 by 88.
    const Vec2 position{500, 880 - getPosition().y + height() / 2 + extraHeight / 2};
    gainAnimation = playLayout(this, "plus_candy.ccbi", GainTimeline(amount), position).root();
    if (gainAnimation)
        RunAfter(gainAnimation, kGainSeconds, [this] { RemoveCandyAnima(); });
}
