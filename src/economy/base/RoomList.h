// The rooms of the player's home base and their levels, and what follows from them: which rooms are open, and whether
// a jump to a page leads into a locked one.
#pragma once

#include "core/Masked.h"
#include "core/player/ClientDataInterface.h"
#include "core/player/RoomUids.h"

#include <memory>
#include <string>
#include <vector>

class CRoomConfig;
class CSubRoom;

// The "subRoomType" column; the kinds of team are named in TableRules.h.
using eSubRoomType = int;

class CRoomData
{
public:
    MaskedByte level;
    unsigned rowUid = 0;
    unsigned roomUid = 0;
    // Null when the table has no row for this level.
    const CRoomConfig* config = nullptr;
};

class CRoomList : public IClientDataInterface
{
public:
    CRoomList();
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    void ClearData() override;

    // False when the list is filled already and nothing was sent.
    bool RequestData(bool force);
    const std::vector<std::unique_ptr<CRoomData>>& GetRooms() const { return rooms; }

    CRoomData* GetRoomDataById(unsigned uid) const;
    // For these two, a room that the player lacks is at level 1.
    int GetRoomLevelById(unsigned uid) const;
    const CRoomConfig* GetRoomConfigById(unsigned uid) const;
    // The title picture and the detail layout; those of the lowest level for a room that the player lacks.
    std::string GetRoomNameSpById(unsigned uid) const;
    std::string GetRoomDetailSpById(unsigned uid) const;
    std::string GetRoomLevelUpDescById(unsigned uid) const;
    static const CRoomConfig* GetFarmCoinFarmConfig(int level, e_MainButtonType room);
    static int GetUnlockLevelByRoomLevel(int level, e_MainButtonType room);

    // A room without a row is locked.
    bool isRoomUnLock(unsigned uid) const;
    bool JumpNeedShowLock(int pageId) const;

    static int GetSubRoomCountByType(eSubRoomType type);
    static const CSubRoom* GetSubRoomConfigBySeqNo(eSubRoomType type, int seqNo);
    // How many of the item the storage room holds; 0 when it does not say.
    int GetMaterialCountLimitedByUid(int itemUid) const;

    void AddOrlevelUpRoomToList(unsigned uid, unsigned char level);

private:
    const CRoomConfig* OwnOrLowestRow(unsigned uid) const;
    void OnRoomList(const ISFSObject& reply);
    void OnRoomUpgraded(const ISFSObject& reply);

    std::vector<std::unique_ptr<CRoomData>> rooms;
};

CRoomList& RoomList();
