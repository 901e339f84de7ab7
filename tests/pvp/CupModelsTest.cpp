// What the replies of the cup mode and its ranking do to their models.
#include "platform/host/Clock.h"
#include "pvp/cup/PvpData.h"
#include "pvp/cup/PvpPage.h"
#include "pvp/cup/SortPage.h"
#include "support/Driver.h"
#include "support/ModelLog.h"

#include <gtest/gtest.h>

using test::With;
using test::Without;

namespace
{
// A complete opponent. The tests drop or replace one key at a time with Without() and With(), so a
// refusal can be put down to that key.
ISFSObject Peer()
{
    return {{"uid", 7},
            {"nick", "cat"},
            {"level", 4},
            {"honor", sfs::Long(300)},
            {"pvp_troop_id", 2},
            {"pve_pet1", 101},
            {"attack_win_ratio", 0.456},
            {"defend_win_ratio", 0.0},
            {"pet_list", ISFSArray{}}};
}

ISFSObject Found()
{
    return {{"peer", Peer()}, {"win_cup_got", 20}, {"lose_cup_lost", -12}, {"retreat_cup_lost", -5}};
}

// The body of the constructor runs after all three members are built, so the log and the model
// exist before HostScene() is called.
class CupModels : public testing::Test
{
protected:
    CupModels() { driver.HostScene(); }

    Driver driver;
    test::ModelLog log;
    CPvpData& cup = CupPvp();
};
} // namespace

TEST_F(CupModels, EveryReplyEndsTheSearch)
{
    EXPECT_EQ(log.Ok(kCmdGetCupOpponent, Found()), "27");
    // The reply carries the loss as -12, and the model keeps it as a positive count.
    EXPECT_EQ(cup.cupsForLoss, 12);
    // Without pve_pet1 the new opponent, uid 8, is refused as a whole: the log shows 25 instead of
    // 27 and uid 7 stays in place.
    EXPECT_EQ(log.Ok(kCmdGetCupOpponent, With(Found(), "peer", Without(With(Peer(), "uid", 8), "pve_pet1"))), "25");
    EXPECT_EQ(cup.opponent->uid, 7u);
    // Each text lists what was logged, in order and joined by "; ". A status with no text of its
    // own, such as 1234, still logs 25, so no reply passes without a sign that the search is over.
    for (const auto& [status, said] : {std::pair(1001, "系统错误，错误编码：1001; 25"),
                                       {1005, "106; 25"},
                                       {1042, "105"},
                                       {1056, "赛季正处于结算阶段！; 25"},
                                       {1058, "26"},
                                       {1234, "25"}})
        EXPECT_EQ(log.Reply(kCmdGetCupOpponent, {{"status", status}}), said);
    EXPECT_EQ(log.Reply(kCmdCheckCupInfo, {{"status", 1234}}), "25");
}

TEST_F(CupModels, ARefusedResultStillTakesTheOpponentAway)
{
    // The last case has status 1000 but no other field. It logs 79 like the refusals, only without
    // a text before it.
    for (const auto& [status, said] :
         {std::pair(1047, "糖果值不足！; 79"), {1234, "系统错误，错误编码：1234; 79"}, {1000, "79"}})
    {
        // Each round needs a new opponent, or the check below would pass on one that an earlier
        // round had removed.
        log.Ok(kCmdGetCupOpponent, Found());
        EXPECT_EQ(log.Reply(kCmdCupResult, {{"status", status}}), said);
        EXPECT_FALSE(cup.opponent);
    }
}

TEST_F(CupModels, InfoWithoutThePlayersPartEndsShieldAndCooldown)
{
    const ISFSObject counts{{"attack_win_cnt", 3},  {"attack_lose_cnt", 1},  {"defend_win_cnt", 0},
                            {"defend_lose_cnt", 0}, {"attack_left2rank", 0}, {"season_cup_got", -4}};
    const ISFSObject own{{"shield_end_time", sfs::Long(90)}, {"recovery_time", 30}, {"pvp_count", 2}};
    // The player's part is there but lacks pvp_count, so the reply is dropped and nothing is
    // logged. Leaving out the whole part, as further down, is accepted.
    EXPECT_EQ(log.Ok(kCmdGetCupInfo, With(counts, "my_info", Without(own, "pvp_count"))), "");
    EXPECT_EQ(log.Ok(kCmdGetCupInfo, With(counts, "my_info", own)), "22");
    EXPECT_EQ(cup.RecoverySecondsLeft(), 30);
    EXPECT_EQ(log.Ok(kCmdClearCupCooldown), "24");
    EXPECT_EQ(cup.RecoverySecondsLeft(), 0);
    // Clearing the cooldown must not touch the shield, which came in the same reply.
    EXPECT_EQ(cup.ShieldSecondsLeft(), 90);
    EXPECT_EQ(log.Ok(kCmdGetCupInfo, counts), "22");
    EXPECT_EQ(cup.ShieldSecondsLeft(), 0);
    // A reply without my_info resets the times but not the attempts, which keep the 2 of the reply
    // before.
    EXPECT_EQ(cup.attemptsLeft, 2);
}

TEST_F(CupModels, TheWorldRankingIsKeptForTenMinutes)
{
    CSortDataList& ranking = *CSortDataList::SharedSortData();
    // The second entry has no nick and is skipped alone, so one row remains of two.
    const ISFSArray list{ISFSObject{{"rank", 1}, {"user_info", Peer()}},
                         ISFSObject{{"rank", 2}, {"user_info", Without(Peer(), "nick")}}};
    EXPECT_EQ(log.Ok(kCmdGetCupWorldRanking, {{"list", list}}), "29");
    ASSERT_EQ(ranking.GetWorldCount(), 1);
    // The ratio 0.456 becomes whole percent by cutting off: 45, where rounding would give 46.
    EXPECT_EQ(ranking.GetRow(SORT_DATA_WORLD, 1)->attackWinRatio, 45);
    // The limit is inclusive: after exactly 600 seconds the rows still count as fresh, and one
    // second later a new request goes out.
    host::advanceClock(600);
    EXPECT_FALSE(ranking.RequestAllStarData());
    host::advanceClock(1);
    EXPECT_TRUE(ranking.RequestAllStarData());
    // An empty list is a valid answer here and replaces the rows, unlike in the division ranking.
    log.Ok(kCmdGetCupWorldRanking, {{"list", ISFSArray{}}});
    EXPECT_EQ(ranking.GetWorldCount(), 0);
}

TEST(CupPages, TheArrowsGoOppositeWaysAndNeverToTroopZero)
{
    // Columns are the current troop, the number of troops, then the results for back and forward.
    // Both ways wrap round, so 1 of 3 goes back to 3. A current troop beyond the count, 5 of 3, is
    // led back into range, and a count of 0 still gives troop 1.
    for (const auto& [current, count, back, forward] :
         {std::array{1, 3, 3, 2}, {2, 3, 1, 3}, {3, 3, 2, 1}, {5, 3, 3, 1}, {1, 1, 1, 1}, {1, 0, 1, 1}})
    {
        EXPECT_EQ(CPvpPage::NeighbourTroop(current, count, false), back);
        EXPECT_EQ(CPvpPage::NeighbourTroop(current, count, true), forward);
    }
}

TEST(CupPages, TheSeasonsLastDayIsCountedInHours)
{
    // 90000 seconds are 25 hours and show as one whole day. Exactly 86400 already counts as the
    // last day and shows 24 hours, and half an hour shows as 1 hour, not 0.
    EXPECT_EQ(CSortPage::SeasonTimeText(90000), "赛季剩余时间：1天");
    EXPECT_EQ(CSortPage::SeasonTimeText(86400), "赛季剩余时间：24小时");
    EXPECT_EQ(CSortPage::SeasonTimeText(1800), "赛季剩余时间：1小时");
}
