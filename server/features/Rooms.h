// The levels of a player's rooms.
#pragma once

#include "server/Feature.h"

namespace server
{

// Every room starts at level 1.
int RoomLevel(const Player& player, int roomUid);
// Whether the player's level has opened the room.
bool IsRoomOpen(const Player& player, int roomUid);

} // namespace server
