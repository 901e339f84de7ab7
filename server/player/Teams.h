// A player's teams and big bosses, and what other players get to see of them.
#pragma once

#include "core/player/PetData.h"
#include "core/player/Protocol.h"
#include "server/Feature.h"

namespace server
{

enum class TeamKind
{
    Pve,
    Pvp,
};

constexpr int kPvpAttackTeam = 1;
constexpr int kPvpDefenceTeam = 2;

// The pet uids of slots 1 to 5; 0 for an empty slot.
using Team = std::array<int, kTeamSlots>;

// Teams are numbered from 1 to this.
int TeamCount(const World& world, TeamKind kind);
Team GetTeam(const Player& player, TeamKind kind, int number);
// The team that the player's user variable names.
Team CurrentTeam(const Player& player, TeamKind kind);
// Refuses the command unless the team exists and each pet is owned, of its slot's size and named once.
void SetTeam(Player& player, TeamKind kind, int number, const Team& team);

// 0 for none.
int GetBigBoss(const Player& player, eBigBossTroop troop);
void SetBigBoss(Player& player, eBigBossTroop troop, int petUid);

// After a battle: each pet of the team gains the experience. Gives the whole pets, each with "exp_added".
Array GrantTeamExperience(Player& player, const Team& team, int amount);

// Whole pets, each with its slot as "pvp_room_flag".
Array DescribeTeamPets(const Player& player, const Team& team);
// The pet that stands for the player, and helps friends: the first of the current PvE team. 0 when it is empty.
int AvatarPet(const Player& player);
// "uid", "nick", "honor", "level", "pvp_troop_id", "pve_pet1", and the defending team as "pet_list" with its
// "boss_pet_info", if any. A feature adds what else its reply needs.
Object DescribePlayer(const Player& player);

} // namespace server
