/*
 * Ties each economy row to its text columns and its cache record through one list of calls per
 * class. With a text row at hand a field is found by column name; without one, the record is
 * walked in the order of the calls. Moving, adding or dropping a call therefore changes the
 * record, and caches saved before no longer fit. Page jumps and activity steps hold nested
 * entries, so helpers parse their text apart and return before the record steps.
 */
#include "core/config/EconomyTables.h"

#include "core/Utility.h"
#include "core/config/ConfigReader.h"
#include "core/config/RowFields.h"

namespace
{
constexpr const char* kPageJumpColumn = "pageJump";
constexpr const char* kStepsColumn = "priseForDisplay";
constexpr const char* kStepRewardColumn = "rewardUid";

// The cell is "text,page,text,page". A lone 0, like any piece without a partner, gives no entry.
void DescribePageJumps(CRowFields& fields, std::vector<CItemPageJump>& jumps)
{
    if (const CReaderRow* row = fields.TextRow())
    {
        const std::vector<std::string> pieces = CUtility::Split(row->Cell(kPageJumpColumn).StringValue());
        // The pieces are appended below, so a row filled a second time would otherwise keep its
        // old jumps.
        jumps.clear();
        // "Shop,3,Stage,120" gives {Shop, 3} and {Stage, 120}; "Shop,3,Stage" gives the first
        // alone. A comma inside a text would shift every pair after it.
        for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
            jumps.push_back({pieces[i], CUtility::ToInt(pieces[i + 1])});
        return;
    }
    fields.List(kPageJumpColumn, jumps, [&](CItemPageJump& jump) {
        fields.CacheOnly(jump.text);
        fields.CacheOnly(jump.pageId);
    });
}

// The cell is "text;rewards;factor" for each step. A lone 0, like any incomplete triple, gives no step.
std::vector<CPriseInActivity> ParseSteps(const CReaderRow& row)
{
    constexpr std::size_t kPiecesPerStep = 3;
    const std::vector<std::string> pieces = CUtility::Split(row.Cell(kStepsColumn).StringValue(), ';');
    // Integer division drops an incomplete triple: seven pieces make 7 / 3 = 2 steps.
    std::vector<CPriseInActivity> steps(pieces.size() / kPiecesPerStep);

    std::vector<int> rewardUids;
    std::vector<int> pageJumps;
    row.Cell(kStepRewardColumn).VecInt(rewardUids);
    row.Cell(kPageJumpColumn).VecInt(pageJumps);
    // The triples decide the number of steps. The other two columns may be shorter or longer, so
    // missing entries become 0 and surplus ones are cut; the loop can then index both lists by n.
    rewardUids.resize(steps.size());
    pageJumps.resize(steps.size());

    for (std::size_t n = 0; n < steps.size(); ++n)
    {
        const std::string* triple = &pieces[n * kPiecesPerStep];
        steps[n] = {triple[0], rewardUids[n], pageJumps[n],
                    PairUp<CRewardsInActivity>(CUtility::SplitInts(triple[1]), eLoneZero::Empties),
                    CUtility::ToInt(triple[2])};
    }
    return steps;
}

// The record walks the steps three times, and repeats their count each time.
void DescribeSteps(CRowFields& fields, std::vector<CPriseInActivity>& steps)
{
    if (const CReaderRow* row = fields.TextRow())
    {
        steps = ParseSteps(*row);
        return;
    }
    // The first walk settles how many steps there are, and the later two go over those same steps.
    // Folding the walks into one loop would change the record.
    fields.List(kStepRewardColumn, steps, [&](CPriseInActivity& step) { fields.CacheOnly(step.rewardUid); });
    fields.RepeatCount(kStepsColumn, steps.size());
    for (CPriseInActivity& step : steps)
    {
        fields.CacheOnly(step.text);
        // No column name is needed, since a text row has already returned above.
        fields.Pairs(nullptr, step.rewards, eLoneZero::Empties);
        fields.CacheOnly(step.factorId);
    }
    fields.RepeatCount(kPageJumpColumn, steps.size());
    for (CPriseInActivity& step : steps)
        fields.CacheOnly(step.pageJump);
}
} // namespace

void CRoomConfig::Describe(CRowFields& fields)
{
    // The text has no uid column, so the last lines derive it once roomUid and roomLevel are read:
    // 1000 at level 3 gives 1003. The sum is unsigned because a signed one could overflow. Rooms
    // need base uids further apart than their levels reach: 1000 at level 5 and 1004 at level 1
    // would share 1005, and the later row would replace the earlier.
    fields.CacheOnly(uid);
    fields.Column("roomUid", roomUid);
    fields.Column("roomLevel", roomLevel);
    fields.Column("roomName", roomName);
    fields.Column("roomDetail", roomDetail);
    fields.Column("roomInfluenceValues", roomInfluenceValues);
    fields.Column("levelUpDesc", levelUpDesc);
    fields.Pairs("materialNeed", materialNeed, eLoneZero::Empties);
    fields.Column("roomCcbi", roomCcbi);
    fields.Column("roomUnlockLevel", roomUnlockLevel);
    fields.Column("influenceFactor", influenceFactor);
    if (fields.TextRow())
        uid = static_cast<int>(static_cast<unsigned>(roomUid) + roomLevel);
}

void CItemConfig::Describe(CRowFields& fields)
{
    fields.Column("itemUid", uid);
    fields.Column("itemName", itemName);
    fields.Column("itemPriceType", itemPriceType);
    fields.Column("itemStarLimited", itemStarLimited);
    fields.Column("coin", coin);
    fields.Column("diamond", diamond);
    fields.Column("exp", exp);
    fields.Column("sweet", sweet);
    fields.Column("attack", attack);
    fields.Column("strong", strong);
    fields.Column("defend", defend);
    fields.Column("lives", lives);
    fields.Column("icon", icon);
    fields.Column("itemDesc", itemDesc);
    fields.Column("BuyTimeline", BuyTimeline);
    DescribePageJumps(fields, pageJump);
}

void CGlobarDataConfig::Describe(CRowFields& fields)
{
    fields.Column("configUid", uid);
    fields.Column("configValue", configValue);
    // CConfigTables::GlobalValue looks a value up by this name and gives 0 for an unknown one, so
    // a renamed row reads as 0 under its old name.
    fields.Column("configName", configName);
}

void CSubRoom::Describe(CRowFields& fields)
{
    fields.Column("subRoomUid", uid);
    fields.Column("subRoomType", subRoomType);
    fields.Column("subRoomSeqNo", subRoomSeqNo);
    fields.Column("subRoomFirstDuration", subRoomFirstDuration);
    fields.Column("subRoomSecondDuration", subRoomSecondDuration);
    fields.Column("subRoomThirdDuratuion", subRoomThirdDuratuion);
    fields.Column("subRoomName", subRoomName);
    fields.Column("subRoomUnlockLevel", subRoomUnlockLevel);
}

void CMissionConfig::Describe(CRowFields& fields)
{
    fields.Column("missionUid", uid);
    fields.Column("missionType", missionType);
    fields.Column("missionName", missionName);
    fields.Column("missionDesc", missionDesc);
    fields.Column("missionIcon", missionIcon);
    fields.Pairs("itemUidForDisplay", itemUidForDisplay, eLoneZero::Empties);
    fields.Column("pageJump", pageJump);
}

void CActivityConfig::Describe(CRowFields& fields)
{
    fields.Column("activityUid", uid);
    fields.Column("activityType", activityType);
    fields.Column("activityIcon", activityIcon);
    fields.Column("activityStartTime", activityStartTime);
    fields.Column("activityEndTime", activityEndTime);
    // Fills the steps from three text columns, which is why rewardUid and pageJump have no calls
    // of their own here.
    DescribeSteps(fields, priseForDisplay);
}

void CSweetGiftConfig::Describe(CRowFields& fields)
{
    fields.Column("SweetGiftUid", uid);
    fields.Column("SweetBeginTime", SweetBeginTime);
    fields.Column("SweetEndTime", SweetEndTime);
    fields.Column("SweetGiftStartTime", SweetGiftStartTime);
    fields.Column("SweetGiftEndTime", SweetGiftEndTime);
    fields.Column("SweetValue", SweetValue);
    fields.Column("CcbiString", CcbiString);
    fields.Column("SweetGetDay", SweetGetDay);
}

void SpecialShopConfig::Describe(CRowFields& fields)
{
    fields.Column("UID", uid);
    fields.Column("FunctionType", FunctionType);
    fields.Column("StartDay", StartDay);
    fields.Column("StartTime", StartTime);
    fields.Column("EndDay", EndDay);
    fields.Column("EndTime", EndTime);
}
