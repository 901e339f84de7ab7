/*
 * Ties the rows about pets, player levels, skills and buffs to their text columns and cache
 * records. Each Describe names its fields in record order, with the uid as the first field, so a
 * reordered call makes earlier caches unreadable even though the text, found by column name, would
 * still load. Two small methods work on filled rows: one picks a pet's skill by star, the other
 * resets a battle cell's copy of a buff.
 */
#include "core/config/PetTables.h"

#include "core/config/RowFields.h"

void CPetDataConfig::Describe(CRowFields& fields)
{
    // Stands before the first column so that it holds for the whole record. No other row class
    // here asks for it, so its lengths are not laid out like those of its neighbours.
    fields.UseShortLengths();
    fields.Column("petUid", uid);
    fields.Column("petName", petName);
    fields.Column("petStar", petStar);
    fields.Column("petClass", petClass);
    fields.Column("petSize", petSize);
    fields.Column("petCommandValue", petCommandValue);
    fields.Column("petSpeed", petSpeed);
    fields.Column("petAttack", petAttack);
    fields.Column("petStrongValue", petStrongValue);
    fields.Column("petLives", petLives);
    fields.Column("petDefend", petDefend);
    fields.Column("petAttackSkillUid", petAttackSkillUid);
    fields.Column("petSweetAddition", petSweetAddition);
    fields.Column("petIcon2", petIcon2);
    fields.Column("petDesc", petDesc);
    fields.Column("petDisplayUid", petDisplayUid);
    fields.Column("petCareer", petCareer);
    fields.Column("petFirstPassiveSkillConfig", petFirstPassiveSkillConfig);
    fields.Column("petSecondPassiveSkillConfig", petSecondPassiveSkillConfig);
    fields.Column("petThirdPassiveSkillConfig", petThirdPassiveSkillConfig);
    fields.Column("petFourthPassiveSkillConfig", petFourthPassiveSkillConfig);
    fields.Column("petGroupSkill", petGroupSkill);
    // Columns count the slots from 1, the array from 0.
    fields.Column("petEquipPng1", petEquipPng[0]);
    fields.Column("petEquipPng2", petEquipPng[1]);
    fields.Column("petEquipPng3", petEquipPng[2]);
    fields.Column("petEquipPng4", petEquipPng[3]);
    fields.Column("petSecondPassiveSkillUnlockLevel", petSecondPassiveSkillUnlockLevel);
    fields.Column("petThirdPassiveSkillUnlockLevel", petThirdPassiveSkillUnlockLevel);
    fields.Column("petFourthPassiveSkillUnlockLevel", petFourthPassiveSkillUnlockLevel);
    fields.Column("petAddSkillNeedPoints", petAddSkillNeedPoints);
}

// With three skills in the list, star 3 passes index 2 and gets the last one, while star 4 passes
// index 3 and gets 0. A star of 0 passes -1, which the first test stops before the list is
// touched. An empty list gives 0 for every index.
int CPetDataConfig::GetPassiveSkill1ByIndex(int index) const
{
    return index >= 0 && index < std::ssize(petFirstPassiveSkillConfig) ? petFirstPassiveSkillConfig[index] : 0;
}

void CLevelConfig::Describe(CRowFields& fields)
{
    // The level itself is the key, so a level's row is found directly by uid, and a second row for
    // the same level would replace the first.
    fields.Column("level", uid);
    fields.Column("levelUpExp", levelUpExp);
    fields.Column("baseCommand", baseCommand);
    fields.Column("baseDefend", baseDefend);
    fields.Column("baseLives", baseLives);
    fields.Column("levelUpDesc", levelUpDesc);
}

void CSkillConfig::Describe(CRowFields& fields)
{
    fields.Column("skillUid", uid);
    fields.Column("skillName", skillName);
    fields.Column("skillTriggerType", skillTriggerType);
    fields.Column("skillValueType", skillValueType);
    // Kept as text because the cell may hold two numbers, such as "10,20", which an integer field
    // could not take.
    fields.Column("skillInfluenceValues", skillInfluenceValues);
    fields.Column("skillProbability", skillProbability);
    fields.Column("skillTargetTeam", skillTargetTeam);
    fields.Column("skillTargetIsHero", skillTargetIsHero);
    fields.Column("SkillTargetSeq", SkillTargetSeq);
    fields.Column("skillTargetSize", skillTargetSize);
    fields.Column("skillTargetClass", skillTargetClass);
    fields.Column("skillIsNeedTeamLeader", skillIsNeedTeamLeader);
    fields.Column("skillIcon", skillIcon);
    fields.Column("skillCastType", skillCastType);
    fields.Column("skillFlyOrAttack", skillFlyOrAttack);
    fields.Column("skillFlyOrAttackTime", skillFlyOrAttackTime);
    fields.Column("skillHitTime", skillHitTime);
    fields.Column("skillCcbi", skillCcbi);
    fields.Column("skillDesc", skillDesc);
    fields.Column("skillDesc2", skillDesc2);
    fields.Column("skillClass", skillClass);
    fields.Column("skillNeedPetHit", skillNeedPetHit);
    fields.Column("castCostTime", castCostTime);
    fields.Column("flyOrAttackCostTime", flyOrAttackCostTime);
    fields.Column("hitCostTime", hitCostTime);
    fields.Column("sepcialSkillAniTar", sepcialSkillAniTar);
    fields.Column("hasFullScreenAnima", hasFullScreenAnima);
    fields.Column("hasUpAnima", hasUpAnima);
    fields.Column("fullCostTime", fullCostTime);
    fields.Column("groupSkillPetUid", groupSkillPetUid);
    fields.Column("skillTriggerTime", skillTriggerTime);
}

void CBuffConfig::Describe(CRowFields& fields)
{
    fields.Column("buffUid", uid);
    fields.Column("buffType", buffType);
    fields.Column("buffProbability", buffProbability);
    fields.Column("buffDuration", buffDuration);
    fields.Column("buffInfluenceValues", buffInfluenceValues);
    fields.Column("buffValueBase", buffValueBase);
    fields.Column("buffCcbi", buffCcbi);
    fields.Column("buffIcon", buffIcon);
    fields.Column("buffName", buffName);
    fields.Column("buffDesc", buffDesc);
}

// Assigning a whole blank row also resets the uid and any field added later, so nothing has to be
// listed here. A copy with duration 3 and probability 50 ends with 0 for both.
void CBuffConfig::Init()
{
    CBuffConfig blank;
    // Must come before the assignment, which would otherwise wipe the icon along with the rest.
    blank.buffIcon = buffIcon;
    *this = blank;
}

// The uid alone is the key. Finding the row for a given pet, rebirth count and grade takes a
// search over these three fields, such as CConfigTables::FindIf.
void CRebornConfig::Describe(CRowFields& fields)
{
    fields.Column("rebornUid", uid);
    fields.Column("petUid", petUid);
    fields.Column("curRebornCount", curRebornCount);
    fields.Column("endNeed", endNeed);
    fields.Column("equipLv", equipLv);
    // Each slot needs exactly one item, so this is a single pair and not a list. All four needs
    // come before the first reward in the record.
    fields.Pair("equip1Need", equipNeed[0]);
    fields.Pair("equip2Need", equipNeed[1]);
    fields.Pair("equip3Need", equipNeed[2]);
    fields.Pair("equip4Need", equipNeed[3]);
    // A lone 0 is treated as a pair here, unlike in the costs of CComposeConfig. Code that adds up
    // the gains must therefore be ready for an entry whose type is none of the four attributes.
    fields.Pairs("equip1Reward", equipReward[0], eLoneZero::IsPair);
    fields.Pairs("equip2Reward", equipReward[1], eLoneZero::IsPair);
    fields.Pairs("equip3Reward", equipReward[2], eLoneZero::IsPair);
    fields.Pairs("equip4Reward", equipReward[3], eLoneZero::IsPair);
}

void CComposeConfig::Describe(CRowFields& fields)
{
    fields.Column("composeUid", uid);
    fields.Column("petUid", petUid);
    fields.Column("MoneyNeeded1", MoneyNeeded1);
    fields.Column("MoneyNeeded4TwoStar", MoneyNeeded4TwoStar);
    fields.Column("MoneyNeeded4ThreeStar", MoneyNeeded4ThreeStar);
    fields.Column("MoneyNeeded4FourStar", MoneyNeeded4FourStar);
    fields.Column("MoneyNeeded4FiveStar", MoneyNeeded4FiveStar);
    // The order within the cell matters, since the first pair names the fragment. A lone 0 leaves
    // the list empty, so check for that before taking the first pair.
    fields.Pairs("itemNeeded", itemNeeded, eLoneZero::Empties);
    fields.Pairs("itemNeeded1", itemNeeded1, eLoneZero::Empties);
    fields.Pairs("itemNeeded4TwoStar", itemNeeded4TwoStar, eLoneZero::Empties);
    fields.Pairs("itemNeeded4ThreeStar", itemNeeded4ThreeStar, eLoneZero::Empties);
    fields.Pairs("itemNeeded4FourStar", itemNeeded4FourStar, eLoneZero::Empties);
    fields.Pairs("itemNeeded4FiveStar", itemNeeded4FiveStar, eLoneZero::Empties);
}

void CPetEquipUpConfig::Describe(CRowFields& fields)
{
    fields.Column("petEquipUpUid", uid);
    fields.Column("petSize", petSize);
    // These columns share their names with those of CRebornConfig, but each cell holds one amount
    // of gold and no item pair. Here equipLv follows the needs, where CRebornConfig has it before
    // them.
    fields.Column("equip1Need", equipNeed[0]);
    fields.Column("equip2Need", equipNeed[1]);
    fields.Column("equip3Need", equipNeed[2]);
    fields.Column("equip4Need", equipNeed[3]);
    fields.Column("equipLv", equipLv);
    fields.Pairs("equip1Reward", equipReward[0], eLoneZero::IsPair);
    fields.Pairs("equip2Reward", equipReward[1], eLoneZero::IsPair);
    fields.Pairs("equip3Reward", equipReward[2], eLoneZero::IsPair);
    fields.Pairs("equip4Reward", equipReward[3], eLoneZero::IsPair);
}
