/*
 * Binds the members of the campaign and scripted battle rows to the columns of their tables. One
 * Describe serves reading text, reading the cache and writing the cache: IConfigDataInterface
 * builds a CRowFields for the job and passes it in. The order of the calls is the layout of the
 * cache record, so after a column is added, removed or moved the caches have to be built again
 * with LoadConfig and SaveToBinary of CConfigDataMgr. Titles matter when text is read, and
 * CReaderRow matches them exactly, capitals included.
 */
#include "core/config/CampaignTables.h"

#include "core/config/RowFields.h"

void CChapterConfig::Describe(CRowFields& fields)
{
    // The key is the section, not the chapter: sections of one chapter share chapterUid, and
    // FindConfig<CChapterConfig> takes a section's uid.
    fields.Column("sectionUid", uid);
    fields.Column("chapterUid", chapterUid);
    fields.Column("neededSectionUid", neededSectionUid);
    fields.Column("chapterName", chapterName);
    fields.Column("chapterBack", chapterBack);
    fields.Column("sectionName", sectionName);
    fields.Column("sectionLevel", sectionLevel);
    fields.Column("isMainSection", isMainSection);
    fields.Column("childrenSection", childrenSection);
    // Entry i of petUid, petLevel and petGeneration belongs to one unit, so the three lists must
    // stay in step. CReaderCell::VecInt drops empty pieces: "5,,7" gives two numbers and moves 7
    // up a slot.
    fields.Column("petUid", petUid);
    fields.Column("petLevel", petLevel);
    fields.Column("petGeneration", petGeneration);
    fields.Column("isSpecial", isSpecial);
    fields.Column("visibleWeek", visibleWeek);
    fields.Column("oneStarCondition", oneStarCondition);
    fields.Column("twoStarCondition", twoStarCondition);
    fields.Column("threeStarCondition", threeStarCondition);
    fields.Column("oneStarRewardUid", oneStarRewardUid);
    fields.Column("twoStarRewardUid", twoStarRewardUid);
    fields.Column("threeStarRewardUid", threeStarRewardUid);
    fields.Column("AllStarRewardUid", AllStarRewardUid);
    fields.Column("storyUid", storyUid);
    fields.Column("storyUid2", storyUid2);
    fields.Column("refreshPetUid", refreshPetUid);
    fields.Column("sectionStarCount", sectionStarCount);
    fields.Column("sectionTeamName", sectionTeamName);
    fields.Column("sectionAttackCount", sectionAttackCount);
    fields.Column("sectionDefendCount", sectionDefendCount);
    fields.Column("attackWeightAdd", attackWeightAdd);
    fields.Column("attackBoutAdd", attackBoutAdd);
    fields.Column("isBossSection", isBossSection);
    fields.Column("sectionDailyCountLimit", sectionDailyCountLimit);
    fields.Column("sectionDifficulty", sectionDifficulty);
    fields.Column("sectionPositionX", sectionPositionX);
    fields.Column("sectionPositionY", sectionPositionY);
    fields.Column("sectionIcon", sectionIcon);
    // These lists stay flat: 4301001, 100, 4301002, 5 means 100 gold and 5 diamonds, and whoever
    // uses the row has to pair the numbers.
    fields.Column("sectionOneStarRewardsUids", sectionOneStarRewardsUids);
    fields.Column("sectionTwoStarRewardsUids", sectionTwoStarRewardsUids);
    fields.Column("sectionThreeStarRewardsUids", sectionThreeStarRewardsUids);
    fields.Column("sectionAllStarRewardsUids", sectionAllStarRewardsUids);
    fields.Column("sectionType", sectionType);
    fields.Column("sectionFoundation", sectionFoundation);
    fields.Column("attackRefreshCount", attackRefreshCount);
    fields.Column("contentSizeWidth", contentSizeWidth);
    fields.Column("contentSizeHeight", contentSizeHeight);
    fields.Column("allStarCondition", allStarCondition);
    fields.Column("chapterCellBack", chapterCellBack);
    fields.Column("DefenceFillRound", DefenceFillRound);
    fields.Column("DefenceFillRoundMin", DefenceFillRoundMin);
    fields.Column("DefenceRefreshCount", DefenceRefreshCount);
    fields.Column("sectionLayerBack", sectionLayerBack);
    fields.Column("SweetCost", SweetCost);
    fields.Column("rankLimit", rankLimit);
    fields.Column("parentSection", parentSection);
}

void CStoryConfig::Describe(CRowFields& fields)
{
    // Lines of one dialogue share storyUid and differ in uid. Tables are ordered by uid, so going
    // through the rows meets a story's lines by ascending dialogueUid.
    fields.Column("dialogueUid", uid);
    fields.Column("storyUid", storyUid);
    fields.Column("petUid", petUid);
    fields.Column("petTimeline", petTimeline);
    fields.Column("rightOrLeft", rightOrLeft);
    fields.Column("storyDesc", storyDesc);
}

void CStarConditionConfig::Describe(CRowFields& fields)
{
    fields.Column("conditionUid", uid);
    // Held in one byte, so values must lie between 0 and 255.
    fields.Column("condType", condType);
    fields.Column("tipsUid", tipsUid);
    fields.Column("condDesc", condDesc);
    fields.Column("condParam", condParam);
}

void CRefreshPetConfig::Describe(CRowFields& fields)
{
    fields.Column("refreshUid", uid);
    // A section can have many of these rows: sectionUid is a plain column, and the key is
    // refreshUid.
    fields.Column("sectionUid", sectionUid);
    fields.Column("boutCount", boutCount);
    fields.Column("cellType", cellType);
    fields.Column("row", row);
    fields.Column("column", column);
    fields.Column("isEnemy", isEnemy);
    fields.Column("indexInTeam", indexInTeam);
    fields.Column("erasePetUid", erasePetUid);
    fields.Column("cellPhase", cellPhase);
    // An ordinary field in this table; the column of the same title in CSpecialCellConfig is that
    // table's key.
    fields.Column("specialUid", specialUid);
    fields.Column("boutSet", boutSet);
}

void CSpecialCellConfig::Describe(CRowFields& fields)
{
    fields.Column("specialUid", uid);
    fields.Column("petUid", petUid);
    fields.Column("cellType", cellType);
    fields.Column("rowUid", rowUid);
    fields.Column("columnUid", columnUid);
    fields.Column("cellPhase", cellPhase);
    fields.Column("hasSpeed", hasSpeed);
    fields.Column("isImmunizeBuff", isImmunizeBuff);
    fields.Column("isImmunizeSkill", isImmunizeSkill);
    fields.Column("isOperable", isOperable);
    fields.Column("sortPriority", sortPriority);
    fields.Column("isBoss", isBoss);
    fields.Column("AiScript", AiScript);
    fields.Column("specialLV", specialLV);
    fields.Column("specialGeneration", specialGeneration);
}

void CBattleGuideConfig::Describe(CRowFields& fields)
{
    // No other row here makes this call. It comes before the columns because fields are handled in
    // call order: made later, it would leave the lengths ahead of it in the other width.
    fields.UseShortLengths();
    fields.Column("guideUid", uid);
    fields.Column("sectionUid", sectionUid);
    fields.Column("guideTime", guideTime);
    fields.Column("boutCount", boutCount);
    fields.Column("guideType", guideType);
    fields.Column("operTimeRemainCount", operTimeRemainCount);
    fields.Column("rollbackOperCount", rollbackOperCount);
    fields.Column("battleOperCount", battleOperCount);
    fields.Column("guideValue", guideValue);
    fields.Column("guidePetUid", guidePetUid);
    fields.Column("guidePetLevel", guidePetLevel);
    fields.Column("guidePetReliveCount", guidePetReliveCount);
    fields.Column("rollbackCcbi", rollbackCcbi);
}

void CChestConfig::Describe(CRowFields& fields)
{
    fields.Column("chestUid", uid);
    fields.Column("chapterUid", chapterUid);
    fields.Column("needStarCount", needStarCount);
    fields.Column("positionX", positionX);
    fields.Column("positionY", positionY);
    // Pairs fills a list of CItemNeeded, an item with its count, while reward in the next column
    // is a plain list of numbers.
    fields.Pairs("contents", contents, eLoneZero::IsPair);
    fields.Column("reward", reward);
    fields.Column("strCcbi", strCcbi);
}
