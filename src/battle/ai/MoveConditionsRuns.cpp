// Moves that work towards a lane run behind a small or middle leader, or towards a row of walls.
#include "battle/ai/CalculateData.h"
#include "battle/ai/MoveConditions.h"

#include <algorithm>

using namespace moves;

namespace
{
// A colour that the leader must have; any when empty.
using Colour = std::optional<unsigned>;

bool HasColour(Unit leader, Colour colour)
{
    return !colour || leader->laneMatchUid == *colour;
}

// Tries units that are not large as the head of a run and hands test the pet to match in the lane.
// The callers leave their Choose call to the end of the test, so it is reached only for a leader
// that has passed the other checks.
template <class Test>
bool AnyLeader(CGameData* game, int lastRow, Test test)
{
    return AnyCommonUnit(game, lastRow, [&](Unit unit) { return !unit->IsLarge() && test(unit, unit->laneMatchUid); });
}

// Chooses the cell behind the leader and the followers that it has.
bool ChooseEndOfRun(CGameData* game, Unit leader, int followers)
{
    // The target row lies past the leader's own height and its followers: row 1, height 2 and one
    // follower give row 4.
    return Choose(game, leader->laneMatchUid, leader->row + leader->Height() + followers, leader->lane, leader->lane);
}

bool LeaderLacksOne(CGameData* game, int unitSize, Colour colour)
{
    return AnyLeader(game, unitSize == kSizeMiddle ? 2 : 3, [&](Unit leader, unsigned pet) {
        Unit second = Behind(leader);
        return leader->unitSize == unitSize && HasColour(leader, colour) && Carries(second, pet) &&
               IsFreeInLane(leader) && IsFreeInLane(second) && CCalculateData::IsCellLastCell(game, second) &&
               ChooseEndOfRun(game, leader, 1);
    });
}

bool AnyLacksOne(CGameData* game, Colour colour)
{
    // The order is a preference: a small leader is looked at only when no large or middle one
    // lacks a unit.
    return LargeLacksOne(game, colour) || LeaderLacksOne(game, kSizeMiddle, colour) ||
           LeaderLacksOne(game, kSizeSmall, colour);
}

bool LacksTwo(CGameData* game, Unit leader)
{
    // Two more units must fit behind the leader: at row 2 with height 1 it needs kBoardRows to be
    // 5 or more.
    const bool hasRoom = leader->row + leader->Height() + 2 <= kBoardRows;
    return hasRoom && CCalculateData::IsCellLastCell(game, leader) && IsFree(leader) && ChooseEndOfRun(game, leader, 0);
}

template <std::size_t Count>
std::array<Unit, Count> UnitsBehind(Unit leader)
{
    std::array<Unit, Count> units;
    for (Unit& unit : units)
        unit = leader = Behind(leader);
    return units;
}
} // namespace

bool CAnySizeLackOne::ExternalCondition(CGameData* game) const
{
    return AnyLacksOne(game, std::nullopt);
}

bool CAnySizeLackOneWithOneInPetBox::ExternalCondition(CGameData* game) const
{
    const Colour pet = PetOnTopOfBox(game, 1);
    // An empty Colour means any colour to HasColour, so without the test of pet a box that yields
    // none would accept leaders of any colour.
    return pet && AnyLacksOne(game, pet);
}

bool CAnySizeExceptLargeLackTwo::ExternalCondition(CGameData* game) const
{
    return AnyLeader(game, 3, [&](Unit leader, unsigned) { return LacksTwo(game, leader); });
}

bool CAnySizeExceptLargeLackTwoWithTwoInPetBox::ExternalCondition(CGameData* game) const
{
    const Colour inBox = PetOnTopOfBox(game, 2);
    const auto anyOfSize = [&](int unitSize) {
        return AnyLeader(game, 3, [&](Unit leader, unsigned pet) {
            return leader->unitSize == unitSize && pet == inBox && LacksTwo(game, leader);
        });
    };
    // Middle leaders are searched for over the whole board before small ones, which a single pass
    // for both sizes would not ensure.
    return inBox && (anyOfSize(kSizeMiddle) || anyOfSize(kSizeSmall));
}

bool CAnySizeExceptLargeLeakOne4Attack::ExternalCondition(CGameData* game) const
{
    return AnyLeader(game, 2, [&](Unit leader, unsigned pet) {
        const auto units = UnitsBehind<3>(leader);
        const auto [first, second, third] = units;
        // Exactly one of the first two units may be a stranger. Counting the leader, 7, 7, 3, 7
        // and 7, 3, 7, 7 pass, and removing the 3 brings three 7s together.
        if (!Carries(third, pet) || Carries(first, pet) == Carries(second, pet) || !IsFreeInLane(leader) ||
            !std::ranges::all_of(units, IsFreeInLane))
            return false;
        Unit follower = Carries(first, pet) ? first : second;
        Unit stranger = Carries(first, pet) ? second : first;
        return IsFree(follower) && Choose(game, pet, stranger->row, leader->lane, leader->lane);
    });
}

bool CAnySizeExceptLargeLeakTwo4Attack::ExternalCondition(CGameData* game) const
{
    return AnyLeader(game, 1, [&](Unit leader, unsigned pet) {
        const auto units = UnitsBehind<4>(leader);
        if (!Carries(units[3], pet) || !IsFree(leader) || !std::ranges::all_of(units, IsFree))
            return false;
        const bool first = Carries(units[0], pet);
        const bool second = Carries(units[1], pet);
        const bool third = Carries(units[2], pet);
        // With one match among the first three, the stranger nearest the leader goes first. Behind
        // a leader 7, the units 3, 7, 5, 7 lose the 3, which leaves 7, 7, 5, 7, the pattern of
        // CAnySizeExceptLargeLeakOne4Attack.
        return ((first && second) || first + second + third == 1) &&
               Choose(game, 0, units[first ? 1 : 0]->row, leader->lane, leader->lane);
    });
}

bool CAnySizeExceptLargeBlockByOne::ExternalCondition(CGameData* game) const
{
    return AnyLeader(game, 3, [&](Unit leader, unsigned pet) {
        const auto [second, blocker] = UnitsBehind<2>(leader);
        // Removing the blocker, the 3 in 7, 7, 3, leaves a leader and one follower at the end of
        // the lane, so one more unit completes the run.
        return Carries(second, pet) && IsCommon(blocker) && !Carries(blocker, pet) && IsFreeInLane(leader) &&
               CCalculateData::IsCellLastCell(game, blocker) && ChooseUnit(game, 0, blocker);
    });
}

bool CAnySizeLeakOne4Defend::ExternalCondition(CGameData* game) const
{
    return AnyCommonUnit(game, kBoardRows - 1, [&](Unit unit) {
        const auto matches = [&](Unit other) { return IsSmallCommon(other) && other->petUid == unit->rowMatchUid; };
        // Removing a stranger lets the matching unit behind it fall into the row.
        const auto chooseStranger = [&](Unit stranger) {
            return IsSmallCommon(stranger) && !matches(stranger) && matches(Behind(stranger)) && IsFree(stranger) &&
                   ChooseUnit(game, 0, stranger);
        };
        Unit right = RightOf(unit);
        if (!unit->IsSmall() || !IsSmallCommon(right))
            return false;
        // Beside a matching pair the third place can be at either end: 5, 5, 8 needs the 8 removed
        // and a 5 behind it. Otherwise the stranger stands in the middle, as in 5, 8, 5.
        if (matches(right))
            return chooseStranger(RightOf(right)) || chooseStranger(LeftOf(unit));
        return matches(RightOf(right)) && chooseStranger(right);
    });
}
