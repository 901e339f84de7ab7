// The figures follow the board: each unit has one, kept in the slot of its head cell.
#include "battle/scene/GamePet.h"
#include "battle/scene/GridMatrix.h"
#include "battle/scene/LifeBar.h"

namespace
{
// Keeps one figure on screen in step with each unit on the board. The board reports that a unit
// was added, moved, swapped, removed or has acted, and the matching method updates the slot or
// animates the figure in it. Lookups go through GetGamePetByCell, which also covers the hero
// figures of the life bars and may return null. Positions for effects are derived from the same
// figures.
constexpr float kEntrySeconds = 0.2f;
constexpr float kEntryDistance = 300;

Vec2 ToVec2(stBoardPoint point)
{
    return Vec2(point.x, point.y);
}

void MoveFigure(CGamePet* figure, Vec2 target, float seconds)
{
    // Ends an earlier move first, so that two moves do not pull at the figure and the old one
    // cannot start the idle action too early.
    figure->stopAllActions();
    figure->runAction(sequence({moveTo(seconds, target), call([figure] { figure->RunIdleAction(); })}));
}
} // namespace

// Returns a reference so that callers can replace the entry. The row and lane are not checked
// here, so the cell must lie on the board.
CGamePet*& CGridMatrix::FigureSlot(const CGridCell* cell)
{
    return (cell->isEnemy ? enemyFigures : ownFigures)[cell->row][cell->lane];
}

CGamePet* CGridMatrix::GetGamePetByCell(const CGridCell* cell)
{
    if (cell->IsTeamCell())
        return GetLifeBar(cell->isEnemy)->GetHeroFigure();
    // A unit in the pet box is on no cell.
    return gameData.CellAt(cell->row, cell->lane, cell->isEnemy) ? FigureSlot(cell) : nullptr;
}

void CGridMatrix::OnUnitAdded(CGridCell* cell)
{
    CGamePet*& slot = FigureSlot(cell);
    mapNode->removeChild(slot);
    const Vec2 target = ToVec2(cell->MatrixToPoint());
    const Vec2 start = target + Vec2{0, cell->isEnemy ? kEntryDistance : -kEntryDistance};
    // The last argument is the drawing order: row 0, lane 0 gets 40 and lane 3 gets 37, so lower
    // rows are drawn in front of higher ones.
    slot = Place(mapNode, CGamePet::Create(cell), start, cell->isEnemy ? kBottomLeft : kTopLeft,
                 40 - kBoardLanes * cell->row - cell->lane);
    MoveFigure(slot, target, kEntrySeconds);
}

void CGridMatrix::OnUnitMoved(CGridCell* cell, stBoardPoint target, float seconds)
{
    if (CGamePet* figure = GetGamePetByCell(cell))
        MoveFigure(figure, ToVec2(target), seconds);
}

void CGridMatrix::OnUnitsSwapped(CGridCell* first, CGridCell* second)
{
    // Only the slots change places; the figures stay where they are until OnUnitMoved moves them.
    std::swap(FigureSlot(first), FigureSlot(second));
}

void CGridMatrix::OnUnitRemoved(CGridCell* cell, eRemoveKind kind, float seconds)
{
    CGamePet* figure = cell->IsTeamCell() ? nullptr : GetGamePetByCell(cell);
    if (!figure)
        return;
    // Emptied before the farewell animation, so a new unit can take the slot at once and no later
    // move can reach the leaving figure and stop its delayed death.
    FigureSlot(cell) = nullptr;
    switch (kind)
    {
    case REMOVE_PLAIN:
        return figure->removeFromParent();
    case REMOVE_DOUBLE_TAP:
        return figure->DoubleTouchToRemove();
    case REMOVE_DRAG_DOWN:
        return figure->DragDownToRemove();
    case REMOVE_DEATH:
        return figure->DeathToRemove();
    case REMOVE_DEATH_DELAYED:
        RunAfter(figure, seconds, [figure] { figure->DeathToRemove(); });
        return;
    }
}

void CGridMatrix::OnUnitAction(CGridCell* cell, FigureAction action)
{
    if (CGamePet* figure = GetGamePetByCell(cell))
        (figure->*action)(cell);
}

void CGridMatrix::RefreshFigure(CGridCell* cell)
{
    OnUnitAction(cell, &IUnitFigure::RefreshData);
}

void CGridMatrix::ShowUnitDetails(bool shown)
{
    for (const bool isEnemy : {kOwnSide, kEnemySide})
        for (const CGridCell* unit : gameData.Units(isEnemy))
            if (CGamePet* figure = GetGamePetByCell(unit))
                figure->ShowDetails(shown);
}

Vec2 CGridMatrix::FigurePosition(const CGridCell* cell)
{
    const CGamePet* figure = GetGamePetByCell(cell);
    return figure ? figure->getPosition() : ToVec2(cell->MatrixToPoint());
}

// The lower left corner of a unit, where effects have their origin.
Vec2 CGridMatrix::GetPositionByCell(const CGridCell* cell)
{
    if (cell->IsTeamCell())
        return cell->isEnemy ? Vec2{570, 804} : Vec2{70, 133};
    // Own figures are anchored at their top left, so the unit's full height is taken off; enemy
    // figures already stand on their lower left corner.
    return FigurePosition(cell) - Vec2(0, cell->isEnemy ? 0 : kCellHeight * cell->Height());
}

Node* CGridMatrix::PlayEffect(const std::string& file, const std::string& timeline, Vec2 position, float seconds, int z,
                              int effectTag)
{
    if (file.empty() || file == "0")
        return nullptr;
    Node* effect = playLayout(mapNode, file, timeline, position, z, effectTag).root();
    // The effect removes itself when its time is up, so callers must not keep the pointer longer
    // than that.
    if (effect)
        effect->runAction(sequence({delay(seconds), removeSelf()}));
    return effect;
}
