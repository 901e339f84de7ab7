// What the pages that list the collection share: which pets are still to be composed, and stepping through a list.
#pragma once

#include "core/player/PetList.h"

#include <functional>
#include <vector>

// The icons of the filter buttons, by pick type.
inline constexpr const char* kPickIcons[] = {"button_close_03.png",  "icon_pet_type_01.png", "icon_pet_type_02.png",
                                             "icon_pet_type_03.png", "icon_pet_type_04.png", "icon_pet_type_05.png",
                                             "icon_pet_size_01.png", "icon_pet_size_02.png"};

// In the pet list's order. Big bosses come only with PICK_LARGE.
std::vector<unsigned> OwnedPetUids(CPetList::ePickType type);

// The pets with a compose row that the player lacks and that `wanted` admits, the one with most fragments first.
// `tieOrder` compares the uids of two with equally many.
std::vector<unsigned> ComposablePets(const std::function<bool(const CPetDataConfig&)>& wanted,
                                     const std::function<bool(unsigned, unsigned)>& tieOrder = std::less<>());

// Both give 0 for a uid that is not in the list. Before the first is the first again; after the last is 0.
unsigned UidBefore(const std::vector<unsigned>& uids, unsigned uid);
unsigned UidAfter(const std::vector<unsigned>& uids, unsigned uid);
