// The erase, which turns marked runs into formations and walls, and the fall of units towards the front.
#include "battle/rules/BattleMath.h"
#include "battle/rules/GameData.h"
#include "battle/rules/SkillConfigMgr.h"
#include "core/player/PlayerData.h"

namespace
{
// What stops a unit on its way forward. Whatever does not stop it is pushed back.
using Obstacle = bool (*)(const CGridCell&);

bool AnyUnit(const CGridCell&)
{
    return true;
}

bool Walls(const CGridCell& unit)
{
    return unit.IsWall();
}

bool WallsButTheBoss(const CGridCell& unit)
{
    return unit.IsWall() && !unit.IsWorldBossPet();
}

bool WallsAndFormations(const CGridCell& unit)
{
    return unit.IsWall() || unit.IsFormation();
}

bool WallsAndTallFormations(const CGridCell& unit)
{
    return unit.IsWall() || (unit.IsFormation() && !unit.IsSmall());
}

// Whether any unit in this row of the mover's lanes passes the test.
template <class Test>
bool AnyInRow(CGameData& game, const CGridCell& mover, int row, Test test)
{
    for (int lane = mover.lane; lane < mover.lane + mover.Width(); ++lane)
        if (const CGridCell* unit = game.UnitAt(row, lane, mover.isEnemy); unit && test(*unit))
            return true;
    return false;
}

bool MoveForward(CGameData& game, const CGridCell& mover, Obstacle stopsIt)
{
    int target = mover.row;
    while (target > 0 && !AnyInRow(game, mover, target - 1, stopsIt))
        --target;
    // A large unit stopped in one lane may be level with the back half of a unit in the other: it stays behind that.
    while (AnyInRow(game, mover, target, [&](const CGridCell& unit) { return unit.row < target; }))
        ++target;
    return target < mover.row && game.MoveCells(target, mover.Height(), mover.lane, mover.row - 1, mover.isEnemy);
}

bool BuildWall(CGameData& game, CGridCell& cell)
{
    cell.ProductDefendCell(game.Team(cell.isEnemy));
    // The head of a lane run that becomes a wall leaves its role to the next unit of that run, if there is one.
    CGridCell* behind = game.CellAt(cell.row + 1, cell.lane, cell.isEnemy);
    if (cell.attackMark && cell.keepsAsHead && behind && behind->attackMark)
    {
        behind->keepsAsHead = true;
        behind->pendingLevel = cell.pendingLevel;
    }
    // Unmarked, it is not built a second time when a later move pushes it back into the erase's path.
    cell.ClearMarks();
    return MoveForward(game, cell, Walls);
}

bool LevelUpRunHead(CGameData& game, CGridCell& cell)
{
    cell.LevelUpCell(game.Team(cell.isEnemy));
    cell.ClearMarks();
    game.InitSkillConfig4Cell(&cell, SKILL_ON_FORMED);
    if (cell.IsLarge())
        return MoveForward(game, cell, WallsAndTallFormations);
    if (cell.row > 0)
        cell.EventForMoveGamePet(cell.MatrixToPoint(), 0);
    return MoveForward(game, cell, WallsAndFormations);
}

// The link lasts until a skill takes it, so the bonus compounds with every erase of the side.
void AddChainBonus(CGridCell& formation)
{
    const float factor = GlobalValue("iGlobalChainAttackAdd") / 1000 + 1;
    formation.value = Truncate(static_cast<float>(formation.value) * factor);
    formation.maxValue = Truncate(static_cast<float>(formation.maxValue) * factor);
}

bool Fall(CGameData& game, const CGridCell& unit)
{
    if (!unit.IsUnitHead() || unit.IsWorldBossPet())
        return false;
    if (unit.IsLarge())
        return MoveForward(game, unit, WallsAndTallFormations);
    if (unit.IsMiddle() && unit.IsFormation())
        return MoveForward(game, unit, WallsAndFormations);
    return MoveForward(game, unit, AnyUnit);
}

// Units that move during the walk are met where they then stand.
template <class Visit>
void FromTheFront(CGameData& game, bool isEnemy, Visit visit)
{
    for (int row = 0; row < RowsOf(isEnemy); ++row)
        for (int lane = 0; lane < kBoardLanes; ++lane)
            visit(*game.CellAt(row, lane, isEnemy));
}
} // namespace

bool CGameData::Erase(bool isEnemy)
{
    bool moved = false;
    FromTheFront(*this, isEnemy, [&](CGridCell& cell) {
        if (!cell.IsUnitHead())
            cell.ClearMarks();
        else if (cell.wallMark)
            moved |= BuildWall(*this, cell);
        else if (cell.attackMark && cell.keepsAsHead)
            moved |= LevelUpRunHead(*this, cell);
    });
    FromTheFront(*this, isEnemy, [&](CGridCell& cell) {
        if (cell.IsUnitHead() && cell.attackMark && !cell.keepsAsHead && !cell.wallMark)
            SetCellNULL(&cell);
        if (cell.IsFormation() && cell.isLinked)
            AddChainBonus(cell);
        cell.ClearMarks();
    });
    return moved;
}

bool CGameData::SortAllCell(bool isEnemy)
{
    bool moved = false;
    FromTheFront(*this, isEnemy, [&](const CGridCell& cell) {
        if (isEnemy && cell.IsWall())
            moved |= MoveForward(*this, cell, WallsButTheBoss);
        moved |= Fall(*this, cell);
    });
    return moved;
}
