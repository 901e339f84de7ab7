// The consistency check of the tables. Each step gives the description of its first fault, or an empty text.
#include "core/player/PlayerData.h"

#include "core/config/ConfigDataMgr.h"
#include "core/player/PetList.h"
#include "core/player/TableRules.h"
#include "platform/host/Text.h"

using host::format;

namespace
{
// The second slot is optional: a pet has either no skills for it or exactly this many.
constexpr std::size_t kSecondSlotSkills = 4;

bool Exists(int uid)
{
    // Searches by uid without naming a table, so skills and items share this test. The table named
    // in a message is the caller's choice of text, not a result of the search.
    return CConfigDataMgr::SharedPetDataConfigMgr()->FindDataByUid(uid, CONFIG_ANY_TABLE) != nullptr;
}

bool HasRebornRow(int petUid)
{
    return FindConfigIf<CRebornConfig>([&](const CRebornConfig& row) { return row.petUid == petUid; });
}

std::string CheckOwnedPet(const CPetData& pet)
{
    // The table rows are tested before the skills, and the first fault ends the check, so a pet
    // with several faults shows them one per run.
    const int uid = static_cast<int>(pet.petUid);
    if (!FindComposeRow(GameTables(), uid))
        return format("宠物：%d", uid) + "不存在于composeConfig";
    if (!HasRebornRow(uid))
        return format("宠物：%d", uid) + "不存在于rebornConfig";
    // Needs pet.config to point at the pet's table row. A skill of 0 is passed over, here and in
    // the passive skills below.
    for (const int skill : pet.config->petGroupSkill)
        if (skill != 0 && !Exists(skill))
            return format("宠物：%d的组合技能：%d", uid, skill) + "不存在于skillConfig";
    for (const int skill : pet.passiveSkills)
        if (skill != 0 && !Exists(skill))
            return format("宠物：%d的技能：%d", uid, skill) + "不存在于skillConfig";
    return {};
}

std::string CheckComposeRow(const CComposeConfig& row)
{
    if (!HasRebornRow(row.petUid))
        return format("compose表的宠物：%d", row.petUid) + "不存在于rebornConfig";
    // The list holds pointers because an initializer list of the item lists themselves would copy
    // all six.
    for (const auto* items : {&row.itemNeeded, &row.itemNeeded1, &row.itemNeeded4TwoStar, &row.itemNeeded4ThreeStar,
                              &row.itemNeeded4FourStar, &row.itemNeeded4FiveStar})
        for (const CItemNeeded& item : *items)
            if (!Exists(item.itemUid))
                return format("compose表的道具：%d", item.itemUid) + "不存在于itemConfig";

    const std::string subject = format("宠物：%d", row.petUid);
    const CPetDataConfig* pet = FindConfig<CPetDataConfig>(row.petUid);
    if (!pet)
        return subject + "不存在于petConfig";
    // The messages spell the expected counts out as words, so a change of kPetMaxStar or
    // kSecondSlotSkills needs new texts here as well.
    if (pet->petFirstPassiveSkillConfig.size() != kPetMaxStar)
        return subject + "一号位技能数量不为五个";
    // A size of 0 or 4 passes; 3, for example, is a fault.
    if (!pet->petSecondPassiveSkillConfig.empty() && pet->petSecondPassiveSkillConfig.size() != kSecondSlotSkills)
        return subject + "二号位技能数量不为四个或零个";
    return {};
}

std::string CheckRebornRow(const CRebornConfig& row)
{
    for (const CItemNeeded& item : row.equipNeed)
        if (!Exists(item.itemUid))
            return format("reborn表的道具：%d", item.itemUid) + "不存在于itemConfig";
    return {};
}
} // namespace

bool CPlayerData::CheckAllData(std::string& problem) const
{
    // Writes `problem` only for a real fault, so when everything passes the caller's string keeps
    // what it held before.
    const auto isFault = [&](const std::string& description) {
        if (!description.empty())
            problem = description;
        return !description.empty();
    };
    // Owned pets come first, then the compose rows, then the reborn rows. A reborn fault is
    // therefore reported only once the other two groups pass.
    for (const CPetData* pet : GetPetList()->ownedPets)
        if (isFault(CheckOwnedPet(*pet)))
            return false;
    for (const CComposeConfig& row : ConfigRows<CComposeConfig>())
        if (isFault(CheckComposeRow(row)))
            return false;
    for (const CRebornConfig& row : ConfigRows<CRebornConfig>())
        if (isFault(CheckRebornRow(row)))
            return false;
    return true;
}
