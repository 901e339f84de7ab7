// The player's friends, and the players who offer to assist in the next campaign battle.
#pragma once

#include "core/player/ClientDataInterface.h"
#include "core/player/OtherPlayerData.h"

#include <memory>
#include <vector>

class CFriendList : public IClientDataInterface
{
public:
    enum eSortType
    {
        SORT_BY_NAME = 1,
        SORT_BY_RANK = 2,
        SORT_BY_PVP = 3,
        SORT_BY_LOGIN_TIME = 4,
    };

    CFriendList() : IClientDataInterface(DATA_FRIEND_LIST) {}
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    // Forgets the friends. The candidates stay until the next ones arrive.
    void ClearData() override;

    // Each answers whether it sent a request; otherwise what is held is fresh enough.
    bool RequestData(bool force);
    bool RequestFriendBattleAssitant();

    // Null when there is none.
    std::shared_ptr<COtherPlayerData> FindFriend(unsigned uid) const;
    std::shared_ptr<COtherPlayerData> FriendAt(int index) const;
    void RemoveFriendFromList(unsigned uid, bool notify);
    // Replaces the friend of the same uid, and goes last.
    void AddFriendToList(std::shared_ptr<COtherPlayerData> record, bool notify);

    void SortFriendList(eSortType key, bool reverse);
    // Ascending; ties go by uid.
    static bool SortByName(const COtherPlayerData& a, const COtherPlayerData& b);
    static bool SortByRank(const COtherPlayerData& a, const COtherPlayerData& b);
    static bool SortByPvp(const COtherPlayerData& a, const COtherPlayerData& b);
    static bool SortByLoginTime(const COtherPlayerData& a, const COtherPlayerData& b);

    const COtherPlayerData* FindAssistant(unsigned uid) const;
    // Also forgets the choice among them: curAssistantUid, and the pet that the pet list borrowed.
    void ClearAssistants();

    // Shared with the rows that show them, which may outlast a change of the list.
    std::vector<std::shared_ptr<COtherPlayerData>> friends;
    long lastRequestTime = 0; // by the device clock

    // Each has its pet in slot kAssistantSlot of `team`, and an eRelation as its friendFlag.
    static constexpr unsigned char kAssistantSlot = 1;
    std::vector<std::unique_ptr<COtherPlayerData>> assistants;
    unsigned curAssistantUid = 0;
    bool needAssistantRefresh = true;

private:
    // A list read to its end since the last return to the login page. It may well be empty.
    bool fetched = false;

    void OnFriendList(const ISFSObject& reply);
    void OnFriendAsked(const ISFSObject& reply);
    void OnFriendDeleted(const ISFSObject& reply);
    void OnRequestAnswered(const ISFSObject& reply);
    void OnAssistants(const ISFSObject& reply);
    void OnGiftsSent(const ISFSObject& reply);
    void OnFriendGained(const ISFSObject& push);
    void OnFriendLost(const ISFSObject& push);
};

CFriendList& FriendList();
