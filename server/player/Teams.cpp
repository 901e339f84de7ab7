/*
 * Stores which pets fill a player's teams and big boss places, and builds the view of the player
 * that others receive. The "teams" state holds "pve" and "pvp", each with its teams by number, and
 * "big bosses" by troop. Only uids are kept there; the pets themselves are looked up through
 * FindPet whenever they are needed, so replies show their present levels.
 */
#include "server/player/Teams.h"

#include "core/config/PetTables.h"
#include "core/player/TableRules.h"
#include "server/player/Belongings.h"
#include "server/player/Pets.h"

#include <algorithm>

namespace server
{
namespace
{

Json::Value& TeamsOf(const Player& player, TeamKind kind)
{
    return player.State("teams")[kind == TeamKind::Pve ? "pve" : "pvp"];
}

Json::Value& BigBosses(const Player& player)
{
    return player.State("teams")["big bosses"];
}

bool OwnsPetOfSize(const Player& player, int petUid, int size)
{
    const std::optional<CPetData> pet = FindPet(player, petUid);
    return pet && pet->config->petSize == size;
}

// A player who has set no defence is defended by the next best team.
Team DefendingTeam(const Player& player)
{
    // A team of nothing but zeros counts as not set. If the PvE team is empty too, the result is
    // all zeros.
    for (const int number : {kPvpDefenceTeam, kPvpAttackTeam})
        if (const Team team = GetTeam(player, TeamKind::Pvp, number); team != Team{})
            return team;
    return CurrentTeam(player, TeamKind::Pve);
}

} // namespace

int TeamCount(const World& world, TeamKind kind)
{
    return CountSubRooms(world.tables, kind == TeamKind::Pve ? kSubRoomPveTeam : kSubRoomPvpTeam);
}

Team GetTeam(const Player& player, TeamKind kind, int number)
{
    // A number that was never set reads as null, and each slot of it as 0, so the caller gets an
    // empty team.
    const Json::Value& stored = std::as_const(TeamsOf(player, kind))[std::to_string(number)];
    Team team{};
    for (int index = 0; index < kTeamSlots; ++index)
        team[index] = stored[index].asInt();
    return team;
}

Team CurrentTeam(const Player& player, TeamKind kind)
{
    return GetTeam(player, kind, player.Var(kind == TeamKind::Pve ? "pve_troop_id" : "pvp_troop_id"));
}

void SetTeam(Player& player, TeamKind kind, int number, const Team& team)
{
    Require(number >= 1 && number <= TeamCount(player.world, kind), kStatusBadRequest);
    for (int index = 0; index < kTeamSlots; ++index)
    {
        const int uid = team[index];
        // PetSizeOfTeamSlot counts slots from 1, hence the + 1. The count runs over the whole
        // team: in {7, 7, 0, 0, 0} the first 7 is refused already, while 0 may repeat.
        const bool fits =
            OwnsPetOfSize(player, uid, PetSizeOfTeamSlot(index + 1)) && std::ranges::count(team, uid) == 1;
        Require(uid == 0 || fits, kStatusBadRequest);
        At(TeamsOf(player, kind), number)[index] = uid;
    }
}

int GetBigBoss(const Player& player, eBigBossTroop troop)
{
    return BigBosses(player).get(std::to_string(troop), 0).asInt();
}

void SetBigBoss(Player& player, eBigBossTroop troop, int petUid)
{
    // 0 clears the place.
    Require(petUid == 0 || OwnsPetOfSize(player, petUid, kPetSizeLarge), kStatusSystemError);
    At(BigBosses(player), troop) = petUid;
}

Array GrantTeamExperience(Player& player, const Team& team, int amount)
{
    Array pets;
    for (const int uid : team)
    {
        if (std::optional<CPetData> pet = FindPet(player, uid))
        {
            // Every pet gets the full amount, not a share. One that reaches the top level on the
            // way still reports all of it, though the surplus is dropped.
            const int gained = IsAtTopLevel(player.world, *pet) ? 0 : amount;
            GrantPetExperience(player, *pet, gained);
            pets.Add(DescribePet(*pet).Put("exp_added", gained));
        }
    }
    return pets;
}

Array DescribeTeamPets(const Player& player, const Team& team)
{
    Array pets;
    for (int index = 0; index < kTeamSlots; ++index)
        if (const std::optional<CPetData> pet = FindPet(player, team[index]))
            pets.Add(DescribePet(*pet).Put("pvp_room_flag", index + 1));
    return pets;
}

int AvatarPet(const Player& player)
{
    for (const int uid : CurrentTeam(player, TeamKind::Pve))
        if (uid != 0)
            return uid;
    return 0;
}

Object DescribePlayer(const Player& player)
{
    Object record{{"uid", player.uid},
                  {"nick", player.TextVar("nick")},
                  {"honor", sfs::Long(player.Var("honor"))},
                  {"level", Level(player)},
                  {"pvp_troop_id", player.Var("pvp_troop_id")},
                  {"pve_pet1", AvatarPet(player)},
                  {"pet_list", DescribeTeamPets(player, DefendingTeam(player))}};
    // Without a defending boss the key is absent rather than empty.
    if (const std::optional<CPetData> boss = FindPet(player, GetBigBoss(player, BIG_BOSS_PVP_DEFENCE)))
        record.Put("boss_pet_info", DescribePet(*boss));
    return record;
}

} // namespace server
