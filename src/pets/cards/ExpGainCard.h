// A pet's card on a result page: under it its experience bar and what it has just gained, over it a cheer.
#pragma once

#include "pets/cards/PetIcon.h"

struct stExpGain
{
    int gained = 0;
    const char* digits = "14x22.png";
    // Whether a pet at the highest level says so, rather than cheering.
    bool showsTopLevel = true;
    // Whether the card still selects itself when tapped, and lifts its pet when held.
    bool touchable = false;
};

// Places the card of a team slot in the row of cards whose bottom is at `y`.
CPetIcon* PlaceExpGainCard(Node* parent, const CPetData& pet, int slot, float y, const stExpGain& gain);
