// Small helpers that the tests of the rules, the tree and the scripts share.
#pragma once

#include "battle/rules/SkillConfigMgr.h"
#include "core/config/CampaignTables.h"
#include "platform/host/Random.h"
#include "support/BoardInvariants.h"
#include "support/Tables.h"
#include "support/TextBoard.h"

#include <gmock/gmock.h>

namespace test
{
// Words 1 and 2 of every send of one event.
class EventWords : public std::vector<std::pair<int, int>>
{
public:
    explicit EventWords(eEventType type)
    {
        subscriptions.Add({type}, [this](stEventArg* arg) { emplace_back(arg->word1, arg->word2); });
    }

private:
    EventSubscriptions subscriptions;
};

// From here on the draws are these fractions; the last one repeats.
inline void SetDraws(std::vector<double> fractions)
{
    host::setRandomSource([fractions, next = std::size_t{0}]() mutable {
        return static_cast<int>(fractions[std::min(next++, fractions.size() - 1)] * host::kRandomMax);
    });
}

inline int NextRowUid()
{
    static int uid = 90000;
    return ++uid;
}

// A skill that always works, on its caster.
inline CSkillConfig& AddSkill(int trigger, int valueType, const std::string& values)
{
    CSkillConfig& skill = AddRow<CSkillConfig>(NextRowUid());
    skill.skillTriggerType = trigger;
    skill.skillValueType = valueType;
    skill.skillInfluenceValues = values;
    skill.skillProbability = 100;
    skill.skillTargetTeam = TARGET_SELF;
    return skill;
}

inline CSkillConfig& Teach(CPetData& pet, CSkillConfig& skill)
{
    *std::ranges::find(pet.passiveSkills, 0) = skill.uid;
    return skill;
}

inline CBuffConfig& AddBuff(int type, int value, int duration)
{
    CBuffConfig& buff = AddRow<CBuffConfig>(NextRowUid());
    buff.buffType = type;
    buff.buffInfluenceValues = value;
    buff.buffDuration = duration;
    buff.buffProbability = 100;
    return buff;
}

inline CSpecialCellConfig& MakeSpecial(CGridCell& unit)
{
    CSpecialCellConfig& special = AddRow<CSpecialCellConfig>(NextRowUid());
    unit.specialConfig = &special;
    return special;
}

inline void ExpectBoard(BattleTable& table, const std::string& text, bool isEnemy = kOwnSide)
{
    EXPECT_EQ(table.Text(isEnemy), text);
    EXPECT_EQ(BrokenInvariant(table), "");
}
} // namespace test
