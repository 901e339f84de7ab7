/*
 * Hands out rewards and keeps a tally of them for the reply. Grant sorts a uid into gold,
 * diamonds, an item or a pet, changes the player at once and adds to the matching tally. Pets go
 * through GrantPet, which comes back to Grant with the fragments of one that is already owned.
 * Describe only reads the tallies, so it belongs after the last grant.
 */
#include "server/player/Rewards.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/player/MaterialList.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"

namespace server
{
namespace
{

// The table's text is a list of numbers, the fragment's uid and then its count. With fewer than
// two there are no fragments.
CItemNeeded FragmentsFor(const CPetData& duplicate)
{
    const std::vector<int> numbers = CUtility::SplitInts(duplicate.config->petSweetAddition);
    return numbers.size() >= 2 ? CItemNeeded{numbers[0], numbers[1]} : CItemNeeded{};
}

} // namespace

Rewards& Rewards::Grant(int uid, int count)
{
    const CConfigTables& tables = player.world.tables;
    // A uid that matches none of the kinds below is likewise passed over without an error.
    if (count <= 0)
        return *this;
    if (uid == kGoldItemUid)
    {
        GrantGolds(player, count);
        golds += count;
    }
    else if (uid == kDiamondItemUid)
    {
        GrantDiamonds(player, count);
        diamonds += count;
    }
    else if (const CItemConfig* item = tables.Find<CItemConfig>(uid))
    {
        GrantItem(player, uid, count);
        const bool isMaterial = item->itemPriceType == ITEM_MATERIAL || item->itemPriceType == ITEM_FRAGMENT;
        (isMaterial ? materials : items).push_back({uid, count});
    }
    else if (tables.Find<CPetDataConfig>(uid))
    {
        // One at a time, since the first copy may make the pet owned: 3 of a new pet give the pet
        // and twice its fragments.
        for (int i = 0; i < count; ++i)
            GrantPet(uid);
    }
    return *this;
}

Rewards& Rewards::Grant(const std::vector<CItemNeeded>& list)
{
    for (const auto& [uid, count] : list)
        Grant(uid, count);
    return *this;
}

void Rewards::GrantPet(int petUid)
{
    const std::optional<CPetData> owned = FindPet(player, petUid);
    if (!owned)
        pets.Add(DescribePet(GrantNewPet(player, petUid)));
    else if (const auto [uid, count] = FragmentsFor(*owned); player.world.tables.Find<CItemConfig>(uid))
        Grant(uid, count);
}

Rewards& Rewards::GrantDrawnPet(int petUid)
{
    const std::optional<CPetData> owned = FindPet(player, petUid);
    if (!owned)
        return Grant(petUid, 1);
    const auto [uid, count] = FragmentsFor(*owned);
    // Bypasses Grant to keep the fragments out of "material_added"; the client would otherwise
    // count them twice.
    GrantItem(player, uid, count);
    pets.Add(DescribePet(*owned));
    return *this;
}

Object Rewards::Describe() const
{
    return {{"golds_added", golds},
            {"diamonds_added", diamonds},
            {"item_added", DescribeItems(items)},
            {"material_added", DescribeMaterials(materials)},
            {"pet_added", pets}};
}

} // namespace server
