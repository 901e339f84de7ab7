/*
 * Supplies the level step for each kind of cell and the lookup from kind number to shared object.
 * CGridCell::LevelUpCell raises the level first and then calls the step here, which adjusts the
 * value and, for a common unit, the kind.
 */
#include "battle/rules/GridCellType.h"

#include "battle/rules/BattleMath.h"
#include "battle/rules/GridCell.h"

namespace
{
// Both numbers rise by the same amount, so damage already taken stays. A wall at 80 of 200 that
// gains 100 stands at 180 of 300.
void Strengthen(CGridCell* cell, int amount)
{
    cell->value = AddSaturated(cell->value, amount);
    cell->maxValue = AddSaturated(cell->maxValue, amount);
}

class CGridCellTypeNone final : public CGridCellType
{
public:
    eCellType GetCellType() const override { return CELL_NONE; }
    void LevelUpCell(const BattleTeam&, CGridCell*) const override {}
};

class CGridCellTypeCommon final : public CGridCellType
{
public:
    eCellType GetCellType() const override { return CELL_COMMON; }

    void LevelUpCell(const BattleTeam&, CGridCell* cell) const override
    {
        cell->SetCountdown(cell->petData->speed);
        // The new formation starts from its gained levels alone: 2 levels with attack 150 give
        // 300. The common unit's life is discarded.
        cell->SetFullValue(cell->pendingLevel * cell->petData->attack);
        cell->SetKind(CELL_ATTACK);
    }
};

class CGridCellTypeAttack final : public CGridCellType
{
public:
    eCellType GetCellType() const override { return CELL_ATTACK; }

    // The pet's attack is added once, however many levels are gained.
    void LevelUpCell(const BattleTeam&, CGridCell* cell) const override { Strengthen(cell, cell->petData->attack); }
};

class CGridCellTypeDefend final : public CGridCellType
{
public:
    eCellType GetCellType() const override { return CELL_DEFEND; }

    void LevelUpCell(const BattleTeam& team, CGridCell* cell) const override
    {
        // One layer is added, however many levels were pending.
        Strengthen(cell, cell->WallLayerValue(team));
    }
};

const CGridCellTypeNone kNone;
const CGridCellTypeCommon kCommon;
const CGridCellTypeAttack kAttack;
const CGridCellTypeDefend kDefend;
} // namespace

const CGridCellType* CGridCelltypeFactory::CreatType(int type)
{
    // The kind number is the index, so this order must follow the values of eCellType.
    static const CGridCellType* const kinds[] = {&kNone, &kCommon, &kAttack, &kDefend};
    return type >= CELL_NONE && type <= CELL_DEFEND ? kinds[type] : nullptr;
}
