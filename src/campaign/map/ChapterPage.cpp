/*
 * Ties a chapter table to a map through two fields, type and selectedRow. A change of either
 * rebuilds or reloads the map, while the table asks this page for its rows and cells. Progress is
 * requested from the chapter list: the page redraws at once if no answer is to be awaited, and
 * otherwise when EVENT_CHAPTERS_CHANGED comes in. Events are heard between onEnter and onExit.
 */
#include "campaign/map/ChapterPage.h"

#include "campaign/map/ChapterCell.h"
#include "campaign/map/StartChecks.h"
#include "campaign/progress/ChapterList.h"
#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/missions/MissionList.h"
#include "economy/missions/MissionPage.h"
#include "platform/engine/audio/Audio.h"
#include "ui/CountBadge.h"
#include "ui/boxes/MessageBox.h"
#include "ui/lists/Tables.h"
#include "ui/pages/TabPage.h"

namespace
{
constexpr int kMapZ = 100;
constexpr int kMissionButtonLevel = 6;
constexpr float kJumpDelaySeconds = 0.5f;
} // namespace

// Type and size are set before LoadUI, which picks its parts by the type and places them by the
// page's height.
CChapterPage* CChapterPage::Create(eSectionType type)
{
    auto* page = make<CChapterPage>();
    page->type = type;
    page->setContentSize(PageSize());
    page->LoadUI();
    return page;
}

Size CChapterPage::PageSize()
{
    const Size screen = CUtility::GetLayerSize();
    return {screen.width, screen.height - kMainHeaderHeight};
}

// The order matters: the bars, map and table must exist before RefreshButtons and RequestProgress,
// since the latter may run ReloadData on the spot and that touches them all.
void CChapterPage::LoadUI()
{
    background = PlacePanel(this, "base_01.png", {{}, getContentSize()});
    AddTopBar();
    AddMapView();
    chapterTable = Place(background, MakeTopDownTable(this, {221, height() - 103}), {0, 20});
    chapterTable->setDelegate(this);
    chapterTable->reloadData();
    if (type == SECTION_EXPLORE)
        AddExploreBar();
    RefreshButtons();

    BaseData().RequestVIPData(false);
    CMissionList::RequestMissionCount();
    // What can be explored changes from day to day.
    RequestProgress(type == SECTION_EXPLORE);
}

void CChapterPage::AddTopBar()
{
    const float y = height() - 45;
    const auto addButton = [&](float x, const char* plate, const char* caption, std::function<void()> onClick) {
        return Place(background, MakeButton(plate, caption, std::move(onClick)), {x, y});
    };
    Place(background, Tinted(MakePanel("base_01_inside.png", {521, 42}), {48, 60, 75}), {105, y}, kLeft);
    addButton(70, "button_normal_m_orange.png", "icon_button_back.png", [this] { OnBackToMainClick(); });
    if (type == SECTION_EXPLORE)
    {
        Place(background, MakeSprite("text_zh_explore.png"), {175, height() - 42});
        addButton(540, "button_normal_l_orange.png", "text_zh_exploreinfo.png", [this] { OnExploreButtonClick(); });
    }
    else
    {
        addButton(386, "button_normal_l_orange.png", "text_zh_singleplayer.png",
                  [this] { OnPageButtonClick(SECTION_SINGLE); });
        hardTab = addButton(541, "button_normal_l_red.png", "text_zh_hardmode.png",
                            [this] { OnPageButtonClick(SECTION_HARD); });
    }
    missionButton = Place(background, MakeButton("room_tip_07.png", [this] { OnMissionButtonClick(); }), {245, y});
    missionBadge = playLayout(missionButton, "room_tip.ccbi", "", {0, -40});
}

void CChapterPage::AddExploreBar()
{
    Node* bar = PlacePanel(this, "chapter_bg_03.png", {223, 20, 405, 60});
    Place(bar, MakeSprite("text_ui_03.png"), {230, bar->height() / 2}, kRight);
    exploreCounter = Place(bar, MakeNumber("0/0", "14x22.png"), {240, bar->height() / 2}, kLeft);
}

// Builds the scroll view anew because its width and the map inside depend on the type. The
// previous view is discarded first, so a tab change does not leave two maps on the background.
void CChapterPage::AddMapView()
{
    // The hard map takes the place of the chapter list too.
    const bool wide = type == SECTION_HARD;
    Discard(mapView);
    map = CSectionLayer::Create(type, selectedRow);
    mapView = make<ScrollView>(Size(wide ? 600 : 405, height() - 99), ScrollView::Direction::Vertical, map.get());
    mapView->setBounces(false);
    Place(background, mapView.get(), Vec2(wide ? 20 : 223, 20), kMapZ);
}

void CChapterPage::RequestProgress(bool force)
{
    // False means there is no answer to wait for, so the page draws from the data at hand.
    if (!ChapterList().RequestData(type, force))
        ReloadData();
}

void CChapterPage::ReloadData()
{
    chapterTable->reloadData();
    ReloadMap();
    RefreshButtons();
}

void CChapterPage::ReloadMap()
{
    // The map is reloaded before it is asked for its focus, which belongs to the chapter now
    // selected.
    map->ReloadData(type, selectedRow);
    CentreMapOn(map->GetFocusY());
    if (exploreCounter)
        RefreshExploreCounter();
}

// Turns a height on the map into a scroll offset that brings it to the middle of the view. With a
// view 600 high and y at 500 the offset is 300 - 500 = -200, so the point appears 300 above the
// view's lower edge.
void CChapterPage::CentreMapOn(float y)
{
    mapView->setContentOffset({0, mapView->height() * 0.5f - y});
}

// Called again when data arrives, so that a level gained meanwhile shows its buttons. The hard tab
// does not exist while exploring, hence the null check.
void CChapterPage::RefreshButtons()
{
    const int level = BaseData().GetUserLevel();
    missionButton->setVisible(type != SECTION_EXPLORE && level >= kMissionButtonLevel);
    if (hardTab)
        hardTab->setVisible(level >= kHardModeLevel);
}

// Shows attempts left over attempts in total: with 5 in total and 2 used it reads "3/5". Callers
// check that exploreCounter exists.
void CChapterPage::RefreshExploreCounter()
{
    const CChapterList& list = ChapterList();
    const int uid = list.GetChapterUidByIdx(SECTION_EXPLORE, selectedRow);
    const long long total = ExploreAttempts(uid, list.GetChapterLimitTimeByChapterUid(uid, SECTION_EXPLORE));
    const int used = list.GetChapterHasTimesByChapterUid(uid, SECTION_EXPLORE);
    exploreCounter->setString(format("%lld/%lld", total - used, total));
}

// The type changes first because AddMapView sizes the view by it and RequestProgress asks for that
// type's chapters. The selected row is carried over to the new tab.
void CChapterPage::OnPageButtonClick(eSectionType tab)
{
    if (tab == type)
        return;
    type = tab;
    AddMapView();
    RequestProgress(false);
}

void CChapterPage::OnBackToMainClick()
{
    if (delegate)
        delegate->OnChapterPageBackChick();
}

void CChapterPage::OnExploreButtonClick()
{
    OpenBox(BOX_EXPLORE);
}

void CChapterPage::OnMissionButtonClick()
{
    addChild(CMissionPage::Create(), kPopOverZ, kMissionPageTag);
}

void CChapterPage::ShowCurChapter(int sectionUid)
{
    const CChapterConfig* section = CChapterList::GetChapterConfigBySectionUid(sectionUid);
    if (!section)
        return;
    const int rows = numberOfCellsInTableView(chapterTable);
    const int index = ChapterList().GetIdxBySectionUid(sectionUid);
    // The single-player list runs from the newest chapter down, so the index is mirrored: of 5
    // rows, index 4 is row 0 and index 0 is row 4. An index of -1 would become row 5 there, which
    // the range check below turns away just as it does a negative row.
    const int row = section->sectionType == SECTION_SINGLE ? rows - 1 - index : index;
    // Hard chapters and locked ones have no row.
    if (section->sectionType != type || row < 0 || row >= rows)
        return;
    // A row out of view has no cell, and only then is the list scrolled.
    if (!chapterTable->cellAtIndex(row))
    {
        const float rowHeight = CChapterCell::SizeOf(type).height;
        // Offset at which the row rests on the view's lower edge. For row 7 of 10, each 110 high,
        // it is 110 * (7 - 10 + 1) = -220, the height of the two rows below it.
        const float atBottom = std::min(rowHeight * (row - rows + 1), 0.f);
        chapterTable->setContentOffset({0, std::max(atBottom, chapterTable->height() - rowHeight * (rows - 1))});
    }
    SelectRow(row);
}

// Releases the old row and lights the new one. Either may be out of view and have no cell;
// tableCellAtIndex then sets its state when the cell is next made. selectedRow must change before
// ReloadMap, which reads it.
void CChapterPage::SelectRow(int row)
{
    if (row == selectedRow)
        return;
    audio::playEffect("popup_02.mp3");
    for (const int changed : {selectedRow, row})
        if (auto* cell = static_cast<CChapterCell*>(chapterTable->cellAtIndex(changed)))
            cell->SetSelected(changed == row);
    selectedRow = row;
    ReloadMap();
}

void CChapterPage::ScrollAfterWin(int sectionUid, int starsBefore)
{
    const CChapterConfig* section = CChapterList::GetChapterConfigBySectionUid(sectionUid);
    if (!section)
        return;
    // Row 0 is the newest unlocked chapter. A section won for the first time outside that chapter
    // therefore sends the map to its zero offset instead of to the section.
    const int newest = ChapterList().GetChapterUidByIdx(SECTION_SINGLE, ChapterIndexOfRow(SECTION_SINGLE, 0));
    // Such a first win has opened the next chapter, whose map now shows.
    if (type == SECTION_SINGLE && starsBefore == 0 && section->chapterUid != newest)
        mapView->setContentOffset({});
    else
        CentreMapOn(section->sectionPositionY);
}

void CChapterPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_CHAPTERS_CHANGED:
        ReloadData();
        break;
    case EVENT_SECTION_STARS_UPDATED:
        ScrollAfterWin(arg->word1, arg->word2);
        break;
    case EVENT_SHOW_CHAPTER_REQUESTED:
        // The section's uid is copied into the callback, because the event argument may be gone
        // when the delay ends.
        RunAfter(this, kJumpDelaySeconds, [this, sectionUid = arg->word2] { ShowCurChapter(sectionUid); });
        break;
    case EVENT_MISSION_COUNTS_CHANGED:
        RefreshButtons();
        missionBadge.run(BadgeTimeline(MissionList().dayMisFinCnt));
        break;
    case EVENT_VIP_INFO_ARRIVED:
        if (exploreCounter)
            RefreshExploreCounter();
        break;
    default:
        break;
    }
}

// Single-player rows cover the unlocked chapters only, explore rows all of them. Hard mode has
// none, which leaves the list empty beneath its wide map.
int CChapterPage::numberOfCellsInTableView(TableView*)
{
    if (type == SECTION_SINGLE)
        return ChapterList().GetUnLockChapterListCount();
    return type == SECTION_EXPLORE ? static_cast<int>(ChapterList().GetChapters(type).size()) : 0;
}

Size CChapterPage::tableCellSizeForIndex(TableView*, int)
{
    return CChapterCell::SizeOf(type);
}

TableViewCell* CChapterPage::tableCellAtIndex(TableView* table, int row)
{
    CChapterCell* cell = ReuseOrCreateCell<CChapterCell>(table, type, row);
    // A reused cell still carries the state of the row it showed before, so the selection is set
    // for every cell handed out.
    cell->SetSelected(row == selectedRow);
    return cell;
}

void CChapterPage::tableCellTouched(TableView*, TableViewCell* cell)
{
    const auto* chapter = static_cast<CChapterCell*>(cell);
    if (chapter->GetEnable() && !chapter->GetSelected())
        SelectRow(cell->getIndex());
}

void CChapterPage::onEnter()
{
    // The VIP data asked for as the page is built adds attempts to the explore counter, and its answer may come last.
    inScene.Add({EVENT_CHAPTERS_CHANGED, EVENT_SECTION_STARS_UPDATED, EVENT_MISSION_COUNTS_CHANGED,
                 EVENT_SHOW_CHAPTER_REQUESTED, EVENT_VIP_INFO_ARRIVED},
                this, &CChapterPage::OnEvent);
    Layer::onEnter();
}

void CChapterPage::onExit()
{
    // Pairs with onEnter: the page hears nothing while out of the scene, and entering again does
    // not subscribe it twice.
    inScene.Clear();
    Layer::onExit();
}
