// The pet list's requests, the pet objects of replies, and the replies about the collection and its teams.
#include "core/player/PetList.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"

#include <algorithm>

namespace
{
bool HasEvery(const ISFSObject& object, std::span<const char* const> keys)
{
    return std::ranges::all_of(keys, [&](const char* key) { return object.Has(key); });
}

// Asking for all slot keys keeps a partial object from being taken for a team with empty slots,
// since an absent key would read like a slot without a pet.
bool DescribesTeam(const ISFSObject& object, std::span<const char* const> slotKeys)
{
    return object.Has("troop_id") && HasEvery(object, slotKeys);
}

bool TeamWasModified(const ISFSObject& reply)
{
    return Succeeded(reply, {AsSystemError(kStatusBadRequest)}) && DescribesTeam(reply, kTeamSlotKeys);
}

// The keys that the player's pets and other players' pets share. An absent key resets its field.
void ReadGrowth(CPetData& pet, const ISFSObject& object)
{
    // Only the low eight bits are kept, so 300 would become 44. Grades, levels and the star fall
    // back to 1, the rebirth count to 0.
    const auto byte = [&](const char* key, int fallback) {
        return static_cast<std::uint8_t>(object.GetInt(key, fallback));
    };
    for (int slot = 0; slot < kPetSkillSlots; ++slot)
        pet.passiveSkills[slot] = object.GetInt(kPetSkillKeys[slot]);
    for (int index = 0; index < kPetEquipSlots; ++index)
    {
        pet.equipGrades[index] = byte(kPetEquipGradeKeys[index], 1);
        pet.equipLevels[index] = byte(kPetEquipLevelKeys[index], 1);
    }
    pet.level = byte("level", 1);
    pet.rebirthCount = byte("rebirth_cnt", 0);
    pet.star = byte("star", 1);
    // This comes last because the battle values are derived from the fields read above. Both
    // callers have set petUid by then.
    CPetList::CalculatePetData(&pet);
}
} // namespace

bool CPetList::RequestData(bool force)
{
    // Without force, a single owned pet is enough for the list to count as loaded.
    if (!force && !ownedPets.empty())
        return false;
    SendRequest(kCmdGetPets);
    return true;
}

void CPetList::RequestSetBigBossUid(int petUid, int troopId)
{
    SendRequest(kCmdSetBigBoss, {{"pet_id", petUid}, {"troop_id", troopId}}, Wait::No);
}

void CPetList::RequestGetBigBossUid()
{
    SendRequest(kCmdGetBigBoss);
}

void CPetList::RequestEquipLevelUp(int petUid, int slot)
{
    SendRequest(kCmdEquipLevelUp, {{"pet_id", petUid}, {"pet_equip_id", slot}});
}

void CPetList::RequestTeams()
{
    SendRequest(kCmdGetTeams);
}

void CPetList::RequestFreeDrawTimes()
{
    SendRequest(kCmdGetFreeDrawTimes);
}

ISFSObject CPetList::DescribeTeam(int number, const PetTeam& team)
{
    ISFSObject request{{"troop_id", number}};
    // Slots count from 1 and the keys from 0, so slot 1 is written under kTeamSlotKeys[0]. An
    // empty slot is sent as 0 rather than left out.
    for (unsigned char slot = 1; slot <= kTeamSlots; ++slot)
        request.Put(kTeamSlotKeys[slot - 1], team.contains(slot) ? team.at(slot)->petUid : 0);
    return request;
}

// Gives null when the object has no "pet_id" or the tables do not know that pet. Other absent keys
// are tolerated and reset their fields.
std::shared_ptr<CPetData> CPetList::GetPetDataFromMsg(const ISFSObject& object)
{
    const unsigned uid = object.GetInt("pet_id");
    if (!object.Has("pet_id") || !GetStaticPetDataByUid(uid))
        return nullptr;
    // A pet that is already on record is updated in place, so pointers to it stay valid and see
    // the new values. This means that parsing alone already changes an owned pet. A new uid gets a
    // fresh record, which StorePet then hands on for storing.
    const auto owned = records.find(uid);
    auto pet = owned != records.end() ? owned->second : std::make_shared<CPetData>();
    pet->petUid = uid;
    pet->exp = object.GetInt("cl_exp");
    pet->expToNextLevel = object.GetInt("cl_exp_to_up");
    pet->otherFlag = object.GetByte("other_flag");
    ReadGrowth(*pet, object);
    return pet;
}

std::unique_ptr<CPetData> CPetList::GetOtherPetDataFromMsg(const ISFSObject& object)
{
    // Stricter than for the player's own pets: every key that ReadGrowth reads must be present, so
    // its fallback values are never used here. One missing key gives null, and COtherPlayerData
    // then leaves the pet out.
    const unsigned uid = object.GetInt("pet_id");
    if (!object.HasAll({"pet_id", "level", "rebirth_cnt", "star"}) || !HasEvery(object, kPetSkillKeys) ||
        !HasEvery(object, kPetEquipGradeKeys) || !HasEvery(object, kPetEquipLevelKeys) || !GetStaticPetDataByUid(uid))
        return nullptr;
    // Always a new record that belongs to the caller. The player's own pet of the same uid is not
    // touched.
    auto pet = std::make_unique<CPetData>();
    pet->petUid = uid;
    ReadGrowth(*pet, object);
    return pet;
}

CPetData* CPetList::StorePet(const ISFSObject& object)
{
    return AddOrModifyPetData(GetPetDataFromMsg(object), false);
}

void CPetList::StorePets(const ISFSArray& objects)
{
    for (const sfs::Value& object : objects)
        StorePet(object.AsObject());
}

bool CPetList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetPets, &CPetList::OnPetList},
                        {kCmdGetTeams, &CPetList::OnTeams},
                        {kCmdModifyPveTeam, &CPetList::OnPveTeamModified},
                        {kCmdModifyPvpTeam, &CPetList::OnPvpTeamModified},
                        {kCmdSetBigBoss, &CPetList::OnBigBossSet},
                        {kCmdGetBigBoss, &CPetList::OnBigBosses},
                        {kCmdFeedPet, &CPetList::OnFed},
                        {kCmdComposePet, &CPetList::OnComposed},
                        {kCmdFitEquip, &CPetList::OnEquipFitted},
                        {kCmdEvolvePet, &CPetList::OnEvolved},
                        {kCmdRaiseSkills, &CPetList::OnSkillsRaised},
                        {kCmdResetSkills, &CPetList::OnSkillsReset},
                        {kCmdEquipLevelUp, &CPetList::OnEquipLevelUp},
                        {kCmdGetFreeDrawTimes, &CPetList::OnFreeDrawTimes},
                        {kCmdDraw, &CPetList::OnDraw},
                        {kCmdReceiveNewcomerPet, &CPetList::OnNewcomerPet},
                    });
}

// Pets that the reply does not name stay.
void CPetList::OnPetList(const ISFSObject& reply)
{
    // A reply without a list changes nothing, sends no event and does not lead to a request for
    // the teams.
    if (!SucceededIgnoring1004(reply) || !reply.Has("list"))
        return;
    StorePets(reply.GetSFSArray("list"));
    SendEvent(EVENT_PET_LIST_CHANGED);
    // FillTeam matches slots against ownedPets, so the teams are asked for only once the pets have
    // been stored.
    RequestTeams();
}

// Each owned pet goes into the first slot that names it. Other slots keep what they have.
void CPetList::FillTeam(PetTeam& team, const ISFSObject& object, std::span<const char* const> slotKeys)
{
    // The search runs over the player's pets, so a slot that names a pet the player does not own
    // is passed over. A pet named twice gets one slot: if the keys read 0, 7, 7, pet 7 is found at
    // index 1 and goes into slot 2 only.
    for (CPetData* pet : ownedPets)
    {
        const auto key = std::ranges::find(slotKeys, static_cast<int>(pet->petUid),
                                           [&](const char* slotKey) { return object.GetInt(slotKey); });
        if (key != slotKeys.end())
            team[static_cast<unsigned char>(key - slotKeys.begin() + 1)] = pet;
    }
}

void CPetList::FillTeams(std::map<int, PetTeam>& teams, const ISFSArray& objects)
{
    // Teams in a list name their slots with kTeamObjectKeys, while the replies to a team change
    // use kTeamSlotKeys. Entries without the full set are skipped.
    for (const sfs::Value& value : objects)
        if (const ISFSObject& object = value.AsObject(); DescribesTeam(object, kTeamObjectKeys))
            FillTeam(TeamOrNone(teams, object.GetInt("troop_id")), object, kTeamObjectKeys);
}

void CPetList::OnTeams(const ISFSObject& reply)
{
    if (!Succeeded(reply, {AsSystemError(kStatusBadRequest)}))
        return;
    // FillTeam never empties a slot, so the old teams must go first, or pets taken out of a team
    // would remain in it. Teams that the reply leaves out end up empty.
    ClearTeamData();
    FillTeams(pveTeams, reply.GetSFSArray("pve_troops"));
    FillTeams(pvpTeams, reply.GetSFSArray("pvp_troops"));
    // The event depends on "pvp_troops" alone. The teams have been cleared and refilled by now
    // either way.
    if (reply.Has("pvp_troops"))
        SendEvent(EVENT_TEAMS_CHANGED);
}

// Unlike a PvP team, a PvE team is not emptied first.
void CPetList::OnPveTeamModified(const ISFSObject& reply)
{
    if (!TeamWasModified(reply))
        return;
    FillTeam(GetPVEPetDataByIndex(reply.GetInt("troop_id")), reply, kTeamSlotKeys);
    SendEvent(EVENT_TEAMS_CHANGED);
}

void CPetList::OnPvpTeamModified(const ISFSObject& reply)
{
    if (!TeamWasModified(reply))
        return;
    // A reference, so that clearing and filling act on the stored team and not on a copy.
    PetTeam& team = GetPVPPetDataByIndex(reply.GetInt("troop_id"));
    // Without this, a pet that moved from slot 2 to slot 4 would stand in both, as FillTeam writes
    // only the slots it finds a pet for.
    team.clear();
    FillTeam(team, reply, kTeamSlotKeys);
    SendEvent(EVENT_TEAMS_CHANGED);
}

void CPetList::OnBigBossSet(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.HasAll({"pet_id", "troop_id"}))
        return;
    const int troop = reply.GetInt("troop_id");
    // The range check keeps the index inside the array of three fields, whose order follows the
    // troop numbers: troop 2 writes pvpAttackBigBossUid. Another number stores nothing, but the
    // event is still sent.
    if (troop >= BIG_BOSS_PVE && troop <= BIG_BOSS_PVP_DEFENCE)
        *std::array{&bigBossUid, &pvpAttackBigBossUid, &pvpDefenceBigBossUid}[troop - 1] = reply.GetInt("pet_id");
    SendEvent(EVENT_BIG_BOSS_CHANGED);
}

void CPetList::OnBigBosses(const ISFSObject& reply)
{
    // All three keys are required, so the three uids are replaced together or not at all.
    if (!SucceededIgnoring1004(reply) || !reply.HasAll({"pet_id", "pet_id_act", "pet_id_def"}))
        return;
    bigBossUid = reply.GetInt("pet_id");
    pvpAttackBigBossUid = reply.GetInt("pet_id_act");
    pvpDefenceBigBossUid = reply.GetInt("pet_id_def");
    SendEvent(EVENT_BIG_BOSS_CHANGED);
}
