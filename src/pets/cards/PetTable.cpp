/*
 * Cuts a flat list of pet uids into rows of cards and feeds them to a scrolling table. CPetTable
 * is both the data source of its table view and the delegate of the cards: tableCellAtIndex fills
 * and wires a row, and the cards' taps and drags come back to it, move the selection and go on to
 * the owner's delegate. Scrolling and dragging exclude each other through the visibility of the
 * shared swallow layer. The delegate has to be set before ReloadData, since without one the table
 * has no rows.
 */
#include "pets/cards/PetTable.h"

#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "ui/lists/Tables.h"
#include "ui/overlays/DragOverlays.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
// A card is 106 wide, so 7 remain between neighbours.
constexpr int kCardPitch = 113;
constexpr int kRowInset = 8;
constexpr int kRowHeight = 120;

bool IsDragUnderWay()
{
    // CPetIcon shows this layer when a drag starts and hides it when the gesture ends, so no
    // separate flag is kept. It covers a drag from any grid, not just this one.
    return CSwallowLayer::ShareSwallowLayer()->isVisible();
}
} // namespace

void ClearPetDrag()
{
    CSwallowLayer::ShareSwallowLayer()->setVisible(false);
    CDisplayLayer::ShareBoxLayer()->RemoveDragPetIcon();
}

CPetTableCell* CPetTableCell::Create(const std::vector<unsigned>& uids, bool drag)
{
    auto* row = make<CPetTableCell>();
    row->ReloadData(uids, drag);
    return row;
}

void CPetTableCell::ReloadData(const std::vector<unsigned>& uids, bool drag)
{
    std::vector<Ref<CPetIcon>> row;
    for (const unsigned uid : uids)
    {
        const CPetData* owned = PetList().GetPetDataByUid(uid);
        CPetIcon* card = row.emplace_back(owned ? CPetIcon::Create(owned) : CPetIcon::Create(static_cast<int>(uid)));
        card->SetHasFlag(owned != nullptr);
        // Only an owned pet can be dragged, even in a grid that allows drags.
        card->dragEnabled = drag && owned;
    }
    SetCards(std::move(row));
}

void CPetTableCell::SetCards(std::vector<Ref<CPetIcon>> row)
{
    removeAllChildren();
    cards = std::move(row);
    // The left edges lie at 8, 121, 234 and so on. The width set below uses the same sum as
    // CPetTable::tableCellSizeForIndex, so the two have to change together.
    for (size_t i = 0; i < cards.size(); ++i)
        Place(this, cards[i].get(), {i * kCardPitch + kRowInset, 0}, kBottomLeft);
    setContentSize({cards.size() * kCardPitch + kRowInset, CPetIcon::kSize.height});
}

CPetViewCell* CPetViewCell::Create(const std::vector<unsigned>& uids)
{
    auto* row = make<CPetViewCell>();
    row->ReloadData(uids);
    return row;
}

void CPetViewCell::ReloadData(const std::vector<unsigned>& uids)
{
    std::vector<Ref<CPetIcon>> row;
    // A uid that the player does not own is looked up as null here and becomes a bare frame, where
    // CPetTableCell would show the pet as not owned.
    for (const unsigned uid : uids)
        row.emplace_back(CPetIcon::Create(PetList().GetPetDataByUid(uid)))->SetHasFlag(true);
    SetCards(std::move(row));
}

CPetTableView* CPetTableView::Create(TableViewDataSource* source, Size size)
{
    return make<CPetTableView>(source, size, Direction::Vertical, FillOrder::TopDown);
}

bool CPetTableView::onTouchBegan(const Touch& touch)
{
    return !IsDragUnderWay() && TableView::onTouchBegan(touch);
}

void CPetTableView::onTouchMoved(const Touch& touch)
{
    if (!IsDragUnderWay())
        TableView::onTouchMoved(touch);
}

void CPetTableView::onTouchEnded(const Touch& touch)
{
    // The table may have taken this touch before the hold turned it into a drag. It is then closed
    // as cancelled, so the table does not treat the drag's end as the end of a scroll.
    if (IsDragUnderWay())
        onTouchCancelled(touch);
    else
        TableView::onTouchEnded(touch);
}

CPetTable* CPetTable::Create(int columns, Size viewSize, Rect clipRect, bool dragEnabled)
{
    auto* grid = make<CPetTable>();
    grid->Init(columns, viewSize, clipRect, dragEnabled);
    return grid;
}

void CPetTable::Init(int cardsPerRow, Size viewSize, Rect clip, bool drag)
{
    // The row count divides by this, so it must not be zero.
    columns = std::max(cardsPerRow, 1);
    clipRect = clip;
    dragEnabled = drag;
    setContentSize(viewSize);
    table = Place(this, CPetTableView::Create(this, viewSize), {});
}

CPetTableCell* CPetTable::MakeRow(TableView* view, const std::vector<unsigned>& uids)
{
    return ReuseOrCreateCell<CPetTableCell>(view, uids, dragEnabled);
}

void CPetTable::ReloadData()
{
    table->reloadData();
    // A row count above zero proves that there is a delegate and that its list has a first entry.
    // With an empty list the former selectedUid stays.
    if (numberOfCellsInTableView(table) > 0)
        SetSelectedCell(delegate->GetPetUidList().front());
}

void CPetTable::SetSelectedCell(int uid)
{
    // The uid is stored first because only rows now in the container are updated here; the others
    // take their state from it in tableCellAtIndex. The cast relies on that container holding
    // nothing but rows from MakeRow.
    selectedUid = uid;
    for (Node* row : table->getContainer()->getChildren())
        for (CPetIcon* card : static_cast<CPetTableCell*>(row)->cards)
            card->SetSelected(static_cast<int>(card->getPetUid()) == uid, true);
}

int CPetTable::numberOfCellsInTableView(TableView*)
{
    // Rounds up, so 10 pets in 4 columns give (10 + 3) / 4 = 3 rows.
    return delegate ? (static_cast<int>(delegate->GetPetUidList().size()) + columns - 1) / columns : 0;
}

Size CPetTable::tableCellSizeForIndex(TableView*, int)
{
    return {columns * kCardPitch + kRowInset, kRowHeight};
}

TableViewCell* CPetTable::tableCellAtIndex(TableView*, int row)
{
    if (!delegate)
        return nullptr;
    const std::vector<unsigned>& all = delegate->GetPetUidList();
    std::vector<unsigned> uids;
    // The last row is filled up with uid 0 to its full width. With 10 pets in 4 columns, row 2
    // starts at index 8 and gets two pets and two empty places.
    for (size_t i = row * columns; std::ssize(uids) < columns; ++i)
        uids.push_back(i < all.size() ? all[i] : 0);

    CPetTableCell* cell = MakeRow(table, uids);
    for (CPetIcon* card : cell->cards)
    {
        // Reloading a reused row makes new cards, so they are wired each time. The selection is
        // set without animation because the card is merely scrolling into view.
        card->delegate = this;
        card->clipRect = clipRect;
        card->SetSelected(static_cast<int>(card->getPetUid()) == selectedUid, false);
    }
    return cell;
}

void CPetTable::TouchIconFirstTime(CPetIcon* card)
{
    // The card has already selected itself by now; this call deselects the one chosen before.
    SetSelectedCell(card->getPetUid());
    delegate->TouchIconByIndex(selectedUid);
}

void CPetTable::TouchIconSecondTime(CPetIcon* card)
{
    SetSelectedCell(card->getPetUid());
    delegate->TouchIconDouble(selectedUid);
}

void CPetTable::DragIconBegan(CPetIcon* card, Vec2 position)
{
    // Picking up a card also selects it, but the owner hears only of the drag and gets no
    // TouchIconByIndex.
    SetSelectedCell(card->getPetUid());
    delegate->DragIconBegan(card, position);
}

void CPetTable::DragIconEnded(CPetIcon* card, Vec2 position)
{
    delegate->DragIconEnded(card, position);
}
