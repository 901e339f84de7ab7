// The ways in which a pet grows: experience, stars, evolution, skill points and training.
#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/player/Protocol.h"
#include "core/player/TableRules.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Pets.h"

#include <algorithm>

namespace server
{
namespace
{

// Handles the commands that develop a pet. Handlers work on a copy of the pet: they check the
// request, take the payment, change the copy and store it with SavePet, so a refusal thrown before
// that call leaves the stored pet unchanged. Feed has no SavePet of its own and hands the pet to
// GrantPetExperience instead. FitEquipment and Evolve form a cycle, in which fitting raises the
// equipment grades that evolving requires and then resets. TrainEquipment raises the separate
// equipment levels, which evolving leaves alone.
CPetData RequestedPet(const Player& player, const Object& request)
{
    return GetPet(player, request.GetInt("pet_id"));
}

int RequestedEquipIndex(const Object& request)
{
    const int slot = request.GetInt("pet_equip_id");
    // The client counts slots from 1 and the arrays from 0. Replies add the 1 back.
    Require(slot >= 1 && slot <= kPetEquipSlots, kStatusSystemError);
    return slot - 1;
}

// The client ignores some refusals unless they name the pet.
void RequireOfPet(bool condition, int status, const CPetData& pet)
{
    if (!condition)
        throw Refusal{status, {{"pet_id", pet.petUid}}};
}

void RequireRebirthsLeft(const World& world, const CPetData& pet)
{
    // The limit guards fitting as well as evolving, since the grades serve only to reach the next
    // rebirth.
    Require(pet.rebirthCount < Global(world, "iGlobalRelifeMax"), kStatusTopRebirth);
}

// "itemStarLimited" lists the stars that may use the item; empty or 0 means any.
bool SuitsStar(const CItemConfig& item, int star)
{
    const std::vector<int> stars = CUtility::SplitInts(item.itemStarLimited);
    // A list of 2 and 3 admits a pet of star 3 but not one of star 4; a 0 anywhere in the list
    // admits every star.
    return stars.empty() || std::ranges::any_of(stars, [&](int allowed) { return allowed == 0 || allowed == star; });
}

// Items beyond those that take the pet to the top level are not used.
Object Feed(Player& player, const Object& request)
{
    CPetData pet = RequestedPet(player, request);
    const CItemConfig& item =
        Found(player.world.tables.Find<CItemConfig>(request.GetInt("item_id")), kStatusBadRequest);
    const int offered = request.GetInt("count");
    // Refuses items that give no experience, and counts of 0 or less, which would otherwise reach
    // the reply and the spending below.
    Require(item.exp > 0 && offered > 0, kStatusBadRequest);
    RequireOfPet(SuitsStar(item, pet.star), kStatusItemStarMismatch, pet);
    RequireOfPet(!IsAtTopLevel(player.world, pet), kStatusPetAtMaximum, pet);
    // The whole offer must be owned before the loop starts, because the experience is granted
    // first and the items are spent afterwards.
    Require(ItemCount(player, item.uid) >= offered, kStatusItemNotUsable);

    int used = 0;
    // The level is tested again before each item. If 10 are offered and the fourth reaches the
    // top, used ends at 4 and the other 6 stay with the player. The checks above ensure that at
    // least one is used.
    for (; used < offered && !IsAtTopLevel(player.world, pet); ++used)
        GrantPetExperience(player, pet, item.exp);
    SpendItems(player, {{item.uid, used}}, kStatusItemNotUsable);
    return {{"pet_info", DescribePet(pet)},
            {"item_id", item.uid},
            {"count", used},
            {"is_level_up", pet.otherFlag == kPetFlagLevelledUp ? 1 : 0}};
}

// Makes a pet that is not owned yet, or adds a star to one that is.
Object Compose(Player& player, const Object& request)
{
    const int uid = request.GetInt("pet_id");
    const CComposeConfig& row = Found(FindComposeRow(player.world.tables, uid), kStatusBadRequest);
    std::optional<CPetData> pet = FindPet(player, uid);
    // The star limit concerns owned pets only; a pet still to be made has no star to compare.
    if (pet)
        RequireOfPet(pet->star < kPetMaxStar, kStatusPetAtMaximum, *pet);

    // A null pointer stands for a pet not owned yet, and both cost lookups take it to tell making
    // a pet from adding a star.
    const CPetData* owned = pet ? &*pet : nullptr;
    const std::vector<CItemNeeded>& cost = NextStarItems(row, owned);
    // An empty list means the table offers no next step, so it is refused rather than carried out
    // for no items.
    Require(!cost.empty(), kStatusNotEnoughItems);
    SpendItems(player, cost, kStatusNotEnoughItems);
    PayGolds(player, NextStarGolds(row, owned));
    if (pet)
    {
        ++pet->star;
        // Follows the increment, so the skill is refreshed for the new star.
        pet->RefreshStarSkill();
        SavePet(player, *pet);
    }
    return {{"pet_info", DescribePet(pet ? *pet : GrantNewPet(player, uid))}, {"mat_need", DescribeItems(cost)}};
}

Object FitEquipment(Player& player, const Object& request)
{
    const CConfigTables& tables = player.world.tables;
    CPetData pet = RequestedPet(player, request);
    const int index = RequestedEquipIndex(request);
    RequireRebirthsLeft(player.world, pet);
    Require(pet.equipGrades[index] < TopEquipGrade(tables, pet), kStatusTopEquipGrade);
    // The row belongs to the slot's present grade: going from grade 2 to 3 takes the row for 2.
    // The braces make a vector of that one item, the form SpendItems and DescribeItems take.
    const std::vector cost{
        Found(FindRebornRow(tables, pet, pet.equipGrades[index]), kStatusTopEquipGrade).equipNeed[index]};
    SpendItems(player, cost, kStatusNotEnoughItems);
    ++pet.equipGrades[index];
    SavePet(player, pet);
    return {{"pet_id", pet.petUid}, {"pet_equip_id", index + 1}, {"mat_need", DescribeItems(cost)}};
}

Object Evolve(Player& player, const Object& request)
{
    CPetData pet = RequestedPet(player, request);
    RequireRebirthsLeft(player.world, pet);
    // The lowest grade decides, so every slot has to be at the top.
    Require(std::ranges::min(pet.equipGrades) >= TopEquipGrade(player.world.tables, pet), kStatusEquipNotFitted);
    const CRebornConfig* stage = FindRebornRow(player.world.tables, pet);
    // Without a row for this stage, no level is demanded.
    Require(!stage || pet.level >= stage->endNeed, kStatusLevelTooLow);
    ++pet.rebirthCount;
    // Each slot starts again at grade 1, so the next evolution needs its equipment fitted anew.
    pet.equipGrades.fill(1);
    SavePet(player, pet);
    return {{"pet_info", DescribePet(pet)}};
}

Object RaiseSkills(Player& player, const Object& request)
{
    CPetData pet = RequestedPet(player, request);
    // Slot 0 is left out, as it cannot be raised here; hence the keys are indexed with slot - 1.
    for (int slot = 1; slot < kPetSkillSlots; ++slot)
    {
        const int levels = request.GetInt(kSkillRaiseKeys[slot - 1]);
        if (levels == 0)
            continue;
        Require(levels > 0, kStatusSystemError);
        Require(pet.IsSkillUnlocked(slot), kStatusSkillLocked);
        // With a maximum of 10 and a level of 7, up to 3 is accepted. Subtracting, rather than
        // adding levels to the current level, keeps a huge request from overflowing.
        Require(levels <= pet.GetSkillMaxLevelByNo(slot) - pet.GetSkillLevelByNo(slot), kStatusTopSkillLevel);
        // Every level of a skill has its own uid, so raising a skill means storing another uid.
        pet.passiveSkills[slot] = pet.GetSkillUidAtLevel(slot, pet.GetSkillLevelByNo(slot) + levels);
    }
    // Points are checked once, after all raises have been made on the copy. If they come to more
    // than the pet has, the refusal leaves none of them stored.
    Require(pet.GetSkillPointsLeft() >= 0, kStatusNotEnoughSkillPoints);
    SavePet(player, pet);
    return {{"pet_info", DescribePet(pet)}};
}

Object ResetSkills(Player& player, const Object& request)
{
    CPetData pet = RequestedPet(player, request);
    PayGolds(player, Global(player.world, "iGlobalResetSkillCost"));
    pet.ResetTrainedSkills();
    SavePet(player, pet);
    return {{"pet_id", pet.petUid}};
}

Object TrainEquipment(Player& player, const Object& request)
{
    CPetData pet = RequestedPet(player, request);
    const int index = RequestedEquipIndex(request);
    // Equipment may catch up with its pet but not pass it: for a pet of level 12, a slot at 11 can
    // be trained and one at 12 cannot.
    Require(pet.equipLevels[index] < pet.level, kStatusEquipAbovePet);
    const CPetEquipUpConfig& row =
        Found(FindEquipUpRow(player.world.tables, pet.config->petSize, pet.equipLevels[index]), kStatusEquipAbovePet);
    // The chance and the golds are taken only after the pet, slot, level and table row have been
    // accepted.
    EquipChances(player).Spend(1, kStatusNoEquipChance);
    PayGolds(player, row.equipNeed[index]);
    ++pet.equipLevels[index];
    SavePet(player, pet);
    return {{"pet_id", pet.petUid}, {"pet_equip_id", index + 1}, {"info", DescribeEquipChances(player)}};
}

} // namespace

void AddPetGrowth(Registry& registry)
{
    registry.Command(kCmdFeedPet, Feed);
    registry.Command(kCmdComposePet, Compose);
    registry.Command(kCmdFitEquip, FitEquipment);
    registry.Command(kCmdEvolvePet, Evolve);
    registry.Command(kCmdRaiseSkills, RaiseSkills);
    registry.Command(kCmdResetSkills, ResetSkills);
    registry.Command(kCmdEquipLevelUp, TrainEquipment);
}

} // namespace server
