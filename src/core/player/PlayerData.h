// The root of the player's data: it owns one list per kind of data and has the game server's replies sent to them.
// The lists read the tables when they are created, so the root is first used only after the tables are loaded.
#pragma once

#include "core/player/ClientDataInterface.h"
#include "core/player/FeatureLinks.h"
#include "core/player/Globals.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class CActivityList;
class CBaseData;
class CChapterList;
class CFriendList;
class CMailList;
class CMaterialList;
class CMissionList;
class CPetList;
class CRoomList;
class CStoryList;
class CTipsList;

class CPlayerData : public CNetworkDelegate
{
public:
    static CPlayerData* SharedPlayerData();
    ~CPlayerData() override;

    bool OnMessage(const std::string&, const ISFSObject&) override { return false; }

    IClientDataInterface* GetDataByType(IClientDataInterface::DataType type) const;
    CBaseData* GetBaseData() const;
    CPetList* GetPetList() const;
    CMaterialList* GetMaterialList() const;
    CFriendList* GetFriendList() const;
    CRoomList* GetRoomList() const;
    CChapterList* GetChapterList() const;
    CMailList* GetMailList() const;
    CStoryList* GetStoryList() const;
    CTipsList* GetTipsList() const;
    CMissionList* GetMissionList() const;
    CActivityList* GetActivityList() const;

    // Clears every list, in the order of their kinds.
    void ClearData();

    // The named row of the global-values table; 0 when there is none.
    static float GetGlobarDataConfigByName(std::string_view name) { return GlobalValue(name); }
    static bool HasBattleGuid(int sectionUid);
    // True for the answer to a request that was sent again after a silent re-login.
    static bool IsReconnectFlag(const ISFSObject& reply);
    // Checks the tables against each other and the owned pets; describes the first fault in `problem`.
    bool CheckAllData(std::string& problem) const;

    stFeatureLinks links;

private:
    CPlayerData();
    // In PlayerDataLists.cpp, the one file here that knows the features' lists.
    void CreateLists();
    void LinkFeatures();
    void AddList(std::unique_ptr<IClientDataInterface> list);

    template <class List>
    List* ListAs(IClientDataInterface::DataType type) const
    {
        return static_cast<List*>(GetDataByType(type));
    }

    std::map<IClientDataInterface::DataType, std::unique_ptr<IClientDataInterface>> lists;
};

// Short ways to the things that nearly every screen reads.
CBaseData& BaseData();
CPetList& PetList();
CMaterialList& Warehouse();
