/*
 * Shows one of two rankings in a table, with the player's own record above it. The list kind, the
 * team page and the set of expanded rows decide what the table asks for; the rows themselves stay
 * in CSortDataList. A tab or a swipe changes that state and calls RequestList, which either
 * redraws at once from kept rows or leaves the redraw to the arrival event. The own record comes
 * from the cup model and is refreshed by its own event. LoadView fills the view before it requests
 * anything, and OnHide empties it again.
 */
#include "pvp/cup/SortPage.h"

#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/Globals.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "pvp/cup/PvpData.h"
#include "ui/boxes/CcbiTips.h"

#include <climits>

namespace
{
constexpr int kPageSize = CSortDataList::kPageSize;
constexpr float kSwipeTravel = 300;
// As many as fit across the page, whatever total a reply claims.
constexpr int kMostDots = 34;

CSortDataList& Ranking()
{
    return *CSortDataList::SharedSortData();
}

// Taken as doubles, so the sum of two large counts cannot overflow. 8 wins and 5 losses give 61,
// as decimals are cut off; with no fights at all the result is 0 instead of a division by zero.
int WinPercent(double wins, double losses)
{
    return wins + losses > 0 ? TruncateToInt(wins * 100 / (wins + losses)) : 0;
}

// The pet in slot 1 stands for the player. Without one the result is 0, which shows no figure.
unsigned OwnAvatarPet()
{
    const PetTeam& team = PetList().GetPVEPetData();
    const auto first = team.find(1);
    return first != team.end() && first->second ? static_cast<unsigned>(first->second->petUid) : 0;
}
} // namespace

void CSortPage::OnShow()
{
    whileShown.Add({EVENT_PVP_INFO_CHANGED, EVENT_PVP_RANK_PAGE_ARRIVED, EVENT_PVP_WORLD_RANK_ARRIVED}, this,
                   &CSortPage::OnEvent);
    CFramedPage::OnShow();
}

void CSortPage::OnHide()
{
    // Drops all the references in one go; nothing in the view may be used until LoadView has
    // filled it again.
    view = {};
    CFramedPage::OnHide();
}

void CSortPage::LoadView()
{
    // The page starts on the world list with all rows folded, whatever was chosen when it was last
    // shown.
    kind = SORT_DATA_WORLD;
    teamPage = 0;
    expandedRows.clear();

    Node* frame = view.frame = AddFrame("text_zh_ranking.png");
    view.worldButton = AddTabButton(frame, "button_normal_s_orange.png", "icon_button_18.png", 488,
                                    [this] { OnWorldSortButtonClick(); });
    view.teamButton = AddTabButton(frame, "button_normal_s_orange.png", "icon_button_31.png", 576,
                                   [this] { OnTeamSortButtonClick(); });
    ShowListTitle();
    view.seasonLabel = Place(frame, MakeLabel("赛季剩余时间： 4天", 18, kBlack), {320, height() - 128}, kBottom);
    AddSeasonPanel();
    // On the season panel's top edge: at y 142 its lowest 10 points lay under the panel.
    view.ownBar = PlacePanel(frame, "base_01_inside.png", {{16, 152}, {608, 60}}, {251, 132, 4});
    Node* list = PlacePanel(frame, "base_02_inside.png", {{10, 251}, {620, height() - 382}}, {120, 136, 140});
    view.table = Place(list, CMyTableView::Create({608, height() - 395}, 8), {6, 3});
    view.table->SetDataSource(this, false);

    // Requests come last: RequestList may call ReloadRankData straight away, and that needs the
    // frame and the table.
    PetList().RequestData(false);
    CupPvp().RequestData();
    RequestList();
}

void CSortPage::AddSeasonPanel()
{
    Node* panel =
        Place(view.frame, Tinted(MakePanel("base_01_inside.png", {608, 124}), {90, 104, 116}), {16, 152}, kTopLeft);
    const auto picture = [&](const char* name, Vec2 position) {
        return Place(panel, MakeSprite(name), position, kBottomLeft);
    };
    // Returns the label, so that those which ReloadData and SetSortStatus rewrite can be kept in
    // the view; fixed pictures are placed without being kept.
    const auto number = [&](const char* text, Vec2 position) {
        return Place(panel, MakeNumber(text, "14x22.png"), position, kBottomLeft);
    };
    Place(panel, MakeButton("icon_info.png", [this] { OnHelpButtonClick(); }), {34, panel->height() / 2});
    view.statusLabel = Place(panel, MakeLabel("", 24), {74, panel->height() / 2}, kLeft);
    view.worldRankCaption = picture("text_tips_10.png", {70, 42});
    view.worldRankLabel = number("", {187, 44});
    view.top100RankCaption = picture("text_tips_11.png", {70, 10});
    view.top100RankLabel = number("", {187, 12});

    picture("text_tips_07.png", {392, 74});
    picture("icon_object_13.png", {465, 76});
    view.cupsLabel = number("+49", {496, 76});
    picture("text_tips_08.png", {392, 42});
    picture("text_tips_09.png", {392, 10});
    for (const int y : {44, 12})
    {
        picture("icon_object_18.png", {465, y});
        picture("icon_object_19.png", {538, y});
    }
    view.attackWinsLabel = number("8", {496, 46});
    view.attackLossesLabel = number("5", {566, 46});
    view.defenceWinsLabel = number("6", {496, 14});
    view.defenceLossesLabel = number("3", {566, 14});
}

void CSortPage::ShowListTitle()
{
    // The title is a picture that depends on the kind, so the old one is removed and a new one is
    // made.
    Discard(view.listTitle);
    view.listTitle = Place(view.frame, MakeSprite(kind == SORT_DATA_WORLD ? "text_tips_05.png" : "text_tips_06.png"),
                           {320, height() - 105}, kBottom);
}

void CSortPage::OnEvent(stEventArg* arg)
{
    // A change of the cup info touches only the own line and record. The arrival of either ranking
    // redraws the table for the kind now chosen.
    if (arg->Type() == EVENT_PVP_INFO_CHANGED)
        ReloadData();
    else
        ReloadRankData();
}

std::string CSortPage::SeasonTimeText(int secondsLeft)
{
    // Exactly one day is still given in hours, as 24. Part days are cut off, so a day and a half
    // reads as 1 day, and the last half hour reads as 1 hour instead of 0.
    if (secondsLeft > kSecondsPerDay)
        return format("赛季剩余时间：%d天", secondsLeft / kSecondsPerDay);
    return format("赛季剩余时间：%d小时", std::max(secondsLeft / kSecondsPerHour, 1));
}

void CSortPage::ReloadData()
{
    const CPvpData& cup = CupPvp();
    // AddSeasonLine adds new nodes at each call, so without this the lines would pile up on the
    // bar.
    view.ownBar->removeAllChildren();
    AddSeasonLine(view.ownBar, {OwnAvatarPet(), BaseData().GetUserName(), WinPercent(cup.attackWins, cup.attackLosses),
                                WinPercent(cup.defenceWins, cup.defenceLosses), BaseData().GetHonour()});
    SetSortStatus(cup.attacksLeftToRank < 1);
    // The digit strip draws "<" as minus.
    view.cupsLabel->setString((cup.seasonCups < 0 ? "<" : "") + std::to_string(std::abs(std::int64_t{cup.seasonCups})));
    view.attackWinsLabel->setString(std::to_string(cup.attackWins));
    view.attackLossesLabel->setString(std::to_string(cup.attackLosses));
    view.defenceWinsLabel->setString(std::to_string(cup.defenceWins));
    view.defenceLossesLabel->setString(std::to_string(cup.defenceLosses));
    view.seasonLabel->setString(SeasonTimeText(cup.SeasonSecondsLeft()));
}

// The status text and the two ranks share the same area of the panel, so just one of them is
// shown: the attacks still missing, or the ranks.
void CSortPage::SetSortStatus(bool isRanked)
{
    const CPvpData& cup = CupPvp();
    view.statusLabel->setString(isRanked ? "" : format("获得赛季奖励还差%d场。", cup.attacksLeftToRank));
    view.worldRankCaption->setVisible(isRanked);
    view.top100RankCaption->setVisible(isRanked);
    view.worldRankLabel->setString(isRanked ? std::to_string(cup.worldRank) : "");
    view.top100RankLabel->setString(isRanked ? std::to_string(cup.top100Rank) : "");
}

int CSortPage::TeamPageCount() const
{
    const int total = Ranking().GetTeamTotal();
    // Rounds up without adding to the total first, which could overflow: 45 players give 2 + 1 = 3
    // pages, and 40 give 2.
    return total / kPageSize + (total % kPageSize != 0);
}

void CSortPage::ReloadRankData()
{
    view.table->ReloadData();
    // The number of pages can change with a reply, so the dots are made anew. They go before the
    // check below, since the world list has none.
    Discard(view.pageDots);
    if (kind == SORT_DATA_WORLD)
        return;
    view.pageDots = Place(view.frame, CPageIndex::Create(std::min(TeamPageCount(), kMostDots)), {320, 232}, kCentre);
    view.pageDots->SetIndex(teamPage);
}

void CSortPage::RequestList()
{
    // Pages count from 0 and ranks from 1, so page 2 asks for ranks 41 to 60.
    const bool sent = kind == SORT_DATA_WORLD
                          ? Ranking().RequestAllStarData()
                          : Ranking().RequestTeamData(teamPage * kPageSize + 1, (teamPage + 1) * kPageSize);
    // Nothing was sent, so no arrival event will follow and the kept rows have to be drawn here.
    if (!sent)
        ReloadRankData();
}

void CSortPage::ChooseKind(eSortDataType chosen, Button* pressed)
{
    if (chosen == kind)
        return;
    // Expanded rows are remembered by index only and would open other players in the new list.
    expandedRows.clear();
    pressed->setSelected(false);
    teamPage = 0;
    // Set before the next two calls, as both read it.
    kind = chosen;
    ShowListTitle();
    RequestList();
}

void CSortPage::OnHelpButtonClick()
{
    OpenBox<CCcbiTips>(kSeasonRulesSheet, kSeasonRulesPage);
}

bool CSortPage::onTouchBegan(const Touch& touch)
{
    touchStart = touch.location;
    return CFramedPage::onTouchBegan(touch);
}

void CSortPage::onTouchEnded(const Touch& touch)
{
    const float travel = touch.location.x - touchStart.x;
    if (!isVisible() || kind != SORT_DATA_TEAM || std::abs(travel) <= kSwipeTravel)
        return;
    // At least one page, because the remainder below cannot be taken by 0. The upper limit keeps
    // the rank range in RequestList within an int.
    const int pages = std::clamp(TeamPageCount(), 1, INT_MAX / kPageSize);
    // A swipe to the left goes forward, one to the right goes back, and both wrap around. Going
    // back adds pages - 1 to avoid a negative remainder: from page 0 of 5, (0 + 4) % 5 is page 4.
    teamPage = (teamPage + (travel < 0 ? 1 : pages - 1)) % pages;
    RequestList();
}

CMyTableViewCell* CSortPage::tableCellAtIndex(CMyTableView* table, int index)
{
    auto* cell = static_cast<CSortCell*>(table->DequeueCell(0));
    if (!cell)
        cell = CSortCell::Create(kind, index, teamPage);
    // Must come before ReloadData, which reads the flag for the height and the contents. A reused
    // cell may still carry the flag of another row.
    cell->setIsExtend(expandedRows.contains(index));
    cell->ReloadData(kind, index, teamPage);
    cell->delegate = this;
    return cell;
}

int CSortPage::numberOfCellsInTableView(CMyTableView*)
{
    if (kind == SORT_DATA_WORLD)
        return Ranking().GetWorldCount();
    const int total = Ranking().GetTeamTotal();
    // With 45 players, pages 0 and 1 have 20 rows and page 2 has 5. With 40, page 1 is full and
    // there is no shorter page after it.
    return teamPage < total / kPageSize ? kPageSize : total % kPageSize;
}

int CSortPage::heightOfAllCell(CMyTableView* table)
{
    const int rows = numberOfCellsInTableView(table);
    // Counts only expanded indices below the number of rows. With 20 rows, two of them expanded,
    // the height is 2 * 220 + 18 * 60 = 1520.
    const auto expanded = static_cast<int>(std::distance(expandedRows.begin(), expandedRows.lower_bound(rows)));
    return expanded * CSortCell::kExpandedHeight + (rows - expanded) * CSortCell::kLineHeight;
}

void CSortPage::onCellChick(CSortCell* cell)
{
    const int index = cell->getIndex();
    // The set has to change before the table updates the row, because tableCellAtIndex and
    // heightOfAllCell read it. If the table reports that it did not update, the old set is put
    // back, so that the heights still match what is drawn.
    const std::set<int> before = expandedRows;
    if (!expandedRows.erase(index))
        expandedRows.insert(index);
    if (!view.table->UpdateCellAtIdx(index))
        expandedRows = before;
}
