// One activity and its reward steps. The page hangs beside the activity list, or stands alone for the seven-day
// activity.
#pragma once

#include "economy/missions/PopOverPage.h"
#include "platform/engine/widgets/TableView.h"

struct CPriseInActivity;

// Adds the layout that the server names for the activity, and gives its root; null when there is none.
Node* AddActivityIcon(Node* parent, int activityIndex, Vec2 position);

class CActivityInfoCell : public TableViewCell
{
public:
    static CActivityInfoCell* Create(unsigned stepIndex, unsigned activityIndex);
    void ReloadData(unsigned stepIndex, unsigned activityIndex);

    int getActivityCellIdx() const { return activity; }
    void setActivityCellIdx(int index) { activity = index; }
    // How far apart that many rewards stand.
    static int GetWidthBySize(int count);

private:
    void AddControl(Node* bar, int flag, int pageJump);
    static void AddRewards(Node* bar, const CPriseInActivity& prise);
    const CPriseInActivity* Prise() const;
    void OnGetBtnClick() const;
    void OnJumpBtnClick() const;

    int activity = 0;
    int step = 0;
};

class CActivityInfoPage : public CPopOverPage, public TableViewDataSource
{
public:
    // An index of the activity list, or kSevenDayActivityIndex. The page is placed by its centre.
    static CActivityInfoPage* Create(int activityIndex);

    void ReloadData();
    int getActivityCellIdx() const { return activity; }
    void setActivityCellIdx(int index) { activity = index; }
    void onEnter() override;

    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override { return {512, 140}; }
    TableViewCell* tableCellAtIndex(TableView*, int index) override;

private:
    void init(int activityIndex);
    void AddListButtons();
    void showActivityIcon();
    void Slip(int direction);
    void OnSlipLeftActivity() { Slip(-1); }
    void OnSlipRightActivity() { Slip(1); }
    void OnBackClick();
    void OnCloseClick() override;
    void OnEvent(stEventArg* arg);

    int activity = 0;
    Ref<TableView> table;
    Ref<Node> icon;
};
