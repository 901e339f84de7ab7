/*
 * Turns the scroll offset into the few cells it brings into view. measure adds up the source's
 * cell sizes in edges; didScroll searches those sums, retires the cells that left and asks the
 * source for those that came in. Retired cells wait in spare until the source takes them back
 * through dequeueCell. measure leaves nothing shown, so its callers set the offset afterwards to
 * fill the view again. A touch is remembered by cell index, not by pointer.
 */
#include "platform/engine/widgets/TableView.h"

#include <algorithm>

namespace engine
{
TableView::TableView(TableViewDataSource* source, Size viewSize, Direction direction, FillOrder order)
    : ScrollView(viewSize, direction), source(source), order(order)
{
}

void TableView::setDelegate(TableViewDelegate* value)
{
    tableDelegate = value;
    ScrollView::setDelegate(value);
}

void TableView::measure()
{
    while (!shown.empty())
        retire(shown.back());
    // Sizes 50 and 30 give edges 0, 50, 80: cell i lies between edges[i] and edges[i + 1].
    edges.assign(1, 0);
    for (int i = 0, count = source->numberOfCellsInTableView(this); i < count; ++i)
    {
        const Size size = source->tableCellSizeForIndex(this, i);
        edges.push_back(edges.back() + (isVertical() ? size.height : size.width));
    }
    setContainerSize(isVertical() ? Size{width(), edges.back()} : Size{edges.back(), height()});
}

void TableView::reloadData()
{
    measure();
    setContentOffset({0, minContainerOffset().y});
}

void TableView::reloadInPlace()
{
    // The offset itself is kept, not the distance from the top: in a top-down table the cells after one that went
    // away then stay where they were. Content shorter than the view shows its start.
    const Vec2 offset = getContentOffset();
    measure();
    const Vec2 least = minContainerOffset();
    // The order of the two clamps differs by axis. With a view of 100 and content of 60 the least
    // offset is 40: x ends at 0, the left end, and y at 40, the top.
    setContentOffset({std::min(std::max(offset.x, least.x), 0.f), std::max(std::min(offset.y, 0.f), least.y)});
}

void TableView::updateCellAtIndex(int index)
{
    if (TableViewCell* cell = cellAtIndex(index))
    {
        retire(cell);
        showCell(index);
    }
}

TableViewCell* TableView::cellAtIndex(int index) const
{
    for (TableViewCell* cell : shown)
        if (cell->index == index)
            return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell()
{
    if (spare.empty())
        return nullptr;
    TableViewCell* cell = spare.back();
    spare.pop_back();
    return cell;
}

void TableView::showCell(int index)
{
    TableViewCell* cell = source->tableCellAtIndex(this, index);
    // A source that never dequeues must not pile cells up.
    constexpr size_t kMostSpare = 32;
    // Comes after the source had its chance to dequeue. The oldest goes, as dequeueCell takes from
    // the other end.
    if (spare.size() > kMostSpare)
        spare.erase(spare.begin());
    // The place stays empty, and didScroll asks again at the next change.
    if (!cell)
        return;
    cell->index = index;
    // Top-down with three cells of 50, cell 0 starts at 150 - 50 = 100, because y grows upwards.
    const float start = runsDownwards() ? edges.back() - edges[index + 1] : edges[index];
    cell->setAnchorPoint({});
    cell->setPosition(isVertical() ? Vec2{0, start} : Vec2{start, 0});
    shown.emplace_back(cell);
    getContainer()->addChild(cell);
}

void TableView::retire(TableViewCell* cell)
{
    // Into spare before out of shown, so a reference is held throughout.
    spare.emplace_back(cell);
    std::erase(shown, cell);
    cell->index = -1;
    cell->removeFromParent();
}

void TableView::didScroll()
{
    const float extent = isVertical() ? height() : width();
    const float hidden = isVertical() ? -getContentOffset().y : -getContentOffset().x;
    const float from = runsDownwards() ? edges.back() - hidden - extent : hidden;
    // With edges 0, 50, 100, 150, 200, a view of 100 and from at 60, first is 1 and end is 4.
    // Content pulled past its start makes from negative and the search give -1, hence the 0.
    const int first = std::max<int>(0, std::upper_bound(edges.begin(), edges.end(), from) - edges.begin() - 1);
    const int end = std::lower_bound(edges.begin(), edges.end(), from + extent) - edges.begin();

    // Leaving cells go first, so that the source can reuse them for the new ones. The loop runs
    // backwards because retire erases from shown.
    for (size_t i = shown.size(); i-- > 0;)
        if (shown[i]->index < first || shown[i]->index >= end)
            retire(shown[i]);
    for (int index = first; index < std::min(end, cellCount()); ++index)
        if (!cellAtIndex(index))
            showCell(index);
    ScrollView::didScroll();
}

int TableView::indexAt(Vec2 world) const
{
    const Vec2 point = getContainer()->toLocal(world);
    const float along = runsDownwards() ? edges.back() - point.y : isVertical() ? point.y : point.x;
    const int index = std::upper_bound(edges.begin(), edges.end(), along) - edges.begin() - 1;
    return index < cellCount() && containsWorldPoint(world) ? index : -1;
}

bool TableView::onTouchBegan(const Touch& touch)
{
    if (!ScrollView::onTouchBegan(touch))
        return false;
    touchedIndex = indexAt(touch.location);
    if (TableViewCell* cell = cellAtIndex(touchedIndex); cell && tableDelegate)
        tableDelegate->tableCellHighlight(this, cell);
    return true;
}

void TableView::onTouchMoved(const Touch& touch)
{
    ScrollView::onTouchMoved(touch);
    if (isTouchMoved())
        unhighlight();
}

void TableView::onTouchEnded(const Touch& touch)
{
    TableViewCell* cell = cellAtIndex(touchedIndex);
    // Must be worked out before unhighlight resets touchedIndex. After a scroll it is already -1,
    // which matches no shown cell.
    const bool tapped = cell && isVisibleInTree() && indexAt(touch.location) == touchedIndex;
    unhighlight();
    ScrollView::onTouchEnded(touch);
    if (tapped && tableDelegate)
        tableDelegate->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(const Touch& touch)
{
    unhighlight();
    ScrollView::onTouchCancelled(touch);
}

void TableView::unhighlight()
{
    // Clearing the index in the same step makes a second call for the same touch do nothing.
    if (TableViewCell* cell = cellAtIndex(std::exchange(touchedIndex, -1)); cell && tableDelegate)
        tableDelegate->tableCellUnhighlight(this, cell);
}
} // namespace engine
