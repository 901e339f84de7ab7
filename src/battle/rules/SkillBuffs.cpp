// What a buff does to its unit in each bout.
#include "battle/rules/BattleMath.h"
#include "battle/rules/GameData.h"
#include "battle/rules/SkillConfigMgr.h"
#include "core/config/CampaignTables.h"

#include <algorithm>

namespace
{
// Returns the damage that the buff deals. The world boss takes none, but it still counts towards the score.
int ApplyBuff(CGridCell& cell)
{
    // The caller has already taken this bout off buffDuration, so 0 here means the buff's last
    // bout.
    const CBuffConfig& buff = cell.buff;
    const int percent = buff.buffInfluenceValues;
    // A share of the maximum, not of the current value, and never less than one point. It is fixed
    // before any case changes the maximum.
    const int amount = std::max(1, PercentOf(cell.maxValue, percent));
    // The full amount is returned even where the number stops at 0: a unit at 5 that loses 20 ends
    // at 0 and reports 20.
    const auto lower = [&](MaskedInt& number, int by) {
        if (!cell.IsWorldBossPet())
            number = std::max(0, AddSaturated(number, -by));
        return by;
    };

    switch (buff.buffType)
    {
    case BUFF_STUN:
        cell.isStunned = true;
        break;
    // The maximum rises before the value, or a full unit could not gain: with an amount of 20, 200
    // of 200 becomes 220 of 220.
    case BUFF_GROW:
        cell.maxValue = AddSaturated(cell.maxValue, amount);
        [[fallthrough]];
    case BUFF_HEAL_A:
    case BUFF_HEAL_B:
    case BUFF_HEAL_C:
        cell.value = std::min<int>(AddSaturated(cell.value, amount), cell.maxValue);
        break;
    // Maximum and value lose the same amount, so 150 of 200 less 20 becomes 130 of 180.
    case BUFF_SHRINK:
        lower(cell.maxValue, amount);
        [[fallthrough]];
    case BUFF_DAMAGE_A:
    case BUFF_DAMAGE_B:
    case BUFF_DAMAGE_C:
        return lower(cell.value, amount);
    case BUFF_VULNERABLE:
        cell.damageTakenRate = Truncate(100.0 + percent);
        break;
    case BUFF_TOUGH:
        // A percentage above 100 stops at a rate of 0 instead of turning negative.
        cell.damageTakenRate = std::max(0, Truncate(100.0 - percent));
        break;
    case BUFF_SHIELD: {
        int& shield = buff.buffValueBase == 0 ? cell.shieldRateA : cell.shieldRateB;
        // The stronger shield stays; a weaker one never lowers it.
        shield = std::max(shield, percent);
        break;
    }
    case BUFF_UNDYING:
        cell.isUndying = true;
        break;
    case BUFF_DOOM:
        // Earlier bouts deal nothing; the last takes the whole current value.
        return buff.buffDuration == 0 ? lower(cell.value, cell.value) : 0;
    default:
        break;
    }
    return 0;
}
} // namespace

bool CSkillConfigMgr::BuffWorks(CGameData* game, CGridCell* cell, bool canKill)
{
    if (!cell || (cell->specialConfig && cell->specialConfig->isImmunizeBuff))
        return false;
    CBuffConfig& buff = cell->buff;
    if (buff.buffDuration <= 0)
    {
        cell->ClearBuff();
        return false;
    }
    // The bout is used up before the draw, so a failed draw costs one too.
    --buff.buffDuration;
    if (!DrawPercent(buff.buffProbability))
    {
        cell->ClearBuffEffects();
        return false;
    }

    const int damage = ApplyBuff(*cell);
    // The figure gets its hit before the unit can be removed below.
    cell->EventForGamePet(&IUnitFigure::BuffHit);
    ReportBossDamage(*game, *cell, damage, BOSS_DAMAGE_BY_BUFF);

    // Without canKill, a unit brought to 0 stays on the board for the caller to deal with.
    if (canKill && cell->value <= 0 && !cell->IsWorldBossPet())
    {
        game->CalculateStarCond(cell);
        game->SetCellNULL(cell, REMOVE_DEATH);
        return false;
    }
    // The buff is over, but what it did (a stun, a shield) lasts until the next bouting step.
    if (buff.buffDuration == 0)
        buff.uid = 0;
    return true;
}
