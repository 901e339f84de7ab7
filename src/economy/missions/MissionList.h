// The player's achievements, daily missions and sign-in days, and the counts behind the main page's red dots.
#pragma once

#include "core/player/ClientDataInterface.h"
#include "economy/EconomyProtocol.h"

#include <array>
#include <memory>
#include <vector>

class CMissionConfig;

// Of a daily mission. The journal lists the highest first.
enum eMissionState : int
{
    MISSION_RECEIVED = 0,
    MISSION_LOCKED = 1,
    MISSION_RUNNING = 2,
    MISSION_CLAIMABLE = 3,
};

class CMissionData
{
public:
    bool IsFinished() const { return finCnt >= needCnt; }
    // Hands the items of the reward to the claim overlay.
    void PlayRewardClaim() const;

    int missionId = 0;
    int finCnt = 0; // in the sign-in list, the number of the day
    int needCnt = 0;
    bool isReceived = false;
    const CMissionConfig* config = nullptr; // never null in a list
    int level = 0;                          // the VIP level that doubles a sign-in day's reward
    eMissionState state = MISSION_RECEIVED;
};

class CMissionList : public IClientDataInterface
{
public:
    using Missions = std::vector<std::unique_ptr<CMissionData>>;

    CMissionList();
    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    // Empties the lists; the counters and the sign-in values stay.
    void ClearData() override;

    // False when the list is filled already and nothing was sent. With `ignoreLocal` the server is told that no
    // sign-in list is held, so that it sends one.
    bool RequestData(eMissionType type, bool force, bool ignoreLocal);
    static void RequestMissionCount();

    const Missions& GetMissions(eMissionType type) const;
    CMissionData* GetMissionDataByIdx(int index, eMissionType type) const;
    CMissionData* GetMissionDataByMissionUid(int id) const;
    static const CMissionConfig* GetMissionConfigByUid(int uid);

    void SortMission();
    static bool SortByStatus(const CMissionData* a, const CMissionData* b);
    static bool SortMissionByStatus(const CMissionData* a, const CMissionData* b);
    static bool SortForDailyLog(const CMissionData* a, const CMissionData* b);

    // An activity's reward was claimed.
    void LowerActivityCount();

    // Finished and not claimed.
    int achFinCnt = 0;
    int dayMisFinCnt = 0;
    int activityFinCnt = 0;
    // kSignInNothingGranted, kSignInDoneToday, or the mission id of the day that the last reply granted.
    int dailyLoginReceived = 0;
    int dailyLoginPetId = 0;

private:
    void OnAchievements(const ISFSObject& reply);
    void OnDailyMissions(const ISFSObject& reply);
    void OnSignIn(const ISFSObject& reply);
    void OnCounts(const ISFSObject& reply);
    void OnAchievementClaimed(const ISFSObject& reply);
    void OnDailyMissionClaimed(const ISFSObject& reply);
    void OnMissionsComplete(const ISFSObject& push);

    // By eMissionType; the first stays empty.
    std::array<Missions, MISSION_SIGN_IN + 1> missionLists;
};

CMissionList& MissionList();
