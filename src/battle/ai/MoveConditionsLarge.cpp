// Moves that work towards a large unit's formation: four small units of its colour, two in each of its lanes.
// L1 to L4 are the units behind it in its left lane, and R1 to R4 the ones to their right.
#include "battle/ai/CalculateData.h"
#include "battle/ai/MoveConditions.h"

#include <algorithm>
#include <string_view>

using namespace moves;

namespace
{
enum Place
{
    L1,
    R1,
    L2,
    R2,
    L3,
    R3,
    L4,
    R4,
    PLACES
};

struct Followers
{
    explicit Followers(Unit large) : colour(large->laneMatchUid)
    {
        for (int left = L1; left < PLACES; left += 2)
        {
            at[left] = Behind(left == L1 ? large : at[left - 2]);
            at[left + 1] = RightOf(at[left]);
        }
    }

    bool Matches(int place) const { return Carries(at[place], colour); }
    bool FirstFourAre(bool (*test)(Unit)) const { return std::all_of(at, at + L3, test); }

    Unit at[PLACES];
    unsigned colour;
};

template <class Test>
bool AnyLargeUnit(CGameData* game, int lastRow, Test test)
{
    return AnyCommonUnit(game, lastRow, [&](Unit unit) { return unit->IsLarge() && test(unit, Followers(unit)); });
}

bool LargeLacksTwo(CGameData* game, std::optional<unsigned> colour)
{
    return AnyLargeUnit(game, 2, [&](Unit large, const Followers& f) {
        return colour.value_or(f.colour) == f.colour && f.Matches(L1) && f.Matches(L2) && !f.at[R1] && !f.Matches(R2) &&
               Choose(game, f.colour, large->row + 2, large->lane + 1, large->lane + 1);
    });
}

// Boards that two removals complete. One letter for each place from L1 to R4: y has the colour, n has not, - any.
constexpr std::pair<std::string_view, Place> kTwoStrangers[] = {
    {"yynnyy--", L2}, //
    {"yynyn-y-", L2}, //
    {"yyyn-n-y", R2}, //
    {"ynnyyy--", R1}, //
    {"ynyy-n-y", R1}, //
    {"ynyn-y-y", R1}, //
    {"nynyy-y-", L1}, //
    {"nyyn-y-y", L1}, //
    {"nyyyn-y-", L1}, //
    {"nnyyyy--", L1},
};

bool FitsPattern(const Followers& followers, std::string_view pattern)
{
    for (int place = L1; place < PLACES; ++place)
        if (pattern[place] != '-' && followers.Matches(place) != (pattern[place] == 'y'))
            return false;
    return true;
}
} // namespace

bool moves::LargeLacksOne(CGameData* game, std::optional<unsigned> colour)
{
    return AnyLargeUnit(game, 2, [&](Unit large, const Followers& f) {
        if (colour.value_or(f.colour) != f.colour || !IsFreeInLane(large) || !f.Matches(L1) ||
            !IsFreeInLane(f.at[L1]) || !f.Matches(R1) || !f.at[L2] || f.Matches(L2) == f.Matches(R2))
            return false;
        const int shortSide = f.Matches(L2) ? 1 : 0;
        return Choose(game, f.colour, large->row + 3, large->lane + shortSide, large->lane + 1 - shortSide);
    });
}

bool CLargeLackTwo::ExternalCondition(CGameData* game) const
{
    return LargeLacksTwo(game, std::nullopt);
}

bool CLargeLackTwoWithTwoInPetBox::ExternalCondition(CGameData* game) const
{
    const auto pet = PetOnTopOfBox(game, 2);
    return pet && LargeLacksTwo(game, pet);
}

bool CLargeSizeLeakOne4Attack::ExternalCondition(CGameData* game) const
{
    return AnyLargeUnit(game, 1, [&](Unit large, const Followers& f) {
        const auto isStranger = [&](Unit unit) { return !Carries(unit, f.colour); };
        if (!f.FirstFourAre(IsCommon) || std::count_if(f.at, f.at + L3, isStranger) != 1)
            return false;
        const int stranger = static_cast<int>(std::find_if(f.at, f.at + L3, isStranger) - f.at);
        const int side = stranger % 2;
        // With no unit of the colour to move up, the condition still holds, and the last choice stands.
        if (Carries(Behind(f.at[L2 + side]), f.colour))
            Choose(game, 0, large->row + 2 + stranger / 2, large->lane + side, large->lane + side);
        return true;
    });
}

bool CLargeSizeLeakTwo4Attack::ExternalCondition(CGameData* game) const
{
    return AnyLargeUnit(game, 1, [&](Unit, const Followers& f) {
        return f.FirstFourAre(IsSmallCommon) && std::ranges::any_of(kTwoStrangers, [&](const auto& row) {
                   return FitsPattern(f, row.first) && ChooseUnit(game, 0, f.at[row.second]);
               });
    });
}

bool CDeleteAnyLargeCell::ExternalCondition(CGameData* game) const
{
    return AnyCommonUnit(game, kBoardRows - 1, [&](Unit unit) { return unit->IsLarge() && ChooseUnit(game, 0, unit); });
}
