// The small figure of the pet that stands for another player.
#pragma once

#include "ui/Widgets.h"

// Near the top left corner of that player's panel. Nothing for a pet without a row.
void AddAvatar(Node* panel, unsigned petUid);
