// The zone login: who is at the other end, and what they are told.
#pragma once

#include "platform/sfs/Envelope.h"
#include "server/world/Game.h"

namespace server
{

struct Admission
{
    sfs::LoginAccepted reply;
    Object variables;
    bool isSilent = false; // the player's own return after a lost connection
    Outbox outbox;
};

// Makes the player at the first login. Throws a Refusal.
Admission Admit(Game& game, const sfs::LoginRequest& request);

} // namespace server
