// The column of tabs that filters a grid of pets by class or size.
#pragma once

#include "core/player/PetList.h"
#include "ui/Widgets.h"

// The first tab, for all pets, starts selected. `onPick` hears each change of tab.
void AddPickTabs(Node* parent, float x, const std::function<void(CPetList::ePickType)>& onPick);
