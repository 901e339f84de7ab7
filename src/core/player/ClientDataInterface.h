// The base of the player's data lists: each receives the game server's replies and can forget what it was told.
#pragma once

#include "core/net/NetworkDelegate.h"

class IClientDataInterface : public CNetworkDelegate
{
public:
    // Also the order in which the lists are offered a reply.
    enum DataType
    {
        DATA_BASE = 0,
        DATA_PET_LIST = 1,
        DATA_MATERIAL_LIST = 2,
        DATA_FRIEND_LIST = 3,
        DATA_ROOM_LIST = 4,
        DATA_CHAPTER_LIST = 5,
        DATA_MAIL_LIST = 6,
        DATA_STORY_LIST = 7,
        DATA_TIPS_LIST = 8,
        DATA_MISSION_LIST = 9,
        DATA_ACTIVITY_LIST = 10,
        DATA_NONE = 11,
    };

    explicit IClientDataInterface(DataType type) : dataType(type) {}
    IClientDataInterface(const IClientDataInterface&) = delete;
    IClientDataInterface& operator=(const IClientDataInterface&) = delete;
    ~IClientDataInterface() override { dataType = DATA_NONE; }

    bool OnMessage(const std::string&, const ISFSObject&) override { return false; }
    // Called when the player returns to the login page.
    virtual void ClearData() = 0;

    DataType GetDataType() const { return dataType; }

private:
    DataType dataType;
};
