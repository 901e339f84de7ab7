// The attack step on screen. The rules settle a whole attack at once; the effects then travel down the lane, a row in
// a tenth of a second, and each unit that broke dies when they reach it.
#include "battle/rules/SkillConfigMgr.h"
#include "battle/scene/GridMatrix.h"
#include "battle/scene/LifeBar.h"

#include <algorithm>

namespace
{
constexpr int kHeroHitTag = 997;
constexpr int kHeroAttackTag = 998;
constexpr float kNumberSeconds = 3;

float TravelSeconds(int rows)
{
    return 0.1f * static_cast<float>(rows);
}

// The other side's hero stands behind its last row.
int HeroRow(const CGridCell* attacker)
{
    // Rows count from 0, so the number of rows is the index just behind the last one.
    return RowsOf(!attacker->isEnemy);
}
} // namespace

void CGridMatrix::AttackBegin(bool isEnemy)
{
    CheckStarCondition(isEnemy);
    // Prepares the attack list that StartAttacker walks with attackCursor.
    gameData.CalCellInAttack(isEnemy);
    StartAttacker(isEnemy);
}

void CGridMatrix::CallNextAttackCell(bool isEnemy)
{
    ++gameData.attackCursor;
    StartAttacker(isEnemy);
}

void CGridMatrix::StartAttacker(bool isEnemy)
{
    // An empty list or a cursor past its end closes the attack step, so the event is sent even
    // when nobody attacks.
    if (gameData.attackCursor < gameData.attackList.size())
        CellInAttacking(gameData.attackList[gameData.attackCursor]);
    else
        SendEvent(EVENT_ATTACKS_DONE, isEnemy);
}

void CGridMatrix::CellInAttacking(CGridCell* attacker)
{
    // This is tested again before each further attack of the same unit. A skipped attacker passes
    // the turn on at once, without waiting for a frame.
    if (!attacker->IsFormation() || attacker->countdown > 0)
        return CallNextAttackCell(attacker->isEnemy);

    stAttackResult result = CSkillConfigMgr::WalkAttack(&gameData, attacker);
    const stCast cast{attacker, std::move(result.targets), AttackSkillOf(attacker), result.heroDamage > 0};
    // Damage to the hero is enough for the attack to be shown, even with no units in its way. With
    // neither, the attacker is passed over, so a cast without a hero hit has at least one target
    // from here on.
    if (cast.heroHit)
        GetLifeBar(!attacker->isEnemy)->SetPreReduceValue(result.heroDamage);
    else if (cast.targets.empty())
        return CallNextAttackCell(attacker->isEnemy);
    SkillInAttackAnimation(cast, BeginCast(cast));
}

// The row whose effects show the attack. A pet that names none attacks all the same, with no effects.
const CSkillConfig* CGridMatrix::AttackSkillOf(const CGridCell* attacker)
{
    // The stages read times and names from the skill without a null check, so a row of defaults
    // stands in. It is static because delayed steps keep the pointer.
    static const CSkillConfig kUnseen;
    if (const CSkillConfig* own = CSkillConfigMgr::HasSkillInTrigger(attacker, SKILL_ON_ATTACK); HasEffects(own))
        return own;
    const CPetDataConfig* pet = attacker->petData ? attacker->petData->config : nullptr;
    const CSkillConfig* plain = pet ? CSkillConfigMgr::GetSkillConfigByUid(pet->petAttackSkillUid) : nullptr;
    return plain ? plain : &kUnseen;
}

void CGridMatrix::SkillInAttackAnimation(const stCast& cast, Stage stage)
{
    if (stage == Stage::Fly)
        return PlayFlyStage(cast);
    if (stage == Stage::Attack)
        return PlayAttackStage(cast);
    if (stage == Stage::Hit)
        return PlayHitStage(cast);
    // The stages before the flight are left to PlayWindUp, which returns how long to wait and
    // which stage follows.
    const std::pair<float, Stage> next = PlayWindUp(cast, stage);
    Then(next.first, [=, this] { SkillInAttackAnimation(cast, next.second); });
}

// The world boss's team has no hero to see.
bool CGridMatrix::ShowsHeroHit(const stCast& cast) const
{
    return cast.heroHit && (!gameData.isWorldBoss || cast.caster->isEnemy);
}

// Where the attacker's lane meets the other side's life bar.
Vec2 CGridMatrix::HeroPosition(const CGridCell* attacker)
{
    return {FigurePosition(attacker).x, attacker->isEnemy ? 92.f : 865.f};
}

void CGridMatrix::PlayAttackStage(const stCast& cast)
{
    const CSkillConfig* skill = cast.skill;
    // The hit stage adds the same delay per row, so the gap between effect and hit is skillHitTime
    // for every target. A unit in row 2 sees the effect at 0.2 s and the hit at skillHitTime plus
    // 0.2 s.
    for (const CGridCell* target : cast.targets)
        Then(TravelSeconds(target->row), [=, this] { AttackAnimation(target, skill); });
    if (const CGridCell* attacker = cast.caster; ShowsHeroHit(cast))
        Then(TravelSeconds(HeroRow(attacker)), [=, this] { AttackAnimationInHero(attacker, skill); });
    Then(skill->skillHitTime, [=, this] { SkillInAttackAnimation(cast, Stage::Hit); });
}

void CGridMatrix::PlayFlyStage(const stCast& cast)
{
    const CGridCell* attacker = cast.caster;
    const Vec2 from = GetPositionByCell(attacker);
    // The scene's height remains the goal only when the hero is hit but not shown, so the effect
    // flies on to the top edge.
    Vec2 to{from.x, ShowsHeroHit(cast) ? HeroPosition(attacker).y : height()};
    int lastRow = HeroRow(attacker);
    if (!cast.heroHit)
    {
        // The maximum of an empty range is undefined. CellInAttacking lets no cast through that
        // has neither a hero hit nor a target.
        const CGridCell* farthest = std::ranges::max(cast.targets, {}, &CGridCell::row);
        to.y = FigurePosition(farthest).y;
        lastRow = farthest->row;
    }

    // An own attacker in row 1 needs 0.05 + 0.2 = 0.25 s to the front, and 0.55 s in all to a
    // target in row 3. The next stage starts at 0.25 s and delays row 3 by another 0.3 s, so it
    // gets there together with the flight.
    const float toTheFront = 0.05f + TravelSeconds(attacker->row + (attacker->isEnemy ? 0 : 1));
    Fly(cast, from, to, toTheFront + TravelSeconds(lastRow + (attacker->isEnemy ? 1 : 0)), kHeroAttackTag);
    Then(toTheFront, [=, this] { SkillInAttackAnimation(cast, StageAfterFlight(cast.skill)); });
}

void CGridMatrix::PlayHitStage(const stCast& cast)
{
    CGridCell* attacker = cast.caster;
    const CSkillConfig* skill = cast.skill;
    int lastRow = 0;
    for (CGridCell* target : cast.targets)
    {
        Then(TravelSeconds(target->row), [=, this] { HitAnimation(target, skill); });
        lastRow = std::max(lastRow, target->row);
    }
    if (ShowsHeroHit(cast))
    {
        lastRow = HeroRow(attacker);
        Then(TravelSeconds(lastRow), [=, this] { HitAnimationInHero(attacker, skill); });
    }
    PlayPendingSkillEffect(attacker);

    // A unit with two attacks left comes here with 2, drops to 1 and goes through CellInAttacking
    // again, which works out new targets. At 0 the trigger for a spent attacker is raised instead.
    --attacker->attacksLeft;
    // Waits until the farthest hit has played out: with a hitCostTime of 0.5 and a last row of 4,
    // that is 0.9 s.
    Then(skill->hitCostTime + TravelSeconds(lastRow), [=, this] {
        if (attacker->attacksLeft > 0)
            CellInAttacking(attacker);
        else
            Trigger(TRIGGER_ATTACKER_SPENT, 0, attacker);
    });
}

// Shows a skill that took part in a hit.
void CGridMatrix::PlayPendingSkillEffect(CGridCell* cell)
{
    // Taking the uid also clears it, so a skill is shown once even if the cell is hit again.
    const auto uid = static_cast<int>(std::exchange(cell->animSkillUid, 0));
    if (const CSkillConfig* skill = uid != 0 ? CSkillConfigMgr::GetSkillConfigByUid(uid) : nullptr)
        PlayCastEffect(cell, skill);
}

void CGridMatrix::HitAnimation(CGridCell* target, const CSkillConfig* skill)
{
    PlayHitEffect(target, skill);
    ShowNumber(target, GetPositionByCell(target), kCentre, false, kNumberSeconds);
    PlayPendingSkillEffect(target);
    // One attack can hit a unit more than once, but it dies only once.
    if (target->value > 0)
        RefreshFigure(target);
    else if (target->IsUnitHead() && !IsDying(target))
        Trigger(TRIGGER_UNIT_KILLED_BY_ATTACK, skill->uid, target);
}

void CGridMatrix::AttackAnimationInHero(const CGridCell* attacker, const CSkillConfig* skill)
{
    PlayEffect(skill->skillCcbi, SizedTimeline(attacker, "attack"), HeroPosition(attacker), skill->flyOrAttackCostTime,
               kFlyZ, kHeroAttackTag);
}

void CGridMatrix::HitAnimationInHero(const CGridCell* attacker, const CSkillConfig* skill)
{
    // The side that is struck, opposite the attacker; the number and the life bar below belong to
    // it.
    const bool hitSide = !attacker->isEnemy;
    const Vec2 at = HeroPosition(attacker);
    PlayEffect(skill->skillCcbi, SizedTimeline(attacker, "hit"), at, skill->hitCostTime, kNumberZ, kHeroHitTag);
    ShowNumber(&gameData.TeamCell(hitSide), at + Vec2{0, 10}, kBottomLeft, false, kNumberSeconds);
    GetLifeBar(hitSide)->HitAnimation();
    // Only a hit on the player's own hero reports a possible change in the star conditions.
    if (hitSide == kOwnSide)
        SendEvent(EVENT_STAR_CONDITION_CHANGED);
}
