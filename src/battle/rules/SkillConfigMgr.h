// Skills and buffs: when a pet's skill fires, whom it reaches and what it changes. All state lives in the cells.
#pragma once

#include "battle/rules/Board.h"

#include <optional>
#include <utility>
#include <vector>

class CBuffConfig;
class CGameData;
class CGridCell;
class CPetData;
class CSkillConfig;

// The "skillTriggerType" column.
enum eSkillTrigger
{
    SKILL_BEFORE_BATTLE = 0,
    SKILL_ON_FORMED = 3, // the formation formed, levelled up or entered the board
    SKILL_ON_COMBO = 4,
    SKILL_ON_LINKED = 5,
    SKILL_WHILE_CHARGING = 6,
    SKILL_WHEN_READY = 7,
    SKILL_ON_STOPPED = 8,
    SKILL_ON_BREAK_THROUGH = 9,
    SKILL_ON_BEING_HIT = 11,
    SKILL_ON_ATTACK = 14,
};

// The "skillValueType" column. Types 0 to 9 name a pet's stat before the battle; in a bout they all change the
// unit's value, and the two "attack" types change its maximum too.
enum eSkillValueType
{
    VALUE_STRONG_UP = 0,
    VALUE_STRONG_DOWN = 1,
    VALUE_ATTACK_UP = 2,
    VALUE_ATTACK_DOWN = 3,
    VALUE_CURRENT_ATTACK_UP = 4,
    VALUE_CURRENT_ATTACK_DOWN = 5,
    VALUE_DEFEND_UP = 6,
    VALUE_DEFEND_DOWN = 7,
    VALUE_LIVES_UP = 8,
    VALUE_LIVES_DOWN = 9,
    VALUE_SLOW = 10,
    VALUE_HASTE = 11,
    VALUE_PUT_BUFF = 14,
    VALUE_HIT_BONUS = 15,
    VALUE_DRAIN = 17,
    VALUE_BREAK_COST = 19,
    VALUE_BONUS_AND_PIERCE = 20,
    VALUE_RALLY = 21, // strengthens the formations of the caster's pet and makes them fire now
    VALUE_MULTI_ATTACK = 22,
    VALUE_DAMAGE_CUT = 26,
    VALUE_LIVES_PLUS_DEFEND = 27,
    VALUE_LIVES_MINUS_DEFEND = 28,
};

// The "skillTargetTeam" column.
enum eSkillTargetTeam
{
    TARGET_OWN_SIDE = 0,
    TARGET_OTHER_SIDE = 1,
    TARGET_SELF = 2,
    TARGET_BOTH_SIDES = 3,
};

// The "skillTargetIsHero" column.
enum eSkillTargetPattern
{
    PATTERN_WHOLE_BOARD = 0,
    PATTERN_TEAM_CELL = 1,
    PATTERN_FRONT_OF_LANE = 2,
    PATTERN_WHOLE_LANE = 3,
};

// The "buffType" column. Healing and damage each have three numbers that do the same.
enum eBuffType
{
    BUFF_STUN = 0,
    BUFF_HEAL_A = 1,
    BUFF_DAMAGE_A = 2,
    BUFF_HEAL_B = 3,
    BUFF_DAMAGE_B = 4,
    BUFF_GROW = 5,
    BUFF_SHRINK = 6,
    BUFF_HEAL_C = 7,
    BUFF_DAMAGE_C = 8,
    BUFF_VULNERABLE = 9,
    BUFF_TOUGH = 10,
    BUFF_SHIELD = 11,
    BUFF_UNDYING = 12,
    BUFF_DOOM = 13,
};

// Word 2 of EVENT_WORLD_BOSS_DAMAGE_DEALT.
enum eBossDamageSource
{
    BOSS_DAMAGE_BY_HIT = 1,
    BOSS_DAMAGE_BY_BUFF = 2,
    BOSS_DAMAGE_BY_SKILL = 3,
};

// What one attack met on its way down the lane.
struct stAttackResult
{
    std::vector<CGridCell*> targets; // one entry for each hit
    int heroDamage = 0;              // what was left for the other team; 0 when the attack did not get through
};

class CSkillConfigMgr
{
public:
    // Finding skills and their targets (SkillConfigMgr.cpp).
    static const CSkillConfig* GetSkillConfigByUid(int uid);
    static const CBuffConfig* GetBuffConfigByUid(int uid);
    static const CSkillConfig* HasSkillInTrigger(const CPetData* pet, int trigger);
    // Only formations use skills.
    static const CSkillConfig* HasSkillInTrigger(const CGridCell* cell, int trigger);
    static std::vector<CGridCell*> GetTargetsInBattleSkill(CGameData* game, CGridCell* caster);
    static std::vector<CGridCell*> GetTargetsByType(CGameData* game, const CGridCell* caster, bool onEnemyBoard);
    static bool CellIsInTarget(const CGridCell* cell, const CGridCell* caster);
    static bool CellSizeIsInTargetSize(int unitSize, int targetSize);
    static bool CellTypeIsInTargetSeq(eCellType kind, int targetSeq);
    static bool IsImmunizeSkill(const CSkillConfig* skill, const CGridCell* cell);

    // Skills that change pets before the battle and units in the skill step (SkillEffects.cpp).
    static void SkillBeforeBattle(CGameData* game, CPetData* pet, bool isEnemy);
    static void CalculateSkillBeforeBattle(const CSkillConfig* skill, CGameData* game, CPetData* pet, bool isEnemy);
    static bool DoesGroupSkillWork(const CSkillConfig* skill, CGameData* game, bool isEnemy);
    // Does nothing to a target that has left the board since the skill list was made.
    static void CalculateInBattleSkill(CGameData* game, CGridCell* caster, CGridCell* target,
                                       const CSkillConfig* skill);

    // Attacks (SkillAttacks.cpp). Broken units stay on the board, at value 0, until the scene has shown the hit.
    // The walk writes the hero's hit number into the other team cell, but leaves its life to the caller.
    static stAttackResult WalkAttack(CGameData* game, CGridCell* attacker);
    static void AttackProcess(CGameData* game, CGridCell* attacker, CGridCell* target);
    static const CSkillConfig* SkillForGivenTarget(CGridCell* owner, CGridCell* other, int trigger);

    // One bout of a cell's buff; true when it worked and the unit lives (SkillBuffs.cpp).
    static bool BuffWorks(CGameData* game, CGridCell* cell, bool canKill);

private:
    static bool PassesClassFilter(const CSkillConfig& skill, const CPetData* pet);
    static bool PassesFilters(const CSkillConfig& skill, const CGridCell& unit);
    static int InfluenceOf(const CSkillConfig& skill);
    static std::optional<std::pair<int, int>> InfluencePairOf(const CSkillConfig& skill);
    static void ReportBossDamage(const CGameData& game, const CGridCell& target, int amount, eBossDamageSource source);
};
