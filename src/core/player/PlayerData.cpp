/*
 * Builds the root of the player's data and keeps it registered with the network. The constructor
 * creates the lists first, then the links, then adds each list and the root itself as message
 * delegates; the destructor takes them out again. Lookups go through one map keyed by kind, which
 * also sets the order of ClearData.
 */
#include "core/player/PlayerData.h"

#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"
#include "core/net/NetworkMgr.h"
#include "platform/host/Fresh.h"

CPlayerData* CPlayerData::SharedPlayerData()
{
    // The constructor is private; this lambda may call it because it is written inside a member
    // function.
    static fresh::Renewable<CPlayerData> shared([](void* at) { return new (at) CPlayerData; });
    return shared.Get();
}

CPlayerData::CPlayerData()
{
    CreateLists();
    LinkFeatures();
    CNetworkMgr* network = CNetworkMgr::SharedNetWorkMgr();
    // Registers what CreateLists has stored so far, so a list added after this loop would get no
    // replies.
    for (const auto& [type, list] : lists)
        network->AddMessageDelegate(list.get());
    network->AddMessageDelegate(this);
}

CPlayerData::~CPlayerData()
{
    // Members are destroyed after this body, so the network lets go of the raw pointers while the
    // lists still exist.
    CNetworkMgr* network = CNetworkMgr::SharedNetWorkMgr();
    for (const auto& [type, list] : lists)
        network->RemoveMessageDelegate(list.get());
    network->RemoveMessageDelegate(this);
}

void CPlayerData::AddList(std::unique_ptr<IClientDataInterface> list)
{
    const IClientDataInterface::DataType type = list->GetDataType();
    // try_emplace keeps an entry that is already there: a second list of the same kind is dropped
    // and the first stays.
    lists.try_emplace(type, std::move(list));
}

IClientDataInterface* CPlayerData::GetDataByType(IClientDataInterface::DataType type) const
{
    const auto found = lists.find(type);
    return found == lists.end() ? nullptr : found->second.get();
}

void CPlayerData::ClearData()
{
    for (const auto& [type, list] : lists)
        list->ClearData();
}

bool CPlayerData::HasBattleGuid(int sectionUid)
{
    return FindConfigIf<CBattleGuideConfig>(
        [&](const CBattleGuideConfig& row) { return row.sectionUid == sectionUid; });
}

bool CPlayerData::IsReconnectFlag(const ISFSObject& reply)
{
    // A reply without the key reads as 0 and so counts as an ordinary answer.
    return reply.GetInt("is_reconnect_flag") != 0;
}

CBaseData& BaseData()
{
    return *CPlayerData::SharedPlayerData()->GetBaseData();
}

CPetList& PetList()
{
    return *CPlayerData::SharedPlayerData()->GetPetList();
}

CMaterialList& Warehouse()
{
    return *CPlayerData::SharedPlayerData()->GetMaterialList();
}
