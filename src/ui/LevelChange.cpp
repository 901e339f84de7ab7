/*
 * Compares the old and new level in a server reply and, on a change, refreshes data, opens the box
 * and may ask for teams.
 */
#include "ui/LevelChange.h"

#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "ui/boxes/UpAnimation.h"

void CelebrateLevelChange(const ISFSObject& reply)
{
    const int level = reply.GetInt("user_new_lvl");
    // Both fields must be present, so a reply without level data ends here.
    if (!reply.HasAll({"user_old_lvl", "user_new_lvl"}) || level == reply.GetInt("user_old_lvl"))
        return;
    BaseData().RequestSweetData();
    BaseData().RequestVIPData(false);
    OpenBox<CUpAnimation>();
    // The server makes the PvP teams when their room opens.
    const CRoomConfig* pvpRoom = CPlayerData::SharedPlayerData()->links.getRoomConfig(kRoomPvp);
    // Only this exact level asks, so later level-ups send no request.
    if (pvpRoom && level == pvpRoom->roomUnlockLevel)
        SendRequest(kCmdGetTeams);
}
