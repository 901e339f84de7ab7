/*
 * Checks a board model against itself and against the figures that follow it. BrokenInvariant
 * walks both boards, stops at the first fault, and adds up the covered cells to compare them with
 * the model's counters. FigureTracker keeps a map from unit cells to points, fed by board events
 * from its construction on, so it must exist before the first unit it should know is added;
 * Mismatch then compares that map with the model's units.
 */
#include "support/BoardInvariants.h"

#include "platform/host/Text.h"

namespace test
{
namespace
{
std::string At(const CGridCell& cell, const char* fault)
{
    return host::format("%s cell (%d, %d): %s", cell.isEnemy ? "enemy" : "own", cell.row, cell.lane, fault);
}

const char* FaultOfCell(CGameData& game, const CGridCell& cell)
{
    if (!cell.isOccupied)
        return cell.isHead && cell.head == &cell && cell.IsSmall() && cell.Kind() == CELL_NONE && cell.petUid == 0
                   ? nullptr
                   : "empty, but not reset";
    if (cell.row >= RowsOf(cell.isEnemy))
        return "a unit outside the side's rows";

    const CGridCell& head = *cell.head;
    // A head points to itself, and a cell is marked as head exactly when it is its own. The tests
    // below read size and position from the head, so this one has to pass first.
    if (!head.IsUnitHead() || head.head != &head || head.isEnemy != cell.isEnemy || cell.isHead != (&head == &cell))
        return "wrong head";
    // For a head at row 1, lane 3 that is 2 high and 2 wide, only rows 1 and 2 and lanes 3 and 4
    // pass.
    if (cell.unitSize != head.unitSize || cell.row < head.row || cell.row >= head.row + head.Height() ||
        cell.lane < head.lane || cell.lane >= head.lane + head.Width())
        return "a part outside its unit";
    if (!cell.isHead)
        return nullptr;

    // The tests above lead from a part to its head; this leads back, and finds a part that was
    // emptied or taken by another unit.
    for (int row = cell.row; row < cell.row + cell.Height(); ++row)
        for (int lane = cell.lane; lane < cell.lane + cell.Width(); ++lane)
            if (game.UnitAt(row, lane, cell.isEnemy) != &cell)
                return "a unit that lacks a part";
    if (cell.Kind() == CELL_NONE || cell.IsWall() != (cell.petData == nullptr) || (cell.IsWall() && !cell.IsSmall()))
        return "kind and pet disagree";
    if (cell.level < 0 || cell.level > kMaxUnitLevel || cell.value < 0 || cell.value > cell.maxValue)
        return "level or value out of range";
    return nullptr;
}
} // namespace

std::string BrokenInvariant(CGameData& game)
{
    int covered[2] = {};
    for (const bool isEnemy : {kOwnSide, kEnemySide})
        for (int row = 0; row < kBoardRows; ++row)
            for (int lane = 0; lane < kBoardLanes; ++lane)
            {
                const CGridCell& cell = (isEnemy ? game.enemyCells : game.ownCells)[row][lane];
                if (cell.row != row || cell.lane != lane || cell.isEnemy != isEnemy)
                    return At(cell, "wrong coordinates");
                if (const char* fault = FaultOfCell(game, cell))
                    return At(cell, fault);
                covered[isEnemy] += cell.isOccupied;
            }

    int weight = 0;
    for (const CGridCell& unit : game.petBox)
    {
        // Units in the box count as own units by their size: 20 covered cells and a unit of size 4
        // in the box need an ownCount of 24.
        covered[kOwnSide] += unit.unitSize;
        weight += unit.BoxWeight();
    }
    if (weight != game.petBoxWeight || weight > kPetBoxCapacity)
        return host::format("the box weighs %d, and says %d", weight, game.petBoxWeight);
    if (covered[kOwnSide] != game.ownCount || game.ownLimit > kBoardCells)
        return host::format("own units cover %d cells; the count is %d of %d", covered[kOwnSide], game.ownCount.Get(),
                            game.ownLimit.Get());
    if (covered[kEnemySide] != game.enemyCount)
        return host::format("enemy units cover %d cells; the count is %d", covered[kEnemySide], game.enemyCount);
    return {};
}

std::string FigureTracker::Mismatch(CGameData& game) const
{
    std::size_t units = 0;
    for (const bool isEnemy : {kOwnSide, kEnemySide})
        for (const CGridCell* unit : game.Units(isEnemy))
        {
            ++units;
            const auto figure = figures.find(unit);
            if (figure == figures.end())
                return At(*unit, "no figure");
            if (figure->second.x != unit->MatrixToPoint().x || figure->second.y != unit->MatrixToPoint().y)
                return At(*unit, "its figure stands elsewhere");
        }
    // Every unit has found its own figure by now, so a difference in size can only be figures left
    // over, such as 6 figures for 5 units.
    return units == figures.size() ? "" : "a figure without a unit";
}

void FigureTracker::OnUnitMoved(CGridCell* cell, stBoardPoint target, float)
{
    // A move never creates a figure; for an unknown cell it is ignored, and Mismatch reports the
    // unit. The figure stands on its target at once, whatever the duration.
    if (const auto figure = figures.find(cell); figure != figures.end())
        figure->second = target;
}

void FigureTracker::OnUnitsSwapped(CGridCell* first, CGridCell* second)
{
    // Both are taken out before either is put back, or the first write would overwrite the second
    // figure. If only one cell had a figure, it changes cell and the old key stays gone. The
    // points travel unchanged; OnUnitMoved sets new ones.
    auto fromFirst = figures.extract(first);
    auto fromSecond = figures.extract(second);
    if (fromFirst)
        figures[second] = fromFirst.mapped();
    if (fromSecond)
        figures[first] = fromSecond.mapped();
}
} // namespace test
