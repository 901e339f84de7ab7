// The scrolling grid of pet cards. It shows the uids that its delegate hands it, keeps one card selected, and passes
// taps and drags on. It holds no pets itself: owners change their list and reload.
#pragma once

#include "pets/cards/PetIcon.h"
#include "platform/engine/widgets/TableView.h"

class CPetTableDelegate
{
public:
    virtual const std::vector<unsigned>& GetPetUidList() = 0;
    // The first tap on a card, and a tap on the selected one.
    virtual void TouchIconByIndex(int uid) = 0;
    virtual void TouchIconDouble(int uid) = 0;
    virtual void DragIconBegan(CPetIcon*, Vec2) {}
    virtual void DragIconEnded(CPetIcon*, Vec2) {}

protected:
    ~CPetTableDelegate() = default;
};

// Takes away what a drag puts on the screen; for a grid that is about to lose its cards.
void ClearPetDrag();

// One row. Pets that the player lacks show as such, and uid 0 is an empty place.
class CPetTableCell : public TableViewCell
{
public:
    static CPetTableCell* Create(const std::vector<unsigned>& uids, bool drag);
    void ReloadData(const std::vector<unsigned>& uids, bool drag);

    std::vector<Ref<CPetIcon>> cards;

protected:
    void SetCards(std::vector<Ref<CPetIcon>> row);
};

// A row of owned pets only.
class CPetViewCell : public CPetTableCell
{
public:
    static CPetViewCell* Create(const std::vector<unsigned>& uids);
    void ReloadData(const std::vector<unsigned>& uids);
};

// A table that stands still while a card is being dragged.
class CPetTableView : public TableView
{
public:
    static CPetTableView* Create(TableViewDataSource* source, Size size);
    using TableView::TableView;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
};

class CPetTable : public Layer, private TableViewDataSource, private CPetIconDelegate
{
public:
    // The clip rectangle is in the space of CBoxLayer. Zero leaves only the grid's own window as the limit.
    static CPetTable* Create(int columns, Size viewSize, Rect clipRect, bool dragEnabled);

    // Also selects the first card, without telling the delegate.
    void ReloadData();
    void SetSelectedCell(int uid);
    int GetSelectedUid() const { return selectedUid; }

    CPetTableDelegate* delegate = nullptr;

protected:
    void Init(int cardsPerRow, Size viewSize, Rect clip, bool drag);
    // A reused or a new row of those pets.
    virtual CPetTableCell* MakeRow(TableView* view, const std::vector<unsigned>& uids);

private:
    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override;
    TableViewCell* tableCellAtIndex(TableView*, int row) override;
    void TouchIconFirstTime(CPetIcon* card) override;
    void TouchIconSecondTime(CPetIcon* card) override;
    void DragIconBegan(CPetIcon* card, Vec2 position) override;
    void DragIconEnded(CPetIcon* card, Vec2 position) override;

    int columns = 1;
    int selectedUid = 0;
    Rect clipRect;
    bool dragEnabled = false;
    Ref<CPetTableView> table;
};
