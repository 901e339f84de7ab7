// A short list to pick one entry from: a team room, or a sort key.
#pragma once

#include "platform/engine/widgets/TableView.h"
#include "ui/boxes/MessageBox.h"
#include "ui/text/TextNode.h"

// The values are used as numbers: the title is looked up by kind - 1, and a cell draws its content
// for kinds from SELECT_ANY_TEAM to SELECT_PVP_TEAM. A new kind needs its title and row count at
// the matching places.
enum eSelectBoxType : int
{
    SELECT_NOTHING = 0,
    SELECT_SUB_ROOM_0 = 1,
    SELECT_SUB_ROOM_1 = 2,
    // The PvE teams, then the PvP teams.
    SELECT_ANY_TEAM = 3,
    SELECT_PET_SORT = 4,
    SELECT_FRIEND_SORT = 5,
    SELECT_PVE_TEAM = 6,
    SELECT_PVP_TEAM = 7,
};

class CSelectBoxDelegate
{
public:
    // The row counts from 0 over the whole list. After SELECT_ANY_TEAM the PvP teams follow on
    // from the PvE ones, and after SELECT_PET_SORT the empty row is counted too.
    virtual void SelectBoxCellOnChick(unsigned row) = 0;

protected:
    // Protected, so that nobody can delete a screen through this interface.
    ~CSelectBoxDelegate() = default;
};

class CSelectBoxCell : public TableViewCell
{
public:
    static CSelectBoxCell* Create(int index, eSelectBoxType kind);
    void ReloadData(int index, eSelectBoxType kind);

    // False for a team that is still locked; tableCellTouched then ignores the cell.
    bool enabled = true;

private:
    void FillTeamRow(Node* plate, int index, eSelectBoxType kind);
};

class CSelectBox : public IMessageBox, private TableViewDataSource, private TableViewDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_SELECT;
    static CSelectBox* Create() { return CreateBox<CSelectBox>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(eSelectBoxType value);

    // Not owned, and not cleared by the box.
    CSelectBoxDelegate* delegate = nullptr;

private:
    int numberOfCellsInTableView(TableView*) override;
    // The plate is 63 high, which leaves 27 between rows.
    Size tableCellSizeForIndex(TableView*, int) override { return {295, 90}; }
    TableViewCell* tableCellAtIndex(TableView*, int index) override;
    void tableCellTouched(TableView*, TableViewCell* cell) override;
    void tableCellHighlight(TableView*, TableViewCell* cell) override { cell->runAction(scaleTo(0.1f, 1.1f)); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { cell->runAction(scaleTo(0.1f, 1)); }

    eSelectBoxType kind = SELECT_NOTHING;
    Ref<TableView> table;
    Ref<TextNode> title;
};

void OpenSelectBox(eSelectBoxType kind, CSelectBoxDelegate* delegate);
