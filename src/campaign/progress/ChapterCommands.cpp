// The campaign's requests, and what their replies change.
#include "campaign/progress/ChapterList.h"

#include "campaign/progress/Protocol.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Reply.h"
#include "platform/host/Clock.h"
#include "platform/host/Text.h"
#include "ui/LevelChange.h"
#include "ui/ShellLinks.h"

#include <algorithm>

namespace
{
constexpr int kTipsTooFewStars = 16310058;
constexpr const char* kTipNotEnoughSweet = "糖果值不足！";

// Checked before TakeGains reads these fields, for a battle's reply as well as a quick-clear's.
bool HasGains(const ISFSObject& reply)
{
    return reply.HasAll({"stage_id", "golds_added", "diamonds_added", "item_added", "material_added", "pve_pet_info"});
}

void TakeSweet(const ISFSObject& reply)
{
    if (BaseData().ReadSweet(reply))
        SendEvent(EVENT_USER_VALUES_CHANGED);
}

// From some VIP level on the black market is always there, and during the guide it would get in the way.
void TakeBlackMarketTime(const ISFSObject& reply)
{
    CBaseData& base = BaseData();
    const std::int64_t seconds = reply.GetLong("high_shop_add_time");
    if (seconds <= 0 || base.vipLevel >= GlobalValue("iGlobalSpecialStoreShowVIP") ||
        !Guide().HaveFinishGuidStep(kLastGuideStep))
        return;
    // The new time is added to what is left, so a second opening extends the first and does not
    // replace it. The sum is made in double and then cut to a whole number.
    base.highShopTimeLeft = TruncateToInt(base.highShopTimeLeft + static_cast<double>(seconds));
    base.blackMarketIntroDeferred = true;
    SendEvent(EVENT_BLACK_MARKET_OPENED);
}
} // namespace

bool CChapterList::RequestData(eSectionType type, bool force)
{
    // A list counts as present only if it has chapters and a stage-list reply has marked it as
    // loaded. The result tells whether a request went out, and so whether a reply is to be
    // expected.
    if (!force && !GetChapters(type).empty() && loaded[type])
        return false;
    SendRequest(kCmdGetStageList, {{"type", sfs::Int(type)}});
    return true;
}

void CChapterList::RequestExplorExtraCount()
{
    SendRequest(kCmdGetExploreExtraCount);
}

void CChapterList::RequestBeginBattle(int sectionUid)
{
    SendRequest(kCmdBeginPveBattle, {{"stage_id", sectionUid}, {"ts_sec", sfs::Long(host::nowSeconds())}});
}

void CChapterList::RequestBattleResult(const stPveResult& result)
{
    const CSectionData* section = GetSectionDataByUid(result.sectionUid);
    const int stars = section ? section->GetStars() : 0;
    // Without a record stars is 0, so the chain stops before section is dereferenced; the order of
    // the tests matters. Of three stars, having 1 or 2 with the challenge off sends kKeepStars,
    // while 0 or 3 sends kGainStar.
    const bool playedForStar =
        result.starChallengeOn || stars == 0 || stars == static_cast<std::uint8_t>(section->config->sectionStarCount);
    const int getStar = playedForStar ? kGainStar : kKeepStars;
    const int isWin = result.isWin ? 1 : 0;
    // Split once and kept, so that the fields and the joined text at the end of the call carry the
    // same time.
    const auto [seconds, micros] = host::splitMicros(result.startMicros);
    SendRequest(kCmdPveResult,
                {{"stage_id", result.sectionUid},
                 {"is_win", isWin},
                 {"user_int", stars},
                 {"assist_uid", result.assistantUid},
                 {"ts_sec", seconds},
                 {"ts_nano", micros},
                 {"get_star", getStar}},
                Wait::Yes, host::format("%d&%d&%ld&%d&%d", result.sectionUid, isWin, seconds, micros, getStar));
}

void CChapterList::RequestInduceBattle(int sectionUid, int count)
{
    const auto [seconds, micros] = host::splitMicros(host::nowMicros());
    // In the joined text the count comes before the section uid, the reverse of the fields above
    // it.
    SendRequest(kCmdQuickClear,
                {{"stage_id", sectionUid}, {"induce_cnt", count}, {"ts_sec", seconds}, {"ts_nano", micros}}, Wait::Yes,
                host::format("%d&%d&%ld&%d", count, sectionUid, seconds, micros));
}

void CChapterList::RequestChestData()
{
    SendRequest(kCmdGetChests);
}

void CChapterList::RequestReceiveChest(int chestUid)
{
    SendRequest(kCmdReceiveChest, {{"chest_id", chestUid}});
}

bool CChapterList::OnMessage(const std::string& command, const ISFSObject& reply)
{
    return Dispatch(this, command, reply,
                    {
                        {kCmdGetStageList, &CChapterList::OnStageList},
                        {kCmdGetExploreExtraCount, &CChapterList::OnExploreExtraCount},
                        {kCmdBeginPveBattle, &CChapterList::OnBattleEntry},
                        {kCmdPveResult, &CChapterList::OnBattleResult},
                        {kCmdQuickClear, &CChapterList::OnQuickClear},
                        {kCmdGetChests, &CChapterList::OnChests},
                        {kCmdReceiveChest, &CChapterList::OnChestReceived},
                    });
}

void CChapterList::OnStageList(const ISFSObject& reply)
{
    const int type = reply.GetInt("type");
    // The type comes from the reply, so it has to pass IsSectionType before it is used as an index
    // below.
    if (!Succeeded(reply) || !reply.HasAll({"list", "type", "buyChallengeChanceUsed"}) || !IsSectionType(type))
        return;
    if (chapters[type].empty())
        InitChapterData();
    // Explore sections lose their mark before the list is applied, so one that this reply leaves
    // out does not keep the mark of an earlier reply.
    if (type == SECTION_EXPLORE)
        for (auto& [chapterUid, chapter] : chapters[type])
            for (auto& [sectionUid, section] : chapter.sections)
                section.hasData = false;

    // Has to be filled before the stars are read, as both go into the same call. A section that is
    // missing from today_ts_list gets 0 from the map's operator[].
    std::map<int, int> usedToday;
    for (const auto& [uid, times] : ReadItemCounts(reply.GetSFSArray("today_ts_list"), "stage_id", "times"))
        usedToday[uid] = times;
    for (const auto& [uid, stars] : ReadItemCounts(reply.GetSFSArray("list"), "stage_id", "stars"))
        AddOrModifyChapterData(uid, static_cast<unsigned char>(stars), usedToday[uid], false);
    for (const sfs::Value& value : reply.GetSFSArray("buyChallengeChanceUsed"))
    {
        const ISFSObject& offer = value.AsObject();
        const int purchasesLeft = offer.GetInt("cnt");
        // An entry that lacks one of the three fields is passed over, and the rest are still
        // applied.
        if (offer.HasAll({"stage_id", "cnt", "price"}))
            SetAllSectionsBuyPrice(offer.GetInt("stage_id"), BaseData().GetAttemptsBought(purchasesLeft), purchasesLeft,
                                   offer.GetInt("price"));
    }

    SendEvent(EVENT_CHAPTERS_CHANGED);
    loaded[type] = true;
    // A successful reply to this sends EVENT_CHAPTERS_CHANGED a second time, so listeners must
    // cope with two refreshes for one stage list.
    RequestExplorExtraCount();
}

void CChapterList::OnExploreExtraCount(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.Has("list"))
        return;
    // The reply replaces the counts as a whole: a chapter it does not list loses its entry. Should
    // a chapter be listed twice, try_emplace keeps the first count.
    exploreExtraCounts.clear();
    for (const auto& [chapterUid, count] : ReadItemCounts(reply.GetSFSArray("list"), "chapter_id", "count"))
        exploreExtraCounts.try_emplace(chapterUid, count);
    SendEvent(EVENT_CHAPTERS_CHANGED);
}

void CChapterList::OnBattleEntry(const ISFSObject& reply)
{
    if (Succeeded(reply, {{kStatusNotEnoughSweet, "队员糖果值不足！"}}))
        SendEvent(EVENT_BATTLE_ENTRY_ACCEPTED);
}

void CChapterList::TakeBattleRewards(const ISFSObject& reply)
{
    const stRewards rewards = ReadRewards(reply);
    lastRewards = rewards.ForDisplay();
    Credit(rewards);
}

// Must run before RecordClear, which finds the section through the lastStage set here. The
// experience is emptied first, so no gains of an earlier battle remain.
void CChapterList::TakeGains(const ISFSObject& reply)
{
    lastStage = reply.GetInt("stage_id");
    TakeBattleRewards(reply);
    expAdded = {};
    ReadTeamExperience(reply.GetSFSArray("pve_pet_info"), PetList().GetPVEPetData(), expAdded);
}

void CChapterList::RecordClear(const ISFSObject& reply, bool gainsStar)
{
    const CChapterConfig* row = GetChapterConfigBySectionUid(lastStage);
    if (!row)
        return;
    const CSectionData* section = GetSectionDataByUid(lastStage);
    // gainsStar adds 0 or 1, and the row's star count is the ceiling: 1 becomes 2, while 3 of 3
    // stays 3. A section without a record starts from 0.
    const int stars = std::min((section ? section->GetStars() : 0) + gainsStar, row->sectionStarCount);
    AddOrModifyChapterData(lastStage, static_cast<unsigned char>(stars), reply.GetInt("today_times"), true);
}

// The finished battle waits for one of two events, so every way out of here sends one.
void CChapterList::OnBattleResult(const ISFSObject& reply)
{
    // The battle ends on any refusal, so the player is told of each one.
    if (!SucceededTellingAll(reply, {{kStatusNotEnoughSweet, kTipNotEnoughSweet},
                                     AsTipsRow(kStatusNoAttemptLeft, kTipsNoAttemptLeft)}) ||
        !HasGains(reply) || !reply.HasAll({"is_win", "assist_uid", "get_star"}))
        return SendEvent(EVENT_SERVER_REQUEST_FAILED);
    lastIsWin = reply.GetInt("is_win");
    lastAssistantUid = reply.GetInt("assist_uid");
    TakeGains(reply);
    if (!reply.Has("user_int"))
        return SendEvent(EVENT_SERVER_REQUEST_FAILED);

    const int starsBefore = reply.GetInt("user_int");
    const int getStar = reply.GetInt("get_star");
    // After a defeat neither the stars nor today's times are recorded from the reply.
    if (lastIsWin != 0)
    {
        RecordClear(reply, getStar == kGainStar);
        // Sent after RecordClear, so a listener that looks the section up finds the new stars.
        SendEvent(EVENT_SECTION_STARS_UPDATED, lastStage, starsBefore);
    }
    SendEvent(EVENT_BATTLE_RESULT_SYNCED, starsBefore, getStar);
    if (lastStage == kNewcomerPetSectionUid && starsBefore == 0)
        SendRequest(kCmdReceiveNewcomerPet);

    // The waiting battle already has its event by now, so leaving here only skips the level
    // change, the sweets and the black market time.
    if (!reply.HasAll({"user_old_lvl", "user_new_lvl"}))
        return;
    CelebrateLevelChange(reply);
    TakeSweet(reply);
    TakeBlackMarketTime(reply);
}

// The quick-clear box waits for the outcome of what it sent, so every way out of here but a whole success sends the
// failure event. The clears are over on any refusal, so the player is told of each one.
void CChapterList::OnQuickClear(const ISFSObject& reply)
{
    if (!SucceededTellingAll(reply, {{kStatusNotEnoughSweet, kTipNotEnoughSweet},
                                     AsTipsRow(kStatusNoAttemptLeft, kTipsNoAttemptLeft),
                                     {kStatusNoneLeftToday, EVENT_INDUCE_COUNT_EXHAUSTED}}) ||
        !HasGains(reply))
        return SendEvent(EVENT_SERVER_REQUEST_FAILED);
    TakeGains(reply);
    // A quick-clear adds no star; it only brings today's times up to date.
    RecordClear(reply, false);
    MaskedInt& allowance = BaseData().induceBattle;
    // A reply without induce_cnt counts as one clear. The allowance stops at 0: with 2 left and 3
    // cleared it becomes 0, not -1.
    allowance = std::max(0, TruncateToInt(static_cast<double>(allowance) - reply.GetInt("induce_cnt", 1)));
    // Comes after the record and the allowance are updated, because CSectionPage rereads the
    // attempts on this event.
    SendEvent(EVENT_INDUCE_DONE);
    TakeSweet(reply);
    CelebrateLevelChange(reply);
    TakeBlackMarketTime(reply);
}

void CChapterList::OnChests(const ISFSObject& reply)
{
    if (!Succeeded(reply) || !reply.Has("list"))
        return;
    // Runs before the loop, so that the listed chests are saved over freshly initialised data.
    InitChestDataByConfig();
    for (const int uid : reply.GetIntArray("list"))
        SaveChestDataIntoChapterData(uid, true);
    SendEvent(EVENT_CHEST_INFO_ARRIVED);
}

void CChapterList::OnChestReceived(const ISFSObject& reply)
{
    if (!Succeeded(reply, {{kStatusChestTaken, "您已经领取过了!"}, AsTipsRow(kStatusTooFewStars, kTipsTooFewStars)}) ||
        !reply.Has("chest_id"))
        return;
    const int uid = reply.GetInt("chest_id");
    // Saved before the event goes out, so that listeners find the chest already updated.
    SaveChestDataIntoChapterData(uid, true);
    SendEvent(EVENT_CHEST_RECEIVED, uid);
    const stRewards rewards = ReadRewards(reply);
    for (const int amount : {rewards.golds, rewards.diamonds})
        if (amount > 0)
            SendEvent(EVENT_USER_VALUES_CHANGED);
    Credit(rewards);
    SendEvent(EVENT_WAREHOUSE_CHANGED);
}
