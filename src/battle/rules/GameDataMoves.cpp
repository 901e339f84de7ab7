// Moving units. A move is first planned for whole units and only then carried out, cell by cell, so that no unit is
// ever torn apart.
#include "battle/rules/GameData.h"

#include <algorithm>
#include <span>
#include <utility>

namespace
{
constexpr float kSwapSeconds = 0.2F;

// Where some units of one board are to go.
class MovePlan
{
public:
    MovePlan(CGameData& model, bool onEnemySide) : game(model), isEnemy(onEnemySide) {}

    bool Has(const CGridCell* unit) const
    {
        return std::any_of(moves.begin(), moves.begin() + count, [&](const Move& move) { return move.unit == unit; });
    }

    // A unit keeps the first move that it is given.
    void Add(CGridCell* unit, int rows, int lanes)
    {
        if (unit && !Has(unit))
            moves[count++] = {unit, unit->row + rows, unit->lane + lanes};
    }

    // Pushes back the units of a lane from this row on. A large one among them does the same in its other lane.
    void PushBack(int lane, int firstRow, int rows)
    {
        for (int row = firstRow; row < RowsOf(isEnemy); ++row)
            if (CGridCell* unit = game.UnitAt(row, lane, isEnemy); unit && !Has(unit))
            {
                Add(unit, rows, 0);
                if (unit->IsLarge())
                    PushBack(unit->lane == lane ? lane + 1 : lane - 1, unit->row, rows);
            }
    }

    // False, with nothing changed, when there is nothing to do or two units would collide.
    bool CarryOut()
    {
        if (count == 0 || !IsPossible())
            return false;
        for (int i = 0; i < count; ++i)
            if (IsLost(moves[i]))
                game.SetCellNULL(std::exchange(moves[i].unit, nullptr));
        SwapIntoPlace();
        return true;
    }

private:
    struct Move
    {
        CGridCell* unit;
        int row;
        int lane;
    };

    bool IsLost(const Move& move) const { return move.row + move.unit->Height() > RowsOf(isEnemy); }

    // Calls visit(from, to) for every cell of every unit that stays on the board; `to` is null beside the board.
    template <class Visit>
    void ForEachCell(Visit visit) const
    {
        for (int i = 0; i < count; ++i)
        {
            const auto& [unit, row, lane] = moves[i];
            if (!unit || IsLost(moves[i]))
                continue;
            for (int down = 0; down < unit->Height(); ++down)
                for (int across = 0; across < unit->Width(); ++across)
                    visit(game.CellAt(unit->row + down, unit->lane + across, isEnemy),
                          game.CellAt(row + down, lane + across, isEnemy));
        }
    }

    bool IsPossible() const
    {
        bool isTaken[kBoardRows][kBoardLanes] = {};
        bool possible = true;
        ForEachCell([&](CGridCell*, CGridCell* to) {
            if (!to || (to->isOccupied && !Has(to->head)) || std::exchange(isTaken[to->row][to->lane], true))
                possible = false;
        });
        return possible;
    }

    void SwapIntoPlace()
    {
        std::array<std::pair<CGridCell*, CGridCell*>, kBoardCells> swaps;
        int total = 0;
        ForEachCell([&](CGridCell* from, CGridCell* to) { swaps[total++] = {from, to}; });
        for (int i = 0; i < total; ++i)
        {
            const auto [from, to] = swaps[i];
            if (from == to)
                continue;
            game.ExchangeCell(from, to, isEnemy);
            for (int later = i + 1; later < total; ++later)
                if (swaps[later].first == to)
                    swaps[later].first = from;
        }
    }

    CGameData& game;
    const bool isEnemy;
    std::array<Move, kBoardCells> moves;
    int count = 0;
};

// Moves a unit along its rows; the units in its way take the cells that it leaves.
bool TradePlaces(CGameData& game, CGridCell* unit, int lanes)
{
    if (!unit)
        return false;
    const int wayBack = lanes > 0 ? -std::max(lanes, unit->Width()) : std::max(-lanes, unit->Width());
    MovePlan plan(game, unit->isEnemy);
    plan.Add(unit, 0, lanes);
    for (int row = unit->row; row < unit->row + unit->Height(); ++row)
        for (int lane = unit->lane; lane < unit->lane + unit->Width(); ++lane)
            plan.Add(game.UnitAt(row, lane + lanes, unit->isEnemy), 0, wayBack);
    return plan.CarryOut();
}
} // namespace

void CGameData::ExchangeCell(CGridCell* first, CGridCell* second, bool isEnemy)
{
    first->EventForMoveGamePet(second->MatrixToPoint(), kSwapSeconds);
    second->EventForMoveGamePet(first->MatrixToPoint(), kSwapSeconds);
    SendEvent(EVENT_BOARD_UNITS_SWAPPED, stEventArg().With(first, second));

    first->ClearAITree();
    second->ClearAITree();
    std::swap<stCellContent>(*first, *second);
    // Between two heads this flag stays with the position, not with the unit.
    if (first->isHead && second->isHead)
        std::swap(first->enteredFromOutside, second->enteredFromOutside);
    if (first->IsSmall() && second->IsSmall())
        return;

    std::swap(first->head, second->head);
    for (auto& row : isEnemy ? enemyCells : ownCells)
        for (CGridCell& cell : row)
            if (cell.head == first || cell.head == second)
                cell.head = cell.head == first ? second : first;
}

bool CGameData::MoveCells(int targetRow, int rows, int lane, int fromRow, bool isEnemy)
{
    if (targetRow > fromRow || rows <= 0 || !CellAt(targetRow, lane, isEnemy) || !CellAt(fromRow, lane, isEnemy))
        return false;

    MovePlan plan(*this, isEnemy);
    int firstLane = lane;
    int lastLane = lane;
    for (int row = fromRow + 1; row <= fromRow + rows; ++row)
        if (CGridCell* mover = UnitAt(row, lane, isEnemy); mover && mover->row > fromRow)
        {
            plan.Add(mover, targetRow - fromRow - 1, 0);
            firstLane = std::min(firstLane, mover->lane);
            lastLane = std::max(lastLane, mover->lane + mover->Width() - 1);
        }

    std::array<const CGridCell*, kBoardCells> larges;
    int largeCount = 0;
    for (int pushed = firstLane; pushed <= lastLane; ++pushed)
        for (int row = targetRow; row <= fromRow; ++row)
            if (CGridCell* unit = UnitAt(row, pushed, isEnemy); unit && !plan.Has(unit))
            {
                plan.Add(unit, rows, 0);
                if (unit->IsLarge())
                    larges[largeCount++] = unit;
            }
    // Beside the mover's lanes nothing comes forward, so there a large unit pushes all that is behind it.
    for (const CGridCell* large : std::span(larges).first(largeCount))
        for (const int other : {large->lane, large->lane + 1})
            if (other < firstLane || other > lastLane)
                plan.PushBack(other, large->row, rows);
    return plan.CarryOut();
}

void CGameData::MakeRoom(int unitSize, int row, int lane)
{
    // A unit that reaches into the room from the row in front has one row further to go.
    int rows = HeightOf(unitSize);
    for (int across = 0; across < WidthOf(unitSize); ++across)
        if (const CGridCell* unit = UnitAt(row, lane + across); unit && unit->row < row)
            rows = HeightOf(unitSize) + 1;

    MovePlan plan(*this, kOwnSide);
    for (int across = 0; across < WidthOf(unitSize); ++across)
        plan.PushBack(lane + across, row, rows);
    plan.CarryOut();
}

bool CGameData::MoveCellsHorizontal(int fromLane, int lanes, int row, int toLane, bool isEnemy)
{
    if (!CellAt(row, fromLane, isEnemy) || fromLane >= kLastLane || toLane >= kLastLane || lanes < 0 ||
        lanes > kLastLane - toLane)
        return false;

    for (int lane = toLane - 1; lane >= fromLane && lanes > 0; --lane)
    {
        CGridCell* unit = UnitAt(row, lane, isEnemy);
        const bool isTall = unit && !unit->IsSmall();
        if (isTall)
            lane = unit->lane;
        if (isTall && TradePlaces(*this, unit, lanes))
            continue;
        // Small units and gaps only ever swap with their neighbour, which comes over as a whole.
        CGridCell* neighbour = UnitAt(row, lane + 1, isEnemy);
        if (lanes == 1 && neighbour != unit)
            neighbour ? TradePlaces(*this, neighbour, -1) : TradePlaces(*this, unit, 1);
    }
    return true;
}
