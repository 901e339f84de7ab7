// The list of the running activities. A touch on one slides the list aside for that activity's page.
#pragma once

#include "economy/missions/PopOverPage.h"
#include "platform/engine/widgets/TableView.h"

class CActivityCell : public TableViewCell
{
public:
    static CActivityCell* Create(unsigned index);
    void ReloadData(unsigned index);
};

class CActivityPage : public CPopOverPage, public TableViewDataSource, public TableViewDelegate
{
public:
    // It is in its place already; the opener adds it at kPopOverZ with kActivityPageTag.
    static CActivityPage* Create();

    void ReloadData() { table->reloadData(); }
    void onEnter() override;

    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override { return {552, 170}; }
    TableViewCell* tableCellAtIndex(TableView*, int index) override;
    void tableCellTouched(TableView*, TableViewCell* cell) override;

private:
    void init();
    void OnEvent(stEventArg* arg);
    Action* SlideTo(float x);
    void RemoveAcitivityInfoPage() { Discard(infoPage); }

    Ref<TableView> table;
    Ref<Node> infoPage;
};
