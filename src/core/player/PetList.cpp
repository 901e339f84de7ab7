/*
 * Stores the player's pets, filters and sorts them, and works out who stands in or fits a team.
 * The records map owns the pets, while ownedPets, pickedPets and the teams hold plain pointers
 * into it, so a known pet is overwritten in place and never replaced. The teams are created once,
 * with their numbers as keys, and are later only emptied; a number outside them leads to the
 * shared noTeam. The scripted team of a guided battle has its own pets and its own clearing, apart
 * from ClearData.
 */
#include "core/player/PetList.h"

#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"
#include "core/events/EventHandleQueue.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/TableRules.h"

#include <algorithm>

namespace
{
bool IsPicked(const CPetDataConfig& row, CPetList::ePickType type)
{
    switch (type)
    {
    case CPetList::PICK_SMALL:
        return row.petSize == kPetSizeSmall;
    case CPetList::PICK_MIDDLE:
        return row.petSize == kPetSizeMiddle;
    case CPetList::PICK_LARGE:
        return row.petSize == kPetSizeLarge;
    default:
        // The picks from 1 to 5 have the same numbers as the classes, so they are compared
        // directly. Any other value picks nothing.
        return type >= CPetList::PICK_FIRST_CLASS && type <= CPetList::PICK_LAST_CLASS && row.petClass == type;
    }
}

int SortKey(const CPetData& pet, CPetList::eSortType type)
{
    switch (type)
    {
    case CPetList::SORT_BY_LEVEL:
        return pet.level;
    case CPetList::SORT_BY_STAR:
        return pet.star;
    case CPetList::SORT_BY_POWER:
        return pet.GetCommandValues();
    case CPetList::SORT_BY_REBIRTH:
        return pet.rebirthCount;
    default:
        // Sorting by size ends up here, as it has no case of its own.
        return pet.config->petSize;
    }
}

double PowerOfStrongest(const std::vector<CPetData*>& pets, int size, std::size_t places)
{
    std::vector<int> powers;
    for (const CPetData* pet : pets)
        if (pet->config->petSize == size)
            powers.push_back(pet->GetCommandValues());
    std::ranges::sort(powers, std::greater());
    // Cuts off the weakest when there are too many and adds zeros when there are too few: one pet
    // of 300 for two places gives 300 and 0.
    powers.resize(places);
    double sum = 0;
    for (const int power : powers)
        sum += power;
    return sum;
}

std::map<int, PetTeam> EmptyTeams(int subRoomType)
{
    std::map<int, PetTeam> teams;
    // Naming the key is enough to create an empty team. With a count of 3 the keys are 3, 2 and 1;
    // with 0 the map stays empty.
    for (int number = CountSubRooms(GameTables(), subRoomType); number >= 1; --number)
        teams[number];
    return teams;
}
} // namespace

CPetList::CPetList()
    : IClientDataInterface(DATA_PET_LIST), pveTeams(EmptyTeams(kSubRoomPveTeam)), pvpTeams(EmptyTeams(kSubRoomPvpTeam))
{
}

// The scripted team, the big bosses and the free-draw times stay until they are next set.
void CPetList::ClearData()
{
    // Empties the teams but keeps their keys, so the same team numbers work for the next data.
    ClearTeamData();
    ownedPets.clear();
    pickedPets.clear();
    records.clear();
    drawnPets.clear();
    drawRewardCursor = 0;
    drawnPetCursor = 0;
    drawnBeforeList.reset();
    assistantPet = nullptr;
}

const std::vector<CPetData*>& CPetList::GetPetListByType(ePickType type)
{
    pickedPets.clear();
    // This hands out the live list, not a snapshot, so a later sort or a new pet shows through the
    // reference.
    if (type == PICK_ALL)
        return ownedPets;
    for (CPetData* pet : ownedPets)
        if (IsPicked(*pet->config, type))
            pickedPets.push_back(pet);
    return pickedPets;
}

void CPetList::SortPetList(eSortType type, bool reverse)
{
    // An unknown type leaves the order as it is, but a reversal is still carried out.
    if (type >= SORT_BY_LEVEL && type <= SORT_BY_SIZE)
    {
        // The largest key first, then the smallest uid.
        std::ranges::sort(ownedPets, {}, [type](const CPetData* pet) {
            // Negating the key puts the largest first in an ascending sort, and the uid settles
            // ties, whose order the sort would otherwise leave open. Levels 30, 30 and 12 with
            // uids 7, 5 and 9 come out as 5, 7, 9.
            return std::pair(-static_cast<long>(SortKey(*pet, type)), static_cast<int>(pet->petUid));
        });
    }
    // This turns the ties round as well, so the example above becomes 9, 7, 5.
    if (reverse)
        std::ranges::reverse(ownedPets);
}

CPetData* CPetList::AddOrModifyPetData(std::shared_ptr<CPetData> pet, bool notify)
{
    if (!pet)
        return nullptr;
    // The row is attached before anything is stored. Sorting, filtering and the team checks read
    // it from owned pets without testing for null.
    pet->config = GetStaticPetDataByUid(pet->petUid);
    if (!pet->config)
        return nullptr;
    pet->speed = pet->config->petSpeed;

    // For a known uid try_emplace changes nothing and gives the old record, whose values are then
    // overwritten. Swapping the record itself would leave the pointers in ownedPets and the teams
    // dangling.
    const auto [place, isNew] = records.try_emplace(pet->petUid, pet);
    CPetData* stored = place->second.get();
    if (isNew)
        ownedPets.push_back(stored);
    else
        *stored = *pet;
    if (notify)
        SendEvent(EVENT_PET_LIST_CHANGED);
    return stored;
}

PetTeam& CPetList::TeamOrNone(std::map<int, PetTeam>& teams, int number)
{
    if (const auto found = teams.find(number); found != teams.end())
        return found->second;
    // Emptied on every miss, because an earlier caller may have written into it.
    noTeam.clear();
    return noTeam;
}

PetTeam& CPetList::GetPVEPetDataByIndex(int number)
{
    return TeamOrNone(pveTeams, number);
}

PetTeam& CPetList::GetPVPPetDataByIndex(int number)
{
    return TeamOrNone(pvpTeams, number);
}

PetTeam& CPetList::GetPVEPetData()
{
    return GetPVEPetDataByIndex(BaseData().GetCurPVETeam());
}

PetTeam& CPetList::GetPVPPetData()
{
    return GetPVPPetDataByIndex(BaseData().GetCurPVPTeam());
}

void CPetList::ClearTeamData()
{
    for (auto* teams : {&pveTeams, &pvpTeams})
        for (auto& [number, team] : *teams)
            team.clear();
    noTeam.clear();
}

int CPetList::GetPVEAllCommand()
{
    double sum = 0;
    for (const auto& [slot, pet] : GetPVEPetData())
        sum += pet->GetCommandValues();
    return TruncateToInt(sum);
}

int CPetList::GetMaxCommand() const
{
    // The places are split by size, as CheckPetIntoTeam ties each slot to one: middle pets get
    // their own slots, small ones the rest, and one large pet is added.
    return TruncateToInt(PowerOfStrongest(ownedPets, kPetSizeSmall, kTeamSlots - kTeamMiddleSlots) +
                         PowerOfStrongest(ownedPets, kPetSizeMiddle, kTeamMiddleSlots) +
                         PowerOfStrongest(ownedPets, kPetSizeLarge, 1));
}

int CPetList::ReturnPetIndexInTeam(int uid, const PetTeam& team)
{
    for (const auto& [slot, pet] : team)
        if (pet && pet->petUid == static_cast<unsigned>(uid))
            return slot;
    // 0 can stand for "not in the team" because slots are numbered from 1; GroupSkillsEffect
    // relies on this.
    return 0;
}

eTeamFit CPetList::CheckPetIntoTeam(unsigned uid, unsigned char slot) const
{
    const CPetData* pet = GetPetDataByUid(uid);
    if (!pet)
        return TEAM_PET_NOT_OWNED;
    const int size = PetSizeOfTeamSlot(slot);
    if (pet->config->petSize == size)
        return TEAM_FITS;
    // The answer names the size that the slot wants, not the one the pet has, so a big boss is
    // turned down with either of the two.
    return size == kPetSizeMiddle ? TEAM_NEEDS_MIDDLE_PET : TEAM_NEEDS_SMALL_PET;
}

eTeamFit CPetList::CheckPvpPetIntoTeam(unsigned uid, unsigned char slot, int) const
{
    const eTeamFit fit = CheckPetIntoTeam(uid, slot);
    // A pet that is not owned passes here, and its size is then not compared with the slot.
    return fit == TEAM_PET_NOT_OWNED ? TEAM_FITS : fit;
}

bool CPetList::GroupSkillsEffect(int uid)
{
    return ReturnPetIndexInTeam(uid, GetPVPPetData()) != 0;
}

int CPetList::GetGroupSkillPetUid(int skillUid)
{
    const CSkillConfig* skill = FindConfig<CSkillConfig>(skillUid);
    return skill ? CUtility::ToInt(skill->groupSkillPetUid) : 0;
}

PetTeam& CPetList::GetTutorialPVEPetData(int sectionUid)
{
    const CBattleGuideConfig* guide =
        FindConfigIf<CBattleGuideConfig>([&](const CBattleGuideConfig& row) { return row.sectionUid == sectionUid; });
    // A team that has been built is returned whatever section is asked for, so ClearTutorialData
    // has to come between two different guided battles.
    if (!guide || !tutorialTeam.empty())
        return tutorialTeam;

    // The three lists describe the same pets side by side, so the shortest sets the number:
    // lengths of 3, 3 and 2 give two pets.
    const std::size_t described =
        std::min({guide->guidePetUid.size(), guide->guidePetLevel.size(), guide->guidePetReliveCount.size()});
    for (std::size_t i = 0; i < described; ++i)
    {
        if (auto pet = MakePet(guide->guidePetUid[i], guide->guidePetLevel[i], guide->guidePetReliveCount[i]))
        {
            // The slot follows the position in the table, so a pet without a row leaves a gap and
            // the later ones do not move up. The pointer stays valid after the move below, which
            // hands over ownership but not the object.
            tutorialTeam[static_cast<unsigned char>(i + 1)] = pet.get();
            tutorialPets.push_back(std::move(pet));
        }
    }
    return tutorialTeam;
}

void CPetList::ClearTutorialData()
{
    // The team goes first, since it only points to the pets that the next line destroys.
    tutorialTeam.clear();
    tutorialPets.clear();
}
