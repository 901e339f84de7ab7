/*
 * Shows the ranking page by page and lets rows unfold. The arrows and RefreshContent only send
 * requests; when the model reports a page, OnEvent works out its number from the first rank,
 * rebuilds the own line and reloads the table. Which rows are open is kept here in expandedRows,
 * not in the cells, since the table reuses those. The table asks for the row count, heights and
 * cells, and they must agree with that set.
 */
#include "pvp/ranking/PvpWorldRankLayer.h"

#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpWidgets.h"
#include "pvp/ranking/PvpSortDataList.h"

namespace
{
// With ten rows to a page, the box reaches ranks 1 to 100.
constexpr int kPages = 10;
constexpr int kPageSize = CPvpSortDataList::kPageSize;

CPvpSortDataList& Ranking()
{
    return *CPvpSortDataList::SharedPvpSortData();
}

// Rank 37 gives (37 - 1) / 10 = page 3, and rank 100 gives page 9. No rank, or one beyond 100,
// opens the first page.
int PageOfOwnRank()
{
    const int rank = DivisionPvp().my_world_rank;
    return rank >= 1 && rank <= kPages * kPageSize ? (rank - 1) / kPageSize : 0;
}

Node* MakeRatio(long long wins, long long losses)
{
    // Whole percent, rounded down: 2 wins and 1 loss give 66. Without any fights the result is 0,
    // which also avoids a division by zero.
    const int percent = wins + losses > 0 ? static_cast<int>(wins * 100 / (wins + losses)) : 0;
    return MakeNumber(format("%d=", percent), "9x14_white.png");
}
} // namespace

bool CPvpWorldRankLayer::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    AddFrame();
    const float middle = width() / 2;
    playLayout(this, "account_14.ccbi", "idle", {middle, height()});
    table = Place(this, CMyTableView::Create({582, 595}, 8), {23, 185});
    table->SetDataSource(this, false);

    Place(this, Rotated(MakeButton("button_close_02.png", [this] { OnLeftClick(); }), 90), {200, 150});
    Place(this, Rotated(MakeButton("button_close_02.png", [this] { OnRightClick(); }), -90), {430, 150});
    currentPage = PageOfOwnRank();
    pageDots = Place(this, CPageIndex::Create(kPages), {middle, 150}, kCentre);
    pageDots->SetIndex(currentPage);
    ownLine = Place(this, make<Layer>(), {middle, 72}, kCentre);
    ownLine->setContentSize({570, 100});
    return true;
}

void CPvpWorldRankLayer::RefreshContent()
{
    currentPage = PageOfOwnRank();
    Ranking().RequestPvpSortData(currentPage);
}

void CPvpWorldRankLayer::Show()
{
    // The base class shows the box first; the events then keep it up to date through whileShown.
    IMessageBox::Show();
    whileShown.Add(
        {EVENT_PVP_INFO_CHANGED, EVENT_PVP_RANK_PAGE_ARRIVED, EVENT_PVP_WORLD_RANK_ARRIVED, EVENT_PVP_RANK_PAGE_EMPTY},
        this, &CPvpWorldRankLayer::OnEvent);
}

// currentPage doesn't move here but in OnEvent, when the page arrives. A second tap before the
// reply therefore asks for the same page again.
void CPvpWorldRankLayer::OnLeftClick()
{
    if (currentPage > 0)
        Ranking().RequestPvpSortData(currentPage - 1);
}

void CPvpWorldRankLayer::OnRightClick()
{
    if (currentPage < kPages - 1)
        Ranking().RequestPvpSortData(currentPage + 1);
}

// An empty page only brings a tip and leaves the content alone. The other events refresh
// everything and fold all rows, even if only the player's own figures changed.
void CPvpWorldRankLayer::OnEvent(stEventArg* arg)
{
    if (arg->Type() == EVENT_PVP_RANK_PAGE_EMPTY)
        return ShowTip("已经没有数据了!");
    if (!Ranking().GetRows().empty())
    {
        // Taken from the rows and not from the request, so it fits whatever page came. It holds
        // even if the first entries were unreadable: a first rank of 33 gives (33 - 1) / 10 = page
        // 3.
        currentPage = (Ranking().GetFirstRank() - 1) / kPageSize;
        ReLoadData();
        pageDots->SetIndex(currentPage);
    }
    // Also when no row of the page could be read: the cards on show have lost their pets.
    RemoveAllExpend();
    // Comes after the set is cleared, because the table reads heights and cell states from it.
    ReLoadRankData();
}

void CPvpWorldRankLayer::ReLoadData()
{
    const CPvpDataInfo& pvp = DivisionPvp();
    ownLine->removeAllChildren();
    // A rank below 1 means that the player isn't ranked, and "<" is written in place of a number.
    Place(ownLine, MakeNumber(pvp.my_world_rank >= 1 ? std::to_string(pvp.my_world_rank) : "<", "14x22.png"), {32, 70},
          kCentre);
    PlaceBigBossFigure(ownLine, PetList().GetPetDataByUid(PetList().pvpAttackBigBossUid), {63, 57});
    Place(ownLine, MakeLabel(BaseData().GetUserName(), 24), {115, 70}, kLeft);
    Place(ownLine, MakeRatio(pvp.attack_win, pvp.attack_lose), {310, 70}, kCentre);
    Place(ownLine, MakeRatio(pvp.defend_win, pvp.defend_lose), {360, 70}, kCentre);
    Place(ownLine, MakeDivisionBadge(pvp.pvp_level, 10), {430, 70});
    Place(ownLine, MakeNumber(pvp.OwnHonourInDivision(), kHonourDigits), {530, 70}, kRight);
    Place(ownLine, MakeSprite("icon_object_13.png"), {550, 70});
    // The raw counts stand in a second row, right-aligned so that longer numbers grow to the left.
    for (const auto& [count, x] :
         {std::pair(pvp.attack_win, 197), {pvp.attack_lose, 262}, {pvp.defend_win, 430}, {pvp.defend_lose, 500}})
        Place(ownLine, MakeNumber(count, "14x22.png"), {x, 20}, kRight);
}

CMyTableViewCell* CPvpWorldRankLayer::tableCellAtIndex(CMyTableView* view, int index)
{
    auto* cell = static_cast<CPvpSortCell*>(view->DequeueCell(0));
    // With no cell to reuse, a new one is made; it starts folded, and the calls below give it its
    // real state.
    if (!cell)
        cell = CPvpSortCell::Create(index);
    // Must come before ReloadData, which picks the height and layout by this flag.
    cell->setIsExtend(IsExpendOfIndex(index));
    cell->ReloadData(index);
    cell->delegate = this;
    return cell;
}

int CPvpWorldRankLayer::numberOfCellsInTableView(CMyTableView*)
{
    return static_cast<int>(Ranking().GetRows().size());
}

// Must match the heights that the cells give themselves: ten rows with one unfolded make 9 * 60 +
// 220 = 760.
int CPvpWorldRankLayer::heightOfAllCell(CMyTableView* view)
{
    int total = 0;
    for (int index = 0; index < numberOfCellsInTableView(view); ++index)
        total += IsExpendOfIndex(index) ? CPvpSortCell::kExpandedHeight : CPvpSortCell::kLineHeight;
    return total;
}

void CPvpWorldRankLayer::ToggleRow(int index)
{
    if (IsExpendOfIndex(index))
        RemoveExpendOfIndex(index);
    else
        expandedRows.insert(index);
}

// The set changes first, since the rebuilt cell takes its state from it in tableCellAtIndex. If
// the table can't update the row, a second toggle restores the set, so it keeps agreeing with what
// is on show.
void CPvpWorldRankLayer::onCellChick(CPvpSortCell* cell)
{
    const int index = cell->getIndex();
    ToggleRow(index);
    if (!table->UpdateCellAtIdx(index))
        ToggleRow(index);
}
