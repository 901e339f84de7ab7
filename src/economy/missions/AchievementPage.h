// The page of the achievement room: every achievement that has not been claimed yet.
#pragma once

#include "platform/engine/widgets/TableView.h"
#include "ui/pages/FramedPage.h"

class CAchievementPage : public CFramedPage, public TableViewDataSource
{
public:
    static CAchievementPage* Create() { return CreatePage<CAchievementPage>(); }

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override { return {640, 176}; }
    TableViewCell* tableCellAtIndex(TableView*, int index) override;

private:
    void ReloadData();
    void OnEvent(stEventArg*) { ReloadData(); }

    Ref<TableView> table;
    bool firstLoad = false;
};
