#include "tools/bake/tables/Checks.h"

#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigTables.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/config/PvpTables.h"
#include "core/config/TipsConfig.h"
#include "tools/bake/tables/RequiredGlobals.h"

#include <algorithm>
#include <set>

namespace bake
{
namespace
{
constexpr int kLastFeaturePage = 15;
constexpr int kBuffValueType = 14;
constexpr int kQuestionTip = 2;
constexpr int kStoryGuide = 3;
constexpr int kCoinFactoryRoom = 2002001;
constexpr int kPveSubRoom = 2;
constexpr int kPvpSubRoom = 3;
constexpr std::size_t kStarCount = 5;

// Columns whose numbers are uids of another table. 0 is always allowed, and means none.
struct Reference
{
    eConfigDataType from;
    const char* columns;
    eConfigDataType to;
    // 2 in a list of uid, count pairs.
    std::size_t stride = 1;
};

constexpr Reference kReferences[] = {
    {CONFIG_PET,
     "petAttackSkillUid,petFirstPassiveSkillConfig,petSecondPassiveSkillConfig,petThirdPassiveSkillConfig,"
     "petFourthPassiveSkillConfig,petGroupSkill",
     CONFIG_SKILL},
    {CONFIG_PET, "petSweetAddition", CONFIG_ITEM, 2},
    {CONFIG_SKILL, "groupSkillPetUid", CONFIG_PET},
    {CONFIG_REBORN, "petUid", CONFIG_PET},
    {CONFIG_REBORN, "equip1Need,equip2Need,equip3Need,equip4Need", CONFIG_ITEM, 2},
    {CONFIG_COMPOSE, "petUid", CONFIG_PET},
    {CONFIG_COMPOSE,
     "itemNeeded,itemNeeded1,itemNeeded4TwoStar,itemNeeded4ThreeStar,itemNeeded4FourStar,itemNeeded4FiveStar",
     CONFIG_ITEM, 2},
    {CONFIG_CHAPTER, "neededSectionUid,parentSection,childrenSection", CONFIG_CHAPTER},
    {CONFIG_CHAPTER, "petUid,sectionIcon", CONFIG_PET},
    {CONFIG_CHAPTER, "oneStarCondition,twoStarCondition,threeStarCondition,allStarCondition", CONFIG_STAR_CONDITION},
    // A section's reward is an item or a pet.
    {CONFIG_CHAPTER,
     "sectionOneStarRewardsUids,sectionTwoStarRewardsUids,sectionThreeStarRewardsUids,sectionAllStarRewardsUids",
     CONFIG_ANY_TABLE, 2},
    {CONFIG_STORY, "petUid", CONFIG_PET},
    {CONFIG_STAR_CONDITION, "tipsUid", CONFIG_TIPS},
    {CONFIG_REFRESH_PET, "sectionUid", CONFIG_CHAPTER},
    {CONFIG_REFRESH_PET, "specialUid", CONFIG_SPECIAL_CELL},
    {CONFIG_SPECIAL_CELL, "petUid", CONFIG_PET},
    {CONFIG_BATTLE_GUIDE, "sectionUid", CONFIG_CHAPTER},
    {CONFIG_BATTLE_GUIDE, "guidePetUid", CONFIG_PET},
    {CONFIG_CHEST, "contents", CONFIG_ANY_TABLE, 2},
    {CONFIG_ROOM, "materialNeed", CONFIG_ITEM, 2},
    {CONFIG_MISSION, "itemUidForDisplay", CONFIG_ANY_TABLE, 2},
    {CONFIG_TIPS, "petUid", CONFIG_PET},
    {CONFIG_DIVISION, "LvUpItemUidForDisplay", CONFIG_ANY_TABLE, 2},
    {CONFIG_PVP_REWARD, "PVPRewardForDisplay", CONFIG_ANY_TABLE, 2},
    {CONFIG_WORLD_BOSS, "BossChapterUid", CONFIG_CHAPTER},
    {CONFIG_WORLD_BOSS, "RecommendPetUid,BossPet", CONFIG_PET},
    {CONFIG_WORLD_BOSS, "BossDamageRewardShowItem", CONFIG_ANY_TABLE, 2},
    {CONFIG_WORLD_BOSS_REWARD, "BossRewardForDisplay", CONFIG_ANY_TABLE, 2},
};

class Checker
{
public:
    Checker(const CConfigTables& tables, Problems& problems) : tables(tables), problems(problems) {}

    void CheckRow(const SourceRow& row)
    {
        const int uid = KeyOf(row);
        const auto [first, isNew] = origins.emplace(uid, row.origin);
        Expect(uid > 0, row.origin, "the row has no uid");
        Expect(isNew, row.origin, "uid " + std::to_string(uid) + " is also used at " + first->second);
        for (const Reference& reference : kReferences)
            if (reference.from == row.table)
                CheckReference(row, reference);
    }

    void CheckPets()
    {
        for (const auto& pet : tables.Rows<CPetDataConfig>())
        {
            Expect(pet.petAttackSkillUid != 0, pet, "the pet has no attack skill");
            if (pet.petDisplayUid == 0)
                continue;
            Expect(pet.petFirstPassiveSkillConfig.size() == kStarCount, pet, "the pet needs five first-slot skills");
            Expect(Any<CComposeConfig>([&](const auto& row) { return row.petUid == pet.uid; }), pet,
                   "the pet has no compose row");
            for (int stage = 0; stage < tables.GlobalValue("iGlobalRelifeMax"); ++stage)
                Expect(Any<CRebornConfig>([&](const auto& row) {
                           return row.petUid == pet.uid && row.curRebornCount == stage && row.equipLv >= 2;
                       }),
                       pet, "the pet has no reborn row of grade 2 or more at rebirth " + std::to_string(stage));
        }
        for (const auto& skill : tables.Rows<CSkillConfig>())
            if (skill.skillValueType == kBuffValueType)
                ExpectRow(CONFIG_BUFF, CUtility::ToInt(skill.skillInfluenceValues), origins[skill.uid]);
    }

    void CheckCampaign()
    {
        for (const auto& section : tables.Rows<CChapterConfig>())
        {
            const std::size_t pets = section.petUid.size();
            Expect(section.petLevel.size() == pets && section.petGeneration.size() == pets, section,
                   "petUid, petLevel and petGeneration differ in length");
            ExpectStory(section.storyUid, section);
            ExpectStory(section.storyUid2, section);
        }
        for (const auto& step : tables.Rows<CBattleGuideConfig>())
            if (step.guideType == kStoryGuide)
                ExpectStory(CUtility::ToInt(step.guideValue), step);
        for (const auto& chest : tables.Rows<CChestConfig>())
            Expect(Any<CChapterConfig>([&](const auto& row) { return row.chapterUid == chest.chapterUid; }), chest,
                   "no section belongs to that chapter");
    }

    void CheckRooms()
    {
        for (const auto& room : tables.Rows<CRoomConfig>())
            Expect(HasRoom(room.roomUid, 1), room, "the room has no row of level 1");
        Expect(HasRoom(kCoinFactoryRoom, 0), "roomConfig", "the coin factory has no row of level 0");
        Expect(HasSubRoom(kPveSubRoom, 1) && HasSubRoom(kPvpSubRoom, 1) && HasSubRoom(kPvpSubRoom, 2), "subRoom",
               "one PvE team room and two PvP team rooms are needed");
    }

    void CheckEconomy()
    {
        const auto* gold = tables.Find<CItemConfig>(kGoldItemUid);
        const auto* diamond = tables.Find<CItemConfig>(kDiamondItemUid);
        Expect(gold && gold->coin == 1 && diamond && diamond->diamond == 1, "itemConfig",
               "the gold item needs coin 1 and the diamond item diamond 1");
        for (const auto& item : tables.Rows<CItemConfig>())
            for (const CItemPageJump& jump : item.pageJump)
                ExpectPage(jump.pageId, item);
        for (const auto& mission : tables.Rows<CMissionConfig>())
            ExpectPage(mission.pageJump, mission);
        for (const auto& activity : tables.Rows<CActivityConfig>())
        {
            for (const CPriseInActivity& step : activity.priseForDisplay)
            {
                ExpectPage(step.pageJump, activity);
                for (const CItemNeeded& reward : step.rewards)
                    ExpectRow(CONFIG_ANY_TABLE, reward.itemUid, origins[activity.uid]);
            }
        }
    }

    void CheckDivisions()
    {
        for (int level = 0; level <= tables.GlobalValue("iGlobalPVPDivisionMax"); ++level)
            Expect(Any<CDivisionConfig>([&](const auto& row) { return row.DivisionLv == level; }), "divisionConfig",
                   "no row of level " + std::to_string(level));
        for (const auto& division : tables.Rows<CDivisionConfig>())
            Expect(division.LosePoint <= 0, division, "LosePoint is added, so it must not be positive");
    }

    void CheckTips()
    {
        for (const auto& tip : tables.Rows<CTipsConfig>())
            Expect(!tip.tipsDesc.ends_with("？") || tip.tipsType == kQuestionTip, tip,
                   "a question must be of kind 2, or it has no buttons");
    }

    void CheckGlobals()
    {
        std::set<std::string> names;
        for (const auto& value : tables.Rows<CGlobarDataConfig>())
            Expect(names.insert(value.configName).second, value, value.configName + " is defined twice");
        for (const std::string& name : CUtility::Split(kRequiredGlobals, ' '))
            Expect(names.contains(name), "globalDataConfig", name + " is missing");
    }

private:
    void CheckReference(const SourceRow& row, const Reference& reference)
    {
        for (const std::string& column : CUtility::Split(reference.columns))
        {
            if (!row.cells.contains(column))
                continue;
            const std::vector<int> numbers = CUtility::SplitInts(row.cells.at(column));
            Expect(numbers.size() % reference.stride == 0 || numbers == std::vector{0}, row.origin,
                   column + " must hold uid, count pairs");
            for (std::size_t i = 0; i < numbers.size(); i += reference.stride)
                ExpectRow(reference.to, numbers[i], row.origin);
        }
    }

    template <typename Row, typename Predicate>
    bool Any(Predicate matches) const
    {
        return tables.FindIf<Row>(matches) != nullptr;
    }

    bool HasRoom(int uid, int level) const
    {
        return Any<CRoomConfig>([&](const auto& row) { return row.roomUid == uid && row.roomLevel == level; });
    }

    bool HasSubRoom(int type, int number) const
    {
        return Any<CSubRoom>([&](const auto& row) { return row.subRoomType == type && row.subRoomSeqNo == number; });
    }

    void ExpectRow(eConfigDataType table, int uid, const std::string& origin)
    {
        const std::string where = table == CONFIG_ANY_TABLE ? "any table" : CConfigTables::TextFileName(table);
        Expect(uid == 0 || tables.FindDataByUid(uid, table), origin, std::to_string(uid) + " is not in " + where);
    }

    void ExpectStory(int uid, const IConfigDataInterface& user)
    {
        Expect(uid == 0 || Any<CStoryConfig>([&](const auto& line) { return line.storyUid == uid; }), user,
               "there is no story " + std::to_string(uid));
    }

    void ExpectPage(int pageId, const IConfigDataInterface& user)
    {
        if (pageId > kLastFeaturePage)
            ExpectRow(CONFIG_CHAPTER, pageId, origins[user.uid]);
    }

    void Expect(bool holds, const IConfigDataInterface& row, const std::string& message)
    {
        Expect(holds, origins[row.uid], message);
    }

    void Expect(bool holds, const std::string& origin, const std::string& message)
    {
        if (!holds)
            problems.push_back(origin + ": " + message);
    }

    const CConfigTables& tables;
    Problems& problems;
    // Uids are distinct across the tables.
    std::map<int, std::string> origins;
};
} // namespace

void CheckTables(const CConfigTables& tables, const std::vector<SourceRow>& rows, Problems& problems)
{
    Checker checker(tables, problems);
    for (const SourceRow& row : rows)
        checker.CheckRow(row);
    checker.CheckPets();
    checker.CheckCampaign();
    checker.CheckRooms();
    checker.CheckEconomy();
    checker.CheckDivisions();
    checker.CheckTips();
    checker.CheckGlobals();
}
} // namespace bake
