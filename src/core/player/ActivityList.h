// The activities that the game server reports, and which of their reward steps the player has received.
#pragma once

#include "core/player/ClientDataInterface.h"

#include <memory>
#include <string>
#include <vector>

class CActivityConfig;
struct CPriseInActivity;

// The state of one reward step.
constexpr int kStepClaimable = 0;
constexpr int kStepReceived = 1;
constexpr int kStepNotReached = 2;

// Values of the "activityType" column.
constexpr int kActivityTypeHidden = 6;
constexpr int kActivityTypeSevenDay = 7;

// The index by which the seven-day activity is asked for; it is not in the list.
constexpr int kSevenDayActivityIndex = -1;

class CActivityData
{
public:
    // One per reward step of the row, in step order.
    std::vector<int> receivedFlags;
    const CActivityConfig* config = nullptr;
    std::string ccbiName;
};

class CActivityList : public IClientDataInterface
{
public:
    CActivityList();
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    void ClearData() override;

    void RequestData();

    int GetActivityCount() const;
    // The lookups give null, and the counts 0, for an index or uid that names nothing.
    CActivityData* GetActivityDataByIdx(int index) const;
    CActivityData* GetActivityDataByActivityUid(int uid) const;
    static const CActivityConfig* GetActivityConfigByActivityUid(int uid);
    const CPriseInActivity* GetPriseByActIdxAndActInfoIdx(int index, int step) const;
    int GetCommomCanReceiveCount() const;
    int GetCanReceiveCount(int index) const;

    static bool SortByDisplaySeq(const CActivityData* a, const CActivityData* b);

private:
    CActivityData* Find(const CActivityConfig& config) const;
    CActivityData& FindOrAdd(const CActivityConfig& config);
    void ReadActivity(const ISFSObject& entry);
    void AnnounceIfSevenDay(const CActivityData& activity) const;
    void OnActivities(const ISFSObject& reply);
    void OnRewardReceived(const ISFSObject& reply);

    std::vector<std::unique_ptr<CActivityData>> activities;
    std::unique_ptr<CActivityData> sevenDayActivity;
};

CActivityList& ActivityList();
