/*
 * Holds the player's missions, one list for each type, and keeps them in step with the server.
 * Requests go out from here, and OnMessage hands each reply to its handler, which checks it,
 * updates and sorts the list and then sends the events that tell the pages. The lists own their
 * records, so a pointer from a lookup is good only until its list is replaced or cleared, or the
 * record erased. Claim replies also credit the rewards and lower the counters.
 */
#include "economy/missions/MissionList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Reply.h"
#include "economy/base/RoomList.h"
#include "economy/missions/MissionFinishAnima.h"
#include "ui/LevelChange.h"
#include "ui/overlays/CcbiAnimationLayer.h"

#include <algorithm>

namespace
{
// A lock hides even a finished mission's claim to the top of the journal.
eMissionState StateOf(const CMissionData& mission)
{
    if (RoomList().JumpNeedShowLock(mission.config->pageJump))
        return MISSION_LOCKED;
    if (!mission.IsFinished())
        return MISSION_RUNNING;
    return mission.isReceived ? MISSION_RECEIVED : MISSION_CLAIMABLE;
}

std::unique_ptr<CMissionData> ReadMission(eMissionType type, const ISFSObject& row)
{
    const bool isDay = type == MISSION_SIGN_IN;
    // A row with an unknown id or a missing field gives null and is dropped by ReadMissions. Every
    // mission read here therefore has a config, which later code uses without a check.
    const CMissionConfig* config = CMissionList::GetMissionConfigByUid(row.GetInt("mission_id"));
    if (!config || !row.HasAll({"mission_id", "is_received"}) ||
        !(isDay ? row.HasAll({"mission_num", "level"}) : row.HasAll({"fin_cnt", "need_cnt"})))
        return nullptr;

    auto mission = std::make_unique<CMissionData>();
    mission->missionId = row.GetInt("mission_id");
    // For a sign-in day finCnt holds the day's number, which the calendar shows and sorts by.
    mission->finCnt = row.GetInt(isDay ? "mission_num" : "fin_cnt");
    mission->isReceived = row.GetInt("is_received") != 0;
    mission->config = config;
    if (isDay)
        mission->level = row.GetInt("level");
    else
        mission->needCnt = row.GetInt("need_cnt");
    // Comes last because StateOf reads the config, the progress and the received flag filled in
    // above. The state is a snapshot: a page unlocked later changes the order only once the list
    // is read again.
    if (type == MISSION_DAILY)
        mission->state = StateOf(*mission);
    return mission;
}

CMissionList::Missions ReadMissions(eMissionType type, const ISFSObject& reply)
{
    CMissionList::Missions missions;
    for (const sfs::Value& row : reply.GetSFSArray("list"))
        if (auto mission = ReadMission(type, row.AsObject()))
            missions.push_back(std::move(mission));
    return missions;
}

void Sort(CMissionList::Missions& missions, bool (*isBefore)(const CMissionData*, const CMissionData*))
{
    // The projection hands the comparers plain pointers while the owning ones move. Ties keep the
    // order in which the server sent them.
    std::ranges::stable_sort(missions, isBefore, [](const auto& mission) { return mission.get(); });
}

bool ClaimSucceeded(const ISFSObject& reply)
{
    // These two statuses get a message of their own. The fields are checked only after success,
    // and a reply that lacks one is ignored.
    return Succeeded(reply, {{kStatusMissionUnfinished, "您还没完成该成就！"},
                             {kStatusMissionClaimed, "您已经领取过该奖励了！"}}) &&
           reply.HasAll({"achieve_id", "item_added"});
}

void CountDown(int& counter)
{
    counter = counter > 0 ? counter - 1 : 0;
}
} // namespace

void CMissionData::PlayRewardClaim() const
{
    std::vector<int> itemUids;
    // These are the config's display items and serve the effect alone; what the player gets is
    // read from the claim's reply.
    for (const CItemNeeded& reward : config->itemUidForDisplay)
        itemUids.push_back(reward.itemUid);
    CCcbiAnimationLayer::ShareCcbiAnimationLayer()->ReloadAnima(itemUids);
}

CMissionList& MissionList()
{
    return *CPlayerData::SharedPlayerData()->GetMissionList();
}

CMissionList::CMissionList() : IClientDataInterface(DATA_MISSION_LIST) {}

void CMissionList::ClearData()
{
    for (Missions& missions : missionLists)
        missions.clear();
}

bool CMissionList::RequestData(eMissionType type, bool force, bool ignoreLocal)
{
    // Returns false without asking when the list is filled and force is not set. ignoreLocal
    // matters only for the sign-in: is_exist is 1 when a list is held and may be relied on, and 0
    // when it is empty or to be ignored.
    const bool filled = !GetMissions(type).empty();
    if (filled && !force)
        return false;
    if (type == MISSION_ACHIEVEMENT)
        SendRequest(kCmdGetAchievements);
    else if (type == MISSION_DAILY)
        SendRequest(kCmdGetDailyMissions);
    else if (type == MISSION_SIGN_IN)
        SendRequest(kCmdSignIn, {{"is_exist", filled && !ignoreLocal ? 1 : 0}});
    return true;
}

void CMissionList::RequestMissionCount()
{
    SendRequest(kCmdGetMissionCounts);
}

const CMissionList::Missions& CMissionList::GetMissions(eMissionType type) const
{
    // A type outside the array falls back to slot 0, so the index is always valid.
    return missionLists[type > 0 && type < std::ssize(missionLists) ? type : 0];
}

CMissionData* CMissionList::GetMissionDataByIdx(int index, eMissionType type) const
{
    const Missions& missions = GetMissions(type);
    return index >= 0 && index < std::ssize(missions) ? missions[index].get() : nullptr;
}

CMissionData* CMissionList::GetMissionDataByMissionUid(int id) const
{
    // Searches the lists of every type and returns the first match, so callers need not know the
    // type.
    for (const Missions& missions : missionLists)
        if (const auto found = std::ranges::find(missions, id, &CMissionData::missionId); found != missions.end())
            return found->get();
    return nullptr;
}

const CMissionConfig* CMissionList::GetMissionConfigByUid(int uid)
{
    return FindConfig<CMissionConfig>(uid);
}

void CMissionList::SortMission()
{
    Sort(missionLists[MISSION_DAILY], SortMissionByStatus);
}

bool CMissionList::SortByStatus(const CMissionData* a, const CMissionData* b)
{
    // Finished ones come first, and the higher id leads within each group: finished 5, unfinished
    // 9 and finished 7 end up as 7, 5, 9.
    return std::pair(a->IsFinished(), a->missionId) > std::pair(b->IsFinished(), b->missionId);
}

bool CMissionList::SortMissionByStatus(const CMissionData* a, const CMissionData* b)
{
    // The higher state leads, so the order of eMissionState's values decides the order of the
    // journal. Within a state, the mission with more progress comes first.
    return std::pair(a->state, a->finCnt) > std::pair(b->state, b->finCnt);
}

bool CMissionList::SortForDailyLog(const CMissionData* a, const CMissionData* b)
{
    // Ascending, unlike the other two, because the calendar places days by their index in the
    // list.
    return std::pair(a->finCnt, a->missionId) < std::pair(b->finCnt, b->missionId);
}

void CMissionList::LowerActivityCount()
{
    CountDown(activityFinCnt);
}

bool CMissionList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetAchievements, &CMissionList::OnAchievements},
                        {kCmdGetDailyMissions, &CMissionList::OnDailyMissions},
                        {kCmdSignIn, &CMissionList::OnSignIn},
                        {kCmdGetMissionCounts, &CMissionList::OnCounts},
                        {kCmdClaimAchievement, &CMissionList::OnAchievementClaimed},
                        {kCmdClaimDailyMission, &CMissionList::OnDailyMissionClaimed},
                        {kPushMissionsComplete, &CMissionList::OnMissionsComplete},
                    });
}

void CMissionList::OnAchievements(const ISFSObject& reply)
{
    // A missing list leaves the old one in place, while an empty one is accepted and clears it.
    if (!Succeeded(reply) || !reply.Has("list"))
        return;
    missionLists[MISSION_ACHIEVEMENT] = ReadMissions(MISSION_ACHIEVEMENT, reply);
    Sort(missionLists[MISSION_ACHIEVEMENT], SortByStatus);
    SendEvent(EVENT_ACHIEVEMENTS_CHANGED);
}

void CMissionList::OnDailyMissions(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.Has("list"))
        return;
    missionLists[MISSION_DAILY] = ReadMissions(MISSION_DAILY, reply);
    SortMission();
    SendEvent(EVENT_DAILY_MISSIONS_ARRIVED);
    RequestMissionCount();
}

void CMissionList::OnSignIn(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.Has("is_received"))
        return;
    // Either one of the two special values tested below or the mission id of the day just granted,
    // by which the calendar finds its cell.
    dailyLoginReceived = reply.GetInt("is_received");
    // The reply needs no list in this case, and the one already held stays.
    if (dailyLoginReceived == kSignInDoneToday)
        return SendEvent(EVENT_DAILY_SIGN_IN_ANSWERED);
    if (!reply.HasAll({"pet_id", "list"}))
        return;

    // With an empty list the earlier pet is kept.
    if (!reply.GetSFSArray("list").Empty())
        dailyLoginPetId = reply.GetInt("pet_id");
    missionLists[MISSION_SIGN_IN] = ReadMissions(MISSION_SIGN_IN, reply);
    Sort(missionLists[MISSION_SIGN_IN], SortForDailyLog);
    // The calendar has been updated by now, but with no day granted there is neither an event nor
    // a reward.
    if (dailyLoginReceived == kSignInNothingGranted)
        return;
    SendEvent(EVENT_DAILY_SIGN_IN_ANSWERED);
    Credit(ReadRewards(reply));
}

void CMissionList::OnCounts(const ISFSObject& reply)
{
    // The three counters change together or not at all.
    if (!Succeeded(reply) || !reply.HasAll({"ach_fin_cnt", "daymis_fin_cnt", "activity_fin_cnt"}))
        return;
    achFinCnt = reply.GetInt("ach_fin_cnt");
    dayMisFinCnt = reply.GetInt("daymis_fin_cnt");
    activityFinCnt = reply.GetInt("activity_fin_cnt");
    SendEvent(EVENT_MISSION_COUNTS_CHANGED);
    SendEvent(EVENT_ACTIVITY_COUNTS_CHANGED);
}

void CMissionList::OnAchievementClaimed(const ISFSObject& reply)
{
    if (!ClaimSucceeded(reply))
        return;
    const int id = reply.GetInt("achieve_id");
    // The effect reads the record, so it must start before the erase below destroys it. Rewards
    // are credited even when the id is not in the list.
    if (const CMissionData* mission = GetMissionDataByMissionUid(id))
        mission->PlayRewardClaim();
    std::erase_if(missionLists[MISSION_ACHIEVEMENT], [id](const auto& mission) { return mission->missionId == id; });
    Credit(ReadRewards(reply));
    CountDown(achFinCnt);
    SendEvent(EVENT_ACHIEVEMENTS_CHANGED);
    SendEvent(EVENT_MISSION_COUNTS_CHANGED);
    SendEvent(EVENT_WAREHOUSE_CHANGED);
    CelebrateLevelChange(reply);
}

void CMissionList::OnDailyMissionClaimed(const ISFSObject& reply)
{
    if (!ClaimSucceeded(reply))
        return;
    if (CMissionData* mission = GetMissionDataByMissionUid(reply.GetInt("achieve_id")))
    {
        // Both fields are set before sorting, since the state is the sort key. Unlike an
        // achievement, the mission stays in the list.
        mission->state = MISSION_RECEIVED;
        mission->isReceived = true;
        SortMission();
        // The pointer is still good after the sort, which moves the owning pointers and not the
        // records.
        mission->PlayRewardClaim();
        CountDown(dayMisFinCnt);
        SendEvent(EVENT_DAILY_MISSION_REWARD_RECEIVED);
        SendEvent(EVENT_MISSION_COUNTS_CHANGED);
    }
    // Outside the lookup, so the reward is credited even if the mission is no longer held.
    Credit(ReadRewards(reply));
    CelebrateLevelChange(reply);
}

void CMissionList::OnMissionsComplete(const ISFSObject& push)
{
    if (!push.Has("list"))
        return;
    // A banner would give away what a ten-draw has yet to reveal.
    if (!BaseData().drawInProgress)
        CMissionFinishAnima::ShareCcbiAnimationLayer()->ReloadAnima(push.GetIntArray("list"));
    // Asked for even when the banner was held back, so the counters stay current during a draw.
    RequestMissionCount();
}
