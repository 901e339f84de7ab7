// The body of the campaign and explore pages: the chapter list, the selected chapter's map, and the top bar with its
// tabs. It is built anew each time its page is shown.
#pragma once

#include "campaign/map/SectionLayer.h"
#include "core/events/EventHandleQueue.h"
#include "platform/engine/widgets/TableView.h"

// The player level from which the hard tab shows.
constexpr int kHardModeLevel = 11;

class CChapterPageDelegate
{
public:
    virtual void OnChapterPageBackChick() = 0;

protected:
    ~CChapterPageDelegate() = default;
};

class CChapterPage : public Layer, private TableViewDataSource, private TableViewDelegate
{
public:
    static CChapterPage* Create(eSectionType type);
    // The screen below the header.
    static Size PageSize();

    void ReloadData();
    // Goes to the single-player or the hard tab.
    void OnPageButtonClick(eSectionType tab);
    // Selects the section's chapter, if the list has a row for it.
    void ShowCurChapter(int sectionUid);

    void onEnter() override;
    void onExit() override;

    CChapterPageDelegate* delegate = nullptr;

private:
    void LoadUI();
    void AddTopBar();
    void AddExploreBar();
    void AddMapView();
    void RequestProgress(bool force);

    void RefreshButtons();
    void RefreshExploreCounter();
    void ReloadMap();
    void CentreMapOn(float y);
    void SelectRow(int row);
    void ScrollAfterWin(int sectionUid, int starsBefore);

    void OnBackToMainClick();
    void OnExploreButtonClick();
    void OnMissionButtonClick();
    void OnEvent(stEventArg* arg);

    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override;
    TableViewCell* tableCellAtIndex(TableView* table, int row) override;
    void tableCellTouched(TableView*, TableViewCell* cell) override;

    eSectionType type = SECTION_SINGLE;
    int selectedRow = 0;
    Ref<Node> background;
    Ref<TableView> chapterTable;
    Ref<ScrollView> mapView;
    Ref<CSectionLayer> map;
    Ref<Button> hardTab;             // null while exploring
    Ref<NumberLabel> exploreCounter; // null unless exploring
    Ref<Button> missionButton;
    Layout missionBadge;
    EventSubscriptions inScene;
};
