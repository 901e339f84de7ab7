// Putting new units on the boards: the player's refill, the enemy's formations and walls, scripted placements, the
// assistant and the enemy's big boss.
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleSources.h"
#include "battle/rules/GameData.h"
#include "battle/rules/SkillConfigMgr.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"
#include "core/player/PlayerData.h"

#include <algorithm>

namespace
{
// The own refill gives up after this many failed draws in a row: every free cell may complete a run.
constexpr int kOwnFillAttempts = 200;
constexpr int kSmallCandidates = 10;
// Counts all failures of one enemy fill, not failures in a row: a success in between does not
// reset it, unlike in the own refill.
constexpr int kEnemyFillAttempts = 10;
// Only middle and large units in these front rows count towards their caps.
constexpr int kCappedRows = 3;
// The enemy's first fill outside a section.
constexpr int kDuelFormationCells = 3;
constexpr int kDuelWalls = 6;
constexpr int kPerMille = 1000;
// Keeps the sum of weights within an int: even at this weight, some two thousand pets still fit.
constexpr int kMaxFillWeight = 1'000'000;

// Names of the global values that weigh one pet of each size.
struct stFillWeights
{
    const char* small;
    const char* middle;
    const char* large;
};

constexpr stFillWeights kOwnWeights{"iGlobalSmallArmyFill", "iGlobalMediumArmyFill", "iGlobalLargeArmyFill"};
constexpr stFillWeights kEnemyWeights{"iGlobalSmallEnemyFill", "iGlobalMediumEnemyFill", "iGlobalLargeEnemyFill"};

int CountOf(const std::vector<CPetData*>& pets)
{
    return static_cast<int>(pets.size());
}

// Null when no pet has any weight.
CPetData* DrawPet(const stPetsBySize& pets, const stFillWeights& names)
{
    const auto weight = [](const char* name) { return std::clamp(GlobalInt(name), 0, kMaxFillWeight); };
    const std::pair<const std::vector<CPetData*>&, int> groups[] = {
        {pets.small, weight(names.small)}, {pets.middle, weight(names.middle)}, {pets.large, weight(names.large)}};

    int total = 0;
    for (const auto& [group, each] : groups)
        total += CountOf(group) * each;
    int draw = DrawBelow(total);
    for (const auto& [group, each] : groups)
    {
        // With two small pets of weight 5 and one middle pet of weight 3 the total is 13. A draw
        // of 11 passes the small group's 10, leaves 1 and picks middle pet 1 / 3 = 0. A group of
        // weight 0 never passes this test, so the division is never by zero.
        if (draw < CountOf(group) * each)
            return group[draw / each];
        draw -= CountOf(group) * each;
    }
    return nullptr;
}

// The first free cell of a random lane; null when that lane is full.
CGridCell* DrawFreeCell(CGameData& game, bool isEnemy)
{
    const int lane = DrawBelow(kBoardLanes);
    for (int row = 0; row < RowsOf(isEnemy); ++row)
        if (!game.UnitAt(row, lane, isEnemy))
            return game.CellAt(row, lane, isEnemy);
    return nullptr;
}

// Tells whether a small unit of this colour, put on this cell of the player's board, would finish
// a run at once. Along the row it looks to both sides, along the lane only at the two places in
// front, because the refill takes the first free cell of a lane.
bool WouldCompleteRun(CGameData& game, int row, int lane, unsigned petUid)
{
    const auto wantsInRow = [&](int rowOffset, int laneOffset) {
        const CGridCell* cell = game.CellAt(row + rowOffset, lane + laneOffset);
        return cell && cell->rowMatchUid == petUid;
    };
    // For lane 3 the pairs that matter are lanes 2 and 4, lanes 2 and 1, and lanes 4 and 5.
    // Neighbours beside the board come back as null and want nothing.
    if ((wantsInRow(0, -1) && (wantsInRow(0, 1) || wantsInRow(0, -2))) || (wantsInRow(0, 1) && wantsInRow(0, 2)))
        return true;

    const CGridCell* front = game.UnitAt(row - 1, lane);
    const CGridCell* leader = game.UnitAt(row - 2, lane);
    if (!front || !front->IsSmall() || !leader || leader->laneMatchUid != petUid)
        return false;
    if (!leader->IsLarge())
        return front->laneMatchUid == petUid;
    // Behind a large unit the question is whether this cell would be the last of the four that
    // TryLargePattern asks for: it lies in the large unit's right lane and the other three already
    // want this colour.
    return leader->lane == lane - 1 && wantsInRow(-1, -1) && wantsInRow(-1, 0) && wantsInRow(0, -1);
}

// Every `period` bouts the chance of a refill grows by `amount` per mille; a refill of `count` cells resets it.
struct stRefillRule
{
    int amount;
    int period;
    int count;
};

stRefillRule WallRule(const CChapterConfig* section)
{
    if (section)
        return {section->DefenceFillRound, section->DefenceFillRoundMin, section->DefenceRefreshCount};
    return {GlobalInt("iGlobalDefenceFillRound"), GlobalInt("iGlobalDefenceFillRoundMin"),
            GlobalInt("iGlobalDefenceRefreshCount")};
}

stRefillRule FormationRule(const CChapterConfig* section)
{
    if (section)
        return {section->attackWeightAdd, section->attackBoutAdd, section->attackRefreshCount};
    return {GlobalInt("iGlobalAttackFillRound"), GlobalInt("iGlobalAttackFillRoundMin"),
            GlobalInt("iGlobalAttackRefreshCount")};
}

// The chance is kept by the caller and carries over from bout to bout. With an amount of 200 and a
// period of 2 it is 200 from bout 2 and 400 from bout 4, and at 1000 the refill is certain. It
// drops to 0 only when the fill reports success; a period of 0 or less stops the growth and avoids
// a division by zero.
void RefillByChance(CGameData& game, const stRefillRule& rule, int& chance, bool (CGameData::*fill)(int))
{
    if (rule.period > 0 && game.bout % rule.period == 0)
        chance = AddSaturated(chance, rule.amount);
    if (DrawBelow(kPerMille) < chance && (game.*fill)(rule.count))
        chance = 0;
}

// False when the section scripts nothing for this side and bout.
bool FillScripted(CGameData& game, const CChapterConfig* section, int bout, bool isEnemy)
{
    if (!section)
        return false;
    const auto rows = RefreshRowsOf(section->uid, bout, isEnemy);
    for (const CRefreshPetConfig* refresh : rows)
        game.FillCellByConfig(refresh);
    // What counts is that rows exist, not that their units found a place. A scripted bout
    // therefore gets no random fill even if every placement was refused.
    return !rows.empty();
}

// The slot is the key of the team entry, not its position. The result points into the team itself,
// so the unit placed with it shares the team's pet data.
CPetData* PetInSlot(BattleTeam& team, int slot)
{
    const auto found = std::ranges::find_if(team, [slot](const auto& entry) { return entry.first == slot; });
    return found == team.end() ? nullptr : &found->second;
}

eCellType KindFromTable(int number)
{
    const CGridCellType* kind = CGridCelltypeFactory::CreatType(number);
    return kind ? kind->GetCellType() : CELL_NONE;
}

bool PlaceTeamPet(CGameData& game, const CRefreshPetConfig& refresh, bool isEnemy)
{
    CPetData* pet = PetInSlot(game.Team(isEnemy), refresh.indexInTeam);
    // Despite its name, "erasePetUid" is the team slot of the pet whose colour the unit takes.
    const CPetData* colour = PetInSlot(game.Team(isEnemy), refresh.erasePetUid);
    return pet && game.FillCellBySize(refresh.column, refresh.row, pet, KindFromTable(refresh.cellType),
                                      refresh.cellPhase, isEnemy, colour ? colour->petUid : 0);
}

bool PlaceSpecialCell(CGameData& game, const CRefreshPetConfig& refresh, bool isEnemy)
{
    const CSpecialCellConfig* special = FindConfig<CSpecialCellConfig>(refresh.specialUid);
    const std::unique_ptr<CPetData> pet = special ? MakeSpecialPet(*special) : nullptr;
    // The unit is given the copy in specialPets, because the pet made here is destroyed on return.
    return pet && game.FillCellBySize(refresh.column, refresh.row, &game.specialPets.emplace_back(*pet),
                                      KindFromTable(special->cellType), special->cellPhase, isEnemy, special->columnUid,
                                      special);
}
} // namespace

void CGameData::FillBothMatrix()
{
    const CChapterConfig* section = GetSection();
    if (!section)
    {
        FillOwnMatrixInBout(ownLimit);
        FillAttackEnemyMatrix(kDuelFormationCells);
        FillDefendEnemyMatrix(kDuelWalls);
        return;
    }
    if (!FillScripted(*this, section, 0, kEnemySide))
    {
        // Formations go before walls, and both stop at enemyMax, so the formations have first
        // claim on the space.
        FillAttackEnemyMatrix(section->sectionAttackCount);
        FillDefendEnemyMatrix(section->sectionDefendCount);
    }
    if (!FillScripted(*this, section, 0, kOwnSide))
        FillOwnMatrixInBout(ownLimit);
}

void CGameData::FillOwnMatrixInBout(int count)
{
    // A full board ends the refill before lastFillCells is cleared, so the list still holds the
    // cells of the refill before.
    if (ownCount >= ownLimit)
        return;
    lastFillCells.clear();
    SortPetsBySize(kOwnSide);
    int middles = 0;
    int larges = 0;
    const auto countTowardsCaps = [&](const CGridCell* unit) {
        middles += unit->IsMiddle();
        larges += unit->IsLarge();
    };
    for (const CGridCell* unit : Units(kOwnSide))
        if (unit->row < kCappedRows)
            countTowardsCaps(unit);

    SeedFromClock();
    // The count is in cells, not units: with a count of 3, two units of size 2 are placed and make
    // 4. The own limit is stricter, as PlaceDrawnOwnUnit checks a larger unit's size against it
    // beforehand.
    for (int placed = 0, failures = 0; placed < count && ownCount < ownLimit && failures < kOwnFillAttempts;)
    {
        CGridCell* unit = PlaceDrawnOwnUnit(middles, larges);
        failures = unit ? 0 : failures + 1;
        if (!unit)
            continue;
        // A new unit counts in whatever row it lands; the row test above applies only to units
        // that stood there before the refill.
        countTowardsCaps(unit);
        lastFillCells.push_back(unit);
        placed += unit->unitSize;
        AddToCount(unit->unitSize, kOwnSide);
    }
}

CGridCell* CGameData::PlaceDrawnOwnUnit(int middlesInFront, int largesInFront)
{
    CGridCell* cell = DrawFreeCell(*this, kOwnSide);
    if (!cell)
        return nullptr;

    const std::vector<CPetData*>& smallPets = ownPetsBySize.small;
    CPetData* pet = DrawPet(ownPetsBySize, kOwnWeights);
    int smallIndex = static_cast<int>(std::ranges::find(smallPets, pet) - smallPets.begin());
    // The end index means that the drawn pet is not small, or that none was drawn. A middle or
    // large pet is then tried under its cap and the own limit; if that fails, a random small pet
    // takes the same cell.
    if (smallIndex == CountOf(smallPets))
    {
        const int size = pet ? UnitSizeOf(*pet) : 0;
        const bool isUnderCap = size == kSizeMiddle ? middlesInFront < GlobalInt("iGlobalMediumFillMax")
                                                    : largesInFront < GlobalInt("iGlobalLargeFillMax");
        if (pet && isUnderCap && ownCount + size <= ownLimit &&
            FillCellBySize(cell->lane, cell->row, pet, CELL_COMMON, 1, kOwnSide))
            return cell;
        smallIndex = DrawBelow(CountOf(smallPets));
    }
    return FillUnorderedSmallCell(cell->lane, cell->row, smallIndex) ? cell : nullptr;
}

// Tries neighbours in the list, starting at the index and wrapping round: with four pets and index
// 3 the order is 3, 0, 1, 2. The first pet that would not complete a run is placed. If all
// candidates would, the result is false and the refill counts a failed draw.
bool CGameData::FillUnorderedSmallCell(int lane, int row, int index)
{
    const std::vector<CPetData*>& pets = ownPetsBySize.small;
    for (int tried = 0; tried < kSmallCandidates && !pets.empty(); ++tried)
    {
        CPetData* pet = pets[(static_cast<std::size_t>(index) + tried) % pets.size()];
        if (!WouldCompleteRun(*this, row, lane, pet->petUid))
            return FillSmallCell(lane, row, pet, CELL_COMMON, 1, kOwnSide);
    }
    return false;
}

// False means only that the side was full at the start. A fill that places nothing still returns
// true, and RefillByChance then resets its chance.
bool CGameData::FillAttackEnemyMatrix(int count)
{
    if (enemyCount >= enemyMax)
        return false;
    SortPetsBySize(kEnemySide);
    SeedFromClock();
    for (int placed = 0, failures = 0; placed < count && enemyCount < enemyMax && failures < kEnemyFillAttempts;)
    {
        CGridCell* unit = PlaceDrawnEnemyFormation();
        if (!unit)
        {
            ++failures;
            continue;
        }
        InitSkillConfig4Cell(unit, SKILL_ON_FORMED);
        placed += unit->unitSize;
        AddToCount(unit->unitSize, kEnemySide);
    }
    return true;
}

CGridCell* CGameData::PlaceDrawnEnemyFormation()
{
    CGridCell* cell = DrawFreeCell(*this, kEnemySide);
    CPetData* drawn = cell ? DrawPet(enemyPetsBySize, kEnemyWeights) : nullptr;
    if (!drawn)
        return nullptr;
    const auto place = [&](CPetData* pet) {
        return FillCellBySize(cell->lane, cell->row, pet, CELL_ATTACK, 1, kEnemySide);
    };
    const std::vector<CPetData*>& smallPets = enemyPetsBySize.small;
    // The condition covers both attempts: the drawn pet first, then a random small one on the same
    // cell if the drawn one does not fit. Either success returns the cell.
    return place(drawn) || (!smallPets.empty() && place(smallPets[DrawBelow(CountOf(smallPets))])) ? cell : nullptr;
}

bool CGameData::FillDefendEnemyMatrix(int count)
{
    // The wall cap is tested only here, so one fill can overshoot it.
    const auto walls = std::ranges::count_if(Units(kEnemySide), &CGridCell::IsWall);
    if (enemyCount >= enemyMax || walls >= GlobalInt("iGlobalEnemyDefenceMax"))
        return false;
    SeedFromClock();
    for (int placed = 0, failures = 0; placed < count && enemyCount < enemyMax && failures < kEnemyFillAttempts;)
    {
        const CGridCell* cell = DrawFreeCell(*this, kEnemySide);
        if (!cell)
        {
            ++failures;
            continue;
        }
        // A wall is placed without a pet, so code that reads petData has to allow for null, as
        // IsCellsConnect does.
        FillSmallCell(cell->lane, cell->row, nullptr, CELL_DEFEND, 1, kEnemySide);
        ++placed;
        AddToCount(kSizeSmall, kEnemySide);
    }
    return true;
}

void CGameData::FillEnemyInBout(const CChapterConfig* section)
{
    // A scripted bout replaces both refills, and their chances neither grow nor get drawn in it. A
    // null section is allowed: nothing is scripted then, and the rules come from the global
    // values.
    if (!FillScripted(*this, section, bout, kEnemySide))
    {
        SeedFromClock();
        RefillByChance(*this, WallRule(section), defenceFillChance, &CGameData::FillDefendEnemyMatrix);
        RefillByChance(*this, FormationRule(section), attackFillChance, &CGameData::FillAttackEnemyMatrix);
    }
    SendEvent(EVENT_ENEMY_REFILL_DONE);
}

bool CGameData::FillCellByConfig(const CRefreshPetConfig* refresh)
{
    if (!refresh)
        return false;
    const bool isEnemy = refresh->isEnemy != 0;
    const auto place = refresh->specialUid == 0 ? PlaceTeamPet : PlaceSpecialCell;
    // The position is checked first, so the placement functions only see cells on the board. After
    // a success there is a unit at this place, which is why UnitAt can be used below without a
    // test.
    if (!CellAt(refresh->row, refresh->column, isEnemy) || !place(*this, *refresh, isEnemy))
        return false;
    AddToCount(UnitAt(refresh->row, refresh->column, isEnemy)->unitSize, isEnemy);
    return true;
}

// Searches from the front and returns the row, or -1 when no place in the lane is large enough.
// The row is meant for FillFriendPetIntoMatrix, which takes the lane first.
int CGameData::CanFillFriendPetIntoMatrix(int lane)
{
    for (int row = 0; row < kBoardRows; ++row)
        if (Fits(kSizeMiddle, row, lane, kOwnSide))
            return row;
    return -1;
}

void CGameData::FillFriendPetIntoMatrix(int lane, int row)
{
    if (!FillCellBySize(lane, row, assistantPet.get(), CELL_ATTACK, 1, kOwnSide))
        return;
    // The unit is looked up only after the placement succeeded; a refused one leaves flags, skills
    // and the count untouched.
    CGridCell* unit = UnitAt(row, lane);
    unit->enteredFromOutside = true;
    InitSkillConfig4Cell(unit, SKILL_ON_FORMED);
    AddToCount(unit->unitSize, kOwnSide);
}

// Returns a lane, not a row as for the assistant: the boss may stand only in the rearmost rows, so
// just the lane is open.
int CGameData::CanFillBigBossIntoMatrix(bool isEnemy)
{
    for (int lane = 0; lane < kBoardLanes; ++lane)
        if (Fits(kSizeLarge, RowsOf(isEnemy) - HeightOf(kSizeLarge), lane, isEnemy))
            return lane;
    return -1;
}

bool CGameData::FillEnemyBigBossIntoMatrix(int lane)
{
    // Must be the same row that CanFillBigBossIntoMatrix tests for the enemy side, or the lane
    // found there says nothing about this place.
    const int row = kEnemyRows - HeightOf(kSizeLarge);
    if (!FillCellBySize(lane, row, enemyBigBoss.get(), CELL_ATTACK, 1, kEnemySide))
        return false;
    CGridCell* unit = UnitAt(row, lane, kEnemySide);
    InitSkillConfig4Cell(unit, SKILL_ON_FORMED);
    AddToCount(unit->unitSize, kEnemySide);
    return true;
}
