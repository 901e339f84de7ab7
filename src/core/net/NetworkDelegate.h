// The receiver of the game server's replies and pushes.
#pragma once

#include "platform/sfs/Object.h"

#include <string>

class CNetworkDelegate
{
public:
    virtual ~CNetworkDelegate() = default;

    // Every delegate is offered every message. Answering true keeps it from the delegates registered later.
    virtual bool OnMessage(const std::string& cmd, const ISFSObject& reply) = 0;
};
