// The skill step on screen, and the effects that skills share with attacks. A skill changes its targets at once; its
// row's timing columns then pace the effects, and the next skill starts with the last of them.
#include "battle/rules/SkillConfigMgr.h"
#include "battle/scene/GamePet.h"
#include "battle/scene/GridMatrix.h"
#include "battle/scene/LifeBar.h"
#include "ui/animation/NumAction.h"

namespace
{
// Works through the list of skills that gameData prepared for one side, one at a time.
// SkillTriggerDetail takes the entry at skillCursor, CellOfTriggerSkill applies its results, and
// SkillAnimation then shows them stage by stage. NextSkill moves the cursor on, and the end of the
// list sends EVENT_SKILLS_DONE. The remaining methods pick timelines and place effects from a cell
// and a skill row, and hold no state of their own.
constexpr float kSkillFlySeconds = 0.4f;
} // namespace

void CGridMatrix::SkillBegin(bool isEnemy)
{
    gameData.InitVectorCellsOfTriggerSkill(isEnemy);
    SkillTriggerDetail(isEnemy);
}

void CGridMatrix::SkillTriggerDetail(bool isEnemy)
{
    if (gameData.skillCursor < gameData.skillList.size())
        CellOfTriggerSkill(gameData.skillList[gameData.skillCursor]);
    else
        SendEvent(EVENT_SKILLS_DONE, isEnemy);
}

void CGridMatrix::NextSkill(CGridCell* caster)
{
    RefreshFigure(caster);
    // The cursor must move before the next lookup, or the same skill would be cast again. Skills
    // without effects return here without any wait, so a row of them is worked off in a single
    // chain of calls.
    ++gameData.skillCursor;
    SkillTriggerDetail(caster->isEnemy);
}

void CGridMatrix::CellOfTriggerSkill(const CSkillOnce& once)
{
    // An earlier skill of this step may have killed the caster.
    if (!once.caster->IsUnitHead())
        return NextSkill(once.caster);

    const stCast cast{once.caster, once.targets, once.skill};
    // The results for all targets are in the cells before the first effect plays; the later stages
    // only show them and clear away the dead.
    for (CGridCell* target : cast.targets)
        CSkillConfigMgr::CalculateInBattleSkill(&gameData, cast.caster, target, cast.skill);
    // A null skill also fails this test, so the stages can use the skill without checking it.
    if (HasEffects(cast.skill))
        return SkillAnimation(cast, BeginCast(cast));

    for (CGridCell* target : cast.targets)
    {
        RefreshFigure(target);
        if (target->IsTeamCell())
            GetLifeBar(target->isEnemy)->SetLifebarWithCurValue();
    }
    NextSkill(cast.caster);
}

void CGridMatrix::SkillAnimation(const stCast& cast, Stage stage)
{
    // The inner lambda copies the cast, because the caller's object may be gone when the next
    // stage runs.
    const auto goOn = [&](float seconds, Stage next) { Then(seconds, [=, this] { SkillAnimation(cast, next); }); };
    Cells targets = cast.targets;
    // Filtered anew at every stage, since a target may have left its cell during the wait. The
    // list in the cast stays complete.
    std::erase_if(targets, [](const CGridCell* target) { return !target->IsUnitHead(); });

    switch (stage)
    {
    case Stage::Full:
    case Stage::Cast:
        // The pair from PlayWindUp is unpacked into the wait and the stage that follows it.
        return std::apply(goOn, PlayWindUp(cast, stage));
    case Stage::Fly:
        for (const CGridCell* target : targets)
            Fly(cast, FigurePosition(cast.caster), GetPositionByCell(target), kSkillFlySeconds, kNoTag);
        return goOn(kSkillFlySeconds, StageAfterFlight(cast.skill));
    case Stage::Attack:
        for (const CGridCell* target : targets)
            AttackAnimation(target, cast.skill);
        // The hit starts by its own column, independent of how long the attack effect stays on
        // screen.
        return goOn(cast.skill->skillHitTime, Stage::Hit);
    case Stage::Hit:
        for (CGridCell* target : targets)
            ShowSkillHit(target, cast.skill);
        // Does not wait for hitCostTime, so the next skill can begin while these hits are still
        // playing.
        return NextSkill(cast.caster);
    }
}

void CGridMatrix::ShowSkillHit(CGridCell* target, const CSkillConfig* skill)
{
    PlayHitEffect(target, skill);
    ShowNumber(target, GetPositionByCell(target), kBottomLeft, target->numberEffect == kNumberCountdown, 2);
    if (target->value == 0)
    {
        // Has to run before SetCellNULL, while the cell still describes the dead unit.
        gameData.CalculateStarCond(target);
        gameData.SetCellNULL(target, REMOVE_DEATH_DELAYED, skill->hitCostTime);
    }
    else if (target->IsTeamCell())
    {
        CLifeBar* lifeBar = GetLifeBar(target->isEnemy);
        lifeBar->SetCurLifeValue(lifeBar->GetCurLifeValue());
        RunAfter(lifeBar, skill->hitCostTime, [lifeBar] { lifeBar->ReloadData(); });
    }
    else
        RunAfter(this, skill->hitCostTime, [=, this] { RefreshFigure(target); });
}

bool CGridMatrix::HasEffects(const CSkillConfig* skill)
{
    return skill && !skill->skillCcbi.empty() && skill->skillCcbi != "0";
}

CGridMatrix::Stage CGridMatrix::BeginCast(const stCast& cast)
{
    // The caster may have no figure; the skill then goes on without the cast action.
    if (CGamePet* figure = GetGamePetByCell(cast.caster))
        figure->AttackActionByName(cast.skill->skillCastType);
    return cast.skill->hasFullScreenAnima == 1 ? Stage::Full : Stage::Cast;
}

// Returns the next stage, and the seconds until then.
std::pair<float, CGridMatrix::Stage> CGridMatrix::PlayWindUp(const stCast& cast, Stage stage)
{
    const CSkillConfig* skill = cast.skill;
    if (stage == Stage::Full)
    {
        PlayEffect(skill->skillCcbi, "full", {}, skill->fullCostTime, kTopZ);
        return {skill->fullCostTime, Stage::Cast};
    }
    PlayCastEffect(cast.caster, skill);
    // The column skillFlyOrAttack sets the route here and in StageAfterFlight: 0 gives cast, fly,
    // hit; 1 gives cast, attack, hit; any other value gives cast, fly, attack, hit.
    return {skill->skillFlyOrAttackTime, skill->skillFlyOrAttack == 1 ? Stage::Attack : Stage::Fly};
}

CGridMatrix::Stage CGridMatrix::StageAfterFlight(const CSkillConfig* skill)
{
    return skill->skillFlyOrAttack != 0 ? Stage::Attack : Stage::Hit;
}

void CGridMatrix::PlayCastEffect(const CGridCell* cell, const CSkillConfig* skill)
{
    PlayEffect(skill->skillCcbi, GetTimelineByCell(cell, skill, "cast"), GetPositionByCell(cell), skill->castCostTime,
               kTopZ);
}

void CGridMatrix::Fly(const stCast& cast, Vec2 from, Vec2 to, float seconds, int effectTag)
{
    const std::string timeline = GetTimelineByCell(cast.caster, cast.skill, "fly");
    // The effect lives exactly as long as its flight, so it vanishes on arrival. Its timeline
    // follows the size and side of the caster, not of the target.
    if (Node* effect = PlayEffect(cast.skill->skillCcbi, timeline, from, seconds, kFlyZ, effectTag))
        effect->runAction(moveTo(seconds, to));
}

void CGridMatrix::AttackAnimation(const CGridCell* target, const CSkillConfig* skill)
{
    PlayEffect(skill->skillCcbi, SizedTimeline(target, "attack"), GetPositionByCell(target), skill->flyOrAttackCostTime,
               kTopZ);
}

void CGridMatrix::PlayHitEffect(CGridCell* target, const CSkillConfig* skill)
{
    PlayEffect(skill->skillCcbi, SizedTimeline(target, "hit"), GetPositionByCell(target), skill->hitCostTime, kTopZ);
    // The hit effect plays in any case, but the figure reacts only if the skill's row asks for it.
    if (CGamePet* figure = GetGamePetByCell(target); figure && skill->skillNeedPetHit == 1)
        figure->HitAction();
}

// The number that the rules left in the cell, half a cell right of the position. A hit that changed nothing has none.
void CGridMatrix::ShowNumber(const CGridCell* cell, Vec2 at, Anchor numberAnchor, bool withSign, float seconds)
{
    if (cell->numberEffect.empty())
        return;
    Node* number = CNumAction::Create(cell->shownNumber, cell->numberEffect, withSign);
    Place(mapNode, number, at + Vec2{48, 0}, numberAnchor, kNumberZ);
    number->runAction(sequence({delay(seconds), removeSelf()}));
}

std::string CGridMatrix::SizedTimeline(const CGridCell* cell, const std::string& base)
{
    return cell->IsLarge() ? base + "_l" : base;
}

std::string CGridMatrix::GetTimelineByCell(const CGridCell* cell, const CSkillConfig* skill, const std::string& base)
{
    // A large enemy casting a skill with upward animations turns "fly" into "fly_up_l", and a
    // small own unit keeps "fly". Attack and hit effects use SizedTimeline alone, so they have no
    // "_up" form.
    return SizedTimeline(cell, cell->isEnemy && skill->hasUpAnima == 1 ? base + "_up" : base);
}
