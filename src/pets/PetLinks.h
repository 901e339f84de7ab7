// How screens outside the pet feature open the pet detail box without knowing it. The shell ties the link.
#pragma once

#include "platform/host/Fresh.h"

#include <functional>

class CPetData;

// The three flags of the box's setStatus.
struct stPetDetailStatus
{
    bool arrows = false;    // to the previous and the next pet
    bool staticPet = false; // only its information tab
    bool upgrades = false;  // the upgrade tabs and their markers
};

struct stPetLinks
{
    // The box only borrows the record.
    std::function<void(const CPetData* pet, stPetDetailStatus status)> showPetDetail = [](const CPetData*,
                                                                                          stPetDetailStatus) {};
};

inline stPetLinks& PetLinks()
{
    static fresh::Fresh<stPetLinks> links;
    return links.value;
}
