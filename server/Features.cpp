#include "server/world/Registry.h"

// Declares and calls the one function that a feature's file exports.
#define FEATURE(add)                                                                                                   \
    void add(Registry&);                                                                                               \
    add(registry)

namespace server
{

// Hooks run in this order, so a feature comes after those whose seeded state it needs.
void AddAllFeatures(Registry& registry)
{
    FEATURE(AddProfiles);
    FEATURE(AddSession);
    FEATURE(AddNicknames);
    FEATURE(AddWarehouse);
    FEATURE(AddCollection);
    FEATURE(AddIntros);
    FEATURE(AddPetGrowth);
    FEATURE(AddDraws);
    FEATURE(AddStaminaRefills);
    FEATURE(AddCoinFactory);
    FEATURE(AddPurchases);
    FEATURE(AddActivities);
    FEATURE(AddRooms);
    FEATURE(AddShops);
    FEATURE(AddSignIn);
    FEATURE(AddCampaign);
    FEATURE(AddWorldBoss);
    FEATURE(AddDivisions);
    FEATURE(AddDivisionSeason);
    FEATURE(AddCupPvp);
    FEATURE(AddMailbox);
    FEATURE(AddFriends);
    FEATURE(AddChat);
    FEATURE(AddMissions); // last: it counts what the others have seeded
}

} // namespace server
