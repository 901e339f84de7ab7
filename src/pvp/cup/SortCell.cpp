/*
 * Builds the rows of the season ranking from the players that CSortDataList holds. ReloadData
 * turns the list kind, page and row index into a rank, looks the player up and rebuilds the row as
 * a line or as a troop, depending on the expanded flag. That flag must therefore be set before
 * ReloadData is called. A tap only tells the delegate, which decides whether the row changes its
 * size.
 */
#include "pvp/cup/SortCell.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pvp/ranking/PvpSortCell.h"

namespace
{
constexpr float kTopBand = 88;
constexpr int kLastRankWithRibbon = 10;
// The first three places, then all the others.
constexpr Color kRibbonTints[] = {{255, 0, 0}, {255, 65, 0}, {255, 144, 0}, {255, 226, 87}};
} // namespace

void AddSeasonLine(Node* bar, const stSeasonLine& line)
{
    const float y = bar->height() / 2;
    PlaceLineFigure(bar, line.avatarPet, {63, 12});
    Place(bar, MakeLabel(line.nick, 26), {137, y}, kLeft);
    Place(bar, MakeLabel(format("攻%d%%", line.attackPercent), 24), {380, 31}, kBottomLeft);
    Place(bar, MakeLabel(format("防%d%%", line.defendPercent), 24), {380, 5}, kBottomLeft);
    // The honour ends at x 543 and grows to the left, so a longer number does not run into the
    // icon at 553.
    Place(bar, MakeNumber(line.honour, "14x22.png"), {543, y}, kRight);
    Place(bar, MakeSprite("icon_object_13.png"), {553, y}, kLeft);
}

CSortCell* CSortCell::Create(eSortDataType kind, int index, int page)
{
    auto* cell = make<CSortCell>();
    cell->ReloadData(kind, index, page);
    return cell;
}

void CSortCell::ReloadData(eSortDataType kind, int index, int page)
{
    listKind = kind;
    listPage = page;
    ReloadData(index);
}

void CSortCell::ReloadData(int index)
{
    // Ranks start at 1 and run on across pages: index 4 on page 2 is rank 4 + 2 * 20 + 1 = 45.
    const auto player =
        CSortDataList::SharedSortData()->GetRow(listKind, index + listPage * CSortDataList::kPageSize + 1);
    // Done before the null check, so that a row without a player still gets its index and height
    // and keeps its place in the table.
    Reset(index, {608, getIsExtend() ? kExpandedHeight : kLineHeight}, player);
    if (!player)
        return;
    const char* plate =
        static_cast<int>(player->uid) == BaseData().GetUserId() ? "case_list_02.png" : "case_list_01.png";
    background = Place(this, MakePanel(plate, getContentSize(), {{50, 20}, {5, 5}}), {}, kBottomLeft);
    if (getIsExtend())
        AddTroop(*player);
    else
        AddSeasonLine(background,
                      {player->pvePet1, player->nick, player->attackWinRatio, player->defendWinRatio, player->honour});
    AddRank(player->rank);
}

void CSortCell::AddRank(int rank)
{
    Place(background, MakeNumber(rank, "14x22.png"), {18, height() / 2}, kCentre);
    // A rank below 1 must stop here, because the subtraction below would wrap around and read
    // outside the tints.
    if (rank < 1 || rank > kLastRankWithRibbon)
        return;
    // Rank 1 takes tint 0 and rank 3 takes tint 2; ranks 4 to 10 are capped to 4 and share tint 3.
    const Color tint = kRibbonTints[std::min<std::size_t>(rank, std::size(kRibbonTints)) - 1];
    Place(background, Tinted(MakeSprite("text_state_12.png"), tint), {0, getIsExtend() ? 119 : 36}, kBottomLeft);
}

void CSortCell::AddTroop(const CSortData& player)
{
    Node* panel = Tinted(MakePanel("case_leader_01.png", {572, 204}, {{30, 60}, {4, 5}}), {255, 166, 123});
    // Centred in height: in a row of 220 the panel of 204 leaves 8 points above and below.
    Place(background, panel, {38, height() / 2}, kLeft);
    AddHeading(panel, player, 27, std::to_string(player.honour.Get()), 28, 3);
    AddTeam(panel, player, "PVP", 118, 130, 17);
}

Rect CSortCell::ExpandedTapArea() const
{
    // The rectangle is measured from the lower left corner, so in a row 220 high the band runs
    // from 132 up to 220.
    return {0, height() - kTopBand, width(), kTopBand};
}

void CSortCell::OnTap()
{
    if (delegate)
        delegate->onCellChick(this);
}
