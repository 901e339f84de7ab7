/*
 * Tells a tap on a row from a drag, and draws the parts of another player's card. A touch has to
 * begin and end inside the tap area, which is the whole row when collapsed and a band when
 * expanded, and then OnTap is left to the derived row. A rebuild starts with Reset, which empties
 * the row and takes hold of the record whose pets the new cards will borrow.
 */
#include "social/ExpandingRow.h"

#include "core/player/OtherPlayerData.h"
#include "pets/PetLinks.h"
#include "pets/cards/Avatar.h"
#include "ui/lists/RowButton.h"
#include "ui/text/TextNode.h"

namespace
{
// Of an expanded row, only this band takes taps.
constexpr float kBandBottom = 219;
// The band reaches from 219 to 315 in the row's own coordinates, whose origin is its lower left
// corner.
constexpr float kBandHeight = 96;

void AddValue(Node* box, const char* icon, float iconX, int value, float valueX)
{
    Place(box, MakeSprite(icon), {iconX, 16});
    Place(box, MakeNumber(value, "14x22.png"), {valueX, 16}, kCentre);
}
} // namespace

Rect CExpandingRow::ExpandedTapArea() const
{
    return {0, kBandBottom, width(), kBandHeight};
}

bool CExpandingRow::IsInTapArea(const Touch& touch) const
{
    const Rect area = isExtend ? ExpandedTapArea() : Rect({}, getContentSize());
    // The clip test refuses a touch on a part of the row that is scrolled out of the list, though
    // it lies inside the row's bounds.
    return IsInsideClip(touch) && area.contains(toLocal(touch.location));
}

bool CExpandingRow::onTouchBegan(const Touch& touch)
{
    touchStart = touch.location;
    return IsInTapArea(touch);
}

void CExpandingRow::onTouchEnded(const Touch& touch)
{
    const Vec2 travel = touch.location - touchStart;
    // Only the straight distance between start and end counts: 3 across and 4 up make 5. A finger
    // that wanders off and comes back still taps.
    if (std::hypot(travel.x, travel.y) <= CTapTracker::kTapLimit && IsInTapArea(touch))
        OnTap();
}

void CExpandingRow::TouchIconFirstTime(CPetIcon* icon)
{
    // The card's selection is taken back at once, since here a tap on it only opens the details.
    icon->SetSelected(false, true);
    PetLinks().showPetDetail(icon->GetPetData(), {});
}

void CExpandingRow::Reset(int index, Size size, std::shared_ptr<const void> record)
{
    // The cards must go before the old record, because they borrow its pets. The assignment to
    // `shown` at the end may free that record.
    removeAllChildren();
    background = nullptr;
    setIndex(index);
    setContentSize(size);
    shown = std::move(record);
}

Button* CExpandingRow::AddButton(Node* parent, const char* plate, const char* picture, float raise, Vec2 position,
                                 std::function<void()> onClick, int z)
{
    Button* button = Place(parent, make<RowButton>(plate, std::move(onClick)), position, z);
    // `raise` is counted from the button's centre, so 0 centres the picture.
    Place(button, MakeSprite(picture), button->centre() + Vec2{0, raise});
    return button;
}

void CExpandingRow::AddHeading(Node* panel, const COtherPlayerData& player, float nickDrop, const std::string& honour,
                               float honourDrop, float cupBelowHonour)
{
    // Heights are measured down from the panel's top, so the heading keeps its place in panels of
    // different height.
    const float top = panel->height();
    Place(panel, MakeSprite("text_eng_rank.png"), {19, top - 32}, kBottomLeft);
    Place(panel, MakeNumber(player.level.Get(), "18x25.png"), {70, top - 32}, kBottomLeft);
    Place(panel, MakeText(player.nick, 22), {121, top - nickDrop}, kBottomLeft);
    // The number ends 43 from the right edge and the cup starts 40 from it. Longer numbers grow to
    // the left and leave the 3 between them.
    Place(panel, MakeNumber(honour, "14x22.png"), {panel->width() - 43, top - honourDrop}, kBottomRight);
    Place(panel, MakeSprite("icon_object_13.png"), {panel->width() - 40, top - honourDrop - cupBelowHonour},
          kBottomLeft);
    AddAvatar(panel, player.pvePet1);
}

void CExpandingRow::AddTeam(Node* panel, const COtherPlayerData& player, const char* teamKind, float badgeY, float y,
                            float cardsY)
{
    Node* badge = Place(panel, Tinted(MakeSprite("button_team_01.png"), {227, 0, 10}), {112, badgeY}, kBottomLeft);
    PlaceCentred(badge,
                 TextNode::create(format("%s %d", teamKind, player.pvpTroopId), 24, kWhite, kBlack, "impact.ttf"));

    Node* power = PlacePanel(panel, "base_01_inside.png", {269, y, 130, 33}, {236, 0, 0});
    AddValue(power, "icon_object_05.png", 25, player.power, 90);
    // The first box ends at 269 + 130 = 399, so this one leaves a gap of 4.
    Node* totals = PlacePanel(panel, "base_01_inside.png", {403, y, 162, 33}, {117, 125, 140});
    AddValue(totals, "icon_object_09.png", 22, player.defence, 57);
    AddValue(totals, "icon_object_10.png", 91, player.lives, 132);

    float x = 10;
    // Cards stand side by side in the order of the team, at 10, 121, 232 and so on. The slot
    // number isn't used, so an empty slot leaves no gap.
    for (const auto& [slot, pet] : player.team)
    {
        CPetIcon* card = Place(panel, CPetIcon::Create(pet), {x, cardsY}, kBottomLeft);
        card->dragEnabled = false;
        card->secondTapEnabled = false;
        card->SetProgressVisible(false);
        // Through this a tap on the card arrives at TouchIconFirstTime. The row must therefore
        // outlive its cards.
        card->delegate = this;
        x += 111;
    }
}
