// Gives a player rewards as the tables list them, and writes the group of keys by which a reply reports them:
//
//     return Rewards(player).Grant(chest.contents).Describe().Put("chest_id", chest.uid);
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "server/Feature.h"

namespace server
{

class Rewards
{
public:
    explicit Rewards(Player& itsPlayer) : player(itsPlayer) {}

    // The uid is that of gold, diamonds, an item or a pet. A pet that is owned already turns into its fragments.
    Rewards& Grant(int uid, int count);
    Rewards& Grant(const std::vector<CItemNeeded>& list);
    // In a draw such a pet is reported as a pet, and the client adds the fragments by itself.
    Rewards& GrantDrawnPet(int petUid);

    // "golds_added", "diamonds_added", "item_added", "material_added" and "pet_added", even when empty.
    Object Describe() const;

private:
    void GrantPet(int petUid);

    Player& player;
    int golds = 0;
    int diamonds = 0;
    std::vector<CItemNeeded> items;
    std::vector<CItemNeeded> materials;
    Array pets;
};

} // namespace server
