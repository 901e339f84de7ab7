// Rows of the tables about the campaign and the scripted parts of its battles.
#pragma once

#include "core/config/ConfigDataInterface.h"

// chapterConfig: one section of the campaign.
class CChapterConfig : public CConfigRow<CONFIG_CHAPTER>
{
public:
    void Describe(CRowFields& fields) override;

    int chapterUid = 0;
    int neededSectionUid = 0;
    std::string chapterName;
    std::string chapterBack;
    std::string sectionName;
    std::uint8_t sectionLevel = 0;
    std::uint8_t isMainSection = 0;
    std::vector<int> childrenSection;
    std::vector<int> petUid; // the enemy team by slot, with the next two
    std::vector<int> petLevel;
    std::vector<int> petGeneration;
    std::uint8_t isSpecial = 0;
    std::vector<int> visibleWeek;
    std::vector<int> oneStarCondition;
    std::vector<int> twoStarCondition;
    std::vector<int> threeStarCondition;
    int oneStarRewardUid = 0;
    int twoStarRewardUid = 0;
    int threeStarRewardUid = 0;
    int AllStarRewardUid = 0;
    int storyUid = 0;
    int storyUid2 = 0;
    int refreshPetUid = 0;
    int sectionStarCount = 0;
    std::string sectionTeamName;
    int sectionAttackCount = 0;
    int sectionDefendCount = 0;
    int attackWeightAdd = 0;
    int attackBoutAdd = 0;
    int isBossSection = 0;
    int sectionDailyCountLimit = 0;
    int sectionDifficulty = 0;
    float sectionPositionX = 0;
    float sectionPositionY = 0;
    int sectionIcon = 0;                        // a pet
    std::vector<int> sectionOneStarRewardsUids; // flat uid, count pairs, as are the next three
    std::vector<int> sectionTwoStarRewardsUids;
    std::vector<int> sectionThreeStarRewardsUids;
    std::vector<int> sectionAllStarRewardsUids;
    int sectionType = 0;
    std::string sectionFoundation;
    int attackRefreshCount = 0;
    int contentSizeWidth = 0;
    int contentSizeHeight = 0;
    std::vector<int> allStarCondition;
    std::string chapterCellBack;
    int DefenceFillRound = 0;
    int DefenceFillRoundMin = 0;
    int DefenceRefreshCount = 0;
    std::string sectionLayerBack;
    std::string SweetCost; // numbers joined by ",", which add up to the stamina cost
    int rankLimit = 0;
    std::vector<int> parentSection;
};

// storyConfig: one line of a dialogue.
class CStoryConfig : public CConfigRow<CONFIG_STORY>
{
public:
    void Describe(CRowFields& fields) override;

    int storyUid = 0;
    int petUid = 0;
    std::string petTimeline;
    std::uint8_t rightOrLeft = 0;
    std::string storyDesc;
};

// starConditionConfig: one condition for earning a star.
class CStarConditionConfig : public CConfigRow<CONFIG_STAR_CONDITION>
{
public:
    void Describe(CRowFields& fields) override;

    std::uint8_t condType = 0;
    int tipsUid = 0;
    std::string condDesc;
    std::string condParam;
};

// refreshPetConfig: one scripted placement of a unit during a section's battle.
class CRefreshPetConfig : public CConfigRow<CONFIG_REFRESH_PET>
{
public:
    void Describe(CRowFields& fields) override;

    int sectionUid = 0;
    int boutCount = 0;
    int cellType = 0;
    int row = 0;
    int column = 0;
    int isEnemy = 0;
    int indexInTeam = 0;
    int erasePetUid = 0; // a team slot
    int cellPhase = 0;
    int specialUid = 0;
    int boutSet = 0; // the bout of the next scripted fill, 0 for the next bout
};

// specialCellConfig: a unit with rules of its own.
class CSpecialCellConfig : public CConfigRow<CONFIG_SPECIAL_CELL>
{
public:
    void Describe(CRowFields& fields) override;

    int petUid = 0;
    int cellType = 0;
    int rowUid = 0;    // the uid by which the unit matches along a row
    int columnUid = 0; // and along a lane
    int cellPhase = 0;
    int hasSpeed = 0;
    int isImmunizeBuff = 0;
    int isImmunizeSkill = 0;
    int isOperable = 0;
    int sortPriority = 0;
    int isBoss = 0;
    std::string AiScript; // "0" for none
    int specialLV = 0;
    int specialGeneration = 0;
};

// battleGuideConfig: one step of an in-battle tutorial.
class CBattleGuideConfig : public CConfigRow<CONFIG_BATTLE_GUIDE>
{
public:
    void Describe(CRowFields& fields) override;

    int sectionUid = 0;
    int guideTime = 0;
    int boutCount = 0;
    int guideType = 0;
    int operTimeRemainCount = 0;
    int rollbackOperCount = 0;
    int battleOperCount = 0;
    std::string guideValue;
    std::vector<int> guidePetUid; // the scripted team by slot, with the next two
    std::vector<int> guidePetLevel;
    std::vector<int> guidePetReliveCount;
    std::string rollbackCcbi;
};

using CRewardsInChest = CItemNeeded;

// chestConfig: one star chest of a chapter.
class CChestConfig : public CConfigRow<CONFIG_CHEST>
{
public:
    void Describe(CRowFields& fields) override;

    int chapterUid = 0;
    int needStarCount = 0;
    float positionX = 0;
    float positionY = 0;
    std::vector<CRewardsInChest> contents;
    std::vector<int> reward;
    std::string strCcbi;
};
