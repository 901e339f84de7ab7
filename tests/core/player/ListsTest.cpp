// The tips, the warehouse and the activities.
#include "core/config/EconomyTables.h"
#include "core/config/TipsConfig.h"
#include "core/player/ActivityList.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Tips.h"
#include "core/player/TipsList.h"
#include "platform/host/Clock.h"
#include "server/player/Belongings.h"
#include "support/ModelLog.h"
#include "support/Session.h"
#include "support/Tables.h"

#include <gmock/gmock.h>

using server::DescribeItems;
using testing::ElementsAre;

namespace
{
// Builds one activity row as a reply carries it. A step missing from flagsByFactor is missing from
// the row too, which is not the same as a step with flag 0.
ISFSObject Activity(int uid, const std::vector<std::pair<int, int>>& flagsByFactor)
{
    ISFSArray factors;
    for (const auto& [factor, flag] : flagsByFactor)
        factors.Add(ISFSObject{{"factor_id", factor}, {"is_receive", flag}});
    return {{"activity_type", 0}, {"activity_id", uid}, {"activity_factor", factors}};
}

class Activities : public testing::Test
{
protected:
    Activities()
    {
        // The three types are kept apart by the list: 5, 9 and 7 are counted as common activities,
        // 77 is reached through the seven-day index, and 6 does not show up among the common ones.
        // The tests also send uid 8, which has no row here.
        for (const auto& [uid, type] : {std::pair{5, 1}, {9, 1}, {7, 1}, {6, 6}, {77, 7}})
        {
            CActivityConfig& row = test::AddRow<CActivityConfig>(uid);
            row.activityType = type;
            for (const int factor : {10, 20, 30})
                row.priseForDisplay.emplace_back().factorId = factor;
        }
        test::AddRows(CONFIG_ITEM, {"itemUid|itemPriceType", "1|0"});
        // Both links only count their calls, so a test can check how often the list asks for a new
        // mission count or lowers the reward count.
        CPlayerData::SharedPlayerData()->links.requestMissionCount = [this] { ++countRequests; };
        CPlayerData::SharedPlayerData()->links.lowerActivityRewardCount = [this] { ++lowered; };
        list = CPlayerData::SharedPlayerData()->GetActivityList();
    }

    test::ModelLog log;
    CActivityList* list;
    int countRequests = 0;
    int lowered = 0;
};
} // namespace

TEST(Tips, RowsOfTheFiveKindsAreFoundAndShownAsTheyAre)
{
    // Three rows have type 0 and form the pool for the random help tip. Row 4 has a known type,
    // while row 5 has type 7, which is not one of the five kinds.
    test::AddRows(CONFIG_TIPS, {"tipsUid|tipsType|petUid|petTimeline|tipsDesc", "1|0|0|x|a", "2|0|0|x|b", "3|0|0|x|c",
                                "4|2|55|idle|sure?", "5|7|0|x|odd"});
    std::vector<std::tuple<std::string, int, int, std::string>> shown;
    // With no presenter set this call has no effect, and the text is not kept for the presenter
    // that is set next.
    ShowTip("nobody listens yet");
    SetTipPresenter([&](const stTip& tip) { shown.emplace_back(tip.text, tip.kind, tip.petUid, tip.petTimeline); });
    CPlayerData::SharedPlayerData()->ClearData();
    // Of these three uids only 4 is shown: 5 has a type outside the known kinds and 6 has no row.
    // The presenter was set before ClearData and still gets the tip, so clearing the player does
    // not remove it.
    for (const int uid : {4, 5, 6})
        ShowTipByUid(uid);
    // The percent sign must arrive unchanged, so the text is not treated as a format string. A
    // plain text gets kind 1 and a default pet and timeline.
    ShowTip("100%s");
    EXPECT_THAT(shown, ElementsAre(std::tuple("sure?", 2, 55, "idle"), std::tuple("100%s", 1, 1600012, "attack_01")));

    // The draw depends on the clock's second: with the clock frozen, repeated calls give the same
    // tip, and stepping through 30 seconds reaches all three help rows.
    host::freezeClock(1000);
    std::set<int> drawn;
    for (int second = 0; second < 30; ++second, host::advanceClock(1))
    {
        const CTipsList& tips = *CPlayerData::SharedPlayerData()->GetTipsList();
        EXPECT_EQ(tips.GetRandHelpTips(), tips.GetRandHelpTips());
        drawn.insert(tips.GetRandHelpTips()->uid);
    }
    EXPECT_THAT(drawn, ElementsAre(1, 2, 3));
}

TEST(Tips, TheIndexFollowsTheTablesWhenTheyChange)
{
    test::AddRows(CONFIG_TIPS, {"tipsUid|tipsType|tipsDesc", "1|4|one"});
    // The same reference is used through every table change below, so lookups must notice new or
    // cleared tables by themselves instead of relying on the list being fetched again.
    const CTipsList& tips = *CPlayerData::SharedPlayerData()->GetTipsList();
    ASSERT_NE(tips.GetNoticeTipsByUid(1), nullptr);
    EXPECT_EQ(tips.GetRandHelpTips(), nullptr);

    test::AddRows(CONFIG_TIPS, {"tipsUid|tipsType|tipsDesc", "2|0|help"});
    ASSERT_NE(tips.GetRandHelpTips(), nullptr);
    EXPECT_EQ(tips.GetRandHelpTips()->tipsDesc, "help");
    CConfigDataMgr::SharedPetDataConfigMgr()->ClearData();
    EXPECT_EQ(tips.GetNoticeTipsByUid(1), nullptr);
}

TEST(WarehouseList, CountsAreSetChangedAndErased)
{
    test::AddRows(CONFIG_ITEM, {"itemUid|itemPriceType", "1|0", "2|0", "3|5", "4|10", "5|-1"});
    test::ModelLog log;
    CMaterialList& items = Warehouse();
    const auto counts = [&] {
        return std::array{items.GetItemCountByUid(1), items.GetItemCountByUid(2), items.GetItemCountByUid(3)};
    };
    // The negative count of item 2 reads as 0. Items 4 and 5 have price types, and item 6 has no
    // row, that the list must cope with; the reply still gives a single log entry.
    EXPECT_EQ(log.Ok(kCmdGetWarehouse, {{"list", DescribeItems({{1, 2}, {2, -4}, {3, 3}, {4, 1}, {5, 1}, {6, 1}})}}),
              "4");
    // An entry without a count leaves the stock alone, so item 1 keeps its 2.
    EXPECT_EQ(log.Ok(kCmdGetWarehouse, {{"list", ISFSArray{ISFSObject{{"item_id", 1}}}}}), "4");
    EXPECT_THAT(counts(), ElementsAre(2, 0, 3));
    EXPECT_EQ(items.GetItemByUid(3, ITEM_CONSUMABLE), nullptr);

    // Neither call changes anything, so neither logs, although the last argument asks for it: item
    // 2 has no stock to take from, and item 4 has price type 10.
    items.ChangeMaterialCountFromList(2, -1, true);
    items.AddMaterialToList(4, 1, true);
    EXPECT_EQ(log.Take(), "");
    // Adding one to INT_MAX must stay at INT_MAX instead of overflowing. Both calls pass false and
    // therefore log nothing.
    items.ChangeMaterialCountFromList(2, INT_MAX, false);
    items.ChangeMaterialCountFromList(2, 1, false);
    // Taking 3 from a stock of 2 removes the item instead of leaving -1. This and the explicit
    // count of 0 below account for the two entries.
    items.ChangeMaterialCountFromList(1, -3, true);
    items.AddMaterialToList(1, 0, true);
    EXPECT_EQ(log.Take(), "4; 4");
    // Taking 5 from the 3 in stock ends at 0, and item 1 is already gone. One entry covers the
    // whole list of deletions.
    EXPECT_EQ(log.Reply(kPushResourcesDeleted, {{"item_list", DescribeItems({{3, 5}, {1, 1}})}}), "4");
    EXPECT_THAT(counts(), ElementsAre(0, INT_MAX, 0));
    EXPECT_EQ(items.GetItemsByType(ITEM_CONSUMABLE).size(), 1u);
}

TEST(WarehouseList, AChangeToAnEmptyCategoryAsksForItInstead)
{
    constexpr int kFoxFragment = 4500001;
    test::Session session(server::Profile::Veteran);
    // Nothing is loaded yet, so adding 5 locally would give a wrong total. The change is dropped
    // in favour of a request, and the 60 seen after Settle is the server's own count.
    Warehouse().ChangeMaterialCountFromList(kFoxFragment, 5, true);
    EXPECT_EQ(Warehouse().GetItemByUid(kFoxFragment), nullptr);
    session.Settle();
    EXPECT_EQ(Warehouse().GetItemCountByUid(kFoxFragment), 60);
    EXPECT_TRUE(Warehouse().GetItemsByType(ITEM_TICKET).empty());
    // Once fragments are loaded, an unforced request is declined with false; passing true sends it
    // anyway.
    EXPECT_FALSE(Warehouse().RequestData(ITEM_FRAGMENT, false));
    EXPECT_TRUE(Warehouse().RequestData(ITEM_FRAGMENT, true));
    EXPECT_EQ(CMaterialList::GetPetUidByItemUid(kFoxFragment), 1600001);
}

TEST_F(Activities, AreListedNewestFirstAndAStepWithoutAFlagKeepsItsPlace)
{
    const ISFSArray first{Activity(5, {{30, 0}, {10, 1}}), Activity(9, {{10, 0}}), Activity(6, {{10, 0}}),
                          Activity(8, {})};
    EXPECT_EQ(log.Ok(kCmdGetActivities, {{"list", first}}), "123");
    // The second reply holds activity 7 alone, yet 9 and 5 stay listed: replies are merged by uid,
    // not swapped in whole. Each reply also asks for the mission count once.
    EXPECT_EQ(log.Ok(kCmdGetActivities, {{"list", ISFSArray{Activity(7, {}).Put("activity_ccbi", "a.ccbi")}}}), "123");
    EXPECT_EQ(countRequests, 2);

    ASSERT_EQ(list->GetActivityCount(), 3);
    EXPECT_EQ(list->GetActivityDataByIdx(0)->config->uid, 9);
    EXPECT_EQ(list->GetActivityDataByIdx(1)->ccbiName, "a.ccbi");
    // Flags follow the order of the configured steps, not of the reply: 10 was sent as 1, 20 was
    // not sent and becomes 2, 30 was sent as 0. Only 0 can be received, so activities 5 and 9 give
    // the common count of 2.
    EXPECT_THAT(list->GetActivityDataByIdx(2)->receivedFlags, ElementsAre(1, 2, 0));
    EXPECT_EQ(list->GetCommomCanReceiveCount(), 2);
    EXPECT_EQ(list->GetPriseByActIdxAndActInfoIdx(2, 1)->factorId, 20);
    EXPECT_FALSE(list->GetActivityDataByIdx(-1) || list->GetActivityDataByIdx(3) ||
                 list->GetPriseByActIdxAndActInfoIdx(0, 3));
}

TEST_F(Activities, TheSevenDayActivityClosesWithItsLastStep)
{
    // The starting stock of 1 keeps the category from being empty, since a change to an empty
    // category would be replaced by a request.
    Warehouse().AddMaterialToList(1, 1, false);
    const auto receive = [&](int activity, int factor) {
        return log.Ok(kCmdReceiveActivity,
                      {{"activity_id", activity}, {"factor_id", factor}, {"item_added", DescribeItems({{1, 2}})}});
    };
    EXPECT_EQ(log.Ok(kCmdGetActivities, {{"list", ISFSArray{Activity(77, {{10, 1}, {20, 0}})}}}), "161; 123");
    EXPECT_EQ(list->GetCanReceiveCount(kSevenDayActivityIndex), 1);
    EXPECT_EQ(list->GetCommomCanReceiveCount(), 0);
    // Activity 5 was not in the list reply, so this reply credits nothing and leaves the reward
    // count alone.
    EXPECT_EQ(receive(5, 10), "");
    EXPECT_EQ(receive(77, 20), "124(1); 161; 136");
    // Step 99 does not exist, so no step index is logged, but the items are still credited.
    EXPECT_EQ(receive(77, 99), "161; 136");
    // Now all three steps have been received, and entry 160 takes the place of 161. The three
    // replies for 77 bring the stock to 1 + 3 × 2 = 7.
    EXPECT_EQ(receive(77, 30), "124(2); 160; 136");
    EXPECT_EQ(Warehouse().GetItemCountByUid(1), 7);
    EXPECT_EQ(lowered, 3);
}
