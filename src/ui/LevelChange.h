// What follows a reply that may have raised the player's level.
#pragma once

#include "platform/sfs/Object.h"

// When "user_old_lvl" and "user_new_lvl" differ: asks again for what depends on the level, and celebrates.
void CelebrateLevelChange(const ISFSObject& reply);
