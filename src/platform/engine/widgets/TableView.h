// A scrolling row or column of cells, of which only those in view exist.
#pragma once

#include "platform/engine/widgets/ScrollView.h"

namespace engine
{
class TableView;

// Placed by its lower left corner.
class TableViewCell : public Node
{
public:
    // -1 while it is out of view.
    int getIndex() const { return index; }

private:
    friend class TableView;
    int index = -1;
};

class TableViewDataSource
{
public:
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int index) = 0;
    // Try table->dequeueCell() before making a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int index) = 0;

protected:
    ~TableViewDataSource() = default;
};

class TableViewDelegate : public ScrollViewDelegate
{
public:
    // A touch that began and ended on the cell without scrolling.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    // The finger came down on the cell; it lifted, or began to scroll.
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}

protected:
    ~TableViewDelegate() = default;
};

class TableView : public ScrollView
{
public:
    enum class FillOrder
    {
        BottomUp,
        TopDown
    };

    // Empty until reloadData. The fill order matters to a vertical table only.
    TableView(TableViewDataSource* source, Size viewSize, Direction direction = Direction::Vertical,
              FillOrder order = FillOrder::BottomUp);

    void setDelegate(TableViewDelegate* value);
    // Asks for everything again, and shows the top, or the left end.
    void reloadData();
    // The same, but keeps the present offset as far as the new content allows.
    void reloadInPlace();
    void updateCellAtIndex(int index);
    // Null when it is out of view.
    TableViewCell* cellAtIndex(int index) const;
    // A cell that went out of view, with its children but without their actions and timers; or null.
    TableViewCell* dequeueCell();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void didScroll() override;

private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    bool runsDownwards() const { return isVertical() && order == FillOrder::TopDown; }
    int cellCount() const { return static_cast<int>(edges.size()) - 1; }
    void measure();
    int indexAt(Vec2 world) const;
    void showCell(int index);
    void unhighlight();
    void retire(TableViewCell* cell);

    TableViewDataSource* source;
    TableViewDelegate* tableDelegate = nullptr;
    FillOrder order;
    // Where each cell starts along the table, counted from the first; one more for the end.
    std::vector<float> edges{0};
    std::vector<Ref<TableViewCell>> shown;
    std::vector<Ref<TableViewCell>> spare;
    int touchedIndex = -1;
};
} // namespace engine
