/*
 * Matches the server's activity replies to configuration rows and keeps one flag per reward step.
 * A list reply merges into what is held and sorts it; a reward reply marks one step and credits
 * the rewards. The seven-day activity lives in its own slot, so Find and FindOrAdd choose the
 * place by activity type. Screens learn of changes through events, sent after the data is updated.
 */
#include "core/player/ActivityList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"

#include <algorithm>

namespace
{
// Null stands both for an id without a row and for a hidden activity, so callers treat the two
// alike.
const CActivityConfig* ShownActivity(const ISFSObject& object)
{
    const CActivityConfig* config = CActivityList::GetActivityConfigByActivityUid(object.GetInt("activity_id"));
    return config && config->activityType != kActivityTypeHidden ? config : nullptr;
}

// A step that the server does not mention keeps its place, so that the flags of later steps stay with their steps.
int FlagOfStep(const CPriseInActivity& step, const ISFSArray& factors)
{
    for (const sfs::Value& value : factors)
    {
        const ISFSObject& factor = value.AsObject();
        // Entries lacking either key are passed over, and the first match wins.
        if (factor.HasAll({"factor_id", "is_receive"}) && factor.GetInt("factor_id") == step.factorId)
            return factor.GetInt("is_receive");
    }
    return kStepNotReached;
}
} // namespace

CActivityList& ActivityList()
{
    return *CPlayerData::SharedPlayerData()->GetActivityList();
}

CActivityList::CActivityList() : IClientDataInterface(DATA_ACTIVITY_LIST) {}

void CActivityList::ClearData()
{
    // Destroys the activities, so pointers got from the lookups must not be kept across this call.
    activities.clear();
    sevenDayActivity.reset();
}

void CActivityList::RequestData()
{
    SendRequest(kCmdGetActivities);
}

int CActivityList::GetActivityCount() const
{
    return static_cast<int>(activities.size());
}

CActivityData* CActivityList::GetActivityDataByIdx(int index) const
{
    // Tested before the range check, which would turn the negative index away.
    if (index == kSevenDayActivityIndex)
        return sevenDayActivity.get();
    return index >= 0 && index < GetActivityCount() ? activities[index].get() : nullptr;
}

CActivityData* CActivityList::GetActivityDataByActivityUid(int uid) const
{
    // Searches the list alone; the seven-day activity is not found by its uid here.
    const auto found = std::ranges::find(activities, uid, [](const auto& activity) { return activity->config->uid; });
    return found == activities.end() ? nullptr : found->get();
}

const CActivityConfig* CActivityList::GetActivityConfigByActivityUid(int uid)
{
    return FindConfig<CActivityConfig>(uid);
}

const CPriseInActivity* CActivityList::GetPriseByActIdxAndActInfoIdx(int index, int step) const
{
    const CActivityData* activity = GetActivityDataByIdx(index);
    // The seven-day index works here too. The result points into the configuration row, so the
    // caller does not own it.
    if (!activity || step < 0 || step >= std::ssize(activity->config->priseForDisplay))
        return nullptr;
    return &activity->config->priseForDisplay[step];
}

int CActivityList::GetCommomCanReceiveCount() const
{
    int count = 0;
    // Starts at 0, so claimable steps of the seven-day activity are not in this sum.
    for (int index = 0; index < GetActivityCount(); ++index)
        count += GetCanReceiveCount(index);
    return count;
}

int CActivityList::GetCanReceiveCount(int index) const
{
    const CActivityData* activity = GetActivityDataByIdx(index);
    // Flags {0, 1, 2, 0} give 2, as only the zeros are claimable.
    return activity ? static_cast<int>(std::ranges::count(activity->receivedFlags, kStepClaimable)) : 0;
}

bool CActivityList::SortByDisplaySeq(const CActivityData* a, const CActivityData* b)
{
    // Higher uids come first: 30 before 12. Compared as unsigned, a negative uid would rank above
    // the positive ones.
    return static_cast<unsigned>(a->config->uid) > static_cast<unsigned>(b->config->uid);
}

bool CActivityList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetActivities, &CActivityList::OnActivities},
                        {kCmdReceiveActivity, &CActivityList::OnRewardReceived},
                    });
}

CActivityData* CActivityList::Find(const CActivityConfig& config) const
{
    return config.activityType == kActivityTypeSevenDay ? sevenDayActivity.get()
                                                        : GetActivityDataByActivityUid(config.uid);
}

CActivityData& CActivityList::FindOrAdd(const CActivityConfig& config)
{
    if (CActivityData* known = Find(config))
        return *known;
    // Refers to the seven-day slot or to a new null element at the back. It must be filled at
    // once, with its config set, because the searches and the sort dereference every element.
    auto& place = config.activityType == kActivityTypeSevenDay ? sevenDayActivity : activities.emplace_back();
    place = std::make_unique<CActivityData>();
    place->config = &config;
    return *place;
}

void CActivityList::ReadActivity(const ISFSObject& entry)
{
    const CActivityConfig* config = ShownActivity(entry);
    if (!config || !entry.HasAll({"activity_type", "activity_id", "activity_factor"}))
        return;
    CActivityData& activity = FindOrAdd(*config);
    activity.ccbiName = entry.GetUtfString("activity_ccbi");
    // Rebuilt from nothing, so a repeated reply does not append. For steps 11, 12 and 13, a reply
    // with 11 received and 13 claimable gives {1, 2, 0}.
    activity.receivedFlags.clear();
    for (const CPriseInActivity& step : activity.config->priseForDisplay)
        activity.receivedFlags.push_back(FlagOfStep(step, entry.GetSFSArray("activity_factor")));
    AnnounceIfSevenDay(activity);
}

void CActivityList::AnnounceIfSevenDay(const CActivityData& activity) const
{
    // Compares addresses, not uids: an activity from the list sends neither event.
    if (&activity != sevenDayActivity.get())
        return;
    // Flags {1, 1, 2} leave it open and {1, 1, 1} close it. With no steps at all it also counts as
    // finished.
    const bool finished = std::ranges::all_of(activity.receivedFlags, [](int flag) { return flag == kStepReceived; });
    SendEvent(finished ? EVENT_ACTIVITIES_CLOSED : EVENT_ACTIVITIES_OPEN);
}

// Activities that the reply does not name stay as they are.
void CActivityList::OnActivities(const ISFSObject& reply)
{
    if (!SucceededIgnoring1004(reply) || !reply.Has("list"))
        return;
    for (const sfs::Value& entry : reply.GetSFSArray("list"))
        ReadActivity(entry.AsObject());
    // New activities were appended at the back, so the order is restored once, after the last
    // entry. An index taken before this may name another activity afterwards, while pointers to
    // activities stay good.
    std::ranges::sort(activities, SortByDisplaySeq, [](const auto& activity) { return activity.get(); });
    SendEvent(EVENT_ACTIVITIES_ARRIVED);
    CPlayerData::SharedPlayerData()->links.requestMissionCount();
}

void CActivityList::OnRewardReceived(const ISFSObject& reply)
{
    if (!Succeeded(reply, {{kStatusConditionNotMet, "未达到领取条件"},
                           {kStatusAlreadyReceived, "该奖励已领取"},
                           {kStatusActivityOver, "活动已经结束"},
                           {kStatusNoSuchActivity, "活动不存在"}}) ||
        !reply.HasAll({"activity_id", "factor_id"}))
        return;
    const CActivityConfig* config = ShownActivity(reply);
    CActivityData* activity = config ? Find(*config) : nullptr;
    if (!activity)
        return;

    const auto& steps = activity->config->priseForDisplay;
    const auto step = std::ranges::find(steps, reply.GetInt("factor_id"), &CPriseInActivity::factorId);
    // A step that the row does not have marks nothing and sends no index, but the rewards below
    // are still credited.
    if (step != steps.end())
    {
        // Flags run parallel to the steps, so the third step is receivedFlags[2]. This relies on
        // ReadActivity having filled one flag per step.
        const int index = static_cast<int>(step - steps.begin());
        activity->receivedFlags[index] = kStepReceived;
        SendEvent(EVENT_ACTIVITY_REWARD_RECEIVED, index);
    }
    // Must follow the marking, so that receiving the last open step announces the seven-day
    // activity as closed.
    AnnounceIfSevenDay(*activity);
    Credit(ReadRewards(reply));
    CPlayerData::SharedPlayerData()->links.lowerActivityRewardCount();
    SendEvent(EVENT_ACTIVITY_COUNTS_CHANGED);
}
