// The season ranking of the cup mode: the world list, or the best hundred in pages that a swipe turns, over the
// player's own line and record. Only the cup page leads here.
#pragma once

#include "pvp/cup/SortCell.h"
#include "ui/pages/FramedPage.h"
#include "ui/pages/PageIndex.h"

#include <set>

// The wishing pool shows the same sheet by its "idle".
inline constexpr const char* kSeasonRulesSheet = "rules_02.ccbi";
inline constexpr const char* kSeasonRulesPage = "season";

class CSortPage : public CFramedPage, private CMyTableViewDataSouce, private CSortCellDelegate
{
public:
    static CSortPage* Create() { return CreatePage<CSortPage>(); }

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    // In whole days above one day, else in hours, of which there is always one.
    static std::string SeasonTimeText(int secondsLeft);

private:
    void AddSeasonPanel();
    void ShowListTitle();
    void OnEvent(stEventArg* arg);
    // The own line and record.
    void ReloadData();
    void SetSortStatus(bool isRanked);
    void ReloadRankData();
    void RequestList();
    int TeamPageCount() const;
    void OnWorldSortButtonClick() { ChooseKind(SORT_DATA_WORLD, view.worldButton); }
    void OnTeamSortButtonClick() { ChooseKind(SORT_DATA_TEAM, view.teamButton); }
    void ChooseKind(eSortDataType chosen, Button* pressed);
    void OnHelpButtonClick();

    CMyTableViewCell* tableCellAtIndex(CMyTableView* table, int index) override;
    int numberOfCellsInTableView(CMyTableView*) override;
    int heightOfAllCell(CMyTableView* table) override;
    void onCellChick(CSortCell* cell) override;

    // What exists only while the page is shown.
    struct View
    {
        Ref<Node> frame;
        Ref<Button> worldButton, teamButton;
        Ref<Node> listTitle;
        Ref<CMyTableView> table;
        Ref<CPageIndex> pageDots;
        Ref<Node> ownBar;
        Ref<Label> seasonLabel, statusLabel;
        Ref<Node> worldRankCaption, top100RankCaption;
        Ref<NumberLabel> worldRankLabel, top100RankLabel, cupsLabel;
        Ref<NumberLabel> attackWinsLabel, attackLossesLabel, defenceWinsLabel, defenceLossesLabel;
    } view;

    eSortDataType kind = SORT_DATA_WORLD;
    int teamPage = 0;
    std::set<int> expandedRows;
    Vec2 touchStart;
};
