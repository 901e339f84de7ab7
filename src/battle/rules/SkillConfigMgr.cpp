// Which skill a pet has for an occasion, and which units a skill reaches.
#include "battle/rules/SkillConfigMgr.h"

#include "battle/rules/BattleMath.h"
#include "battle/rules/GameData.h"
#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"

#include <algorithm>

namespace
{
template <class Value>
bool IsOneOf(Value value, std::initializer_list<Value> choices)
{
    return std::ranges::find(choices, value) != choices.end();
}

// The caster's targets in its own lanes of a board, from the front, first lane first.
std::vector<CGridCell*> TargetsInLanes(CGameData& game, const CGridCell& caster, bool onEnemyBoard)
{
    std::vector<CGridCell*> targets;
    // A caster in lane 2 with a width of 2 searches lanes 2 and 3. A unit that spans several
    // places can be met more than once, and the search in targets keeps it from being affected
    // twice. Empty places need no test here, because CellIsInTarget refuses null.
    for (int lane = caster.lane; lane < caster.lane + caster.Width(); ++lane)
        for (int row = 0; row < RowsOf(onEnemyBoard); ++row)
        {
            CGridCell* unit = game.UnitAt(row, lane, onEnemyBoard);
            if (CSkillConfigMgr::CellIsInTarget(unit, &caster) && std::ranges::find(targets, unit) == targets.end())
                targets.push_back(unit);
        }
    return targets;
}
} // namespace

const CSkillConfig* CSkillConfigMgr::GetSkillConfigByUid(int uid)
{
    return FindConfig<CSkillConfig>(uid);
}

const CBuffConfig* CSkillConfigMgr::GetBuffConfigByUid(int uid)
{
    return FindConfig<CBuffConfig>(uid);
}

const CSkillConfig* CSkillConfigMgr::HasSkillInTrigger(const CPetData* pet, int trigger)
{
    // A null pet skips the loop. The lowest slot that matches and is unlocked wins, and a locked
    // one does not end the search.
    for (int slot = 0; pet && slot < kPetSkillSlots; ++slot)
    {
        const CSkillConfig* skill = GetSkillConfigByUid(pet->passiveSkills[slot]);
        if (skill && skill->skillTriggerType == trigger && pet->IsSkillUnlocked(slot))
            return skill;
    }
    return nullptr;
}

const CSkillConfig* CSkillConfigMgr::HasSkillInTrigger(const CGridCell* cell, int trigger)
{
    return cell && cell->IsFormation() ? HasSkillInTrigger(cell->petData, trigger) : nullptr;
}

std::vector<CGridCell*> CSkillConfigMgr::GetTargetsInBattleSkill(CGameData* game, CGridCell* caster)
{
    // The caster's pendingSkill must be set before the call, since the target checks below read it
    // too. There is one draw for the whole skill, so it reaches all its targets or none.
    const CSkillConfig* skill = caster->pendingSkill;
    if (!skill || !caster->IsFormation() || !DrawPercent(skill->skillProbability))
        return {};
    switch (skill->skillTargetTeam)
    {
    // Sides are relative to the caster: an enemy's own side is the enemy board.
    case TARGET_OWN_SIDE:
        return GetTargetsByType(game, caster, caster->isEnemy);
    case TARGET_OTHER_SIDE:
        return GetTargetsByType(game, caster, !caster->isEnemy);
    // The caster is taken as it is, without the size, kind, class or immunity checks.
    case TARGET_SELF:
        return {caster};
    case TARGET_BOTH_SIDES: {
        // The enemy board's targets come first, whichever side the caster is on.
        std::vector<CGridCell*> targets = GetTargetsByType(game, caster, kEnemySide);
        std::ranges::copy(GetTargetsByType(game, caster, kOwnSide), std::back_inserter(targets));
        return targets;
    }
    default:
        return {};
    }
}

std::vector<CGridCell*> CSkillConfigMgr::GetTargetsByType(CGameData* game, const CGridCell* caster, bool onEnemyBoard)
{
    if (!caster->pendingSkill)
        return {};
    std::vector<CGridCell*> targets;
    switch (caster->pendingSkill->skillTargetIsHero)
    {
    case PATTERN_WHOLE_BOARD:
        targets = game->Units(onEnemyBoard);
        std::erase_if(targets, [caster](const CGridCell* unit) { return !CellIsInTarget(unit, caster); });
        return targets;
    case PATTERN_TEAM_CELL:
        // The team cell does not go through CellIsInTarget either.
        return {&game->TeamCell(onEnemyBoard)};
    case PATTERN_FRONT_OF_LANE:
        targets = TargetsInLanes(*game, *caster, onEnemyBoard);
        // One target in all, even for a wide caster: with lanes 2 and 3, a target anywhere in lane
        // 2 wins over one at the very front of lane 3. Units that fail the filters are passed
        // over, so the target need not be the foremost unit.
        return targets.empty() ? targets : std::vector{targets.front()};
    case PATTERN_WHOLE_LANE:
        return TargetsInLanes(*game, *caster, onEnemyBoard);
    default:
        return {};
    }
}

bool CSkillConfigMgr::CellIsInTarget(const CGridCell* cell, const CGridCell* caster)
{
    const CSkillConfig* skill = caster->pendingSkill;
    // Only the head cell of a unit counts, so a large unit is one target and not several.
    if (!skill || !cell || !cell->IsUnitHead() || IsImmunizeSkill(skill, cell))
        return false;
    // For anything but a wall, a rally replaces the size, kind and class filters: it needs a
    // formation of the caster's own pet.
    if (!cell->IsWall() && skill->skillValueType == VALUE_RALLY)
        return cell->IsFormation() && cell->petUid == caster->petUid;
    return PassesFilters(*skill, *cell);
}

bool CSkillConfigMgr::CellSizeIsInTargetSize(int unitSize, int targetSize)
{
    // 0 accepts every size, the three size constants match exactly, and 5, 6 and 7 each leave out
    // one size: large, small and middle in that order. Any other number reaches nothing.
    switch (targetSize)
    {
    case 0:
        return true;
    case kSizeSmall:
    case kSizeMiddle:
    case kSizeLarge:
        return unitSize == targetSize;
    case 5:
        return IsOneOf(unitSize, {kSizeSmall, kSizeMiddle});
    case 6:
        return IsOneOf(unitSize, {kSizeMiddle, kSizeLarge});
    case 7:
        return IsOneOf(unitSize, {kSizeSmall, kSizeLarge});
    default:
        return false;
    }
}

bool CSkillConfigMgr::CellTypeIsInTargetSeq(eCellType kind, int targetSeq)
{
    // 3 joins kinds 1 and 2, but the numbers are not a general set of bits: 5, for example,
    // matches nothing.
    switch (targetSeq)
    {
    case 0:
        return true;
    case 1:
        return kind == CELL_ATTACK;
    case 2:
        return kind == CELL_DEFEND;
    case 3:
        return IsOneOf(kind, {CELL_ATTACK, CELL_DEFEND});
    case 4:
        return kind == CELL_COMMON;
    default:
        return false;
    }
}

bool CSkillConfigMgr::IsImmunizeSkill(const CSkillConfig* skill, const CGridCell* cell)
{
    // Immunity stops only the harmful types listed here, so such a unit can still be healed or
    // strengthened. VALUE_PUT_BUFF is not among them, because buffs have their own flag,
    // isImmunizeBuff.
    return cell->specialConfig && cell->specialConfig->isImmunizeSkill &&
           IsOneOf<int>(skill->skillValueType,
                        {VALUE_STRONG_DOWN, VALUE_ATTACK_DOWN, VALUE_CURRENT_ATTACK_DOWN, VALUE_DEFEND_DOWN,
                         VALUE_LIVES_DOWN, VALUE_SLOW, VALUE_LIVES_MINUS_DEFEND});
}

bool CSkillConfigMgr::PassesClassFilter(const CSkillConfig& skill, const CPetData* pet)
{
    // Class 0 accepts even a missing pet; any other class needs a pet with a config.
    return skill.skillTargetClass == 0 || (pet && pet->config && pet->config->petClass == skill.skillTargetClass);
}

// Walls have no pet, and pass any class filter.
bool CSkillConfigMgr::PassesFilters(const CSkillConfig& skill, const CGridCell& unit)
{
    // A wall is excused from the class filter alone and must still fit the size and kind.
    return CellSizeIsInTargetSize(unit.unitSize, skill.skillTargetSize) &&
           CellTypeIsInTargetSeq(unit.Kind(), skill.SkillTargetSeq) &&
           (unit.IsWall() || PassesClassFilter(skill, unit.petData));
}

int CSkillConfigMgr::InfluenceOf(const CSkillConfig& skill)
{
    return CUtility::ToInt(skill.skillInfluenceValues);
}

std::optional<std::pair<int, int>> CSkillConfigMgr::InfluencePairOf(const CSkillConfig& skill)
{
    const std::vector<int> numbers = CUtility::SplitInts(skill.skillInfluenceValues);
    // Numbers after the second are ignored, so 3, 50 and 7 give the pair 3 and 50. With fewer than
    // two there is no pair, and the caller leaves the unit as it was.
    return numbers.size() >= 2 ? std::optional(std::pair(numbers[0], numbers[1])) : std::nullopt;
}

void CSkillConfigMgr::ReportBossDamage(const CGameData& game, const CGridCell& target, int amount,
                                       eBossDamageSource source)
{
    // Callers may report any target, as the conditions are tested here. An amount of 0 is sent as
    // well, for instance when a buff on the boss deals no damage.
    if (game.isWorldBoss && target.isEnemy && target.IsWorldBossPet())
        SendEvent(EVENT_WORLD_BOSS_DAMAGE_DEALT, amount, source);
}
