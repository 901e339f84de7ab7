/*
 * Answers questions about one pet from its own fields and its table row: battle power, skill
 * levels and points, and picture names. Each skill slot stores a uid, and the slot's list in the
 * row turns it into a level and back. Without a row those lists read as empty and the power as 0.
 * Nothing here talks to the server or computes attack, lives and the other battle values.
 */
#include "core/player/PetData.h"

#include "core/config/PetTables.h"
#include "core/player/Globals.h"
#include "platform/host/Text.h"

#include <algorithm>

namespace
{
// By rebirth count.
constexpr std::array kCardFrames{"case_pet_d.png", "case_pet_d1.png", "case_pet_c.png", "case_pet_c1.png",
                                 "case_pet_b.png", "case_pet_b1.png", "case_pet_a.png", "case_pet_a1.png",
                                 "case_pet_s.png", "case_pet_s1.png"};

bool HasPicture(int grade)
{
    return grade >= 0 && grade < std::ssize(kCardFrames);
}

std::string GradeIcon(int grade)
{
    // Grades count from 0 and the pictures from 1, so grade 0 is "icon_pet_grade_01.png".
    return host::format("icon_pet_grade_%02d.png", grade + 1);
}

std::string RarityIcon(int star)
{
    return host::format("icon_pet_rarity_%02d.png", star);
}

bool IsSkillSlot(int slot)
{
    return slot >= 0 && slot < kPetSkillSlots;
}

int EntryOrZero(const std::vector<int>& list, int index)
{
    return index >= 0 && index < std::ssize(list) ? list[index] : 0;
}
} // namespace

CPetData::CPetData(const CPetDataConfig& row, int startLevel, int rebirths)
    : level(static_cast<std::uint8_t>(startLevel)), rebirthCount(static_cast<std::uint8_t>(rebirths)),
      star(row.petStar), petUid(row.uid), config(&row)
{
    // Both calls look skills up through config, and this one also needs the star, so they can run
    // only after the initializers.
    RefreshStarSkill();
    ResetTrainedSkills();
}

int CPetData::GetCommandValues() const
{
    return CommandValuesAt(rebirthCount);
}

int CPetData::GetNextReliveCommandValues() const
{
    return CommandValuesAt(rebirthCount + 1);
}

// The game server works out the same number, so every step is in single precision and in this order.
int CPetData::CommandValuesAt(int rebirths) const
{
    if (!config)
        return 0;
    const float base = static_cast<float>(config->petCommandValue);
    float power =
        base * GlobalValue("iGlobalBTPRank") * static_cast<float>(rebirths) / GlobalValue("iGlobalBTPRankMax");

    // Star 1 gives a factor of exactly 1. Star 3 gives 1 + 0.4 times the global value.
    const float starFactor = 1.0f + static_cast<float>(star - 1) / 5.0f * GlobalValue("iGlobalBTPStar");
    // Level 1 adds nothing here. The part from iGlobalBTPLevel02 is there at every level.
    const float fromLevel = base * GlobalValue("iGlobalBTPLevel01") * static_cast<float>(level - 1) / 10000.0f;
    power += starFactor * (fromLevel + base * GlobalValue("iGlobalBTPLevel02"));

    const float perEquipLevel = base * GlobalValue("iGlobalBTPEquip");
    // Each of the four pieces counts for a quarter: one at level 20 adds 20 / 100 * 0.25, which is
    // 5% of perEquipLevel.
    for (const int equipLevel : equipLevels)
        power += perEquipLevel * static_cast<float>(equipLevel) / 100.0f * 0.25f;

    const float perGrade = base * GlobalValue("iGlobalBTPEquipRank");
    const float topGrade = GlobalValue("iGlobalBTPEquipRankMax");
    // Grades start at 1, and that first grade adds nothing.
    for (const int grade : equipGrades)
        power += perGrade * static_cast<float>(grade - 1) / topGrade;
    // A divisor that the global table lacks reads as 0 and makes the sum infinite or NaN. The
    // conversion turns that into a clamped number or 0.
    return TruncateToInt(power);
}

const std::vector<int>& CPetData::SkillList(int slot) const
{
    static const std::vector<int> none;
    if (!config || !IsSkillSlot(slot))
        return none;
    // The array holds pointers in slot order, so picking a list copies none of them.
    return *std::array{&config->petFirstPassiveSkillConfig, &config->petSecondPassiveSkillConfig,
                       &config->petThirdPassiveSkillConfig, &config->petFourthPassiveSkillConfig}[slot];
}

int CPetData::GetSkillLevelByNo(int slot) const
{
    if (!IsSkillSlot(slot))
        return -1;
    const std::vector<int>& list = SkillList(slot);
    const auto found = std::ranges::find(list, passiveSkills[slot]);
    // Level 0 stands for the first entry, for an empty slot and for a uid that the list lacks.
    // With a list of 501, 502, 503, the uid 502 is level 1.
    return passiveSkills[slot] == 0 || found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

int CPetData::GetSkillMaxLevelByNo(int slot) const
{
    // An empty list gives -1, which is below any level, so PetSkillCanlUp finds no room in such a
    // slot.
    return IsSkillSlot(slot) ? static_cast<int>(SkillList(slot).size()) - 1 : 0;
}

int CPetData::GetSkillUidAtLevel(int slot, int skillLevel) const
{
    return EntryOrZero(SkillList(slot), skillLevel);
}

bool CPetData::IsSkillUnlocked(int slot) const
{
    return IsSkillSlot(slot) && passiveSkills[slot] > 0 && rebirthCount >= GetPetSkillUnlockLevel(slot);
}

int CPetData::GetPetSkillUnlockLevel(int slot) const
{
    if (!config || !IsSkillSlot(slot))
        return 0;
    // Slot 0 follows the star and needs no rebirths.
    return std::array{0, config->petSecondPassiveSkillUnlockLevel, config->petThirdPassiveSkillUnlockLevel,
                      config->petFourthPassiveSkillUnlockLevel}[slot];
}

int CPetData::GetSkillPointCost(int slot) const
{
    // The cost list starts with slot 1. Slot 0 would be entry -1 and so costs 0.
    return config && IsSkillSlot(slot) ? EntryOrZero(config->petAddSkillNeedPoints, slot - 1) : 0;
}

// Every rebirth gives one point.
int CPetData::GetSkillPointsLeft() const
{
    // Levels and costs from the tables are multiplied as doubles, so large ones cannot overflow an
    // int. With 5 rebirths, slot 1 at level 2 for 1 point each and slot 2 at level 1 for 2 points
    // leave 5 - 2 - 2 = 1.
    double points = rebirthCount;
    for (int slot = 1; slot < kPetSkillSlots; ++slot)
        points -= static_cast<double>(GetSkillLevelByNo(slot)) * GetSkillPointCost(slot);
    return TruncateToInt(points);
}

bool CPetData::PetSkillCanlUp() const
{
    // The loop below has no bound of its own: IsSkillUnlocked is false for a slot past the last
    // one, which ends it.
    const int points = GetSkillPointsLeft();
    // A locked slot ends the search, even if a later one is open.
    for (int slot = 1; points > 0 && IsSkillUnlocked(slot); ++slot)
        if (GetSkillLevelByNo(slot) < GetSkillMaxLevelByNo(slot) && GetSkillPointCost(slot) <= points)
            return true;
    return false;
}

// The last entry of the list is never given.
int CPetData::GetPetActiveSkillNextUid() const
{
    // Stars count from 1 and entries from 0, so entry number star is the one after the current
    // skill. With four entries, star 2 gives entry 2, while star 3 gives 0.
    return star < GetSkillMaxLevelByNo(0) ? GetSkillUidAtLevel(0, star) : 0;
}

void CPetData::RefreshStarSkill()
{
    // Star 1 is entry 0. A star beyond the list leaves the slot at 0, without a skill.
    passiveSkills[0] = GetSkillUidAtLevel(0, star - 1);
}

void CPetData::ResetTrainedSkills()
{
    // Slot 0 is left out because its skill depends on the star and not on training.
    for (int slot = 1; slot < kPetSkillSlots; ++slot)
        passiveSkills[slot] = GetSkillUidAtLevel(slot, 0);
}

std::string CPetData::GetPetGardePNG() const
{
    return GradeIcon(rebirthCount);
}

std::string CPetData::GetPetNextGardePNG() const
{
    return rebirthCount < GlobalInt("iGlobalRelifeMax") ? GradeIcon(rebirthCount + 1) : "";
}

std::string CPetData::GetPetrarityPNG() const
{
    return RarityIcon(star);
}

std::string CPetData::GetPetNextrarityPNG() const
{
    return star < kPetMaxStar ? RarityIcon(star + 1) : "";
}

std::string CPetData::GetPetBack() const
{
    // A rebirth count past the ten frames falls back to the first one.
    return kCardFrames[HasPicture(rebirthCount) ? rebirthCount.Get() : 0];
}

std::string CPetData::GetPetEquipUnlockLv(int grade) const
{
    // An out-of-range grade shows the first grade's icon. The limit is the number of card frames,
    // though the result is a grade icon.
    return GradeIcon(HasPicture(grade) ? grade : 0);
}

std::string CPetData::GetEquipIconByIndex(int index) const
{
    return config && IsEquipIndex(index) ? config->petEquipPng[index] : "";
}
