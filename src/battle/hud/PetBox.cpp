/*
 * Mirrors the list of pulled units as small figures stacked in a tray. ReloadData rebuilds the
 * stack and records whether a large unit is in it, and that flag then picks the error animation
 * and the tray's width. The box changes no game state itself: a tap goes to the listener.
 */
#include "battle/hud/PetBox.h"

#include "battle/rules/GridCell.h"
#include "battle/scene/GamePet.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"

namespace
{
// As the box's layout draws its trays.
constexpr float kTrayLeft = 30;
constexpr float kTrayWidth = 100;
// With a large unit the tray runs from 30 to 194, otherwise from 30 to 130.
constexpr float kWideTrayWidth = 164;
} // namespace

CPetBox* CPetBox::Create()
{
    return adopt(new CPetBox);
}

CPetBox::CPetBox() : Button("button_room_01.png", [this] { OnButtonClick(); })
{
    setZoomsOnTouch(false);
    boxAnimation = playLayout(this, "battle_box.ccbi", "empty");
}

void CPetBox::ReloadData(std::list<CGridCell>& cells)
{
    // The member is emptied before the loop, while the temporary list keeps the figures alive
    // until they have been removed.
    for (Node* figure : std::exchange(boxFigures, {}))
        figure->removeFromParent();
    holdsLargeUnit = false;
    int y = 5;
    for (CGridCell& cell : cells)
    {
        holdsLargeUnit = cell.IsLarge();
        CGamePet* figure = Scaled(CGamePet::Create(&cell), holdsLargeUnit ? 0.75f : 0.8f);
        boxFigures.emplace_back(Place(this, figure, {40, y}, kBottomLeft));
        // A large unit takes the rest of the tray, so later cells are not drawn and the flag stays
        // true.
        if (holdsLargeUnit)
            break;
        // Stacks upwards by the unit's height in cells: a unit one cell high at 5 puts the next at
        // 37, one two cells high puts it at 69.
        y += 32 * cell.Height();
    }
    boxAnimation.run(cells.empty() ? "empty" : holdsLargeUnit ? "full_big" : "full");
}

void CPetBox::RunErrorAnima()
{
    boxAnimation.run(holdsLargeUnit ? "notice_big" : "notice");
}

float CPetBox::TrayLeft() const
{
    return kTrayLeft;
}

float CPetBox::TrayRight() const
{
    return kTrayLeft + (holdsLargeUnit ? kWideTrayWidth : kTrayWidth);
}

void CPetBox::OnButtonClick()
{
    // Taps are ignored while auto battle is making the moves.
    if (listener && !BaseData().autoBattleOn)
        listener->RemovePetInBox();
}
