// The warehouse, and what each kind of player starts with in it.
#include "core/config/EconomyTables.h"
#include "core/player/MaterialList.h"
#include "core/player/Protocol.h"
#include "server/player/Belongings.h"

namespace server
{
namespace
{

// Enough for the guide, which has the player feed, fit and evolve one pet.
constexpr CItemNeeded kNewPlayerItems[] = {{4000001, 5}, {4002001, 2}, {4002002, 2},
                                           {4002003, 2}, {4002004, 2}, {kItemDrawTicket, 1}};
constexpr int kVeteranStock = 60;

void SeedItems(Player& player)
{
    if (player.IsVeteran())
    {
        for (const CItemConfig& item : player.world.tables.Rows<CItemConfig>())
            if (item.coin == 0 && item.diamond == 0)
                GrantItem(player, item.uid, kVeteranStock);
    }
    else if (!player.IsOther())
    {
        for (const auto& [uid, count] : kNewPlayerItems)
            GrantItem(player, uid, count);
    }
}

Object ListItems(Player& player, const Object& request)
{
    const int category = request.GetInt("type", ITEM_ALL);
    std::vector<CItemNeeded> items = AllItems(player);
    std::erase_if(items, [&](const CItemNeeded& item) {
        const CItemConfig* row = player.world.tables.Find<CItemConfig>(item.itemUid);
        return !row || (category != ITEM_ALL && row->itemPriceType != category);
    });
    return {{"list", DescribeItems(items)}};
}

} // namespace

void AddWarehouse(Registry& registry)
{
    registry.OnSeed(SeedItems);
    registry.Command(kCmdGetWarehouse, ListItems);
}

} // namespace server
