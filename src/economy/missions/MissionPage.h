// The mission journal: today's missions, in a pop-over of the main page or of the chapter page.
#pragma once

#include "economy/missions/PopOverPage.h"
#include "platform/engine/widgets/TableView.h"
#include "ui/text/TextNode.h"

class CMissionPage : public CPopOverPage, public TableViewDataSource
{
public:
    // The opener adds it at kPopOverZ with kMissionPageTag.
    static CMissionPage* Create();

    void ReloadData();
    void onEnter() override;

    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override;
    TableViewCell* tableCellAtIndex(TableView*, int index) override;

private:
    void init();
    void OnEvent(stEventArg*) { ReloadData(); }

    Ref<TableView> table;
    Ref<TextNode> daysLabel;
};
