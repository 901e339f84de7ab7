// What other features need to know of the activities and the gift code.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "server/Feature.h"

namespace server
{

// The reward steps, over all running activities, that the player could claim now.
int ClaimableActivityRewards(const Player& player);

// Each player can redeem the sample code once. Its rewards go by mail, which listens for the command.
constexpr const char* kSampleGiftCode = "FROSTMOOR";
constexpr CItemNeeded kGiftCodeRewards[] = {{kDiamondItemUid, 200}, {kGoldItemUid, 5000}};

} // namespace server
