// A player's currencies, experience and items. Paying refuses the command, with the usual code, when there is too
// little; a refused command keeps none of its changes.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "server/Feature.h"

namespace server
{

// Heard through Registry::On. The count is the amount; for a level it is the new level.
constexpr const char* kGoldsSpent = "golds spent";
constexpr const char* kDiamondsSpent = "diamonds spent";
constexpr const char* kLevelReached = "level reached";

// A global value of the server's tables, truncated.
int Global(const World& world, const char* name);

int Level(const Player& player);
void PayGolds(Player& player, int amount);
void PayDiamonds(Player& player, int amount);
void GrantGolds(Player& player, int amount);
void GrantDiamonds(Player& player, int amount);
// Raises the level as far as the level table allows, and announces each level reached.
void GrantExperience(Player& player, int amount);

int ItemCount(const Player& player, int itemUid);
// An item without a row is ignored.
void GrantItem(Player& player, int itemUid, int count);
// Refuses with `status` when the stock is short. Entries with a count of 0 cost nothing.
void SpendItems(Player& player, const std::vector<CItemNeeded>& items, int status);
// The same for a command whose reply cannot name the cost: the client is told by a push.
void SpendItemsAndPush(Player& player, const std::vector<CItemNeeded>& items, int status);
// Everything the player has ever had, used-up items with count 0.
std::vector<CItemNeeded> AllItems(const Player& player);

// An array of {"item_id", "item_cnt"}, and one of {"mat_id", "mat_cnt"}.
Array DescribeItems(const std::vector<CItemNeeded>& items);
Array DescribeMaterials(const std::vector<CItemNeeded>& items);

} // namespace server
