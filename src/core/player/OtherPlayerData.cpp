/*
 * Fills another player's record from reply objects and sums up defence, lives and power as the
 * profile and the team are read. The totals are only ever added to, so reading the same profile or
 * team twice into one record counts it twice. The teamPets vector owns the team's pets, while the
 * team map points at them by slot.
 */
#include "core/player/OtherPlayerData.h"

#include "core/config/PetTables.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"

void COtherPlayerData::ReadProfile(const ISFSObject& player)
{
    uid = player.GetInt("uid");
    nick = player.GetUtfString("nick");
    level = player.GetByte("level");
    honour = player.GetInt("honor");
    // A level without a row leaves the totals as they are.
    if (const CLevelConfig* row = CBaseData::GetLevelDataByLevel(level))
    {
        defence += row->baseDefend;
        lives += row->baseLives;
    }
}

void COtherPlayerData::ReadCard(const ISFSObject& player)
{
    pvpTroopId = player.GetByte("pvp_troop_id");
    pvePet1 = player.GetInt("pve_pet1");
}

void COtherPlayerData::ReadTeam(const ISFSArray& pets)
{
    for (const sfs::Value& value : pets)
        if (const ISFSObject& pet = value.AsObject(); pet.Has("pvp_room_flag"))
            AddTeamPet(pet.GetByte("pvp_room_flag"), CPetList::GetOtherPetDataFromMsg(pet));
}

void COtherPlayerData::ReadBigBoss(const ISFSObject& player)
{
    bigBossPet = CPetList::GetOtherPetDataFromMsg(player.GetSFSObject("boss_pet_info"));
}

void COtherPlayerData::AddTeamPet(unsigned char slot, std::unique_ptr<CPetData> pet)
{
    if (!pet)
        return;
    // The totals must be taken before the move below, which leaves this pointer null.
    AddToTotals(*pet);
    PlaceTeamPet(slot, std::move(pet));
}

void COtherPlayerData::PlaceTeamPet(unsigned char slot, std::unique_ptr<CPetData> pet)
{
    // The raw pointer is taken before ownership moves. Growth of the vector moves only the owning
    // pointers, so the map's entries stay valid. A pet that loses its slot stays in storage until
    // the record is destroyed.
    team[slot] = pet.get();
    teamPets.push_back(std::move(pet));
}

void COtherPlayerData::AddToTotals(const CPetData& pet)
{
    power += pet.GetCommandValues();
    defence += pet.defend;
    lives += pet.lives;
}
