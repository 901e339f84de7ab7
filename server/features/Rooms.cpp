// The rooms of the home base. A player has them all from the start; the player's level says which are open.
#include "server/features/Rooms.h"

#include "core/config/EconomyTables.h"
#include "core/player/Protocol.h"
#include "core/player/TableRules.h"
#include "economy/EconomyProtocol.h"
#include "server/player/Belongings.h"

namespace server
{
namespace
{

Object ListRooms(Player& player, const Object&)
{
    Array list;
    for (const CRoomConfig& row : player.world.tables.Rows<CRoomConfig>())
        if (!row.roomCcbi.empty() && row.roomLevel == RoomLevel(player, row.roomUid))
            list.Add(Object{{"room_id", row.roomUid}, {"level", sfs::Byte(row.roomLevel)}});
    return {{"list", list}};
}

// The factory's and the farm's rows go by the workshop level, which has a command of its own.
Object UpgradeRoom(Player& player, const Object& request)
{
    const CConfigTables& tables = player.world.tables;
    const int uid = request.GetInt("room_id");
    const int level = RoomLevel(player, uid);
    Require(uid != kRoomCoinFactory && uid != kRoomCoinFarm && IsRoomOpen(player, uid) &&
                FindRoomRow(tables, uid, level + 1),
            kStatusSystemError);

    std::vector<CItemNeeded> materials = FindRoomRow(tables, uid, level)->materialNeed;
    SpendItems(player, materials, kStatusNotEnoughItems);
    At(player.State("rooms"), uid) = level + 1;
    for (CItemNeeded& material : materials)
        material.count = ItemCount(player, material.itemUid);
    return {{"room_id", uid}, {"curlvl", level + 1}, {"mat_list", DescribeItems(materials)}};
}

} // namespace

int RoomLevel(const Player& player, int roomUid)
{
    return player.State("rooms").get(std::to_string(roomUid), 1).asInt();
}

bool IsRoomOpen(const Player& player, int roomUid)
{
    const CRoomConfig* row = FindRoomRow(player.world.tables, roomUid, RoomLevel(player, roomUid));
    return row && Level(player) >= row->roomUnlockLevel;
}

void AddRooms(Registry& registry)
{
    registry.Command(kCmdGetRooms, ListRooms);
    registry.Command(kCmdUpgradeRoom, UpgradeRoom);
}

} // namespace server
