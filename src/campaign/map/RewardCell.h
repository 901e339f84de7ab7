// The rewards of the last battle or quick-clear: one of them as a table cell, and the panel that scrolls through all.
#pragma once

#include "platform/engine/widgets/TableView.h"
#include "ui/Widgets.h"

class CRewardCell : public TableViewCell
{
public:
    static constexpr Size kSize{130, 126};

    static CRewardCell* Create(unsigned index);
    // An index past the end leaves the cell empty.
    void ReloadData(unsigned index);
};

// 565 x 134.
class CRewardPanel : public NineSlice, private TableViewDataSource
{
public:
    static CRewardPanel* Create();
    void ReloadData() { rewardTable->reloadData(); }

private:
    CRewardPanel();
    int numberOfCellsInTableView(TableView* table) override;
    Size tableCellSizeForIndex(TableView*, int) override { return CRewardCell::kSize; }
    TableViewCell* tableCellAtIndex(TableView* table, int index) override;

    Ref<TableView> rewardTable;
};
