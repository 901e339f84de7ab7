// Prizes that reach a player by mail, because no reply could tell the client of them.
#pragma once

#include "core/config/ConfigDataInterface.h"
#include "server/Feature.h"

namespace server
{

// Puts a gift mail into the player's inbox. Its items are granted when they are claimed.
void MailGift(Player& player, const std::string& title, const std::string& message,
              const std::vector<CItemNeeded>& items);
// The items of each gift mail in the inbox, the oldest mail first.
std::vector<std::vector<CItemNeeded>> MailedGifts(const Player& player);

} // namespace server
