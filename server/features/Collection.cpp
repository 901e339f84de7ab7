// The pets and teams with which each kind of player starts, and the commands that list and arrange them.
#include "core/config/PetTables.h"
#include "core/player/TableRules.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"
#include "server/player/Teams.h"

#include <algorithm>

namespace server
{
namespace
{

// Slot 2 waits for the pet that the player chooses in the opening.
constexpr Team kNewPlayerTeam{1600012, 0, 1600001, 1600002, 1600003};

// The kinds of a size that players can own.
std::vector<int> PetKinds(const World& world, int size)
{
    std::vector<int> kinds;
    // A kind counts as ownable when the compose table has a row for it. The result keeps the order
    // of the pet table, on which the picks in SeedGrownPets depend.
    for (const CPetDataConfig& row : world.tables.Rows<CPetDataConfig>())
        if (row.petSize == size && FindComposeRow(world.tables, row.uid))
            kinds.push_back(row.uid);
    return kinds;
}

// Fills only the first PvE team but every PvP team, so whichever PvP number is chosen later has
// pets in it.
void SetFirstTeams(Player& player, const Team& team)
{
    SetTeam(player, TeamKind::Pve, 1, team);
    for (int number = 1; number <= TeamCount(player.world, TeamKind::Pvp); ++number)
        SetTeam(player, TeamKind::Pvp, number, team);
}

void SeedNewPlayer(Player& player)
{
    // The 0 in the team marks an empty slot, so four pets are saved, while the team itself keeps
    // all five places.
    for (const int uid : kNewPlayerTeam)
        if (uid != 0)
            SavePet(player, MakePet(player.world, uid));
    SetFirstTeams(player, kNewPlayerTeam);
}

// Gives the player `count` kinds, taken in turn from the `first`, and returns them.
std::vector<int> SeedGrownPets(Player& player, const std::vector<int>& kinds, std::size_t first, std::size_t count)
{
    constexpr int kLevelsPerRebirth = 6;
    // The pets' level cap applies even when the player's own level is higher.
    const int topLevel = std::min(Level(player), Global(player.world, "iGlobalPetLevelMax"));
    std::vector<int> seeded;
    // With no kinds the loop does not run, so the remainder by kinds.size() below never divides by
    // zero.
    for (std::size_t i = 0; i < std::min(count, kinds.size()); ++i)
    {
        // Each further pet is two levels lower, but never below 1. From a top level of 20 the pets
        // get levels 20, 18 and 16, with 3, 3 and 2 rebirths.
        const int level = std::max(1, topLevel - 2 * static_cast<int>(i));
        // The index wraps round the list: with 10 kinds and a first of 14, the picks are kinds 4,
        // 5, 6 and so on.
        seeded.push_back(kinds[(first + i) % kinds.size()]);
        SavePet(player, MakePet(player.world, seeded.back(), level, level / kLevelsPerRebirth));
    }
    return seeded;
}

// The veteran has all but the last kind of each size, which are left to be composed or drawn. Each of the other
// players has one team, different from its neighbours', and from some level on a big boss.
void SeedGrownPlayer(Player& player)
{
    constexpr int kBigBossLevel = 12;
    // Saves the pets of one size as a side effect and returns those that go into the team.
    const auto seed = [&](int size, std::size_t places) {
        const std::vector<int> kinds = PetKinds(player.world, size);
        // The start moves on by a whole team's places from one uid to the next: with 2 places, uid
        // 7 starts at 14 and uid 8 at 16. For an empty list, size() - 1 wraps to a huge count,
        // which SeedGrownPets cuts back to 0.
        std::vector<int> pets = player.IsVeteran() ? SeedGrownPets(player, kinds, 0, kinds.size() - 1)
                                                   : SeedGrownPets(player, kinds, player.uid * places, places);
        // Cuts the veteran's long list to its first pets, which have the highest levels, and fills
        // up a short list with 0 for empty slots. The fixed indexes and front() below rely on this
        // length.
        pets.resize(places);
        return pets;
    };
    const std::vector<int> middle = seed(kPetSizeMiddle, kTeamMiddleSlots);
    const std::vector<int> small = seed(kPetSizeSmall, kTeamSlots - kTeamMiddleSlots);
    SetFirstTeams(player, {middle[0], middle[1], small[0], small[1], small[2]});
    // Returning before the large kinds are seeded means that a player of level 11 owns no large
    // pet at all, while one of level 12 has one in all three roles.
    if (Level(player) < kBigBossLevel)
        return;
    const int bigBoss = seed(kPetSizeLarge, 1).front();
    for (const eBigBossTroop troop : {BIG_BOSS_PVE, BIG_BOSS_PVP_ATTACK, BIG_BOSS_PVP_DEFENCE})
        SetBigBoss(player, troop, bigBoss);
}

Object ListPets(Player& player, const Object&)
{
    Array list;
    for (const CPetData& pet : AllPets(player))
        list.Add(DescribePet(pet));
    return {{"list", list}};
}

// The caller picks the key names, because the team lists and the reply to a change name the same
// slots differently.
Object DescribeTeam(int number, const Team& team, const std::array<const char*, kTeamSlots>& slotKeys)
{
    Object object{{"troop_id", number}};
    for (int index = 0; index < kTeamSlots; ++index)
        object.Put(slotKeys[index], team[index]);
    return object;
}

Array DescribeTeams(const Player& player, TeamKind kind)
{
    Array teams;
    for (int number = 1; number <= TeamCount(player.world, kind); ++number)
        teams.Add(DescribeTeam(number, GetTeam(player, kind, number), kTeamObjectKeys));
    return teams;
}

Object ListTeams(Player& player, const Object&)
{
    return {{"pve_troops", DescribeTeams(player, TeamKind::Pve)}, {"pvp_troops", DescribeTeams(player, TeamKind::Pvp)}};
}

// One body serves both kinds of team; the kind is fixed when the command is registered. The reply
// repeats the team as requested, under the same slot keys as the request, and does not read it
// back.
template <TeamKind kind>
Object ModifyTeam(Player& player, const Object& request)
{
    Team team{};
    for (int index = 0; index < kTeamSlots; ++index)
        team[index] = request.GetInt(kTeamSlotKeys[index]);
    SetTeam(player, kind, request.GetInt("troop_id"), team);
    return DescribeTeam(request.GetInt("troop_id"), team, kTeamSlotKeys);
}

Object ChoosePveTeam(Player& player, const Object& request)
{
    const int number = request.GetInt("troop_id");
    // A team with 0 in every slot counts as empty and cannot be chosen.
    Require(GetTeam(player, TeamKind::Pve, number) != Team{}, kStatusBadRequest);
    player.SetVar("pve_troop_id", number);
    return {};
}

Object ListBigBosses(Player& player, const Object&)
{
    return {{"pet_id", GetBigBoss(player, BIG_BOSS_PVE)},
            {"pet_id_act", GetBigBoss(player, BIG_BOSS_PVP_ATTACK)},
            {"pet_id_def", GetBigBoss(player, BIG_BOSS_PVP_DEFENCE)}};
}

Object ChooseBigBoss(Player& player, const Object& request)
{
    const int troop = request.GetInt("troop_id");
    // The number comes from the request, so its range is checked before it is cast to the enum.
    Require(troop >= BIG_BOSS_PVE && troop <= BIG_BOSS_PVP_DEFENCE, kStatusSystemError);
    SetBigBoss(player, static_cast<eBigBossTroop>(troop), request.GetInt("pet_id"));
    return {{"pet_id", request.GetInt("pet_id")}, {"troop_id", troop}};
}

} // namespace

void AddCollection(Registry& registry)
{
    // Only the New profile gets the fixed starting team; the veteran and the other players both go
    // through SeedGrownPlayer, which tells them apart itself.
    registry.OnSeed(
        [](Player& player) { player.GetProfile() == Profile::New ? SeedNewPlayer(player) : SeedGrownPlayer(player); });
    registry.Command(kCmdGetPets, ListPets);
    registry.Command(kCmdGetTeams, ListTeams);
    registry.Command(kCmdModifyPveTeam, ModifyTeam<TeamKind::Pve>);
    registry.Command(kCmdModifyPvpTeam, ModifyTeam<TeamKind::Pvp>);
    registry.Command(kCmdSetPveTeam, ChoosePveTeam);
    registry.Command(kCmdGetBigBoss, ListBigBosses);
    registry.Command(kCmdSetBigBoss, ChooseBigBoss);
}

} // namespace server
