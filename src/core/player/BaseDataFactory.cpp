// The coin factory. Between replies the main page adds its production to factoryGolds.
#include "core/player/BaseData.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "core/player/TableRules.h"

void CBaseData::RequestCoinFactoryData()
{
    // While the room is locked nothing is sent, and the factory values keep what they had. An
    // untied link answers false and has the same effect.
    if (CPlayerData::SharedPlayerData()->links.isRoomUnLock(kRoomCoinFactory))
        SendRequest(kCmdGetFactory);
}

void CBaseData::RequestCanGetCoinCounts()
{
    SendRequest(kCmdCollectFactory);
}

void CBaseData::RequestCoinFactoryAcc()
{
    SendRequest(kCmdSpeedUpFactory);
}

void CBaseData::RequestCoinFarmLevelUp()
{
    SendRequest(kCmdWorkshopLevelUp);
}

int CBaseData::GetCoinFactoryCapacity() const
{
    // The capacity is looked up under the factory's room but with workshopLevel, the same level
    // that GetCoinFarmBaseOutput uses for the farm. One level-up therefore moves both values.
    return RoomValue(GameTables(), kRoomCoinFactory, workshopLevel);
}

int CBaseData::GetCoinFarmOutput(int level)
{
    return RoomValue(GameTables(), kRoomCoinFarm, level);
}

int CBaseData::GetCoinFarmSize()
{
    return TopRoomLevel(GameTables(), kRoomCoinFarm);
}

int CBaseData::GetCoinFarmBaseOutput() const
{
    return GetCoinFarmOutput(workshopLevel);
}

int CBaseData::GetCoinFarmMaxOutput() const
{
    // GetCoinFarmSize gives the top level, so it can serve directly as the level to look up.
    return GetCoinFarmOutput(GetCoinFarmSize());
}

int CBaseData::GetCoinFarmNextOutput() const
{
    // The result is 0 when there is no next level. With a top level of 10, level 9 gives the
    // output of level 10, and level 10 gives 0; a negative level gives 0 as well.
    return workshopLevel >= 0 && workshopLevel < GetCoinFarmSize() ? GetCoinFarmOutput(workshopLevel + 1) : 0;
}

void CBaseData::OnFactoryInfo(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply) || !reply.HasAll({"golds", "workshop", "speed_time"}))
        return;
    factoryGolds = reply.GetInt("golds");
    workshopLevel = reply.GetInt("workshop");
    speedTime = reply.GetInt("speed_time");
    SendEvent(EVENT_COIN_FACTORY_CHANGED);
}

void CBaseData::OnFactoryCollected(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply) || !reply.HasAll({"golds", "speed_time"}))
        return;
    speedTime = reply.GetInt("speed_time");
    goldsGained = reply.GetInt("golds");
    // The collected amount lives on in goldsGained and in the event. The local count must restart
    // from zero, since the page keeps adding to it until the next reply.
    factoryGolds = 0;
    SendEvent(EVENT_FACTORY_COINS_COLLECTED, goldsGained);
}

void CBaseData::OnFactorySpedUp(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply, {kNoDiamonds}) || !reply.Has("speed_time"))
        return;
    speedTime = reply.GetInt("speed_time");
    SendEvent(EVENT_FACTORY_SPEED_UP);
}

void CBaseData::OnWorkshopLevelUp(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(
            reply,
            {kNoGold, {kStatusNotEnoughItems, "材料不足!"}, {kStatusWorkshopLocked, "工厂等级不足,请提升工厂等级!"}}) ||
        !reply.HasAll({"workshop", "speed_time", "mat_list"}))
        return;
    workshopLevel = reply.GetInt("workshop");
    speedTime = reply.GetInt("speed_time");
    // What to take away comes from the reply, not from a local table. The guard above returns
    // first on a refusal or an incomplete reply, so materials are debited only for a level-up that
    // went through.
    Debit(ReadMaterials(reply, "mat_list"), false);
    SendEvent(EVENT_FACTORY_LEVEL_UP);
}
