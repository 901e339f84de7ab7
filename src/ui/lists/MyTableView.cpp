/*
 * Keeps row nodes only around the visible window and makes the others as the user scrolls. inUse
 * holds the live rows in the order of their making, with indices that run without a hole from
 * startIndex; rows that leave can go to reuseQueue, from which the data source takes them back.
 * ReloadData places row 0 alone, and each scroll callback first moves startIndex to the window's
 * top edge, then fills or trims the rows down to endIndex. Y grows upwards, so row 0 has the
 * highest position.
 */
#include "ui/lists/MyTableView.h"

namespace
{
constexpr size_t kMostQueuedByScrolling = 5;
}

CMyTableView::CMyTableView(Size viewSize, float gap) : ScrollView(viewSize), gap(gap)
{
    setDelegate(this);
}

void CMyTableView::SetDataSource(CMyTableViewDataSouce* value, bool reload)
{
    source = value;
    if (reload)
        ReloadData();
}

void CMyTableView::ReloadData()
{
    if (clipRect.isZero() && getParent())
        clipRect = getWorldBox();
    for (CMyTableViewCell* row : std::exchange(inUse, {}))
    {
        row->removeFromParent();
        reuseQueue.emplace_back(row);
    }
    if (RowCount() < 1)
        return;
    UpdateTableViewContent();
    setContentOffset({0, minContainerOffset().y});
}

void CMyTableView::UpdateTableViewContent()
{
    // Row heights of 300 in total, with three rows and a gap of 10, give 300 + 30 - 10 = 320, as
    // no gap follows the last row.
    float total = source->heightOfAllCell(this) + gap * RowCount();
    if (total > 0)
        total -= gap;
    setContainerSize({width(), total});
    CMyTableViewCell* first = AddRow(0);
    first->setPosition({0, total - first->height()});
    startIndex = endIndex = 0;
}

CMyTableViewCell* CMyTableView::DequeueCell(int typeId)
{
    const auto found = std::find_if(reuseQueue.begin(), reuseQueue.end(),
                                    [typeId](const auto& row) { return typeId == 0 || row->getTypeID() == typeId; });
    if (found == reuseQueue.end())
        return nullptr;
    CMyTableViewCell* row = *found;
    reuseQueue.erase(found);
    return row;
}

CMyTableViewCell* CMyTableView::GetInUseCellByIdx(int index) const
{
    for (CMyTableViewCell* row : inUse)
        if (row->getIndex() == index)
            return row;
    return nullptr;
}

CMyTableViewCell* CMyTableView::AddRow(int index)
{
    CMyTableViewCell* row = source->tableCellAtIndex(this, index);
    row->SetClipRect(clipRect);
    row->setIndex(index);
    inUse.emplace_back(row);
    getContainer()->addChild(row);
    return row;
}

CMyTableViewCell* CMyTableView::RowAfter(const CMyTableViewCell* row)
{
    if (CMyTableViewCell* next = GetInUseCellByIdx(row->getIndex() + 1))
        return next;
    CMyTableViewCell* next = AddRow(row->getIndex() + 1);
    // Positions are lower left corners, so the new row's own height counts: from y 220, a gap of
    // 10 and a height of 60 lead to 150.
    next->setPosition(row->getPosition() - Vec2{0, gap + next->height()});
    return next;
}

CMyTableViewCell* CMyTableView::AddRowBefore(const CMyTableViewCell* row)
{
    CMyTableViewCell* previous = AddRow(row->getIndex() - 1);
    previous->setPosition(row->getPosition() + Vec2{0, row->height() + gap});
    return previous;
}

void CMyTableView::MoveCellOutOfSight(CMyTableViewCell* row)
{
    if (reuseQueue.size() < kMostQueuedByScrolling)
        reuseQueue.emplace_back(row);
    // The parent still holds the row once inUse lets go of it, so removeFromParent must come last.
    std::erase(inUse, row);
    row->removeFromParent();
}

void CMyTableView::RemoveRowsAfter(int index)
{
    while (CMyTableViewCell* row = GetInUseCellByIdx(++index))
        MoveCellOutOfSight(row);
}

Rect CMyTableView::Window() const
{
    return getContainer()->nodeToParent().inverse().apply(Rect({}, getViewSize()));
}

CMyTableView::RowState CMyTableView::CheckCellAndViewState(const Rect& window, const Node* row)
{
    const Rect box = row->getBoundingBox();
    if (box.y > window.maxY())
        return RowState::Above;
    if (window.y > box.maxY())
        return RowState::Below;
    // The top is tested before the bottom, so a row taller than the window that crosses both edges
    // is CrossesTop.
    if (box.maxY() > window.maxY())
        return RowState::CrossesTop;
    return box.y < window.y ? RowState::CrossesBottom : RowState::Inside;
}

void CMyTableView::scrollViewDidScroll(ScrollView*)
{
    if (RowCount() < 1 || !GetInUseCellByIdx(startIndex))
        return;
    // The data may have shrunk before its owner reloads; rows that it no longer has are never asked for.
    if (startIndex >= RowCount())
        return;
    ProcessStartIdx(Window());
    ProcessEndIdx(Window());
}

// Heights are known only by making the rows, so after a jump the window walks there, one row at a time.
void CMyTableView::ProcessStartIdx(const Rect& window)
{
    CMyTableViewCell* row = GetInUseCellByIdx(startIndex);
    const auto state = [&] { return CheckCellAndViewState(window, row); };
    if (state() == RowState::Above)
    {
        // RowAfter runs while the old row is still in place, since the next one takes its position
        // from it. The last row stays even when it is above the window.
        for (const int count = RowCount(); state() == RowState::Above && startIndex + 1 < count; ++startIndex)
            MoveCellOutOfSight(std::exchange(row, RowAfter(row)));
        return;
    }
    for (; startIndex > 0 && state() != RowState::Above && state() != RowState::CrossesTop; --startIndex)
    {
        row = AddRowBefore(row);
        // After a long jump upwards the rows passed on the way are dropped at once, so they don't
        // pile up.
        if (state() == RowState::Below)
            RemoveRowsAfter(row->getIndex());
    }
}

void CMyTableView::ProcessEndIdx(const Rect& window)
{
    const CMyTableViewCell* row = GetInUseCellByIdx(startIndex);
    const auto reachesBottom = [&] {
        const RowState state = CheckCellAndViewState(window, row);
        return state == RowState::CrossesBottom || state == RowState::Below;
    };
    for (const int count = RowCount(); !reachesBottom() && row->getIndex() < count - 1;)
        row = RowAfter(row);
    endIndex = row->getIndex();
    RemoveRowsAfter(endIndex);
}

bool CMyTableView::UpdateCellAtIdx(int index)
{
    CMyTableViewCell* old = GetInUseCellByIdx(index);
    if (!old || index >= RowCount())
        return false;
    const Rect before(old->getPosition(), old->getContentSize());
    MoveCellOutOfSight(old);
    CMyTableViewCell* row = AddRow(index);
    row->setPosition(before.origin());

    // The new row grows upwards from its lower corner. Raising the rows above it and the container
    // by the growth, and lowering the offset by as much, turns that into downward growth on
    // screen: from 100 to 160, the rows above stay put and those below sink by 60.
    const float growth = row->height() - before.height;
    for (CMyTableViewCell* other : inUse)
        if (other->getIndex() < index)
            other->setPositionY(other->getPosition().y + growth);
    setContainerSize({width(), getContainer()->height() + growth});
    setContentOffset(getContentOffset() - Vec2{0, growth});

    const float limit = std::max(maxContainerOffset().y, minContainerOffset().y);
    if (growth > 0 && CheckCellAndViewState(Window(), row) != RowState::Inside)
        ScrollToIndex(index);
    else if (growth < 0 && getContentOffset().y >= limit)
        animateContentOffset({maxContainerOffset().x, limit});
    return true;
}

void CMyTableView::ScrollToIndex(int index)
{
    const CMyTableViewCell* row = GetInUseCellByIdx(index);
    if (!row)
        return;
    // Adds the distance from the row's top to the window's top: offset -300, window top 700 and a
    // row at 500 that is 100 high give -200.
    const float y = getContentOffset().y + Window().maxY() - row->height() - row->getPosition().y;
    animateContentOffset({0, std::max(minContainerOffset().y, std::min(y, maxContainerOffset().y))});
}
