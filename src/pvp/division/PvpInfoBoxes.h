// The two boxes that explain division PvP: its rewards and its rules. Both open on their first tab.
#pragma once

#include "platform/engine/widgets/TableView.h"
#include "ui/boxes/MessageBox.h"
#include "ui/pages/RadioButton.h"

class CPvpRewardConfig;

// A tall box under a title strip with a cross.
class CPvpTallBox : public IMessageBox
{
protected:
    // Sizes the box and gives the strip.
    Node* AddFrame();
};

// The same with a row of tabs, which count from 1.
class CPvpTabbedBox : public CPvpTallBox
{
public:
    void RefreshContent() override { OnButtonClick(1); }

protected:
    void AddTab(const char* caption, float x);
    virtual void ShowTab(int tab) = 0;

private:
    void OnButtonClick(int tab);

    std::vector<Ref<CCRadioButton>> tabButtons;
};

class CPvpPriseBoxCell : public TableViewCell
{
public:
    static constexpr Size kSize{555, 140};
    static CPvpPriseBoxCell* Create(const CPvpRewardConfig* row);
    void ReloadData(const CPvpRewardConfig* row);

private:
    static Color GetColorByType(int type);
};

// The tabs are the types of the reward table.
class CPvpPriseBox : public CPvpTabbedBox, private TableViewDataSource
{
public:
    static constexpr eMessageBoxType kType = BOX_PVP_PRIZES;
    static CPvpPriseBox* Create() { return CreateBox<CPvpPriseBox>("base_02.png"); }

    bool init(const char* background) override;

private:
    static const char* GetDescribeByTag(int tab);
    void ShowTab(int tab) override;
    void TimeDown();
    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override { return CPvpPriseBoxCell::kSize; }
    TableViewCell* tableCellAtIndex(TableView* view, int index) override;

    int currentTab = 1;
    Ref<Label> ruleLabel;
    Ref<Label> countdownLabel;
    Ref<TableView> table;
};

class CPvpRuleBox : public CPvpTabbedBox
{
public:
    static constexpr eMessageBoxType kType = BOX_PVP_RULES;
    static CPvpRuleBox* Create() { return CreateBox<CPvpRuleBox>("base_02.png"); }

    bool init(const char* background) override;

private:
    void ShowTab(int tab) override { rules.run(tab == 1 ? "01" : "02"); }

    Layout rules;
};
