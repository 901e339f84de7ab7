// The model's share of a side's half of a bout: its buffs work, its skills are listed, then its attackers.
#include "battle/rules/GameData.h"
#include "battle/rules/SkillConfigMgr.h"

bool CGameData::CalBuff(bool isEnemy)
{
    bool anyWorked = false;
    for (CGridCell* unit : Units(isEnemy))
    {
        if (!unit->HasSpeed() && !unit->IsWorldBossPet())
            continue;
        // Units without a buff go through this too: it is what lifts a stun or shield whose buff has ended.
        const bool worked = CSkillConfigMgr::BuffWorks(this, unit, true);
        // A unit whose buff worked must show its new value, wherever it stands.
        if (!anyWorked || worked)
            unit->EventForGamePet(&IUnitFigure::RefreshData);
        anyWorked |= worked;
    }
    if (!CSkillConfigMgr::BuffWorks(this, &TeamCell(isEnemy), true))
        return anyWorked;
    SendEvent(EVENT_LIFE_BAR_CHANGED, isEnemy);
    return true;
}

bool CGameData::InitSkillConfig4Cell(CGridCell* cell, int trigger)
{
    const CSkillConfig* skill = CSkillConfigMgr::HasSkillInTrigger(cell, trigger);
    if (skill)
        cell->pendingSkill = skill;
    return skill != nullptr;
}

void CGameData::InitVectorCellsOfTriggerSkill(bool isEnemy)
{
    const bool isCombo = newFormations.size() >= 2;
    skillList.clear();
    for (CGridCell* unit : Units(isEnemy))
    {
        // A unit uses one skill a step: the first of these that it has.
        const std::pair<bool, eSkillTrigger> occasions[] = {
            {unit->isNewFormation && isCombo, SKILL_ON_COMBO},
            {unit->isLinked, SKILL_ON_LINKED},
            {unit->countdown > 0, SKILL_WHILE_CHARGING},
            {unit->countdown <= 0 && !unit->isStunned, SKILL_WHEN_READY},
            {unit->enteredFromOutside, SKILL_ON_FORMED},
        };
        for (const auto& [holds, trigger] : occasions)
            if (holds && !unit->pendingSkill)
                InitSkillConfig4Cell(unit, trigger);
        if (!unit->pendingSkill)
            continue;

        unit->isNewFormation = unit->isLinked = unit->enteredFromOutside = false;
        std::vector<CGridCell*> targets = CSkillConfigMgr::GetTargetsInBattleSkill(this, unit);
        const CSkillConfig* skill = std::exchange(unit->pendingSkill, nullptr);
        if (!targets.empty())
            skillList.push_back({unit, std::move(targets), skill});
    }
    skillCursor = 0;
    newFormations.clear();
}

void CGameData::CalCellInAttack(bool isEnemy)
{
    attackList = Units(isEnemy);
    std::erase_if(attackList, [](const CGridCell* unit) {
        return !unit->IsFormation() || unit->countdown > 0 || !unit->HasSpeed();
    });
    attackCursor = 0;
}
