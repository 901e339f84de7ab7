// Rows of the tables about pets, their growth, skills and buffs, and the player levels.
#pragma once

#include "core/config/ConfigDataInterface.h"

#include <array>

inline constexpr int kEquipSlotCount = 4;

// A gain of one attribute: 1 attack, 2 strength, 3 defence, 4 lives.
struct CPropertyPromotion
{
    int type = 0;
    int value = 0;

    bool operator==(const CPropertyPromotion&) const = default;
};
using CAttributeVector = CPropertyPromotion;

// petConfig: one kind of pet.
class CPetDataConfig : public CConfigRow<CONFIG_PET>
{
public:
    void Describe(CRowFields& fields) override;
    // The first-slot skill at index star - 1, or 0 when there is none.
    int GetPassiveSkill1ByIndex(int index) const;

    std::string petName;
    std::uint8_t petStar = 0;
    std::uint8_t petClass = 0;
    std::uint8_t petSize = 0; // cells on the board: 1, 2 or 4
    int petCommandValue = 0;  // base of the battle power
    std::uint8_t petSpeed = 0;
    int petAttack = 0;
    int petStrongValue = 0;
    int petLives = 0;
    int petDefend = 0;
    int petAttackSkillUid = 0;
    std::string petSweetAddition; // "itemUid,count"
    std::string petIcon2;         // the layout of the pet's figure
    std::string petDesc;
    int petDisplayUid = 0;
    std::string petCareer;                        // a picture
    std::vector<int> petFirstPassiveSkillConfig;  // by star
    std::vector<int> petSecondPassiveSkillConfig; // by skill level, as are the next two
    std::vector<int> petThirdPassiveSkillConfig;
    std::vector<int> petFourthPassiveSkillConfig;
    std::vector<int> petGroupSkill;
    std::array<std::string, kEquipSlotCount> petEquipPng;
    int petSecondPassiveSkillUnlockLevel = 0; // a rebirth count, as are the next two
    int petThirdPassiveSkillUnlockLevel = 0;
    int petFourthPassiveSkillUnlockLevel = 0;
    std::vector<int> petAddSkillNeedPoints;
};

// levelConfig: one player level, which is its uid.
class CLevelConfig : public CConfigRow<CONFIG_LEVEL>
{
public:
    void Describe(CRowFields& fields) override;

    int levelUpExp = 0; // the total experience at which the level ends
    int baseCommand = 0;
    int baseDefend = 0; // added to the life of walls
    int baseLives = 0;  // added to the life of the team
    std::string levelUpDesc;
};

// skillConfig: one level of one skill.
class CSkillConfig : public CConfigRow<CONFIG_SKILL>
{
public:
    void Describe(CRowFields& fields) override;

    std::string skillName;
    std::uint8_t skillTriggerType = 0;
    std::uint8_t skillValueType = 0;
    std::string skillInfluenceValues; // one number, or two joined by ","
    int skillProbability = 0;         // percent
    std::uint8_t skillTargetTeam = 0;
    std::uint8_t skillTargetIsHero = 0;
    std::uint8_t SkillTargetSeq = 0;
    std::uint8_t skillTargetSize = 0;
    std::uint8_t skillTargetClass = 0;
    std::uint8_t skillIsNeedTeamLeader = 0;
    std::string skillIcon;
    std::string skillCastType;
    std::uint8_t skillFlyOrAttack = 0;
    float skillFlyOrAttackTime = 0;
    float skillHitTime = 0;
    std::string skillCcbi; // "0" or empty for none
    std::string skillDesc;
    std::string skillDesc2;
    std::string skillClass; // a picture
    std::uint8_t skillNeedPetHit = 0;
    float castCostTime = 0;
    float flyOrAttackCostTime = 0;
    float hitCostTime = 0;
    std::uint8_t sepcialSkillAniTar = 0;
    std::uint8_t hasFullScreenAnima = 0;
    std::uint8_t hasUpAnima = 0;
    float fullCostTime = 0;
    std::string groupSkillPetUid; // pet uids joined by ","
    std::string skillTriggerTime;
};

// buffConfig: one buff. Battle cells keep copies of their own.
class CBuffConfig : public CConfigRow<CONFIG_BUFF>
{
public:
    void Describe(CRowFields& fields) override;
    // Resets a cell's copy. The icon stays.
    void Init();

    std::uint8_t buffType = 0;
    int buffProbability = 0; // percent
    int buffDuration = 0;    // bouts
    int buffInfluenceValues = 0;
    std::uint8_t buffValueBase = 0;
    std::string buffCcbi;
    std::string buffIcon;
    std::string buffName;
    std::string buffDesc;
};

// rebornConfig: one equipment grade of one pet at one rebirth count.
class CRebornConfig : public CConfigRow<CONFIG_REBORN>
{
public:
    void Describe(CRowFields& fields) override;

    int petUid = 0;
    int curRebornCount = 0;
    int endNeed = 0; // the pet level needed for the next rebirth
    int equipLv = 0;
    std::array<CItemNeeded, kEquipSlotCount> equipNeed; // by slot, to reach the next grade
    std::array<std::vector<CPropertyPromotion>, kEquipSlotCount> equipReward;
};

// composeConfig: what it costs to compose a pet and to raise its stars.
class CComposeConfig : public CConfigRow<CONFIG_COMPOSE>
{
public:
    void Describe(CRowFields& fields) override;

    int petUid = 0;
    int MoneyNeeded1 = 0;
    int MoneyNeeded4TwoStar = 0;
    int MoneyNeeded4ThreeStar = 0;
    int MoneyNeeded4FourStar = 0;
    int MoneyNeeded4FiveStar = 0;
    std::vector<CItemNeeded> itemNeeded; // the first pair names the pet's fragment
    std::vector<CItemNeeded> itemNeeded1;
    std::vector<CItemNeeded> itemNeeded4TwoStar;
    std::vector<CItemNeeded> itemNeeded4ThreeStar;
    std::vector<CItemNeeded> itemNeeded4FourStar;
    std::vector<CItemNeeded> itemNeeded4FiveStar;
};

// petEquipUpConfig: one equipment level of the pets of one size.
class CPetEquipUpConfig : public CConfigRow<CONFIG_PET_EQUIP_UP>
{
public:
    void Describe(CRowFields& fields) override;

    int petSize = 0;
    std::array<int, kEquipSlotCount> equipNeed{}; // gold by slot, to reach the next level
    int equipLv = 0;
    std::array<std::vector<CAttributeVector>, kEquipSlotCount> equipReward;
};
