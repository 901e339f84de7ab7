// Once a run has appointed the pet that it needs: is that pet in the box, or at the back of another lane, perhaps
// behind a blocker or two? Then the last resorts, refill and pass.
#include "battle/ai/CalculateData.h"
#include "battle/ai/MoveConditions.h"

#include <string_view>

using namespace moves;

namespace
{
constexpr int kRoomForEarlyRefill = 10;

// A lane's units from the back, one letter each: A is the appointed pet and in no run; b is a common unit of another
// pet; B is such a blocker that is in no run either.
bool EndsLike(const CGameData* game, Unit unit, std::string_view tail)
{
    for (const char letter : tail)
    {
        if (!IsCommon(unit) || Carries(unit, game->aiAppointedUid) != (letter == 'A') ||
            (letter != 'b' && !IsFree(unit)))
            return false;
        unit = InFront(unit);
    }
    return true;
}

// The last units of the lanes that end like this, from the left. The lanes of the run itself are left alone.
std::vector<Unit> LanesEndingLike(CGameData* game, std::string_view tail)
{
    std::vector<Unit> found;
    for (int lane = 0; lane < kBoardLanes; ++lane)
    {
        Unit last = CCalculateData::GetLastCellByColumn(game, lane);
        if (lane != game->aiTargetLane && lane != game->aiSecondLane && EndsLike(game, last, tail))
            found.push_back(last);
    }
    return found;
}

// Chooses the last unit of the nth such lane, counted from 1.
bool ChooseLane(CGameData* game, std::string_view tail, std::size_t nth = 1)
{
    const std::vector<Unit> found = LanesEndingLike(game, tail);
    return found.size() >= nth && ChooseUnit(game, found[nth - 1]->petUid, found[nth - 1]);
}
} // namespace

bool CMoreThanTwoAppointedPetInBox::ExternalCondition(CGameData* game) const
{
    return PetOnTopOfBox(game, 2) == game->aiAppointedUid;
}

bool COneAppointedPetInBox::ExternalCondition(CGameData* game) const
{
    return game->petBox.size() <= 2 && PetOnTopOfBox(game, 1) == game->aiAppointedUid;
}

bool CNoneAppointedPetInBox::ExternalCondition(CGameData* game) const
{
    return PetOnTopOfBox(game, 1) != game->aiAppointedUid;
}

bool COneAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    return ChooseLane(game, "A");
}

bool CBlockedOneAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    return ChooseLane(game, "BA");
}

bool COneAndOneAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    return ChooseLane(game, "A", 2);
}

bool CTwoAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    return ChooseLane(game, "AA");
}

bool CBlockedOneAndOneAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    const std::vector<Unit> free = LanesEndingLike(game, "A");
    return !free.empty() && !LanesEndingLike(game, "bA").empty() && ChooseUnit(game, free.back()->petUid, free.back());
}

bool CBlockedTwoAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    return ChooseLane(game, "bAA");
}

bool CBlockedOneAndBlockedOneAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    return ChooseLane(game, "bA", 2);
}

bool CBlockedBlockedTwoAppointedPetInMatrix::ExternalCondition(CGameData* game) const
{
    return ChooseLane(game, "bbAA");
}

bool CCellCanFillMoreThan10::ExternalCondition(CGameData* game) const
{
    return game->ownLimit - game->ownCount >= kRoomForEarlyRefill;
}

bool CCellCanFillMoreThan1::ExternalCondition(CGameData* game) const
{
    return game->ownLimit > game->ownCount;
}

bool CSkipAtLastTree::ExternalCondition(CGameData*) const
{
    return true;
}
