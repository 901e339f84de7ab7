// The small tests from which the move tree's conditions are made. All of them accept a null unit, and fail on it.
#pragma once

#include "battle/rules/GameData.h"

#include <optional>

class CCalculateData
{
public:
    static bool IsCellLastCell(CGameData* game, const CGridCell* unit);
    static const CGridCell* GetLastCellByColumn(CGameData* game, int lane) { return game->LastUnitOfLane(lane); }
    // Whether the unit already stands in a lane run; or in a lane or row run.
    static bool IsAlreadyInAttackThree(const CGridCell* unit);
    static bool IsAlreadyInThree(const CGridCell* unit);
};

namespace moves
{
using Unit = const CGridCell*;

inline Unit Behind(Unit unit)
{
    return unit ? unit->backLink : nullptr;
}

inline Unit InFront(Unit unit)
{
    return unit ? unit->frontLink : nullptr;
}

inline Unit LeftOf(Unit unit)
{
    return unit ? unit->leftLink : nullptr;
}

inline Unit RightOf(Unit unit)
{
    return unit ? unit->rightLink : nullptr;
}

inline bool IsCommon(Unit unit)
{
    return unit && unit->IsMainCommonCell();
}

inline bool IsSmallCommon(Unit unit)
{
    return IsCommon(unit) && unit->IsSmall();
}

inline bool Carries(Unit unit, unsigned petUid)
{
    return IsCommon(unit) && unit->petUid == petUid;
}

// Common, and in no run; and common, and in no lane run.
inline bool IsFree(Unit unit)
{
    return IsCommon(unit) && !CCalculateData::IsAlreadyInThree(unit);
}

inline bool IsFreeInLane(Unit unit)
{
    return IsCommon(unit) && !CCalculateData::IsAlreadyInAttackThree(unit);
}

// Offers the common units with heads in rows 0 to lastRow, lane by lane, until the test accepts one.
template <class Test>
bool AnyCommonUnit(CGameData* game, int lastRow, Test test)
{
    for (int lane = 0; lane < kBoardLanes; ++lane)
        for (int row = 0; row <= lastRow; ++row)
            if (Unit unit = game->CellAt(row, lane); IsCommon(unit) && test(unit))
                return true;
    return false;
}

// Both write the move choice, and answer true.
bool Choose(CGameData* game, unsigned petUid, int row, int lane, int secondLane);
bool ChooseUnit(CGameData* game, unsigned petUid, Unit unit);

// The pet that the newest `count` units of the box all are.
std::optional<unsigned> PetOnTopOfBox(const CGameData* game, std::size_t count);

// The large unit with three of its four small ones in place; when a colour is given, only one of that colour.
bool LargeLacksOne(CGameData* game, std::optional<unsigned> colour);
} // namespace moves
