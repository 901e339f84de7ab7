/*
 * Draws one ranking row from the model's data, either as a line of figures or as a panel with the
 * whole troop. ReloadData rebuilds the content from nothing, which lets the list reuse a cell for
 * another index or another state. Touches go two ways: a tap in the top band reaches the delegate,
 * which decides whether the row opens or closes, while a tap on a card opens that pet's details.
 */
#include "pvp/ranking/PvpSortCell.h"

#include "core/player/BaseData.h"
#include "core/player/Globals.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "pets/detail/PetDetailBox.h"
#include "pets/team/TeamTotals.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpWidgets.h"
#include "pvp/ranking/PvpSortDataList.h"
#include "ui/text/TextNode.h"

namespace
{
// Ranks up to this one use the large digits, later ones the small strip.
constexpr int kLastLargeRank = 10;
constexpr const char* kPodiumMarks[] = {"text_state_11.png", "text_state_12.png", "text_state_13.png"};
// The part of an expanded row, above its cards, that closes it.
constexpr float kTopBand = 88;

Node* MakeHonour(const CPvpSortData& player)
{
    return MakeNumber(CPvpDataInfo::HonourInDivision(player.honour, player.pvpLevel), kHonourDigits);
}

// The fraction is cut off, not rounded: 66.7 is written as 66.
Node* MakeRatio(double percent)
{
    return MakeNumber(format("%d=", TruncateToInt(percent)), "9x14.png");
}
} // namespace

Node* PlaceBigBossFigure(Node* parent, const CPetData* pet, Vec2 position)
{
    return pet ? PlaceLineFigure(parent, pet->petUid, position) : nullptr;
}

// Returns null when the uid has no config row or the layout gives no root, and then leaves nothing
// to place. Larger pets are shrunk more so that all three sizes suit a line. A size outside the
// three keeps the layout's own scale and position.
Node* PlaceLineFigure(Node* parent, unsigned petUid, Vec2 position)
{
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(petUid);
    Node* figure = row ? playLayout(parent, row->petIcon2, "").root() : nullptr;
    if (!figure)
        return nullptr;
    if (row->petSize == kPetSizeSmall)
        Scaled(figure, 0.6f)->setPosition(position);
    else if (row->petSize == kPetSizeMiddle)
        Scaled(figure, 0.4f)->setPosition(position - Vec2{0, 10});
    else if (row->petSize == kPetSizeLarge)
        Scaled(figure, 0.3f)->setPosition(position);
    return figure;
}

CPvpSortCell* CPvpSortCell::Create(int index)
{
    auto* cell = make<CPvpSortCell>();
    // The touch isn't swallowed, so what lies under the cell can receive it too.
    cell->enableTouch(Swallow::No);
    cell->ReloadData(index);
    return cell;
}

// Reads isExtend, so setIsExtend must come first; changing the flag alone doesn't redraw the cell.
void CPvpSortCell::ReloadData(int index)
{
    removeAllChildren();
    setIndex(index);
    // Set before anything is added, because the background and the rows take their measures from
    // it. An index without a player still gets its height but stays blank.
    setContentSize({582, isExtend ? kExpandedHeight : kLineHeight});
    const CPvpSortData* player = CPvpSortDataList::SharedPvpSortData()->GetRowAt(index);
    if (!player)
        return;
    const bool isOwn = static_cast<int>(player->uid) == BaseData().GetUserId();
    Place(this, MakePanel(isOwn ? "case_list_02.png" : "case_list_01.png", getContentSize(), {{65, 5}, {5, 5}}), {},
          kBottomLeft);
    AddRank(player->rank);
    if (isExtend)
        AddTroop(*player);
    else
        AddLine(*player);
}

void CPvpSortCell::AddRank(int rank)
{
    const float x = isExtend ? 18 : 30;
    const float y = height() / 2;
    Node* digits =
        Place(this, MakeNumber(rank, rank > kLastLargeRank ? "14x22.png" : "36x36_light.png"), {x, y}, kCentre);
    // Two large digits would reach out of the list.
    digits->setScale(std::min(1.f, 2 * x / digits->width()));
    // Ranks 1 to 3 take marks 0 to 2; the lower bound keeps a rank of 0 from reading before the
    // array.
    if (rank >= 1 && rank <= std::ssize(kPodiumMarks))
        Place(this, Rotated(MakeSprite(kPodiumMarks[rank - 1]), -45), {20, y + 15});
}

void CPvpSortCell::AddLine(const CPvpSortData& player)
{
    const float y = height() / 2;
    PlaceBigBossFigure(this, player.bigBossPet.get(), {63, 12});
    Place(this, MakeLabel(player.nick, 26), {140, y}, kLeft);
    Place(this, MakeRatio(player.attackWinRatio), {335, y}, kRight);
    Place(this, MakeRatio(player.defendWinRatio), {388, y}, kRight);
    Place(this, MakeDivisionBadge(player.pvpLevel, 10), {435, y});
    Place(this, MakeHonour(player), {543, y}, kRight);
    Place(this, MakeSprite("icon_object_13.png"), {543, y}, kLeft);
}

void CPvpSortCell::AddTroop(const CPvpSortData& player)
{
    Node* panel = Place(this, Tinted(MakePanel("case_leader_01.png", {540, 204}, {{30, 60}, {4, 5}}), {255, 166, 123}),
                        {38, height() / 2}, kLeft);
    // The heading is placed from the top edge and the honour from the right one, so both follow
    // the panel's size.
    const auto [right, top] = panel->getContentSize();
    Place(panel, MakeSprite("text_eng_rank.png"), {19, top - 32}, kBottomLeft);
    Place(panel, MakeNumber(player.level.Get(), "18x25.png"), {70, top - 32}, kBottomLeft);
    Place(panel, MakeText(player.nick, 22), {135, top - 32}, kBottomLeft);
    Place(panel, MakeHonour(player), {right - 43, top - 33}, kBottomRight);
    Place(panel, MakeSprite("icon_object_13.png"), {right - 37, top - 31}, kBottomLeft);
    PlaceBigBossFigure(panel, player.bigBossPet.get(), {21, top - 80});

    CTeamTotalsView totals;
    totals.AddTo(panel, {239, 130}, {373, 130});
    totals.Show(SumTeam(player.level, player.team, player.bigBossPet.get()));
    for (const auto& [slot, pet] : player.team)
    {
        // Slots count from 1: slot 1 lies at x = 2, slot 5 at 4 * 106 + 2 = 426.
        CPetIcon* card = Place(panel, CPetIcon::Create(pet), {(slot - 1) * 106 + 2, 17});
        card->delegate = this;
        card->dragEnabled = false;
        card->SetProgressVisible(false);
    }
}

// In an expanded row the tap must land at y = 220 - 88 = 132 or higher, which leaves the cards to
// their own taps. In a line the bound is 60 - 88 = -28, so the whole line counts. A point scrolled
// out of the list's view is refused, although the cell itself still covers it.
bool CPvpSortCell::IsInTapArea(const Touch& touch) const
{
    return containsWorldPoint(touch.location) && toLocal(touch.location).y >= height() - kTopBand &&
           !IsScrolledOutAt(this, touch.location);
}

bool CPvpSortCell::onTouchBegan(const Touch& touch)
{
    touchStart = touch.location;
    return IsInTapArea(touch);
}

// A finger that moved away from its start was scrolling, so it doesn't count as a tap; the end
// point must pass the area test as well.
void CPvpSortCell::onTouchEnded(const Touch& touch)
{
    if (delegate && CTapTracker::IsNear(touch.location, touchStart) && IsInTapArea(touch))
        delegate->onCellChick(this);
}

void CPvpSortCell::TouchIconFirstTime(CPetIcon* card)
{
    card->SetSelected(false, true);
    ShowPetDetail(card->GetPetData(), {});
}
