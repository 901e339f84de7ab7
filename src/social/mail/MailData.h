// The four kinds of mail in the inbox.
#pragma once

#include "core/player/OtherPlayerData.h"
#include "social/SocialProtocol.h"

class CGiftData
{
public:
    int itemId = 0;
    int count = 0;
};

class CMailData
{
public:
    // A mail from its object in a reply. Null when a key that the kind needs is missing.
    static std::shared_ptr<CMailData> Read(eMailType type, const ISFSObject& object);
    virtual ~CMailData() = default;

    eMailType type = MAIL_SYSTEM;
    int id = 0;
    std::string headLine;
    std::string subLine;
    // The device clock at its arrival, less the reply's "time". Rows show how far back that is.
    long timeMark = 0;
};

class CSystemMailData : public CMailData
{
public:
    static constexpr eMailType kType = MAIL_SYSTEM;
    CSystemMailData() { headLine = "云朵小Q"; }

    std::string message;
};

class CAddFriendMailData : public CMailData
{
public:
    static constexpr eMailType kType = MAIL_FRIEND_REQUEST;

    COtherPlayerData player;
};

class CGiftMailData : public CMailData
{
public:
    static constexpr eMailType kType = MAIL_GIFT;

    // Takes claimed items off the first entry for that item.
    void Deduct(int itemId, int count);

    int giftKind = 0; // picks the icon
    std::string message;
    std::vector<CGiftData> items; // what is still to be claimed
};

// The report of a PvP attack on the player.
class CChallengeMailData : public CMailData
{
public:
    static constexpr eMailType kType = MAIL_PVP_REPORT;

    bool isWin = false;
    int honorEarn = 0;
    COtherPlayerData player;
};
