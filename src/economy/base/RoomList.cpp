/*
 * Keeps the player's rooms, each with its level and table row, and answers what they are called,
 * whether they are open and what they allow. The room list and upgrade replies both end in
 * AddOrlevelUpRoomToList, which stores the room and announces it with an event. Queries also work
 * for rooms not held yet: most of them then fall back on the table's first level. A held room can
 * lack a table row, so users of its config must test for null.
 */
#include "economy/base/RoomList.h"

#include "campaign/progress/ChapterList.h"
#include "core/Utility.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/TableRules.h"
#include "economy/EconomyProtocol.h"

#include <algorithm>

namespace
{
constexpr int kTipTooFewMaterials = 16310023;

// From here on a page id is the uid of a section.
constexpr int kFirstSectionPage = 16;

// The pages that lie in a room. The others are always open.
constexpr std::pair<int, e_MainButtonType> kRoomOfPage[] = {
    {1, kRoomLottery},   {2, kRoomShop},     {3, kRoomShop},         {4, kRoomShop},
    {5, kRoomPets},      {7, kRoomPvp},      {8, kRoomFriends},      {9, kRoomCampaign},
    {10, kRoomCampaign}, {11, kRoomExplore}, {14, kRoomCoinFactory}, {15, kRoomBigBoss},
};
} // namespace

CRoomList& RoomList()
{
    return *CPlayerData::SharedPlayerData()->GetRoomList();
}

CRoomList::CRoomList() : IClientDataInterface(DATA_ROOM_LIST) {}

void CRoomList::ClearData()
{
    rooms.clear();
}

bool CRoomList::RequestData(bool force)
{
    // The result tells whether a request went out; false means that the rooms are already here. A
    // reply that adds no room leaves the list empty, so the next call asks again.
    if (!rooms.empty() && !force)
        return false;
    SendRequest(kCmdGetRooms);
    return true;
}

// The list keeps ownership. A later level change overwrites the room in place, so the pointer
// stays good until ClearData.
CRoomData* CRoomList::GetRoomDataById(unsigned uid) const
{
    const auto found = std::ranges::find(rooms, uid, &CRoomData::roomUid);
    return found == rooms.end() ? nullptr : found->get();
}

int CRoomList::GetRoomLevelById(unsigned uid) const
{
    const CRoomData* room = GetRoomDataById(uid);
    // A room not held counts as level 1, not 0, which isRoomUnLock relies on.
    return room ? room->level.Get() : 1;
}

const CRoomConfig* CRoomList::GetRoomConfigById(unsigned uid) const
{
    const CRoomData* room = GetRoomDataById(uid);
    return room ? room->config : FindRoomRow(GameTables(), uid, 1);
}

const CRoomConfig* CRoomList::OwnOrLowestRow(unsigned uid) const
{
    if (const CRoomData* room = GetRoomDataById(uid))
        return room->config;
    // Takes the first row of the room whatever its level, while GetRoomConfigById insists on level
    // 1. It is the lowest only if the table lists the levels in ascending order.
    return FindConfigIf<CRoomConfig>([uid](const CRoomConfig& row) { return row.roomUid == static_cast<int>(uid); });
}

std::string CRoomList::GetRoomNameSpById(unsigned uid) const
{
    const CRoomConfig* row = OwnOrLowestRow(uid);
    return row ? row->roomName : "";
}

std::string CRoomList::GetRoomDetailSpById(unsigned uid) const
{
    const CRoomConfig* row = OwnOrLowestRow(uid);
    return row ? row->roomDetail : "";
}

std::string CRoomList::GetRoomLevelUpDescById(unsigned uid) const
{
    const CRoomData* room = GetRoomDataById(uid);
    // Has no fallback on the table: a room not held has no text here.
    return room && room->config ? room->config->levelUpDesc : "";
}

const CRoomConfig* CRoomList::GetFarmCoinFarmConfig(int level, e_MainButtonType room)
{
    return FindRoomRow(GameTables(), room, level);
}

int CRoomList::GetUnlockLevelByRoomLevel(int level, e_MainButtonType room)
{
    const CRoomConfig* row = GetFarmCoinFarmConfig(level, room);
    return row ? row->roomUnlockLevel : 0;
}

bool CRoomList::isRoomUnLock(unsigned uid) const
{
    const CRoomConfig* row = GetRoomConfigById(uid);
    // A held room at level 0 is locked whatever the player's level. A room not held passes that
    // test as level 1, so the unlock level of its first row decides.
    return row && GetRoomLevelById(uid) != 0 && BaseData().GetUserLevel() >= row->roomUnlockLevel;
}

bool CRoomList::JumpNeedShowLock(int pageId) const
{
    if (pageId >= kFirstSectionPage)
        return !CPlayerData::SharedPlayerData()->GetChapterList()->IsSectionUnlocked(pageId);
    // Page 7 is locked while kRoomPvp is. A page that is not in the table, such as 6, matches
    // nothing and so shows no lock.
    return std::ranges::any_of(kRoomOfPage,
                               [&](const auto& page) { return page.first == pageId && !isRoomUnLock(page.second); });
}

int CRoomList::GetSubRoomCountByType(eSubRoomType type)
{
    return CountSubRooms(GameTables(), type);
}

const CSubRoom* CRoomList::GetSubRoomConfigBySeqNo(eSubRoomType type, int seqNo)
{
    return FindConfigIf<CSubRoom>(
        [&](const CSubRoom& row) { return row.subRoomType == type && row.subRoomSeqNo == seqNo; });
}

int CRoomList::GetMaterialCountLimitedByUid(int itemUid) const
{
    const CRoomData* storage = GetRoomDataById(kRoomStorage);
    if (!storage || !storage->config)
        return 0;
    // The values are read as pairs of item and limit: with 11, 50, 12, 80, item 12 is found two
    // places before the end and gives 80. An item that is absent, or last without a limit after
    // it, gives 0.
    const std::vector<int> values = CUtility::SplitInts(storage->config->roomInfluenceValues);
    const auto found = std::ranges::find(values, itemUid);
    return values.end() - found >= 2 ? found[1] : 0;
}

void CRoomList::AddOrlevelUpRoomToList(unsigned uid, unsigned char level)
{
    // The uid of a row is the room's uid plus the level: room 100 at level 3 uses row 103.
    const CRoomData changed{level, uid + level, uid, FindConfig<CRoomConfig>(uid + level)};
    // A held room takes the new level even if no row exists for it, and its config is then null. A
    // new room without a row is dropped, and no event is sent.
    if (CRoomData* room = GetRoomDataById(uid))
        *room = changed;
    else if (changed.config)
        rooms.push_back(std::make_unique<CRoomData>(changed));
    else
        return;
    // Goes out for each room of a list reply too, so listeners cannot take it as proof of an
    // upgrade.
    SendEvent(EVENT_ROOM_UPGRADED, static_cast<int>(uid));
}

bool CRoomList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {{kCmdGetRooms, &CRoomList::OnRoomList}, {kCmdUpgradeRoom, &CRoomList::OnRoomUpgraded}});
}

// Rooms that the reply does not name stay as they are.
void CRoomList::OnRoomList(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply))
        return;
    for (const sfs::Value& value : reply.GetSFSArray("list"))
        if (const ISFSObject& room = value.AsObject(); room.HasAll({"room_id", "level"}))
            AddOrlevelUpRoomToList(room.GetInt("room_id"), room.GetByte("level"));
}

void CRoomList::OnRoomUpgraded(const ISFSObject& reply)
{
    // All three fields are required before anything changes, so an incomplete reply alters neither
    // the materials nor the room.
    if (!Succeeded(reply, {AsTipsRow(kStatusNotEnoughItems, kTipTooFewMaterials)}) ||
        !reply.HasAll({"room_id", "curlvl", "mat_list"}))
        return;
    // Unlike the workshop's, these counts are what is left.
    for (const auto& [uid, count] : ReadItems(reply, "mat_list"))
        Warehouse().AddMaterialToList(uid, count, true);
    // Comes after the materials, so that listeners to the room's event find the new counts in the
    // warehouse.
    AddOrlevelUpRoomToList(reply.GetInt("room_id"), reply.GetByte("curlvl"));
}
