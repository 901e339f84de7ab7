/*
 * Lists the goods that grant experience in a scrolling grid and asks the server to feed one or ten
 * of the selected kind to a pet. A touch on a cell goes through the delegate to the table, which
 * holds the single selection, and the two buttons read uid and count from there. Nothing changes
 * locally on sending: counts are redrawn on the warehouse event, and the bar, level and effect on
 * the pet events. RefreshContent has to supply the pet before a request makes sense, since petUid
 * starts at 0.
 */
#include "pets/growth/PetAddExpLayer.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Tips.h"

namespace
{
constexpr Size kListWindow{350, 280};
constexpr int kColumns = 3;
constexpr int kRowHeight = 120;
constexpr int kBatch = 10;
constexpr int kTipNothingSelected = 16310050;
constexpr int kTipNoneOwned = 16310051;
} // namespace

CAddExpItemCell* CAddExpItemCell::Create(const CItemConfig& item)
{
    auto* cell = make<CAddExpItemCell>();
    cell->Init(item);
    return cell;
}

void CAddExpItemCell::Init(const CItemConfig& item)
{
    itemUid = item.uid;
    setContentSize({90, kRowHeight});
    Node* frame = Place(this, MakePanel("case_item_01.png", {90, 90}), {0, 120}, kTopLeft);
    Place(frame, MakeSprite(item.icon), {45, 58});
    countLabel = Place(frame, MakeNumber("", "14x22.png"), {45, 15});
    Node* worth = Place(frame, MakeNumber(item.exp, "14x22.png"), {35, -15});
    Place(worth, MakeSprite("icon_object_12.png"), {worth->width() + 5, -2}, kBottomLeft);
    mark = Place(this, Hidden(MakeSprite("button_choose_02.png")), {45, 30}, kBottomLeft, 3);
    ShowCount();
    // Leaving the touch unswallowed lets the scroll view have it too, so a drag can begin on a
    // cell.
    enableTouch(Swallow::No);
}

void CAddExpItemCell::ShowCount()
{
    // The buttons test this cached number through the table, so it must be renewed together with
    // the label.
    count = Warehouse().GetItemCountByUid(itemUid, ITEM_CONSUMABLE);
    countLabel->setString(std::to_string(count));
    countLabel->setColor(count == 0 ? kRed : kWhite);
}

void CAddExpItemCell::onEnter()
{
    Layer::onEnter();
    // The handler captures this, so it is registered on entering and has to be cleared in onExit,
    // before the cell can go away.
    subscriptions.Add({EVENT_WAREHOUSE_CHANGED}, [this](stEventArg*) { ShowCount(); });
}

void CAddExpItemCell::onExit()
{
    subscriptions.Clear();
    Layer::onExit();
}

bool CAddExpItemCell::onTouchBegan(const Touch& touch)
{
    if (!delegate || !containsWorldPoint(touch.location) || IsScrolledOutAt(this, touch.location))
        return false;
    delegate->CellClick(this);
    return true;
}

void CAddExpItemTable::ReloadData()
{
    removeAllChildren();
    // Without this the buttons would go on reading the uid and count of a cell that has left the
    // list.
    selected = nullptr;
    // The cells built below show the counts known at this moment; a later warehouse event makes
    // them redraw.
    Warehouse().RequestData(ITEM_CONSUMABLE, true);

    std::vector<const CItemConfig*> rows;
    for (const CItemConfig& item : ConfigRows<CItemConfig>())
        if (item.exp > 0)
            rows.push_back(&item);
    const int count = static_cast<int>(rows.size());
    // Rounds up to whole rows: 7 items give (7 + 2) / 3 = 3 rows, 360 high. The positions below
    // are measured down from this height, so it is set first.
    setContentSize({kListWindow.width, (count + kColumns - 1) / kColumns * kRowHeight});
    for (int i = 0; i < count; ++i)
    {
        const int row = i / kColumns;
        // Item 4 falls in row 1, column 1: x = 20 + 113 = 133 and y = height - 260.
        Place(this, CAddExpItemCell::Create(*rows[i]), {20 + i % kColumns * 113, height() - 140 - row * kRowHeight})
            ->delegate = this;
    }
}

void CAddExpItemTable::CellClick(CAddExpItemCell* cell)
{
    // The old mark goes off before the new one comes on, so a tap on the cell already selected
    // leaves it marked.
    if (selected)
        selected->setSelected(false);
    selected = cell;
    selected->setSelected(true);
}

bool CPetAddExpLayer::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({382, 545});
    Node* strip = AddTitleStrip({350, 42}, {191, 488});
    AddStripCloseButton(strip);
    AddHeadPanel();

    Node* list = Place(this, Tinted(MakePanel("base_01_inside.png", kListWindow), {111, 143, 129}), {186, 252.5});
    items = CAddExpItemTable::Create();
    itemView = Place(list, make<ScrollView>(kListWindow, ScrollView::Direction::Vertical, items), {});
    Place(this, MakeButton("button_normal_m_orange.png", "text_zh_use.png", [this] { OnAddExpButtonClick(); }),
          {121, 65});
    Place(this, MakeButton("button_normal_m_orange.png", "text_zh_usexp.png", [this] { OnAddTenButtonClick(); }),
          {261, 65});
    return true;
}

// The cross sits at the right end of the strip, but the whole strip, shifted a little, takes the tap.
void CPetAddExpLayer::AddStripCloseButton(Node* strip)
{
    constexpr Vec2 kAreaShift{10, -10};
    Button* button = AddCloseButton(Vec2{strip->width(), 0} + kAreaShift, kBottomRight, strip);
    Sprite* cross = button->getBackground();
    // Taken before the button grows to the strip's size and put back afterwards, so that the
    // picture is not stretched along.
    const Size crossSize = cross->getContentSize();
    button->setContentSize(strip->getContentSize());
    cross->setContentSize(crossSize);
    // The button itself stands shifted, so the shift is taken off again here. The cross thus ends
    // 6 short of the strip's right end, at half its height.
    cross->setPosition(Vec2{strip->width() - 6 - crossSize.width / 2, strip->height() / 2} - kAreaShift);
}

void CPetAddExpLayer::AddHeadPanel()
{
    Node* head = Place(this, Tinted(MakePanel("base_01_inside.png", {200, 50}), {121, 77, 171}), {191, 440});
    Place(head, MakeSprite("icon_object_12.png"), {25, 25});
    expBar = PlaceCentred(head, make<CPetExpBar>());
    expEffect = Place(head, CPetEffect::Create("plus_xp.ccbi", "idle"), {50, -30});
    Place(head, MakeSprite("icon_lv.png"), {164, 25});
    levelLabel = Place(head, MakeNumber("", "11x15.png"), {170, 25}, kLeft);
}

void CPetAddExpLayer::RefreshContent(const CPetData* pet)
{
    // The record must not be null. This class keeps the uid alone, and events look the record up
    // again.
    petUid = pet->petUid;
    ShowProgressOf(*pet);
    expEffect->RunAnimaWithName("idle");
    items->ReloadData();
    // The smallest offset shows the top of the list. It follows from the table's new height, so it
    // is set after the reload.
    itemView->setContentOffset({0, itemView->minContainerOffset().y});
}

void CPetAddExpLayer::ShowProgressOf(const CPetData& pet)
{
    expBar->ShowExpOf(pet);
    levelLabel->setString(std::to_string(pet.level.Get()));
}

void CPetAddExpLayer::Show()
{
    whileShown.Add({EVENT_PET_EXP_FULL, EVENT_PET_LEVEL_UP, EVENT_PET_EXP_GAINED}, this, &CPetAddExpLayer::OnEvent);
    IMessageBox::Show();
}

void CPetAddExpLayer::OnAddExpButtonClick()
{
    // The count is -1 without a selection and 0 for an item not owned. Both fail here, and the uid
    // then tells which tip fits.
    if (items->GetSelectedCount() > 0)
        SendRequest(1);
    else
        ShowTipByUid(items->GetSelectedUid() == 0 ? kTipNothingSelected : kTipNoneOwned);
}

void CPetAddExpLayer::OnAddTenButtonClick()
{
    // Ten is all or nothing: with 9 owned nothing is sent. The -1 of a missing selection ends in
    // the same tip.
    if (items->GetSelectedCount() >= kBatch)
        SendRequest(kBatch);
    else
        ShowTip("舰长，经验药数量不够!");
}

// The method's name hides the global function, hence the leading :: in the call.
void CPetAddExpLayer::SendRequest(int count)
{
    ::SendRequest(kCmdFeedPet, {{"item_id", items->GetSelectedUid()}, {"pet_id", petUid}, {"count", count}}, Wait::Yes);
}

void CPetAddExpLayer::OnEvent(stEventArg* arg)
{
    if (arg->Type() == EVENT_PET_EXP_FULL)
        return expEffect->RunAnimaWithName("full");
    expEffect->RunAnimaWithName(arg->Type() == EVENT_PET_LEVEL_UP ? "up" : "xp");
    // A uid that finds no pet leaves the old bar and level standing.
    if (const CPetData* pet = PetList().GetPetDataByUid(arg->word1))
        ShowProgressOf(*pet);
}
