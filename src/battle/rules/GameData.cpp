/*
 * Sets up both sides of a battle, places and removes units, and keeps the counts and boss gauges.
 * InitBothTeam works on copies of the pets: skills change them first, then the team life and the
 * size lists are derived. A unit is a head cell plus, for the larger sizes, sub cells that refer
 * to it; the fill methods build this group, and SetCellNULL takes it apart from whichever of its
 * cells it is given. Removal adjusts the count itself, except for a unit dragged into the box,
 * whereas placement does not.
 */
#include "battle/rules/GameData.h"

#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleSources.h"
#include "battle/rules/SkillConfigMgr.h"
#include "core/player/PlayerData.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kGuidedOwnLimit = 18;
constexpr const char* kGaugeMax = "iGlobalBadAssBarMax";

std::unique_ptr<CPetData> CopyOf(const CPetData* pet)
{
    return pet ? std::make_unique<CPetData>(*pet) : nullptr;
}

void CopyTeam(const PetTeam& from, BattleTeam& to)
{
    // Empty slots are skipped, and the other pets keep their slot numbers.
    to.clear();
    for (const auto& [slot, pet] : from)
        if (pet)
            to.emplace(slot, *pet);
}

bool CanBePlaced(const CPetData* pet, eCellType kind, int unitSize)
{
    // A wall may come without a pet, so its size is checked alone. The other two kinds need a pet
    // whose own size matches, and CELL_NONE is refused.
    if (kind == CELL_DEFEND)
        return unitSize == kSizeSmall;
    return (kind == CELL_COMMON || kind == CELL_ATTACK) && pet && UnitSizeOf(*pet) == unitSize;
}

bool IsGaugeFull(int gauge)
{
    // The maximum is a float from the table, so equality is tested with a tolerance.
    return std::abs(GlobalValue(kGaugeMax) - static_cast<float>(gauge)) < 0.000001F;
}

int GaugePlus(int gauge, const char* globalName, int times = 1)
{
    // The fraction is dropped after the sum: gauge 40 with a table value of 12.5 taken three times
    // makes 77.5, which gives 77.
    return Truncate(static_cast<float>(gauge) + GlobalValue(globalName) * static_cast<float>(times));
}
} // namespace

CGameData::CGameData()
{
    // This also tells the cells their row, lane and side, so it has to run before anything is
    // placed.
    ClearData();
    enemyMax = GlobalInt("iGlobalEnemyMax");
    ownLimit = std::clamp(GlobalInt("iGlobalBattlePetCount"), 0, kBoardCells);
}

void CGameData::ClearData()
{
    for (const bool isEnemy : {kOwnSide, kEnemySide})
        for (int row = 0; row < kBoardRows; ++row)
            for (int lane = 0; lane < kBoardLanes; ++lane)
            {
                CGridCell& cell = (isEnemy ? enemyCells : ownCells)[row][lane];
                cell.row = row;
                cell.lane = lane;
                cell.isEnemy = isEnemy;
                // An empty cell stays silent, so that a new model cannot remove the figures of another battle.
                if (cell.isOccupied)
                    cell.InitNullCell(REMOVE_PLAIN, 0);
            }
    ownTeamCell.petData = enemyTeamCell.petData = nullptr;
    // The size lists point into the teams, so they are emptied before the teams are.
    ownPetsBySize = enemyPetsBySize = {};
    ownTeam.clear();
    enemyTeam.clear();
    skillList.clear();
    attackList.clear();
    newFormations.clear();
    skillCursor = attackCursor = 0;
    petBox.clear();
    petBoxWeight = 0;
    specialPets.clear();
}

void CGameData::InitBothTeam(const PetTeam& ownPets, const PetTeam& enemyPets, unsigned chapter, unsigned section,
                             const stOpponent* otherPlayer)
{
    CopyTeam(ownPets, ownTeam);
    CopyTeam(enemyPets, enemyTeam);
    chapterUid = chapter;
    sectionUid = section;
    // A guided section replaces the limit from the table with a fixed one.
    if (CPlayerData::HasBattleGuid(static_cast<int>(sectionUid)))
        ownLimit = kGuidedOwnLimit;

    // IsPVE looks up the chapter and section, so both must be stored by now. Skills receive pets
    // they can change, so they run before the boss's lives and defence are copied out and the team
    // life is filled.
    TakeExtraPets(otherPlayer);
    ApplySkillsBeforeBattle();
    for (const bool isEnemy : {kOwnSide, kEnemySide})
    {
        ApplyBigBoss(isEnemy);
        TeamCell(isEnemy).FillLifeData(Team(isEnemy), isEnemy);
        SortPetsBySize(isEnemy);
    }
}

void CGameData::TakeExtraPets(const stOpponent* otherPlayer)
{
    if (IsPVE())
    {
        ownBigBoss = CopyOf(PlayerPveBigBoss());
        assistantPet = TakeChosenAssistant();
    }
    else if (otherPlayer)
    {
        // A friend challenge is fought with the campaign boss, other matches with the one chosen
        // for attacking players. With neither a section nor an opponent, no extra pet is taken.
        ownBigBoss = CopyOf(otherPlayer->isFriendChallenge ? PlayerPveBigBoss() : PlayerPvpBigBoss());
        // An opponent's boss with uid 0 counts as having none.
        if (otherPlayer->bigBoss && otherPlayer->bigBoss->petUid != 0)
            enemyBigBoss = CopyOf(otherPlayer->bigBoss);
    }
}

void CGameData::ApplySkillsBeforeBattle()
{
    for (const bool isEnemy : {kOwnSide, kEnemySide})
        for (auto& [slot, pet] : Team(isEnemy))
            CSkillConfigMgr::SkillBeforeBattle(this, &pet, isEnemy);
    // An absent boss or assistant is passed as null here, which SkillBeforeBattle has to accept.
    CSkillConfigMgr::SkillBeforeBattle(this, ownBigBoss.get(), kOwnSide);
    CSkillConfigMgr::SkillBeforeBattle(this, enemyBigBoss.get(), kEnemySide);
    CSkillConfigMgr::SkillBeforeBattle(this, assistantPet.get(), kOwnSide);
}

void CGameData::ApplyBigBoss(bool isEnemy)
{
    const CPetData* boss = BigBoss(isEnemy);
    if (!boss)
        return;
    TeamCell(isEnemy).bigBossLives = boss->lives;
    TeamCell(isEnemy).bigBossDefend = boss->defend;
    // The boss's defence goes to empty cells too, not just to those with a unit.
    for (int row = 0; row < RowsOf(isEnemy); ++row)
        for (int lane = 0; lane < kBoardLanes; ++lane)
            CellAt(row, lane, isEnemy)->bigBossDefend = boss->defend;
}

const stPetsBySize& CGameData::SortPetsBySize(bool isEnemy)
{
    stPetsBySize& pets = isEnemy ? enemyPetsBySize : ownPetsBySize;
    // The lists are rebuilt from nothing and hold pointers into the team, so they must be sorted
    // again if the team's pets are replaced.
    pets = {};
    for (auto& [slot, pet] : Team(isEnemy))
    {
        const int size = UnitSizeOf(pet);
        (size == kSizeSmall ? pets.small : size == kSizeMiddle ? pets.middle : pets.large).push_back(&pet);
    }
    return pets;
}

void CGameData::SetFriendPet(const CPetData* pet)
{
    // Outside the campaign the call does nothing; within it, null removes the assistant.
    if (IsPVE())
        assistantPet = CopyOf(pet);
}

const CChapterConfig* CGameData::GetSection() const
{
    return FindSection(chapterUid, sectionUid);
}

std::vector<CGridCell*> CGameData::Units(bool isEnemy)
{
    std::vector<CGridCell*> units;
    units.reserve(kBoardCells);
    for (int lane = 0; lane < kBoardLanes; ++lane)
        for (int row = 0; row < RowsOf(isEnemy); ++row)
            if (CGridCell* cell = CellAt(row, lane, isEnemy); cell->IsUnitHead())
                units.push_back(cell);
    return units;
}

bool CGameData::Fits(int unitSize, int row, int lane, bool isEnemy)
{
    // CellAt gives null off the board, so a unit that crosses an edge is refused. A large unit
    // with its head in lane 5 would need lane 6, and a tall enemy unit with its head in row 2
    // would need row 3.
    for (int down = 0; down < HeightOf(unitSize); ++down)
        for (int across = 0; across < WidthOf(unitSize); ++across)
            if (const CGridCell* cell = CellAt(row + down, lane + across, isEnemy); !cell || cell->isOccupied)
                return false;
    return true;
}

bool CGameData::FillSmallCell(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy,
                              const CSpecialCellConfig* special)
{
    CGridCell* cell = CellAt(row, lane, isEnemy);
    if (!cell || !CanBePlaced(pet, kind, kSizeSmall))
        return false;
    // This clears the whole unit that covers the cell, not just this cell, and lowers the count by
    // that unit's size.
    SetCellNULL(cell);
    cell->FillMainCell(Team(isEnemy), pet, kind, level, isEnemy, special);
    return true;
}

bool CGameData::FillMiddleCell(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy,
                               unsigned colour, const CSpecialCellConfig* special)
{
    return FillTallCell(kSizeMiddle, lane, row, pet, kind, level, isEnemy, colour, special);
}

bool CGameData::FillLargeCell(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy,
                              unsigned colour, const CSpecialCellConfig* special)
{
    return FillTallCell(kSizeLarge, lane, row, pet, kind, level, isEnemy, colour, special);
}

bool CGameData::FillCellBySize(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy,
                               unsigned colour, const CSpecialCellConfig* special)
{
    // Without a pet the size falls back to small, and FillSmallCell then refuses everything but a
    // wall.
    const int size = pet && kind != CELL_DEFEND ? UnitSizeOf(*pet) : kSizeSmall;
    if (size == kSizeSmall)
        return FillSmallCell(lane, row, pet, kind, level, isEnemy, special);
    return FillTallCell(size, lane, row, pet, kind, level, isEnemy, colour, special);
}

bool CGameData::FillTallCell(int unitSize, int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy,
                             unsigned colour, const CSpecialCellConfig* special)
{
    // Both checks come before any change, so a refused placement leaves the board as it was and
    // uses up no random draw.
    if (!CanBePlaced(pet, kind, unitSize) || !Fits(unitSize, row, lane, isEnemy))
        return false;

    const std::vector<CPetData*>& smallPets = ownPetsBySize.small;
    // Colour 0 means that the caller chose none. An own common unit then takes the uid of a random
    // small pet from the team; enemies and formations keep 0. The empty check protects the index,
    // since there would be nothing to draw from.
    if (colour == 0 && kind == CELL_COMMON && !isEnemy && !smallPets.empty())
        colour = smallPets[DrawBelow(static_cast<int>(smallPets.size()))]->petUid;

    CGridCell* head = CellAt(row, lane, isEnemy);
    head->colourUid = colour;
    head->FillMainCell(Team(isEnemy), pet, kind, level, isEnemy, special);
    // The remaining cells are tied to the head: a large unit at row 1, lane 2 also takes (1,3),
    // (2,2) and (2,3).
    for (int down = 0; down < HeightOf(unitSize); ++down)
        for (int across = 0; across < WidthOf(unitSize); ++across)
            if (CGridCell* part = CellAt(row + down, lane + across, isEnemy); part != head)
                part->FillSubCell(pet, kind, head, isEnemy);
    return true;
}

void CGameData::AddToCount(int cells, bool isEnemy)
{
    if (isEnemy)
    {
        enemyCount += cells;
        return;
    }
    ownCount = ownCount + cells;
    // The enemy count changes without an event.
    SendEvent(EVENT_BOARD_FILL_COUNT_CHANGED);
}

int CGameData::SetCellNULL(CGridCell* cell, eRemoveKind kind, float delay)
{
    if (!cell || !cell->isOccupied)
        return 0;
    if (cell->IsTeamCell())
    {
        // A team cell lies outside the boards, so it just loses its value and stays occupied.
        cell->value = 0;
        return 0;
    }

    CGridCell* head = cell->head;
    // The size is saved before the head is cleared, because the loop, the count and the result
    // still need it.
    const int size = head->unitSize;
    // The head alone carries the kind and the delay; the other parts are cleared plainly.
    // InitNullCell must leave the row, lane and side alone, since the loop finds those parts
    // through them.
    head->InitNullCell(kind, delay);
    for (int down = 0; down < HeightOf(size); ++down)
        for (int across = 0; across < WidthOf(size); ++across)
            if (CGridCell* part = CellAt(head->row + down, head->lane + across, head->isEnemy); part && part != head)
                part->InitNullCell(REMOVE_PLAIN, 0);
    // A unit in the pet box still counts.
    if (kind != REMOVE_DRAG_DOWN)
        AddToCount(-size, head->isEnemy);
    return size;
}

void CGameData::ResetLink(bool isEnemy)
{
    for (int row = 0; row < RowsOf(isEnemy); ++row)
        for (int lane = 0; lane < kBoardLanes; ++lane)
        {
            CGridCell* cell = CellAt(row, lane, isEnemy);
            cell->attackMark = cell->wallMark = false;
            // Links belong to heads; sub cells and empty cells get none, so no old link survives
            // here.
            if (!cell->isHead)
            {
                cell->frontLink = cell->backLink = cell->leftLink = cell->rightLink = nullptr;
                continue;
            }
            cell->leftLink = UnitAt(row, lane - 1, isEnemy);
            cell->rightLink = UnitAt(row, lane + 1, isEnemy);
            cell->frontLink = UnitAt(row - 1, lane, isEnemy);
            // The search starts past the unit's own rows: a middle unit with its head in row 1
            // looks at row 3.
            CGridCell* behind = UnitAt(row + cell->Height(), lane, isEnemy);
            // Two large units that overlap by one lane are not linked. With heads at row 0, lane 2
            // and row 2, lane 1, the rear unit covers lane 2 but its head is in lane 1, so the
            // back link becomes null.
            const bool isOffsetLarge = behind && cell->IsLarge() && behind->IsLarge() && behind->lane != lane;
            cell->backLink = isOffsetLarge ? nullptr : behind;
        }
}

void CGameData::CalculateStarCond(const CGridCell* cell)
{
    if (!cell)
        return;
    const auto countIf = [](bool happened, MaskedInt& counter) { counter = counter + (happened ? 1 : 0); };
    // The kind and size are read from the cell, so this must be called while the unit is still in
    // it.
    const eCellType kind = cell->Kind();
    if (cell->isEnemy)
    {
        countIf(kind == CELL_ATTACK, enemyFormationsDestroyed);
        countIf(kind == CELL_DEFEND, enemyWallsDestroyed);
    }
    else
    {
        // Kind and size are counted separately: losing an own middle formation raises both the
        // formation and the middle counter.
        countIf(kind == CELL_COMMON, ownCommonsLost);
        countIf(kind == CELL_ATTACK, ownFormationsLost);
        countIf(kind == CELL_DEFEND, ownWallsLost);
        countIf(cell->IsMiddle(), ownMiddlesLost);
        countIf(cell->IsLarge(), ownLargesLost);
    }
    SendEvent(EVENT_STAR_CONDITION_CHANGED);
}

void CGameData::SetBigBossValue(int gauge)
{
    // The gauge is capped above but not below, and the event goes out even if the value stays the
    // same.
    ownBigBossBar = std::min(gauge, GlobalInt(kGaugeMax));
    SendEvent(EVENT_BIG_BOSS_BAR_CHANGED);
}

void CGameData::AddBigBossValueByBout()
{
    SetBigBossValue(GaugePlus(ownBigBossBar, "iGlobalBadAssTurnAdd"));
}

void CGameData::AddBigBossValueByCombo(int chains)
{
    // The table's bonus is multiplied by the number of chains before it is added.
    SetBigBossValue(GaugePlus(ownBigBossBar, "iGlobalBadAssComboAdd", chains));
}

bool CGameData::IsBigBossValueFull() const
{
    return IsGaugeFull(ownBigBossBar);
}

void CGameData::SetPVPEnemyBigBossValue(int gauge)
{
    // The enemy gauge shares the player's maximum but has its own event.
    enemyBigBossBar = std::min(gauge, GlobalInt(kGaugeMax));
    SendEvent(EVENT_ENEMY_BIG_BOSS_BAR_CHANGED);
}

void CGameData::AddPVPEnemyBigBossValueByBout()
{
    SetPVPEnemyBigBossValue(GaugePlus(enemyBigBossBar, "iGlobalBadAssPVPAdd"));
}

bool CGameData::IsPVPEnemyBigBossValueFull() const
{
    return IsGaugeFull(enemyBigBossBar);
}
