/*
 * Stores each pet that gained experience, then uses the stored pet's uid to find the team slot to
 * credit.
 */
#include "campaign/progress/TeamExperience.h"

#include "core/player/PetList.h"
#include "core/player/PlayerData.h"

void ReadTeamExperience(const ISFSArray& pets, const PetTeam& team, TeamExperience& gained)
{
    for (const sfs::Value& value : pets)
    {
        const ISFSObject& object = value.AsObject();
        const CPetData* pet = object.Has("exp_added") ? PetList().StorePet(object) : nullptr;
        const int slot = pet ? CPetList::ReturnPetIndexInTeam(pet->petUid, team) : 0;
        // Slot 0 marks an entry without a stored pet. Slots that are not credited keep their old
        // value.
        if (slot >= 1 && slot <= kTeamSlots)
            gained[slot - 1] = object.GetInt("exp_added");
    }
}
