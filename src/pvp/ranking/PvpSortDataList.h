// The world ranking of division PvP, one page at a time. Only the page that came last is kept.
#pragma once

#include "core/net/NetworkDelegate.h"
#include "core/player/OtherPlayerData.h"

#include <map>

// A ranked player, with the defending team.
class CPvpSortData : public COtherPlayerData
{
public:
    int rank = 0;
    double attackWinRatio = 0; // in percent, as is the next
    double defendWinRatio = 0;
};

class CPvpSortDataList : public CNetworkDelegate
{
public:
    static constexpr int kPageSize = 10;

    static CPvpSortDataList* SharedPvpSortData();
    ~CPvpSortDataList() override;

    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    void ClearData() { rows.clear(); }

    // Pages count from 0. Always true.
    bool RequestPvpSortData(int page);

    // By rank. The rows and their pets last until the next page arrives.
    const std::map<int, CPvpSortData>& GetRows() const { return rows; }
    const CPvpSortData* GetRowByRank(int rank) const;
    // The rows in rank order; null past the last. A page may lack rows that could not be read.
    const CPvpSortData* GetRowAt(int index) const;
    // 0 without rows.
    int GetFirstRank() const { return rows.empty() ? 0 : rows.begin()->first; }

private:
    CPvpSortDataList();

    void AddRow(const ISFSObject& entry);
    void OnPage(const ISFSObject& reply);

    std::map<int, CPvpSortData> rows;
};
