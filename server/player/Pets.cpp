/*
 * Keeps a player's pets as JSON in the "pets" state, one entry per uid, and turns them into
 * CPetData and back. FindPet builds a pet from its table row and lays the saved values over it;
 * SavePet writes those same values. Callers work on a copy, so a change lasts only once SavePet
 * has run. The entry is what makes a pet owned, so saving a pet that the player lacks gives it to
 * them.
 */
#include "server/player/Pets.h"

#include "core/config/PetTables.h"
#include "core/player/Protocol.h"
#include "server/player/Belongings.h"

#include <algorithm>

namespace server
{
namespace
{

// Grows by 20 a level: 30 to leave level 1, 50 to leave level 2.
int ExperienceToLeave(int level)
{
    return 10 + 20 * level;
}

Json::Value& Collection(const Player& player)
{
    return player.State("pets");
}

std::uint8_t ByteOf(const Json::Value& number)
{
    return static_cast<std::uint8_t>(number.asInt());
}

} // namespace

std::optional<CPetData> FindPet(const Player& player, int petUid)
{
    // Reading through a const value keeps jsoncpp from adding a null entry for a pet that is
    // merely asked for.
    const Json::Value& stored = std::as_const(Collection(player))[std::to_string(petUid)];
    if (stored.isNull() || !player.world.tables.Find<CPetDataConfig>(petUid))
        return std::nullopt;
    // The experience to the next level is not saved: MakePet works it out again from the level.
    CPetData pet = MakePet(player.world, petUid, stored["level"].asInt(), stored["rebirths"].asInt());
    pet.exp = stored["exp"].asInt();
    pet.star = ByteOf(stored["star"]);
    pet.RefreshStarSkill();
    // Slot 0 is not saved, so the level of slot n sits at index n - 1, here and in SavePet.
    for (int slot = 1; slot < kPetSkillSlots; ++slot)
        pet.passiveSkills[slot] = pet.GetSkillUidAtLevel(slot, stored["skill levels"][slot - 1].asInt());
    for (int index = 0; index < kPetEquipSlots; ++index)
    {
        pet.equipGrades[index] = ByteOf(stored["grades"][index]);
        pet.equipLevels[index] = ByteOf(stored["equip levels"][index]);
    }
    return pet;
}

CPetData GetPet(const Player& player, int petUid)
{
    const std::optional<CPetData> pet = FindPet(player, petUid);
    Require(pet.has_value(), kStatusSystemError);
    return *pet;
}

std::vector<CPetData> AllPets(const Player& player)
{
    std::vector<CPetData> pets;
    for (const CPetDataConfig& row : player.world.tables.Rows<CPetDataConfig>())
        if (const std::optional<CPetData> pet = FindPet(player, row.uid))
            pets.push_back(*pet);
    return pets;
}

void SavePet(Player& player, const CPetData& pet)
{
    Json::Value& stored = At(Collection(player), static_cast<int>(pet.petUid));
    stored["level"] = int{pet.level};
    stored["rebirths"] = int{pet.rebirthCount};
    stored["exp"] = int{pet.exp};
    stored["star"] = int{pet.star};
    for (int slot = 1; slot < kPetSkillSlots; ++slot)
        stored["skill levels"][slot - 1] = pet.GetSkillLevelByNo(slot);
    for (int index = 0; index < kPetEquipSlots; ++index)
    {
        stored["grades"][index] = int{pet.equipGrades[index]};
        stored["equip levels"][index] = int{pet.equipLevels[index]};
    }
}

CPetData MakePet(const World& world, int petUid, int level, int rebirthCount)
{
    CPetData pet(Found(world.tables.Find<CPetDataConfig>(petUid), kStatusSystemError), level, rebirthCount);
    pet.expToNextLevel = ExperienceToLeave(level);
    return pet;
}

CPetData GrantNewPet(Player& player, int petUid)
{
    Require(!FindPet(player, petUid), kStatusSystemError);
    CPetData pet = MakePet(player.world, petUid);
    SavePet(player, pet);
    player.Announce(kPetGained, {.subject = petUid});
    // The flag is not among the saved values, so only this copy carries it.
    pet.otherFlag = kPetFlagNew;
    return pet;
}

bool IsAtTopLevel(const World& world, const CPetData& pet)
{
    // DescribePet sends the level as one byte, so 255 is the limit even if the table allows more.
    return pet.level >= std::min(Global(world, "iGlobalPetLevelMax"), int{UINT8_MAX});
}

void GrantPetExperience(Player& player, CPetData& pet, int amount)
{
    const int levelBefore = pet.level;
    // 64 bits, so that a large gain cannot overflow the sum. A negative amount counts as 0.
    std::int64_t experience = std::int64_t{pet.exp} + std::max(0, amount);
    // From level 1 with no experience, 100 pays 30 and then 50, which leaves 20 at level 3, where
    // 70 are needed.
    while (!IsAtTopLevel(player.world, pet) && experience >= pet.expToNextLevel)
    {
        experience -= pet.expToNextLevel;
        pet.expToNextLevel = ExperienceToLeave(++pet.level);
    }
    // At the top level what is left over is dropped.
    pet.exp = IsAtTopLevel(player.world, pet) ? 0 : static_cast<int>(experience);
    SavePet(player, pet);
    if (pet.level > levelBefore)
    {
        pet.otherFlag = kPetFlagLevelledUp;
        // Announced once a call with the final level, however many were gained, and after saving,
        // so that a listener reads the new level.
        player.Announce(kPetLevelReached, {.count = pet.level, .subject = static_cast<int>(pet.petUid)});
    }
}

Object DescribePet(const CPetData& pet)
{
    Object object{{"pet_id", pet.petUid},
                  {"cl_exp", pet.exp.Get()},
                  {"cl_exp_to_up", pet.expToNextLevel.Get()},
                  {"level", sfs::Byte(pet.level)},
                  {"rebirth_cnt", sfs::Byte(pet.rebirthCount)},
                  {"star", sfs::Byte(pet.star)},
                  {"other_flag", sfs::Byte(pet.otherFlag)}};
    for (int slot = 0; slot < kPetSkillSlots; ++slot)
        object.Put(kPetSkillKeys[slot], pet.passiveSkills[slot]);
    for (int index = 0; index < kPetEquipSlots; ++index)
    {
        object.Put(kPetEquipGradeKeys[index], sfs::Byte(pet.equipGrades[index]));
        object.Put(kPetEquipLevelKeys[index], sfs::Byte(pet.equipLevels[index]));
    }
    return object;
}

} // namespace server
