// Another player's public data and team: a friend, an assistant, a PvP opponent or the sender of a mail. The record
// owns its pets, so a battle against it takes copies.
#pragma once

#include "core/Masked.h"
#include "core/player/PetData.h"
#include "platform/sfs/Object.h"

#include <memory>
#include <string>
#include <vector>

// What the friendFlag of a candidate for assistant says.
enum eRelation
{
    RELATION_FRIEND = 1,
    RELATION_STRANGER = 2,
};

// Word 1 of EVENT_ADD_FRIEND_ANSWERED.
enum eAddFriendResult
{
    ADD_FRIEND_FAILED = 0,
    ADD_FRIEND_SELF = 1,
    ADD_FRIEND_UNKNOWN = 2,
    ADD_FRIEND_OWN_LIST_FULL = 3,
    ADD_FRIEND_PEER_LIST_FULL = 4,
    ADD_FRIEND_SENT = 5,
};

class COtherPlayerData
{
public:
    // The steps of filling a record; each reply's reader takes those that it needs.

    // "uid", "nick", "level" and "honor". The totals start from what that level gives.
    void ReadProfile(const ISFSObject& player);
    // "pvp_troop_id" and "pve_pet1", which only friends' and mails' cards show.
    void ReadCard(const ISFSObject& player);
    // The pet objects that can be read and have a slot ("pvp_room_flag") join the team and the totals.
    void ReadTeam(const ISFSArray& pets);
    // "boss_pet_info", if there is one. It is not added to the totals.
    void ReadBigBoss(const ISFSObject& player);
    // Takes the slot, whoever held it, and counts toward the totals. Nothing for a null pet.
    void AddTeamPet(unsigned char slot, std::unique_ptr<CPetData> pet);
    // The same, but the totals stay.
    void PlaceTeamPet(unsigned char slot, std::unique_ptr<CPetData> pet);
    void AddToTotals(const CPetData& pet);

    MaskedByte level;
    MaskedInt power;
    MaskedInt defence;
    MaskedInt lives;
    MaskedInt honour;
    MaskedInt pvpLevel;
    unsigned uid = 0;
    std::string nick;
    unsigned char pvpTroopId = 1;
    unsigned pvePet1 = 0;   // the avatar pet
    int offlineSeconds = 0; // 0 while online
    PetTeam team;
    std::unique_ptr<CPetData> bigBossPet;
    // 0 makes a battle against this player a ranked one, whose result is uploaded; any other is a friendly fight.
    int friendFlag = 1;

private:
    std::vector<std::unique_ptr<CPetData>> teamPets; // the storage behind `team`
};
