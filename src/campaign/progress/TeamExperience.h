// What each pet of a team gained in the last battle, for the result page.
#pragma once

#include "core/player/PetData.h"
#include "platform/sfs/Object.h"

#include <array>

// Team slot 1 is at index 0.
using TeamExperience = std::array<int, kTeamSlots>;

// Stores each pet of a result that has "exp_added", and notes that value under the pet's slot in the team.
void ReadTeamExperience(const ISFSArray& pets, const PetTeam& team, TeamExperience& gained);
