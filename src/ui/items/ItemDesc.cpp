/*
 * Builds the description box: icon, name, text and value, and below them a scrolling list of
 * places if the item has any and the caller wants them. RefreshContent looks the item up and
 * rebuilds the box at the height it needs; Show works only if an item was found, so RefreshContent
 * must come first. A tap on the arrow of an unlocked row goes through the delegate to the box,
 * which jumps to the page and closes.
 */
#include "ui/items/ItemDesc.h"

#include "core/config/EconomyTables.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "platform/engine/widgets/ScrollView.h"
#include "ui/ShellLinks.h"

namespace
{
constexpr Size kRowSize{310, 90};
constexpr Rect kArrowArea{210, 0, 100, 90};
constexpr Size kListWindow{310, 250};
// The list of places makes the box this much taller, and lifts everything else by as much.
constexpr float kListHeight = 300;

// The first of these that is not zero is the item's value.
constexpr std::pair<int CItemConfig::*, const char*> kValueIcons[] = {
    {&CItemConfig::coin, "icon_object_01.png"},   {&CItemConfig::diamond, "icon_object_02.png"},
    {&CItemConfig::exp, "icon_object_12.png"},    {&CItemConfig::sweet, "icon_object_04.png"},
    {&CItemConfig::attack, "icon_object_07.png"}, {&CItemConfig::strong, "icon_object_08.png"},
    {&CItemConfig::defend, "icon_object_09.png"}, {&CItemConfig::lives, "icon_object_10.png"},
};
} // namespace

void AddItemValue(Node* panel, const CItemConfig& item, Vec2 valueAt, Vec2 iconAt)
{
    // Table order decides, not size: without coins, diamonds or sweet, exp 50 and attack 70 show
    // as 50 with the exp icon. An item with zero in all these columns adds nothing.
    for (const auto& [column, icon] : kValueIcons)
    {
        if (item.*column == 0)
            continue;
        Place(panel, MakeNumber(item.*column, "14x22.png"), valueAt, kBottomRight);
        Place(panel, MakeSprite(icon), iconAt, kBottomLeft);
        return;
    }
}

CItemPageJumpCell* CItemPageJumpCell::Create(unsigned itemUid, const std::string& text, unsigned pageId)
{
    auto* row = make<CItemPageJumpCell>();
    row->Init(itemUid, text, pageId);
    return row;
}

void CItemPageJumpCell::Init(unsigned item, const std::string& text, unsigned pageId)
{
    itemUid = item;
    pageJumpInfo = text;
    pageJumpId = pageId;
    // Read once here; a page unlocked later needs a new row.
    locked = CPlayerData::SharedPlayerData()->links.jumpNeedShowLock(pageJumpId);

    setContentSize(kRowSize);
    Place(this, MakeLabel(text, 22, kBlack, {250, 90}, HAlign::Centre, VAlign::Centre), {110, 45});
    Place(this, Rotated(MakeSprite("button_close_02.png"), -90), {250, 13}, kLeft);
    if (locked)
        Place(this, MakeSprite("icon_lock_03.png"), {220, 45}, kLeft);
    enableTouch(Swallow::No);
}

bool CItemPageJumpCell::onTouchBegan(const Touch& touch)
{
    tap.Begin(*this, touch);
    // Only the right-hand 100 of the row's 310 units, where the arrow is, takes a touch.
    return !locked && kArrowArea.contains(toLocal(touch.location)) && !IsScrolledOutAt(this, touch.location);
}

void CItemPageJumpCell::onTouchEnded(const Touch& touch)
{
    if (delegate && tap.IsTapInside(*this, touch))
        delegate->OnItemPageJumpCellChick(this);
}

bool CItemDesc::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    Resize(kListHeight);
    return true;
}

// Empties the box and returns its new inner panel.
Node* CItemDesc::Resize(float listHeight)
{
    RemoveContent();
    // 225 high without the list and 525 with it; the panel grows by the same 300, from 108 to 408.
    setContentSize({363, 225 + listHeight});
    return PlacePanel(this, "base_02_inside.png", {20, 12, 323, 108 + listHeight}, {120, 136, 140});
}

void CItemDesc::RefreshContent(int itemUid, bool showJumps)
{
    const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid);
    // Recorded before the early return, so that Show does nothing for an unknown item instead of
    // showing earlier content.
    hasItem = item != nullptr;
    if (!item)
        return;
    const bool hasList = showJumps && !item->pageJump.empty();
    const float lift = hasList ? kListHeight : 0;
    Node* panel = Resize(lift);
    Place(this, MakeSprite(item->icon), {181, 173 + lift});
    Place(panel, MakeLabel(item->itemName, 24, kBlack), {161, 84 + lift});
    Place(panel, MakeLabel(item->itemDesc, 18, kWhite, {318, 63}, HAlign::Centre), {161, 35 + lift});
    AddItemValue(panel, *item, {170, 15 + lift}, {179, 14 + lift});
    if (hasList)
        AddJumpRows(panel, *item);
}

void CItemDesc::Show()
{
    if (hasItem)
        IMessageBox::Show();
}

void CItemDesc::AddJumpRows(Node* panel, const CItemConfig& item)
{
    Place(panel, MakeSprite("invinsible_line.png"), {161.5, 290}, kBottom)->setScaleX(2.6f);
    auto* list = Place(panel, make<ScrollView>(kListWindow), {0, 20});
    // Rows are laid from the top down: three rows make a container 270 high and sit at 180, 90 and
    // 0.
    float y = kRowSize.height * item.pageJump.size();
    list->setContainerSize({kRowSize.width, y});
    for (const CItemPageJump& jump : item.pageJump)
    {
        y -= kRowSize.height;
        Place(list->getContainer(), CItemPageJumpCell::Create(item.uid, jump.text, jump.pageId), {20, y})->delegate =
            this;
    }
    // The lowest offset shows the container's top, where the first row is.
    list->setContentOffset({0, list->minContainerOffset().y});
}

void CItemDesc::OnItemPageJumpCellChick(CItemPageJumpCell* row)
{
    JumpToPage(row->getpageJumpId());
    Close();
}
