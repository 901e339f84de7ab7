// What a pet's next step costs and earns, and whether the player can take it now.
#include "core/player/PetList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/TableRules.h"

#include <algorithm>

namespace
{
// A null cost means there is no next step and counts as not in stock, so callers can pass the
// result of a lookup straight in.
bool IsInStock(const CItemNeeded* cost, eItemDataType category)
{
    return cost && Warehouse().GetItemCountByUid(cost->itemUid, category) >= cost->count;
}

bool HasRebirthsLeft(const CPetData& pet)
{
    return pet.rebirthCount < GlobalInt("iGlobalRelifeMax");
}
} // namespace

int CPetData::GetPetEquipMaxLevel() const
{
    return TopEquipGrade(GameTables(), *this);
}

// Without a row the answer is 0, which any level meets; PetCanEvolution then depends on its other
// two conditions.
int CPetData::GetPetReliveNeedLevel() const
{
    const CRebornConfig* row = FindRebornRow(GameTables(), *this);
    return row ? row->endNeed : 0;
}

int CPetData::GetPetRankNeedCoinsByIndex(int index) const
{
    // The index is checked before it is used on equipLevels and equipNeed, and the row of the pet
    // before its size is read.
    if (!config || !IsEquipIndex(index))
        return 0;
    int coins = 0;
    // The price is the one listed for the slot's present level. The scan runs to the end of the
    // table, so the last matching row counts, and 0 remains if none matches.
    for (const CPetEquipUpConfig& row : ConfigRows<CPetEquipUpConfig>())
        if (row.petSize == config->petSize && row.equipLv == equipLevels[index])
            coins = row.equipNeed[index];
    return coins;
}

bool CPetData::PetCanEvolution() const
{
    // The weakest slot decides: with a top grade of 5, grades 5, 5, 5 and 4 are not enough.
    return HasRebirthsLeft(*this) && std::ranges::min(equipGrades) >= GetPetEquipMaxLevel() &&
           level >= GetPetReliveNeedLevel();
}

bool CPetData::PetEquiCanUp() const
{
    if (!HasRebirthsLeft(*this))
        return false;
    const int topGrade = GetPetEquipMaxLevel();
    // One slot that can be raised is enough. The cost is looked up by uid in the player's list, so
    // a pet that is not in that list gives null costs and the answer false.
    for (int index = 0; index < kPetEquipSlots; ++index)
        if (equipGrades[index] < topGrade && IsInStock(PetList().GetNextEquipLevelItemNeeded(petUid, index), ITEM_ALL))
            return true;
    return false;
}

bool CPetData::PetCanAdvance() const
{
    // The order matters for a pet without a compose row: its null cost fails the stock check, so
    // the coin count of 0 that such a pet gets is never taken for a free step.
    return star < kPetMaxStar && IsInStock(PetList().GetComposePetNeeded(petUid), ITEM_FRAGMENT) &&
           BaseData().GetCoins() >= PetList().GetCoinCountByPetUid(petUid);
}

const CRebornConfig* CPetList::GetRebornConfigByUid(int uid) const
{
    const CPetData* pet = GetPetDataByUid(uid);
    return pet ? FindRebornRow(GameTables(), *pet) : nullptr;
}

const CRebornConfig* CPetList::GetRebornConfigByUidAndEquipLv(int uid, int grade) const
{
    const CPetData* pet = GetPetDataByUid(uid);
    return pet ? FindRebornRow(GameTables(), *pet, grade) : nullptr;
}

// Looks up the row by the grade the slot has now. PromotionsAt counts a row as earned only once
// the grade has gone past it, so this row describes the step still to come.
const CRebornConfig* CPetList::NextGradeRow(int uid, int index) const
{
    const CPetData* pet = GetPetDataByUid(uid);
    return pet && IsEquipIndex(index) ? GetRebornConfigByUidAndEquipLv(uid, pet->equipGrades[index]) : nullptr;
}

// The result points into the table row and is not a copy; so do the other lookups here that return
// pointers.
const std::vector<CPropertyPromotion>* CPetList::GetNextLevelPropertyPromotion(int uid, int index) const
{
    const CRebornConfig* row = NextGradeRow(uid, index);
    return row ? &row->equipReward[index] : nullptr;
}

const CItemNeeded* CPetList::GetNextEquipLevelItemNeeded(int uid, int index) const
{
    const CRebornConfig* row = NextGradeRow(uid, index);
    return row ? &row->equipNeed[index] : nullptr;
}

const CPetEquipUpConfig* CPetList::GetPetEquipUpConfigBySizeAndEquipLv(int size, int level)
{
    return FindEquipUpRow(GameTables(), size, level);
}

const std::vector<CAttributeVector>* CPetList::GetNextEquipUpAtrribute(int uid, int index) const
{
    const CPetData* pet = GetPetDataByUid(uid);
    if (!pet || !IsEquipIndex(index))
        return nullptr;
    // The row of an owned pet can be used unchecked, because AddOrModifyPetData refuses a pet that
    // has none.
    const CPetEquipUpConfig* row = GetPetEquipUpConfigBySizeAndEquipLv(pet->config->petSize, pet->equipLevels[index]);
    return row ? &row->equipReward[index] : nullptr;
}

const CComposeConfig* CPetList::GetComposeConfigByPetUid(int uid)
{
    return FindComposeRow(GameTables(), uid);
}

const CItemNeeded* CPetList::GetComposePetNeeded(int uid) const
{
    const CComposeConfig* row = GetComposeConfigByPetUid(uid);
    if (!row)
        return nullptr;
    // A pet that is not owned is passed on as null, which is how the cost of composing it is asked
    // for. Only the first item of the list is used, and an empty list gives null.
    const std::vector<CItemNeeded>& items = NextStarItems(*row, GetPetDataByUid(uid));
    return items.empty() ? nullptr : &items.front();
}

int CPetList::GetCoinCountByPetUid(int uid) const
{
    const CComposeConfig* row = GetComposeConfigByPetUid(uid);
    return row ? NextStarGolds(*row, GetPetDataByUid(uid)) : 0;
}

// For a pet that is not owned yet the gold plays no part.
bool CPetList::IsCanUpByPetUid(int uid) const
{
    // An owned pet must also be below the top star and have its coins covered.
    const CPetData* pet = GetPetDataByUid(uid);
    return pet ? pet->PetCanAdvance() : IsInStock(GetComposePetNeeded(uid), ITEM_FRAGMENT);
}

bool CPetList::FindAllPetStatus(bool bigBosses) const
{
    // Goes through the compose table instead of the owned pets, so a pet that could be composed
    // for the first time counts as well. The comparison with bigBosses keeps large pets when it is
    // true and all others when it is false.
    return FindConfigIf<CComposeConfig>([&](const CComposeConfig& row) {
        const CPetDataConfig* config = GetStaticPetDataByUid(row.petUid);
        return config && (config->petSize == kPetSizeLarge) == bigBosses && IsCanUpByPetUid(row.petUid);
    });
}
