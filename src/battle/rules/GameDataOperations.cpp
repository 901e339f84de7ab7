// What the player's operations do to the own board and the pet box, and whether they are allowed.
#include "battle/rules/GameData.h"
#include "battle/rules/SkillConfigMgr.h"

namespace
{
// The first row of the free stretch at the back of a lane; kBoardRows when the last row is taken.
int FirstRowOfFreeTail(CGameData& game, int lane)
{
    const CGridCell* last = game.LastUnitOfLane(lane);
    return last ? last->row + last->Height() : 0;
}
} // namespace

CGridCell* CGameData::LastUnitOfLane(int lane)
{
    for (int row = kBoardRows - 1; row >= 0; --row)
        if (CGridCell* unit = UnitAt(row, lane))
            return unit;
    return nullptr;
}

CGridCell* CGameData::EnableXiaxi(int lane)
{
    CGridCell* unit = LastUnitOfLane(lane);
    if (!unit || unit->Kind() != CELL_COMMON || !unit->IsOperable() ||
        petBoxWeight + unit->BoxWeight() > kPetBoxCapacity)
        return nullptr;
    // A large unit must be the last one in both of its lanes.
    if (LastUnitOfLane(unit->lane) != unit || LastUnitOfLane(unit->lane + unit->Width() - 1) != unit)
        return nullptr;
    return unit;
}

CGridCell* CGameData::EnableShanghua(int lane, int& count)
{
    count = 0;
    if (petBox.empty())
        return nullptr;
    int firstRow = FirstRowOfFreeTail(*this, lane);
    if (petBox.back().IsLarge())
        firstRow = std::max(firstRow, FirstRowOfFreeTail(*this, lane + 1));

    int row = firstRow;
    for (auto unit = petBox.rbegin(); unit != petBox.rend(); ++unit)
    {
        if (!Fits(unit->unitSize, row, lane, kOwnSide))
            break;
        ++count;
        row += unit->Height();
    }
    return count > 0 ? CellAt(firstRow, lane) : nullptr;
}

void CGameData::PopCellFromMatrixIntoTmp(int count, int row, int lane)
{
    std::vector<CGridCell*> units;
    for (int weight = petBoxWeight; count > 0; --count)
    {
        CGridCell* unit = UnitAt(row, lane);
        if (!unit || weight + unit->BoxWeight() > kPetBoxCapacity)
            break;
        units.push_back(unit);
        weight += unit->BoxWeight();
        row = unit->row + unit->Height();
    }
    for (auto each = units.rbegin(); each != units.rend(); ++each)
    {
        CGridCell* unit = *each;
        petBox.push_back(*unit);
        petBoxWeight += unit->BoxWeight();
        SetCellNULL(unit, REMOVE_DRAG_DOWN);
    }
}

void CGameData::PushCellIntoMatrixFromTmp(int count, int row, int lane)
{
    for (; count > 0 && !petBox.empty(); --count)
    {
        const CGridCell& unit = petBox.back();
        // Only an undo can find its cells taken, by a unit that has fallen into them since.
        if (!Fits(unit.unitSize, row, lane, kOwnSide))
            MakeRoom(unit.unitSize, row, lane);
        if (!FillCellWithCell(unit, row, lane))
            return;
        if (unit.IsLarge())
        {
            InitSkillConfig4Cell(CellAt(row, lane), SKILL_ON_FORMED);
            CellAt(row, lane)->enteredFromOutside = true;
        }
        row += unit.Height();
        petBoxWeight -= unit.BoxWeight();
        petBox.pop_back();
    }
}

// No special row is attached: a special cell comes back as an ordinary unit.
bool CGameData::FillCellWithCell(const CGridCell& unit, int row, int lane)
{
    const int level = unit.IsSmall() ? 1 : unit.level;
    if (!FillCellBySize(lane, row, unit.petData, unit.Kind(), level, kOwnSide, unit.colourUid))
        return false;
    CGridCell* head = CellAt(row, lane);
    head->level = unit.level;
    head->countdown = unit.countdown;
    head->maxCountdown = unit.maxCountdown;
    head->value = unit.value;
    head->maxValue = unit.maxValue;
    // The figure of a small unit was built for level 1, and a refresh would not change its level's look.
    head->EventForGamePet(unit.level > level ? &IUnitFigure::ReLoadData : &IUnitFigure::RefreshData);
    return true;
}

bool CGameData::EraseCellOper(int row, int lane)
{
    SetCellNULL(CellAt(row, lane), REMOVE_DOUBLE_TAP);
    return SortAllCell(kOwnSide);
}

void CGameData::UndoEraseOper(const CGridCell& copy, int row, int lane)
{
    if (!copy.isOccupied)
        return;
    MakeRoom(copy.unitSize, row, lane);
    const bool isBack = FillCellWithCell(copy, row, lane);
    SortAllCell(kOwnSide);
    if (isBack)
        AddToCount(copy.unitSize, kOwnSide);
}

void CGameData::UndoOwnMatrixFill(const std::vector<CGridCell*>& cells)
{
    for (CGridCell* cell : cells)
        SetCellNULL(cell);
}

void CGameData::FillBigBossIntoBox(CPetData* pet)
{
    if (!pet || !petBox.empty())
        return;
    CGridCell& unit = petBox.emplace_back();
    unit.NewBigCell(pet, kOwnSide);
    petBoxWeight = unit.BoxWeight();
    AddToCount(unit.unitSize, kOwnSide);
}

bool CGameData::ClearPetBoxCells()
{
    if (petBox.empty())
        return false;
    petBoxWeight = 0;
    for (const CGridCell& unit : std::exchange(petBox, {}))
        AddToCount(-unit.unitSize, kOwnSide);
    return true;
}
