// One pet: what the game server says about it, the battle values derived from that, and the questions that screens
// ask of it. A plain value: copying a record copies every field, which is how battles take their own pets.
#pragma once

#include "core/Masked.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CPetDataConfig;

constexpr int kPetSkillSlots = 4;
constexpr int kPetEquipSlots = 4;
constexpr int kPetMaxStar = 5;

// The "petSize" column: how many board cells a unit of the pet covers.
constexpr int kPetSizeSmall = 1;
constexpr int kPetSizeMiddle = 2;
constexpr int kPetSizeLarge = 4;

// Team slots count from 1; the first two take middle pets, the rest small ones.
constexpr int kTeamSlots = 5;
constexpr int kTeamMiddleSlots = 2;

constexpr bool IsEquipIndex(int index)
{
    return index >= 0 && index < kPetEquipSlots;
}

constexpr int PetSizeOfTeamSlot(int slot)
{
    return slot >= 1 && slot <= kTeamMiddleSlots ? kPetSizeMiddle : kPetSizeSmall;
}

// The attribute that an equipment reward raises.
enum eAttributeType
{
    ATTRIBUTE_ATTACK = 1,
    ATTRIBUTE_STRONG = 2,
    ATTRIBUTE_DEFEND = 3,
    ATTRIBUTE_LIVES = 4,
};

// Values of CPetData::otherFlag.
constexpr std::uint8_t kPetFlagAlreadyOwned = 0;
constexpr std::uint8_t kPetFlagNew = 1;
constexpr std::uint8_t kPetFlagLevelledUp = 2;

class CPetData
{
public:
    CPetData() = default;
    // An untrained pet of that kind, with the star that the kind starts with.
    CPetData(const CPetDataConfig& row, int startLevel, int rebirths);

    // Battle power now, and after one more rebirth. 0 without a table row.
    int GetCommandValues() const;
    int GetNextReliveCommandValues() const;

    // Skill slots run from 0 (the star skill) to 3. A skill's level is the position of its uid in the slot's list.
    int GetSkillLevelByNo(int slot) const;
    int GetSkillMaxLevelByNo(int slot) const;
    int GetSkillUidAtLevel(int slot, int skillLevel) const;
    bool IsSkillUnlocked(int slot) const;
    int GetPetSkillUnlockLevel(int slot) const;
    int GetSkillPointCost(int slot) const;
    int GetSkillPointsLeft() const;
    bool PetSkillCanlUp() const;
    int GetPetActiveSkillNextUid() const;
    // Slot 0 takes the skill of the current star; slots 1 to 3 go back to level 0.
    void RefreshStarSkill();
    void ResetTrainedSkills();

    // Picture names; the "next" ones are empty at the top.
    std::string GetPetGardePNG() const;
    std::string GetPetNextGardePNG() const;
    std::string GetPetrarityPNG() const;
    std::string GetPetNextrarityPNG() const;
    std::string GetPetBack() const;
    std::string GetPetEquipUnlockLv(int grade) const;
    std::string GetEquipIconByIndex(int index) const;

    // Growth (PetGrowth.cpp). The three "Can" checks also look at the player's stock and gold.
    int GetPetEquipMaxLevel() const;
    int GetPetReliveNeedLevel() const;
    int GetPetRankNeedCoinsByIndex(int index) const;
    bool PetCanEvolution() const;
    bool PetEquiCanUp() const;
    bool PetCanAdvance() const;

    MaskedByte level;
    MaskedByte rebirthCount;
    MaskedInt exp;
    MaskedInt expToNextLevel;
    MaskedByte star = 1;
    // These five are valid once CPetList::CalculatePetData has run.
    MaskedInt attack;
    MaskedInt strongValue;
    MaskedInt lives;
    MaskedInt defend;
    MaskedByte speed;
    std::array<int, kPetSkillSlots> passiveSkills{};
    std::array<std::uint8_t, kPetEquipSlots> equipGrades{1, 1, 1, 1};
    std::array<std::uint8_t, kPetEquipSlots> equipLevels{1, 1, 1, 1};
    unsigned petUid = 0;
    // How the pet came in the last reply that named it (kPetFlag...).
    std::uint8_t otherFlag = 0;
    const CPetDataConfig* config = nullptr;

private:
    int CommandValuesAt(int rebirths) const;
    const std::vector<int>& SkillList(int slot) const;
};

// Slot (1 to 5) to pet. The map only borrows the records.
using PetTeam = std::map<unsigned char, CPetData*>;
