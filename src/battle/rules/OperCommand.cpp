/*
 * Wraps each player operation as a model call and the call that reverses it. A command stores the
 * place and whatever its undo cannot work out again: a count, a copied unit or a list of cells.
 */
#include "battle/rules/OperCommand.h"

#include "battle/rules/GameData.h"

void COperCommand::init(CGameData* model, int targetRow, int targetLane)
{
    game = model;
    row = targetRow;
    lane = targetLane;
}

std::unique_ptr<COperCommand> COperXiaxi::CreateCommand(CGameData* game, int row, int lane)
{
    auto command = std::make_unique<COperXiaxi>();
    command->init(game, row, lane);
    return command;
}

void COperXiaxi::execute()
{
    game->PopCellFromMatrixIntoTmp(1, row, lane);
}

void COperXiaxi::undo()
{
    game->PushCellIntoMatrixFromTmp(1, row, lane);
}

std::unique_ptr<COperCommand> COperShanghua::CreateCommand(CGameData* game, int count, int row, int lane)
{
    auto command = std::make_unique<COperShanghua>();
    command->init(game, row, lane);
    command->count = count;
    return command;
}

void COperShanghua::execute()
{
    game->PushCellIntoMatrixFromTmp(count, row, lane);
}

void COperShanghua::undo()
{
    // The model puts units back in reverse, which restores the box order. From a box of A, B, the
    // push lays B in front and A behind; the undo stores A, then B.
    game->PopCellFromMatrixIntoTmp(count, row, lane);
}

std::unique_ptr<COperCommand> COperShuangji::CreateCommand(CGameData* game, int row, int lane)
{
    auto command = std::make_unique<COperShuangji>();
    const CGridCell* unit = game->UnitAt(row, lane);
    command->init(game, unit ? unit->row : row, unit ? unit->lane : lane);
    // The copy is taken before execute empties the cell. If no unit was there it stays unoccupied,
    // and the undo does nothing.
    if (unit)
        command->removed = *unit;
    return command;
}

void COperShuangji::execute()
{
    game->EraseCellOper(row, lane);
}

void COperShuangji::undo()
{
    game->UndoEraseOper(removed, row, lane);
}

std::unique_ptr<COperCommand> COperTianchong::CreateCommand(CGameData* game)
{
    auto command = std::make_unique<COperTianchong>();
    command->init(game, 0, 0);
    return command;
}

void COperTianchong::execute()
{
    // A refill of a full board leaves the list alone, and its undo must not take back the refill before it.
    game->lastFillCells.clear();
    game->FillOwnMatrixInBout(game->ownLimit - game->ownCount);
    // The model's list is reused by the next refill, so the command keeps its own.
    filled = game->lastFillCells;
}

void COperTianchong::undo()
{
    // The list names cells, not units, so later operations must be undone first for the right
    // units to be in them.
    game->UndoOwnMatrixFill(filled);
}
