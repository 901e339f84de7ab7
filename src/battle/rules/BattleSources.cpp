/*
 * Looks up the player's level, pets and campaign tables for the battle rules. The boss lookups
 * return pointers that the caller does not own, while the assistant and the enemy pets come back
 * as objects that the caller does own. Absent data turns into zero, null or an empty list, so
 * callers must check for those.
 */
#include "battle/rules/BattleSources.h"

#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/PetTables.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"

#include <utility>

int PlayerBaseLives()
{
    const CLevelConfig* level = BaseData().GetLevelDataByLevel();
    return level ? level->baseLives : 0;
}

int PlayerBaseDefend()
{
    const CLevelConfig* level = BaseData().GetLevelDataByLevel();
    return level ? level->baseDefend : 0;
}

const CPetData* PlayerPveBigBoss()
{
    return PetList().GetPetDataByUid(PetList().bigBossUid);
}

const CPetData* PlayerPvpBigBoss()
{
    return PetList().GetPetDataByUid(PetList().pvpAttackBigBossUid);
}

std::unique_ptr<CPetData> TakeChosenAssistant()
{
    // The choice is cleared even before the copy is made, so a second call without a new choice
    // returns null. The copy can then change in battle without touching the player's pet.
    const CPetData* chosen = std::exchange(PetList().assistantPet, nullptr);
    return chosen ? std::make_unique<CPetData>(*chosen) : nullptr;
}

const CChapterConfig* FindSection(unsigned chapterUid, unsigned sectionUid)
{
    // Sections are found by their own uid alone, so the chapter has to be compared as well: a
    // section of chapter 2 asked for under chapter 3 gives null.
    const auto* section = FindConfig<CChapterConfig>(sectionUid);
    return section && static_cast<unsigned>(section->chapterUid) == chapterUid ? section : nullptr;
}

std::vector<const CRefreshPetConfig*> RefreshRowsOf(int sectionUid, int bout, bool isEnemy)
{
    std::vector<const CRefreshPetConfig*> rows;
    for (const CRefreshPetConfig& row : ConfigRows<CRefreshPetConfig>())
        if (row.sectionUid == sectionUid && row.boutCount == bout && (row.isEnemy != 0) == isEnemy)
            rows.push_back(&row);
    return rows;
}

std::unique_ptr<CPetData> MakeEnemyPet(int petUid, int level, int rebirthCount)
{
    const auto* config = FindConfig<CPetDataConfig>(petUid);
    if (!config)
        return nullptr;
    auto pet = std::make_unique<CPetData>();
    pet->petUid = petUid;
    pet->config = config;
    pet->level = static_cast<std::uint8_t>(level);
    pet->rebirthCount = static_cast<std::uint8_t>(rebirthCount);
    // It has the star skill of its kind's natural star, but the stats of a one-star pet.
    pet->passiveSkills[0] = config->GetPassiveSkill1ByIndex(config->petStar - 1);
    pet->ResetTrainedSkills();
    // This comes last, once the kind, level, rebirths and skills are filled in.
    CPetList::CalculatePetData(pet.get());
    return pet;
}

std::unique_ptr<CPetData> MakeSpecialPet(const CSpecialCellConfig& special)
{
    return MakeEnemyPet(special.petUid, special.specialLV, special.specialGeneration);
}
