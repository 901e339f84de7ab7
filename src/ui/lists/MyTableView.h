// A vertical list whose rows differ in height and may change it. Only the rows that meet the window exist.
#pragma once

#include "platform/engine/widgets/ScrollView.h"
#include "ui/Widgets.h"

class CMyTableView;

// Its content height is its row height, and its position is its lower left corner.
class CMyTableViewCell : public Node
{
public:
    int getIndex() const { return index; }
    void setIndex(int value) { index = value; }
    // The key under which it is reused.
    int getTypeID() const { return typeId; }
    void setTypeID(int value) { typeId = value; }
    // Free for the row's own touch handling.
    const Rect& getTouchRect() const { return touchRect; }
    void setTouchRect(const Rect& rect) { touchRect = rect; }
    // The list's window, in world coordinates.
    virtual void SetClipRect(const Rect& rect) { clipRect = rect; }

protected:
    // Rows ignore touches outside the list's window.
    bool IsInsideClip(const Touch& touch) const { return clipRect.isZero() || clipRect.contains(touch.location); }

    Rect clipRect;

private:
    int index = 0;
    int typeId = 0;
    Rect touchRect;
};

class CMyTableViewDataSouce
{
public:
    // Try view->DequeueCell before making a new row. Never null.
    virtual CMyTableViewCell* tableCellAtIndex(CMyTableView* view, int index) = 0;
    virtual int numberOfCellsInTableView(CMyTableView* view) = 0;
    // Without the gaps.
    virtual int heightOfAllCell(CMyTableView* view) = 0;

protected:
    ~CMyTableViewDataSouce() = default;
};

class CMyTableView : public ScrollView, private ScrollViewDelegate
{
public:
    static CMyTableView* Create(Size viewSize, float gap) { return adopt(new CMyTableView(viewSize, gap)); }

    void SetDataSource(CMyTableViewDataSouce* value, bool reload);
    // Shows the top. The first one also fixes the rows' clip rectangle, so put the view in its place before it.
    void ReloadData();
    // A row of that type that went out of view, or null. Type 0 takes any.
    CMyTableViewCell* DequeueCell(int typeId);
    CMyTableViewCell* GetInUseCellByIdx(int index) const;
    // Rebuilds a row after its height changed; it grows or shrinks downwards. False when it is not on screen.
    bool UpdateCellAtIdx(int index);
    // Brings a row that is on screen to the top, animated.
    void ScrollToIndex(int index);

    int getStartIdx() const { return startIndex; }
    int getEndIdx() const { return endIndex; }
    float getElaps() const { return gap; }
    void setElaps(float value) { gap = value; }

private:
    enum class RowState
    {
        Above,
        CrossesTop,
        Inside,
        CrossesBottom,
        Below
    };

    CMyTableView(Size viewSize, float gap);
    void scrollViewDidScroll(ScrollView*) override;
    int RowCount() { return source ? source->numberOfCellsInTableView(this) : 0; }
    Rect Window() const;
    static RowState CheckCellAndViewState(const Rect& window, const Node* row);
    void UpdateTableViewContent();
    void ProcessStartIdx(const Rect& window);
    void ProcessEndIdx(const Rect& window);
    CMyTableViewCell* AddRow(int index);
    CMyTableViewCell* RowAfter(const CMyTableViewCell* row);
    CMyTableViewCell* AddRowBefore(const CMyTableViewCell* row);
    void RemoveRowsAfter(int index);
    void MoveCellOutOfSight(CMyTableViewCell* row);

    CMyTableViewDataSouce* source = nullptr;
    float gap;
    int startIndex = 0;
    int endIndex = 0;
    std::vector<Ref<CMyTableViewCell>> inUse;
    std::vector<Ref<CMyTableViewCell>> reuseQueue;
    Rect clipRect;
};
