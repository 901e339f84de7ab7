/*
 * Works out the uid lists that the collection pages show, and the step from one uid to its
 * neighbour. Nothing is kept between calls, so a change of pets or fragments shows only in a list
 * asked for anew.
 */
#include "pets/list/PetListing.h"

#include "core/config/ConfigDataMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"

std::vector<unsigned> OwnedPetUids(CPetList::ePickType type)
{
    std::vector<unsigned> uids;
    // The two size tests must agree: a large pet passes only for PICK_LARGE, and a pet of another
    // size only for the other types. Pets without a config row are left out.
    for (const CPetData* pet : PetList().GetPetListByType(type))
        if (pet->config && (pet->config->petSize == kPetSizeLarge) == (type == CPetList::PICK_LARGE))
            uids.push_back(pet->petUid);
    return uids;
}

std::vector<unsigned> ComposablePets(const std::function<bool(const CPetDataConfig&)>& wanted,
                                     const std::function<bool(unsigned, unsigned)>& tieOrder)
{
    std::vector<std::pair<int, unsigned>> ranked;
    for (const CComposeConfig& recipe : ConfigRows<CComposeConfig>())
    {
        const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(recipe.petUid);
        if (!row || PetList().GetPetDataByUid(row->uid) || !wanted(*row))
            continue;
        const CItemNeeded* need = PetList().GetComposePetNeeded(row->uid);
        // A pet without a needed item ranks as if the player had 0 fragments of it.
        ranked.emplace_back(need ? Warehouse().GetItemCountByUid(need->itemUid, ITEM_FRAGMENT) : 0, row->uid);
    }
    // Counts of 5, 0 and 5 for uids 30, 10 and 20 give 20, 30, 10 with the default tie order.
    // `tieOrder` must be a strict ordering, as std::sort requires.
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : tieOrder(a.second, b.second);
    });
    std::vector<unsigned> uids;
    uids.reserve(ranked.size());
    for (const auto& entry : ranked)
        uids.push_back(entry.second);
    return uids;
}

unsigned UidBefore(const std::vector<unsigned>& uids, unsigned uid)
{
    const auto found = std::find(uids.begin(), uids.end(), uid);
    if (found == uids.end())
        return 0;
    // In {4, 7, 9}, 7 gives 4 and 4 gives itself.
    return found == uids.begin() ? uid : *(found - 1);
}

unsigned UidAfter(const std::vector<unsigned>& uids, unsigned uid)
{
    const auto found = std::find(uids.begin(), uids.end(), uid);
    // The distance to the end is 0 for a missing uid and 1 for the last, so neither reads past the
    // end. In {4, 7, 9}, 7 has a distance of 2 and gives 9.
    return uids.end() - found > 1 ? *(found + 1) : 0;
}
