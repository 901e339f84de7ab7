// A player's pets. A pet is read as a copy, changed, and saved again; its battle values are left to the client.
#pragma once

#include "core/player/PetData.h"
#include "server/Feature.h"

#include <optional>

namespace server
{

// Heard through Registry::On, with the pet as the subject. The count of a level is the new level.
constexpr const char* kPetGained = "pet gained";
constexpr const char* kPetLevelReached = "pet level reached";

std::optional<CPetData> FindPet(const Player& player, int petUid);
// Refuses the command when the player does not own the pet.
CPetData GetPet(const Player& player, int petUid);
// In the order of their uids.
std::vector<CPetData> AllPets(const Player& player);
void SavePet(Player& player, const CPetData& pet);

// A pet of that kind, owned by nobody. Refuses the command when the kind has no row.
CPetData MakePet(const World& world, int petUid, int level = 1, int rebirthCount = 0);
// Gives the player a pet that is not owned yet. The result is flagged as new.
CPetData GrantNewPet(Player& player, int petUid);

bool IsAtTopLevel(const World& world, const CPetData& pet);
// Raises the level as far as the experience goes, and saves the pet. It is flagged when it gained a level.
void GrantPetExperience(Player& player, CPetData& pet, int amount);

// The whole pet object, good for the player's own pets and for other players'.
Object DescribePet(const CPetData& pet);

} // namespace server
