// The replies by which an owned pet grows. A replayed reply sets absolute values again but skips relative changes.
#include "core/player/PetList.h"

#include "core/events/EventHandleQueue.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/Tips.h"
#include "platform/host/Text.h"

namespace
{
constexpr const char* kTipTopGrade = "已经进化到了最高等级！";

void ReadExperience(CPetData& pet, const ISFSObject& info)
{
    pet.exp = info.GetInt("cl_exp");
    pet.expToNextLevel = info.GetInt("cl_exp_to_up");
}

// 0 to 3, or -1 when the reply names no slot that exists.
int EquipIndexOf(const ISFSObject& reply)
{
    const int slot = reply.GetInt("pet_equip_id");
    // The server counts slots from 1 and the arrays from 0, so slot 4 becomes index 3 while 0 and
    // 5 both give -1.
    return slot >= 1 && slot <= kPetEquipSlots ? slot - 1 : -1;
}

// A refusal that counts only when it names the pet.
stRefusal AboutPet(int status, const ISFSObject& reply, std::function<void(int petUid)> reaction)
{
    // The lambda keeps a reference to the reply, so the refusal must not be used after the reply
    // is gone. The callers build it in place as an argument of Succeeded.
    return {status, [&reply, reaction = std::move(reaction)] {
                if (reply.Has("pet_id"))
                    reaction(reply.GetInt("pet_id"));
            }};
}
} // namespace

CPetData* CPetList::OwnedPetOf(const ISFSObject& object, std::initializer_list<std::string_view> requiredKeys) const
{
    // The uid and the required keys are looked for in the same object, which is the reply itself
    // for some handlers and its nested pet_info for others. Null covers both a missing key and a
    // pet that is not owned.
    return object.Has("pet_id") && object.HasAll(requiredKeys) ? GetPetDataByUid(object.GetInt("pet_id")) : nullptr;
}

void CPetList::OnFed(const ISFSObject& reply)
{
    if (!Succeeded(reply, {AsSystemError(kStatusBadRequest), AsSystemError(kStatusItemNotUsable),
                           AboutPet(kStatusItemStarMismatch, reply, [](int) { ShowTip("宠物星级和道具星级不符"); }),
                           AboutPet(kStatusPetAtMaximum, reply, [](int uid) { SendEvent(EVENT_PET_EXP_FULL, uid); })}))
        return;
    const ISFSObject& info = reply.GetSFSObject("pet_info");
    CPetData* pet = OwnedPetOf(info, {"cl_exp", "cl_exp_to_up", "level"});
    // Every key is checked before the pet is touched, so an incomplete reply changes neither the
    // pet nor the warehouse.
    if (!pet || !reply.HasAll({"item_id", "count"}))
        return;
    ReadExperience(*pet, info);
    // The level has to be in place before CalculatePetData, which derives the battle values from
    // it.
    pet->level = info.GetByte("level");
    CalculatePetData(pet);

    const int petUid = info.GetInt("pet_id");
    const int itemUid = reply.GetInt("item_id");
    // The experience and level above are totals and may be set twice, but the count is an amount:
    // taking 5 items again on a replay would leave the warehouse 5 short.
    if (!CPlayerData::IsReconnectFlag(reply))
        Warehouse().EraseItemFromList(itemUid, reply.GetInt("count"), false);
    SendEvent(EVENT_PET_EXP_GAINED, petUid, itemUid);
    SendEvent(EVENT_WAREHOUSE_CHANGED, petUid, itemUid);
    if (reply.GetInt("is_level_up") == 1)
        SendEvent(EVENT_PET_LEVEL_UP, petUid, itemUid);
}

void CPetList::OnComposed(const ISFSObject& reply)
{
    if (!Succeeded(reply, {AsSystemError(kStatusBadRequest),
                           kNoGold,
                           {kStatusNotEnoughItems, "道具不足！"},
                           AboutPet(kStatusPetAtMaximum, reply, [](int uid) { SendEvent(EVENT_PET_LEVEL_UP, uid); })}))
        return;
    const ISFSObject& info = reply.GetSFSObject("pet_info");
    if (!info.HasAll({"pet_id", "cl_exp", "cl_exp_to_up", "star"}))
        return;
    const int petUid = info.GetInt("pet_id");
    // This must be read before the pet is stored, since the lookup finds it afterwards. The event
    // at the end passes it on to tell a new pet from a higher star.
    const bool isNew = !GetPetDataByUid(petUid);
    // A new pet starts at level 1 with no rebirths, and its experience and star follow from the
    // reply below. It is stored without a list event, as EVENT_PET_COMPOSED announces it. Without
    // a table row MakePet gives null, which AddOrModifyPetData hands back as null.
    CPetData* pet = isNew ? AddOrModifyPetData(MakePet(petUid, 1, 0), false) : GetPetDataByUid(petUid);
    if (!pet)
        return;
    ReadExperience(*pet, info);
    // The star is written before the skill and the battle values are brought up to date, because
    // the calculation reads it.
    pet->star = info.GetByte("star");
    pet->RefreshStarSkill();
    CalculatePetData(pet);

    if (!reply.Has("mat_need"))
        return;
    Debit(ReadItems(reply, "mat_need"), true);
    SendEvent(EVENT_PET_COMPOSED, stEventArg(petUid, isNew).With(pet));
}

void CPetList::OnEquipFitted(const ISFSObject& reply)
{
    if (!Succeeded(reply, {kNoGold,
                           {kStatusNotEnoughItems, "进化材料不足！"},
                           {kStatusTopRebirth, kTipTopGrade},
                           {kStatusTopEquipGrade, kTipTopGrade}}))
        return;
    CPetData* pet = OwnedPetOf(reply, {"mat_need"});
    const int index = EquipIndexOf(reply);
    if (!pet || index < 0)
        return;
    // A replay does not say which grade was reached. Left one short, the pet could not evolve.
    if (CPlayerData::IsReconnectFlag(reply))
        RequestData(true);
    else
    {
        // The reply names only the slot, so the grade goes up by one. The recalculation must
        // follow: going from grade 2 to 3 is what makes the rewards of the row for grade 2 count.
        ++pet->equipGrades[index];
        CalculatePetData(pet);
        Debit(ReadItems(reply, "mat_need"), true);
    }
    // Sent in both cases. After a replay this handler has left the grade as it was, and the new
    // one comes with the list that RequestData asks for.
    SendEvent(EVENT_PET_EQUIP_FITTED, reply.GetInt("pet_id"), index);
}

void CPetList::OnEvolved(const ISFSObject& reply)
{
    if (!Succeeded(reply, {{kStatusTopRebirth, kTipTopGrade},
                           {kStatusEquipNotFitted, "需要先进化装备！"},
                           {kStatusLevelTooLow, "宠物等级不足！"}}))
        return;
    const ISFSObject& info = reply.GetSFSObject("pet_info");
    CPetData* pet = OwnedPetOf(info, {"cl_exp", "cl_exp_to_up", "rebirth_cnt"});
    if (!pet)
        return;
    ReadExperience(*pet, info);
    // The rebirth count and the grades have to change together before the recalculation. At the
    // higher count PromotionsAt includes all rewards of the finished stage, and the grades, back
    // at 1, stop the old ones from counting towards the new stage.
    pet->rebirthCount = info.GetByte("rebirth_cnt");
    pet->equipGrades.fill(1);
    CalculatePetData(pet);
    SendEvent(EVENT_PET_EVOLVED, info.GetInt("pet_id"));
}

void CPetList::OnSkillsRaised(const ISFSObject& reply)
{
    // Handled before Succeeded, so that a generic error gets this text with its code and not the
    // usual treatment.
    if (IsGenericError(StatusOf(reply)))
        return ShowTip(host::format("宠物加点系统错误，错误编码：%d", StatusOf(reply)));
    if (!Succeeded(reply, {{kStatusTopSkillLevel, "已经达到技能等级上限！"},
                           {kStatusNotEnoughSkillPoints, "技能点数不足！"},
                           {kStatusSkillLocked, "宠物品质过低！"}}))
        return;
    const ISFSObject& info = reply.GetSFSObject("pet_info");
    CPetData* pet = OwnedPetOf(info, {kPetSkillKeys[1], kPetSkillKeys[2], kPetSkillKeys[3]});
    if (!pet)
        return;
    // Slots from 1 up are the trained ones; slot 0 is left alone. A uid of 0 in the reply keeps
    // the skill that is there. The battle values take nothing from skills, so they are not
    // recalculated.
    for (int slot = 1; slot < kPetSkillSlots; ++slot)
        if (const int skillUid = info.GetInt(kPetSkillKeys[slot]))
            pet->passiveSkills[slot] = skillUid;
    SendEvent(EVENT_PET_SKILL_POINTS_CHANGED, info.GetInt("pet_id"));
}

void CPetList::OnSkillsReset(const ISFSObject& reply)
{
    // Here the pet is named by the reply itself, and no other key is needed, because the reset
    // follows from the pet alone.
    CPetData* pet = Succeeded(reply, {kNoGold}) ? OwnedPetOf(reply, {}) : nullptr;
    if (!pet)
        return;
    pet->ResetTrainedSkills();
    SendEvent(EVENT_PET_SKILLS_RESET, reply.GetInt("pet_id"));
}

void CPetList::OnEquipLevelUp(const ISFSObject& reply)
{
    if (!Succeeded(
            reply,
            {kNoGold, {kStatusEquipAbovePet, "强化不能超过宠物自身等级!"}, {kStatusNoEquipChance, "强化次数不足!"}}))
        return;
    CPetData* pet = OwnedPetOf(reply, {"info"});
    const int index = EquipIndexOf(reply);
    if (!pet || index < 0)
        return;
    // Raising the level from 4 to 5 makes the table row for level 4 count in
    // GetAllEquipUpAttribute, so the values are calculated again right after.
    ++pet->equipLevels[index];
    CalculatePetData(pet);
    // The event depends on the remaining chances being read from the reply; the level has been
    // raised by then in either case.
    if (BaseData().ReadEquipChances(reply))
        SendEvent(EVENT_PET_EQUIP_LEVEL_UP, reply.GetInt("pet_id"), index);
}
