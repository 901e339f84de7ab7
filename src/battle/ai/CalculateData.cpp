/*
 * Answers questions about the links between units and records the move that a condition has
 * settled on. The run tests follow front, back, left and right links from one unit, and Choose
 * stores the result in the game data for the leaves of the move tree.
 */
#include "battle/ai/CalculateData.h"

#include <algorithm>

using namespace moves;

namespace
{
// Tells which pet a unit matches along its lane, where Carries tells which pet it is.
bool Wants(Unit unit, unsigned petUid)
{
    return IsCommon(unit) && unit->laneMatchUid == petUid;
}
} // namespace

bool CCalculateData::IsCellLastCell(CGameData* game, const CGridCell* unit)
{
    // A wide unit must be last in both its outer lanes: at lane 3 with width 2, lanes 3 and 4 are
    // checked.
    return unit && game->LastUnitOfLane(unit->lane) == unit &&
           game->LastUnitOfLane(unit->lane + unit->Width() - 1) == unit;
}

bool CCalculateData::IsAlreadyInAttackThree(const CGridCell* unit)
{
    if (!IsCommon(unit))
        return false;
    const unsigned pet = unit->petUid;
    Unit front = InFront(unit);
    Unit back = Behind(unit);
    // A run is a head that wants a pet and two units behind it that carry it. The three tests try
    // the unit as third, second and first of such a run.
    const bool isThird = Carries(front, pet) && Wants(InFront(front), pet);
    const bool isSecond = Wants(front, pet) && Carries(back, pet);
    // Carries fails on null, so back is only read when it exists.
    const bool isFirst = Carries(back, unit->laneMatchUid) && Wants(Behind(back), back->petUid);
    return isFirst || isSecond || isThird;
}

bool CCalculateData::IsAlreadyInThree(const CGridCell* unit)
{
    if (!IsCommon(unit))
        return false;
    const auto matches = [unit](Unit other) { return Carries(other, unit->rowMatchUid); };
    Unit left = LeftOf(unit);
    Unit right = RightOf(unit);
    // In a row the unit may be at the left end, in the middle or at the right end.
    return IsAlreadyInAttackThree(unit) || (matches(right) && (matches(RightOf(right)) || matches(left))) ||
           (matches(left) && matches(LeftOf(left)));
}

bool moves::Choose(CGameData* game, unsigned petUid, int row, int lane, int secondLane)
{
    game->aiAppointedUid = petUid;
    game->aiTargetRow = row;
    game->aiTargetLane = lane;
    game->aiSecondLane = secondLane;
    // Always true, so a condition can end its && chain with the choice.
    return true;
}

bool moves::ChooseUnit(CGameData* game, unsigned petUid, Unit unit)
{
    return Choose(game, petUid, unit->row, unit->lane, unit->lane);
}

std::optional<unsigned> moves::PetOnTopOfBox(const CGameData* game, std::size_t count)
{
    const auto& box = game->petBox;
    const auto isLikeNewest = [&](const CGridCell& unit) { return unit.petUid == box.back().petUid; };
    // The size is checked first, so the iterator stays inside the box. For a box ending in A, B,
    // B, a count of 2 gives B and a count of 3 gives nothing.
    if (box.size() < count || !std::all_of(box.rbegin(), std::next(box.rbegin(), count), isLikeNewest))
        return std::nullopt;
    return box.back().petUid;
}
