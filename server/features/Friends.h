// What other features may know of a player's friends.
#pragma once

#include "server/Feature.h"

namespace server
{

// Heard through Registry::On, for both players. The subject is the other one.
constexpr const char* kFriendGained = "friend gained";

// Requests that may wait for one player. Beyond them, askers hear that the player has no room, so that many players
// together cannot bury someone's inbox.
constexpr int kMostFriendRequests = 50;

// Their uids, the oldest friendship first.
std::vector<int> FriendsOf(const Player& player);
int FriendCount(const Player& player);
// Whether the player was last offered that assistant.
bool WasOfferedAssistant(const Player& player, int uid);

} // namespace server
