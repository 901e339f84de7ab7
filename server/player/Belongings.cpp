/*
 * Moves a player's currencies, experience and items. Currencies and experience are user variables,
 * while item counts stand in the "items" state under the uid as text. Spending refuses through
 * Require, whereas grants pass over negative amounts without a refusal.
 */
#include "server/player/Belongings.h"

#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/player/Globals.h"
#include "core/player/Protocol.h"

namespace server
{
namespace
{

Json::Value& Stock(const Player& player)
{
    return player.State("items");
}

void Pay(Player& player, const char* currency, int amount, int status, const char* happening)
{
    // Subtracting a negative amount would raise the currency, so it is refused as a system error
    // and not as a lack of funds.
    Require(amount >= 0, kStatusSystemError);
    Require(player.Var(currency) >= amount, status);
    player.AddVar(currency, -amount);
    // A price of 0 is accepted, but listeners do not hear of it.
    if (amount > 0)
        player.Announce(happening, {.count = amount});
}

Array Describe(const std::vector<CItemNeeded>& items, const char* uidKey, const char* countKey)
{
    Array array;
    for (const auto& [uid, count] : items)
        array.Add(Object{{uidKey, uid}, {countKey, count}});
    return array;
}

} // namespace

int Global(const World& world, const char* name)
{
    return TruncateToInt(world.tables.GlobalValue(name));
}

int Level(const Player& player)
{
    return player.Var("level");
}

void PayGolds(Player& player, int amount)
{
    Pay(player, "golds", amount, kStatusNotEnoughGold, kGoldsSpent);
}

void PayDiamonds(Player& player, int amount)
{
    Pay(player, "diamonds", amount, kStatusNotEnoughDiamonds, kDiamondsSpent);
}

void GrantGolds(Player& player, int amount)
{
    player.AddVar("golds", std::max(0, amount));
}

void GrantDiamonds(Player& player, int amount)
{
    player.AddVar("diamonds", std::max(0, amount));
}

// "exp" is the total. It stops at the end of the last level, where the client's bar is full.
void GrantExperience(Player& player, int amount)
{
    const CConfigTables& tables = player.world.tables;
    player.AddVar("exp", std::max(0, amount));
    // One grant may pass several levels. If levels 1 and 2 end at 100 and 250, a player at level 1
    // whose total becomes 300 passes both and stops at level 3, provided that one ends above 300.
    // A level without a row ends the loop as well.
    while (const CLevelConfig* row = tables.Find<CLevelConfig>(Level(player)))
    {
        if (player.Var("exp") < row->levelUpExp)
            return;
        if (!tables.Find<CLevelConfig>(Level(player) + 1))
            return player.SetVar("exp", row->levelUpExp);
        player.Announce(kLevelReached, {.count = player.AddVar("level", 1)});
    }
}

int ItemCount(const Player& player, int itemUid)
{
    return Stock(player).get(std::to_string(itemUid), 0).asInt();
}

void GrantItem(Player& player, int itemUid, int count)
{
    // A count of 0 or less leaves the stock untouched.
    if (count > 0 && player.world.tables.Find<CItemConfig>(itemUid))
        Add(At(Stock(player), itemUid), count);
}

void SpendItems(Player& player, const std::vector<CItemNeeded>& items, int status)
{
    // Entries are checked and taken one by one, so an item listed twice is checked against what
    // the first entry left: with 5 in stock, 3 and 3 leaves 2 and then refuses. The entries before
    // a refusal are already taken, and it is the refusal of the whole command that gives them
    // back.
    for (const auto& [uid, count] : items)
    {
        Require(count >= 0 && ItemCount(player, uid) >= count, status);
        if (count > 0)
            Add(At(Stock(player), uid), -count);
    }
}

void SpendItemsAndPush(Player& player, const std::vector<CItemNeeded>& items, int status)
{
    SpendItems(player, items, status);
    // Comes after the spending, so a refusal leaves no push.
    player.Push(kPushResourcesDeleted, {{"item_list", DescribeItems(items)}});
}

std::vector<CItemNeeded> AllItems(const Player& player)
{
    std::vector<CItemNeeded> items;
    // The keys must be numbers, as std::stoi throws on other text.
    for (const std::string& uid : Stock(player).getMemberNames())
        items.push_back({std::stoi(uid), Stock(player)[uid].asInt()});
    return items;
}

Array DescribeItems(const std::vector<CItemNeeded>& items)
{
    return Describe(items, "item_id", "item_cnt");
}

Array DescribeMaterials(const std::vector<CItemNeeded>& items)
{
    return Describe(items, "mat_id", "mat_cnt");
}

} // namespace server
