// An attack: the walk down the lane, and what each hit does to the attacker and to the unit in its way.
#include "battle/rules/BattleMath.h"
#include "battle/rules/GameData.h"
#include "battle/rules/SkillConfigMgr.h"

namespace
{
// Resolves an attack on the model. WalkAttack looks for the nearest blocker again after each hit,
// and AttackProcess spends the attacker's attackDamage on it, until nothing is left, the way to
// the hero is free, a world boss is met or the hit limit is reached. Broken units stay in their
// cells, marked as destroyed, so that the search passes them by.
constexpr std::size_t kMaxHitsPerAttack = 16;

// Rows are searched from the front, and a wide attacker can be blocked in any lane it covers.
CGridCell* NextBlocker(CGameData& game, const CGridCell& attacker)
{
    const bool otherSide = !attacker.isEnemy;
    for (int row = 0; row < RowsOf(otherSide); ++row)
        for (int lane = attacker.lane; lane < attacker.lane + attacker.Width(); ++lane)
            if (CGridCell* unit = game.UnitAt(row, lane, otherSide); unit && !unit->isDestroyed)
                return unit;
    return nullptr;
}

bool IsType(const CSkillConfig* skill, eSkillValueType type)
{
    return skill && skill->skillValueType == type;
}

bool GetsThroughShields(const CGridCell& target, int damage, int cost)
{
    // With a cost of 200 and a rate of 150, at least 300 damage is needed.
    return damage > 0 && damage >= PercentOf(cost, target.shieldRateA) &&
           PercentOf(damage, target.shieldRateB) <= damage;
}

// The target loses nothing by this, but its present value counts, so it must run before that value
// is lowered. Damage 100 with 20 percent of 300 becomes 160.
void Drain(CGridCell& attacker, const CGridCell& target, int percent)
{
    attacker.attackDamage = Truncate(attacker.attackDamage + static_cast<double>(percent) * target.value / 100.0);
}
} // namespace

stAttackResult CSkillConfigMgr::WalkAttack(CGameData* game, CGridCell* attacker)
{
    stAttackResult result;
    attacker->attackDamage = PercentOf(attacker->value, attacker->attackRate);
    while (attacker->attackDamage > 0 && result.targets.size() < kMaxHitsPerAttack)
    {
        CGridCell* blocker = NextBlocker(*game, *attacker);
        if (!blocker)
        {
            CGridCell& hero = game->TeamCell(!attacker->isEnemy);
            // The hero's hit is only recorded here; the team life is not lowered.
            hero.shownNumber = result.heroDamage = attacker->attackDamage;
            hero.numberEffect = kNumberHit;
            break;
        }
        AttackProcess(game, attacker, blocker);
        result.targets.push_back(blocker);
        // The boss is never marked as destroyed, so without this stop the search would find it
        // again and again.
        if (blocker->IsWorldBossPet())
            break;
    }
    return result;
}

void CSkillConfigMgr::AttackProcess(CGameData* game, CGridCell* attacker, CGridCell* target)
{
    // The number of the skill's one value type, or what the hit uses without such a skill.
    const auto influence = [](const CSkillConfig* skill, eSkillValueType type, double otherwise = 0) {
        return IsType(skill, type) ? InfluenceOf(*skill) : otherwise;
    };
    target->ClearShownNumber();

    const CSkillConfig* attack = HasSkillInTrigger(attacker, SKILL_ON_ATTACK);
    // A skill that fails its draw or its filters is dropped for the whole hit, and the defaults
    // below apply.
    if (attack && !(DrawPercent(attack->skillProbability) && PassesFilters(*attack, *target)))
        attack = nullptr;
    double bonus = influence(attack, VALUE_HIT_BONUS);
    double costRate = influence(attack, VALUE_BREAK_COST, 100);
    if (const auto pair = IsType(attack, VALUE_BONUS_AND_PIERCE) ? InfluencePairOf(*attack) : std::nullopt)
    {
        bonus = pair->first;
        // A pierce of 30 leaves a cost rate of 70 percent.
        costRate = 100.0 - pair->second;
    }

    // The damage is what the target takes; the cost is what breaking it takes from the attack.
    const CSkillConfig* defence = SkillForGivenTarget(target, attacker, SKILL_ON_BEING_HIT);
    // Attack 200 with bonus 50 gives 300, a taken rate of 80 makes it 240, and a damage cut of 25
    // leaves 180.
    int damage = PercentOf(PercentOf(attacker->attackDamage, 100 + bonus), target->damageTakenRate);
    damage = PercentOf(damage, 100 - influence(defence, VALUE_DAMAGE_CUT));
    int cost = PercentOf(PercentOf(target->value, costRate), 100 + influence(defence, VALUE_HIT_BONUS));

    // A shielded target keeps its value and shows no number, since its old one was cleared above.
    if (!GetsThroughShields(*target, damage, cost))
    {
        SkillForGivenTarget(attacker, target, SKILL_ON_STOPPED); // for its animation only
        attacker->attackDamage = 0;
        return;
    }

    // A hit can both break its target and be stopped by it. The world boss is never changed by either.
    Drain(*attacker, *target, Truncate(influence(attack, VALUE_DRAIN)));
    // A common unit gives way to whatever damage gets through the shields.
    const bool breaksThrough = damage >= target->value || target->Kind() == CELL_COMMON;
    // This is settled before the break-through skill can change the cost or drain more. Against a
    // cost of 150, an attack of 200 goes on, while one of exactly 150 breaks the unit and ends
    // there.
    const bool isStopped = !breaksThrough || attacker->attackDamage <= cost;
    const bool canBeHurt = !target->IsWorldBossPet();
    int shown = damage;
    if (breaksThrough)
    {
        const CSkillConfig* skill = SkillForGivenTarget(attacker, target, SKILL_ON_BREAK_THROUGH);
        cost = PercentOf(cost, influence(skill, VALUE_BREAK_COST, 100));
        Drain(*attacker, *target, Truncate(influence(skill, VALUE_DRAIN)));
        if (canBeHurt)
        {
            // An undying unit keeps 1, yet is marked as destroyed so that the walk moves on.
            const int left = target->isUndying ? 1 : 0;
            attacker->attackDamage = AddSaturated(attacker->attackDamage, -cost);
            // The number shown is what the target lost, not the full damage, unless the attack is
            // stopped here as well.
            shown = target->value - left;
            target->value = left;
            target->isDestroyed = true;
        }
    }
    if (isStopped)
    {
        const CSkillConfig* skill = SkillForGivenTarget(attacker, target, SKILL_ON_STOPPED);
        shown = PercentOf(damage, 100 + influence(skill, VALUE_HIT_BONUS));
        if (canBeHurt)
        {
            attacker->attackDamage = 0;
            target->value = std::max(0, AddSaturated(target->value, -shown));
            // The bonus for being stopped can still finish off a unit that the plain damage did
            // not break.
            target->isDestroyed |= target->value == 0;
        }
    }

    // A world boss's value is not lowered in this function, so the shown number is what gets
    // reported.
    if (!attacker->isEnemy)
        ReportBossDamage(*game, *target, shown, BOSS_DAMAGE_BY_HIT);
    target->shownNumber = shown;
    target->numberEffect = kNumberHit;
}

// Each call makes a fresh draw and may set an animation, so it should be called once per trigger
// and hit. Null means that the owner has no such skill, the draw failed or the other unit was
// filtered out.
const CSkillConfig* CSkillConfigMgr::SkillForGivenTarget(CGridCell* owner, CGridCell* other, int trigger)
{
    const CSkillConfig* skill = HasSkillInTrigger(owner, trigger);
    if (!skill || !DrawPercent(skill->skillProbability) || !PassesFilters(*skill, *other))
        return nullptr;
    if (skill->skillCcbi != "0")
        (skill->sepcialSkillAniTar == 0 ? owner : other)->animSkillUid = skill->uid;
    return skill;
}
