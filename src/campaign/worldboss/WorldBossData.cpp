/*
 * Keeps the player's world boss standing and the ranking, and exchanges them with the server.
 * Replies come back through OnMessage, and the handlers store the fields before they send an
 * event, so listeners read the new values. A battle needs a fixed order: RequestBossOpponent
 * brings the day token, and RequestBossResult returns it with the damage. Info requests share one
 * minimum interval, including those that the handlers make themselves. The object is registered
 * for messages from its constructor to its destructor.
 */
#include "campaign/worldboss/WorldBossData.h"

#include "campaign/progress/Protocol.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/PvpTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Reply.h"
#include "core/player/Tips.h"
#include "platform/host/Fresh.h"

#include <algorithm>

namespace
{
constexpr long kInfoIntervalSeconds = 60;
constexpr int kRankNotReady = -1;
constexpr int kRanksShown = 10;
} // namespace

WorldBossData* WorldBossData::SharedWorldData()
{
    static fresh::Renewable<WorldBossData> shared([](void* at) { return new (at) WorldBossData; });
    return shared.Get();
}

WorldBossData::WorldBossData()
{
    CNetworkMgr::SharedNetWorkMgr()->AddMessageDelegate(this);
}

WorldBossData::~WorldBossData()
{
    CNetworkMgr::SharedNetWorkMgr()->RemoveMessageDelegate(this);
}

// OnInfo calls this after storing its other fields, so clearing more than the ranking here would
// wipe values that have just arrived.
void WorldBossData::ClearData()
{
    ranking.clear();
}

// BossChapterUid is looked up as the key of a section row, the same key that
// GetChapterConfigBySectionUid uses. A boss without such a row does not match.
const WorldBossConfig* WorldBossData::GetWordBossConfigByChapterUid()
{
    return FindConfigIf<WorldBossConfig>(
        [](const WorldBossConfig& boss) { return FindConfig<CChapterConfig>(boss.BossChapterUid) != nullptr; });
}

// The choice rests on the tables alone; no clock is read.
const CChapterConfig* WorldBossData::GetChapterConfigBySystemTime()
{
    const WorldBossConfig* boss = GetWordBossConfigByChapterUid();
    return boss ? FindConfig<CChapterConfig>(boss->BossChapterUid) : nullptr;
}

std::vector<const WorldBossRewardConfig*> WorldBossData::GetWorldBossRewardConfig()
{
    std::vector<const WorldBossRewardConfig*> rows;
    for (const WorldBossRewardConfig& row : ConfigRows<WorldBossRewardConfig>())
        rows.push_back(&row);
    std::ranges::reverse(rows);
    return rows;
}

void WorldBossData::RequestWorldBossInfo()
{
    const long now = BaseData().GetSystemTime();
    // After a request at second 100, one at 160 is dropped and one at 161 goes out. The time is
    // noted on sending, so a request that fails uses up the interval too.
    if (now - lastInfoRequest <= kInfoIntervalSeconds)
        return;
    lastInfoRequest = now;
    SendRequest(kCmdGetBossInfo);
}

void WorldBossData::RequestBossOpponent()
{
    SendRequest(kCmdGetBossOpponent);
}

// dayToken comes from the last accepted opponent reply, so that reply has to arrive before a
// result is sent.
void WorldBossData::RequestBossResult(std::int64_t damage)
{
    SendRequest(kCmdBossResult, {{"day", dayToken}, {"hp", sfs::Long(damage)}});
}

bool WorldBossData::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetBossInfo, &WorldBossData::OnInfo},
                        {kCmdGetBossOpponent, &WorldBossData::OnOpponent},
                        {kCmdBossResult, &WorldBossData::OnResult},
                    });
}

void WorldBossData::OnInfo(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.HasAll({"rank_list", "my_count", "my_hp", "my_rank", "is_receive", "alive_hp"}))
        return;
    // Tested before any field is stored, so a reply whose rank is not ready leaves the old
    // standing whole. The repeated request is still subject to the interval.
    if (reply.GetInt("my_rank") == kRankNotReady)
        return RequestWorldBossInfo();
    myRank = reply.GetInt("my_rank");
    challengesLeft = reply.GetInt("my_count");
    myDamage = reply.GetLong("my_hp");
    rewardReceivable = reply.GetInt("is_receive") != 0;
    bossLife = reply.GetInt("alive_hp");

    ClearData();
    for (const sfs::Value& value : reply.GetSFSArray("rank_list"))
        if (const ISFSObject& row = value.AsObject(); row.HasAll({"hp", "rank", "nick"}))
            ranking.push_back({row.GetLong("hp"), row.GetInt("rank"), row.GetUtfString("nick")});
    // The stable sort keeps rows of equal rank in the order of the reply.
    std::ranges::stable_sort(ranking, {}, &WorldSortData::rank);
    SendEvent(EVENT_WORLD_BOSS_INFO_ARRIVED);
}

// Shared by both battle replies, whose handlers store nothing when it gives false. An expired boss
// also asks for new info, which is still held to the interval.
bool WorldBossData::IsChallengeAccepted(const ISFSObject& reply, bool tellingAll)
{
    const auto onExpired = [this] {
        ShowTip("时间过期,重新获取boss信息!");
        RequestWorldBossInfo();
    };
    const auto judge = tellingAll ? SucceededTellingAll : Succeeded;
    return judge(reply, {{kStatusBossExpired, onExpired}, {kStatusNoBossChallengeLeft, "挑战次数不足!"}});
}

void WorldBossData::OnOpponent(const ISFSObject& reply)
{
    if (!IsChallengeAccepted(reply, false) || !reply.HasAll({"my_count", "my_hp", "day"}))
        return;
    challengesLeft = reply.GetInt("my_count");
    myDamage = reply.GetLong("my_hp");
    dayToken = reply.GetInt("day");
    SendEvent(EVENT_WORLD_BOSS_OPPONENT_ARRIVED);
}

void WorldBossData::OnResult(const ISFSObject& reply)
{
    // Without a result screen to close, the battle has to be closed from here; it closes on any refusal, so the
    // player is told of each one.
    if (!IsChallengeAccepted(reply, true) || !reply.HasAll({"my_hp", "is_receive", "my_rank"}))
        return SendEvent(EVENT_BATTLE_CLOSED);
    myDamage = reply.GetLong("my_hp");
    const int receivable = reply.GetInt("is_receive");
    // Compares with the old flag, so it has to run before the assignment below. Going from false
    // to 1 raises newReward; a flag that was already true does not raise it again.
    if (!rewardReceivable && receivable == 1)
        newReward = true;
    rewardReceivable = receivable != 0;
    myRank = reply.GetInt("my_rank");
    // A rank from 1 to 10 belongs in the shown list, so the ranking is asked for again; 11 or -1
    // does not trigger that.
    if (myRank >= 1 && myRank <= kRanksShown)
        RequestWorldBossInfo();
    SendEvent(EVENT_BATTLE_RESULT_SYNCED);
}
