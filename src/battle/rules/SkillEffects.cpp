// What skills change: the pets' stats before the battle, and units in the skill step of a bout.
#include "battle/rules/BattleMath.h"
#include "battle/rules/GameData.h"
#include "battle/rules/SkillConfigMgr.h"
#include "core/Utility.h"
#include "core/config/CampaignTables.h"

#include <algorithm>
#include <charconv>

namespace
{
// Group skills beyond this many in a pet's config are ignored.
constexpr std::size_t kGroupSkillSlots = 3;
// Slowing stops at this speed and hasting at 0. A larger number means a slower pet, since
// VALUE_SLOW adds to it.
constexpr int kMaxSpeed = 255;

// One row for each value type that changes a number by a percentage.
struct stPercentEffect
{
    eSkillValueType type;
    int sign;
    // Null for a type that has no effect before the battle.
    MaskedInt CPetData::*stat; // before the battle
    bool changesMaximum;       // in a bout
};

// The same row serves both phases: ChangePet uses the stat, CalculateInBattleSkill the sign and
// the maximum flag. A type without a row changes no number by percentage.
constexpr stPercentEffect kPercentEffects[] = {
    {VALUE_STRONG_UP, +1, &CPetData::strongValue, false},
    {VALUE_STRONG_DOWN, -1, &CPetData::strongValue, false},
    {VALUE_ATTACK_UP, +1, &CPetData::attack, true},
    {VALUE_ATTACK_DOWN, -1, &CPetData::attack, true},
    {VALUE_CURRENT_ATTACK_UP, +1, &CPetData::attack, false},
    {VALUE_CURRENT_ATTACK_DOWN, -1, &CPetData::attack, false},
    {VALUE_DEFEND_UP, +1, &CPetData::defend, false},
    {VALUE_DEFEND_DOWN, -1, &CPetData::defend, false},
    {VALUE_LIVES_UP, +1, &CPetData::lives, false},
    {VALUE_LIVES_DOWN, -1, &CPetData::lives, false},
    {VALUE_RALLY, +1, nullptr, true},
};

const stPercentEffect* FindPercentEffect(int type)
{
    const auto* found = std::ranges::find_if(kPercentEffects, [type](const auto& row) { return row.type == type; });
    return found == std::end(kPercentEffects) ? nullptr : found;
}

void ChangePet(CPetData& pet, int type, double amount)
{
    // The amount is a percentage of the present stat: attack 200 with VALUE_ATTACK_DOWN and 15
    // becomes 85 percent, or 170. Several skills therefore build on each other's results. A loss
    // above 100 percent stops at 0. VALUE_RALLY has no stat and matches none of the branches
    // below, so it changes nothing here.
    if (const stPercentEffect* effect = FindPercentEffect(type); effect && effect->stat)
        pet.*effect->stat = std::max(0, PercentOf(pet.*effect->stat, 100 + effect->sign * amount));
    else if (type == VALUE_SLOW || type == VALUE_HASTE)
        pet.speed = std::clamp(Truncate(pet.speed + (type == VALUE_SLOW ? amount : -amount)), 0, kMaxSpeed);
    else if (type == VALUE_LIVES_PLUS_DEFEND || type == VALUE_LIVES_MINUS_DEFEND)
    {
        // The share is taken from defend, which itself stays unchanged: with defend 80 and an
        // amount of 25, lives change by 20.
        const double share = (type == VALUE_LIVES_PLUS_DEFEND ? amount : -amount) / 100.0;
        pet.lives = std::max(0, Truncate(pet.lives + share * pet.defend));
    }
}

std::vector<CPetData*> PetsInReach(CGameData& game, int targetTeam, CPetData* owner, bool isEnemy)
{
    if (targetTeam == TARGET_SELF)
        return {owner};
    std::vector<CPetData*> pets;
    for (const bool side : {kOwnSide, kEnemySide})
    {
        // Each side is named from the caster's view. For an enemy caster and TARGET_OWN_SIDE,
        // kOwnSide counts as the other side and is skipped, while kEnemySide is taken.
        if (targetTeam != TARGET_BOTH_SIDES && targetTeam != (side == isEnemy ? TARGET_OWN_SIDE : TARGET_OTHER_SIDE))
            continue;
        // The big boss is fetched separately from the team's slots, and a side may have none.
        if (game.BigBoss(side))
            pets.push_back(game.BigBoss(side));
        for (auto& [slot, pet] : game.Team(side))
            pets.push_back(&pet);
    }
    return pets;
}

// A percentage of the unit's maximum, and at least one point in its direction. Sets the number to show.
int ShowValueChange(CGridCell& target, int type, double percent)
{
    // Without this exit, the minimum below would turn a skill of 0 percent into a change of one
    // point.
    if (percent == 0)
        return 0;
    // With a maximum of 300, -20 percent shows 60 and returns -60.
    const int points = std::max(1, PercentOf(target.maxValue, std::abs(percent)));
    target.shownNumber = points;
    target.numberEffect = percent < 0 ? kNumberSkillDamage : type == VALUE_ATTACK_UP ? kNumberBoost : kNumberHeal;
    return percent < 0 ? -points : points;
}

void ChangeCountdown(CGridCell& target, int bouts)
{
    if (bouts == 0)
        return;
    const int before = target.countdown;
    target.countdown = std::max(0, AddSaturated(before, bouts));
    target.maxCountdown = std::max(0, AddSaturated(target.maxCountdown, bouts));
    // The number shown is the change that really took place: a countdown of 2 lowered by 5 ends at
    // 0 and shows -2.
    target.shownNumber = target.countdown - before;
    target.numberEffect = kNumberCountdown;
}

// The new buff replaces the old one and works once straight away, which uses up one of its bouts.
void PutBuff(CGameData* game, CGridCell& target, int buffUid)
{
    const CBuffConfig* buff = CSkillConfigMgr::GetBuffConfigByUid(buffUid);
    if (!buff || (target.specialConfig && target.specialConfig->isImmunizeBuff))
        return;
    target.ClearBuff();
    // The cell gets its own copy, because BuffWorks counts the duration down in it and the shared
    // config must keep the full number.
    target.buff = *buff;
    // Passing false keeps the unit on the board even at value 0, so it is not removed in the
    // middle of a skill.
    CSkillConfigMgr::BuffWorks(game, &target, false);
}
} // namespace

void CSkillConfigMgr::SkillBeforeBattle(CGameData* game, CPetData* pet, bool isEnemy)
{
    if (!pet || !pet->config)
        return;
    // The pet's own skill comes before its group skills, so their percentages apply to stats it
    // may already have changed.
    if (const CSkillConfig* skill = HasSkillInTrigger(pet, SKILL_BEFORE_BATTLE))
        CalculateSkillBeforeBattle(skill, game, pet, isEnemy);

    const std::vector<int>& groupSkills = pet->config->petGroupSkill;
    for (std::size_t i = 0; i < std::min(groupSkills.size(), kGroupSkillSlots); ++i)
    {
        const CSkillConfig* skill = GetSkillConfigByUid(groupSkills[i]);
        if (skill && skill->skillTriggerType == SKILL_BEFORE_BATTLE && DoesGroupSkillWork(skill, game, isEnemy))
            CalculateSkillBeforeBattle(skill, game, pet, isEnemy);
    }
}

bool CSkillConfigMgr::DoesGroupSkillWork(const CSkillConfig* skill, CGameData* game, bool isEnemy)
{
    const std::vector<std::string> partners = CUtility::Split(skill->groupSkillPetUid);
    // An empty column or a single 0 means that the skill needs no partners.
    if (partners.empty() || partners == std::vector<std::string>{"0"})
        return true;
    // A partner that is not a number is no pet that a team can hold.
    const auto isInTeam = [&](const std::string& partner) {
        // The whole text must be a number: 12x yields 12 but stops before the end, so it is
        // refused. Partners are sought in the caster's own team only, and one pet can satisfy the
        // same uid listed twice.
        unsigned uid = 0;
        const auto [end, error] = std::from_chars(partner.data(), partner.data() + partner.size(), uid);
        return error == std::errc() && end == partner.data() + partner.size() &&
               std::ranges::any_of(game->Team(isEnemy), [uid](const auto& slot) { return slot.second.petUid == uid; });
    };
    return std::ranges::all_of(partners, isInTeam);
}

void CSkillConfigMgr::CalculateSkillBeforeBattle(const CSkillConfig* skill, CGameData* game, CPetData* pet,
                                                 bool isEnemy)
{
    // One draw decides for all the pets in reach.
    if (!DrawPercent(skill->skillProbability))
        return;
    // Only size and class are checked. The kind filter is left out, since it applies to cells and
    // these are pets.
    for (CPetData* target : PetsInReach(*game, skill->skillTargetTeam, pet, isEnemy))
        if (CellSizeIsInTargetSize(UnitSizeOf(*target), skill->skillTargetSize) && PassesClassFilter(*skill, target))
            ChangePet(*target, skill->skillValueType, InfluenceOf(*skill));
}

void CSkillConfigMgr::CalculateInBattleSkill(CGameData* game, CGridCell*, CGridCell* target, const CSkillConfig* skill)
{
    if (!target->IsUnitHead())
        return;
    target->ClearShownNumber();
    const int type = skill->skillValueType;
    const double amount = InfluenceOf(*skill);
    const stPercentEffect* effect = FindPercentEffect(type);
    // Signed points, worked out from the maximum before this skill changes it.
    const int change = effect ? ShowValueChange(*target, type, effect->sign * amount) : 0;
    // Only losses count as damage, so a gain reports 0. This must come before the world boss exit
    // below, or skills would add nothing to its score.
    ReportBossDamage(*game, *target, std::max(0, -change), BOSS_DAMAGE_BY_SKILL);

    if (type == VALUE_PUT_BUFF)
        PutBuff(game, *target, InfluenceOf(*skill));
    // The world boss has its number shown and can receive a buff, but its value, maximum and
    // countdown stay as they are.
    if (target->IsWorldBossPet())
        return;

    if (effect)
    {
        // The maximum moves first because it caps the value: at 100 of 100, a gain of 10 gives 110
        // of 110 with VALUE_ATTACK_UP, but no gain with VALUE_CURRENT_ATTACK_UP.
        if (effect->changesMaximum)
            target->maxValue = std::max(0, AddSaturated(target->maxValue, change));
        target->value = std::max(0, std::min<int>(AddSaturated(target->value, change), target->maxValue));
    }
    // Slowing adds bouts to the countdown and hasting takes them away. A rally takes away all that
    // are left, and unless the countdown was already 0, its change replaces the value number set
    // above.
    if (type == VALUE_SLOW || type == VALUE_HASTE)
        ChangeCountdown(*target, Truncate(type == VALUE_SLOW ? amount : -amount));
    else if (type == VALUE_RALLY)
        ChangeCountdown(*target, -target->countdown);
    else if (const auto pair = type == VALUE_MULTI_ATTACK ? InfluencePairOf(*skill) : std::nullopt)
        std::tie(target->attacksLeft, target->attackRate) = *pair;
}
