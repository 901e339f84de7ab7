// The two rankings of the cup mode's season. Each is kept for ten minutes; the team ranking grows a page at a time.
#pragma once

#include "core/net/NetworkDelegate.h"
#include "core/player/OtherPlayerData.h"

#include <array>
#include <map>

enum eSortDataType : int
{
    SORT_DATA_WORLD = 0,
    SORT_DATA_TEAM = 1, // the best hundred
};

class CSortData : public COtherPlayerData
{
public:
    virtual ~CSortData() = default;

    int rank = 0;
    int attackWinRatio = 0; // in percent, as is the next
    int defendWinRatio = 0;
};

class CSortDataList : public CNetworkDelegate
{
public:
    static constexpr int kPageSize = 20;

    static CSortDataList* SharedSortData();
    ~CSortDataList() override;

    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    virtual void ClearData(eSortDataType kind) { lists[kind].rows.clear(); }

    // False when the rows kept will do, and nothing was sent.
    bool RequestAllStarData();
    bool RequestTeamData(int rankStart, int rankEnd);

    // Null for a rank that has not arrived. Shared, as a row on screen may outlast its place in the list.
    std::shared_ptr<const CSortData> GetRow(eSortDataType kind, int rank) const;
    int GetWorldCount() const { return static_cast<int>(lists[SORT_DATA_WORLD].rows.size()); }
    // Of all its pages, arrived or not.
    int GetTeamTotal() const { return teamTotal; }

private:
    struct List
    {
        std::map<int, std::shared_ptr<const CSortData>> rows; // by rank
        long fetchTime = 0;

        bool IsFresh() const;
        void Store(const ISFSArray& entries);
    };

    CSortDataList();

    void OnWorldRanking(const ISFSObject& reply);
    void OnTeamRanking(const ISFSObject& reply);

    std::array<List, 2> lists;
    int teamTotal = 0;
};
