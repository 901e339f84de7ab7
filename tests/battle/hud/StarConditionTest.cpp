/*
 * Checks the badges that show how a battle stands against its star conditions, and the notice that
 * lists them. A test adds a condition row, places a badge for it, changes a counter in the game
 * data and sends the change event; the badge reads the counter again. Limits start fulfilled and
 * can break, while counts start failed and can be reached. Look turns text and colour into one
 * string, so both are compared together.
 */
#include "battle/hud/ConditionFlag.h"

#include "battle/hud/StarCondNotice.h"
#include "core/config/CampaignTables.h"
#include "support/Driver.h"
#include "support/Tables.h"
#include "support/TextBoard.h"

#include <gtest/gtest.h>

namespace
{
class StarCondition : public testing::Test
{
protected:
    // The row is stored in the config table under a number of its own, so several badges can live
    // side by side in one test.
    const CStarConditionConfig* Row(int type, int target)
    {
        auto& row = test::AddRow<CStarConditionConfig>(++lastUid);
        row.condType = static_cast<uint8_t>(type);
        row.condParam = std::to_string(target);
        row.condDesc = format("条件%d", target);
        return &row;
    }

    CConditionFlag* Add(int type, int target)
    {
        return Place(scene, CConditionFlag::Create(Row(type, target), table), {});
    }

    // The badge's text, with "!" when it is red.
    std::string Look(CConditionFlag* flag)
    {
        const auto* label = driver.Find<NumberLabel>(flag);
        return label->getString() + (label->getColor() == kRed ? "!" : "");
    }

    // The counter is taken by reference, so one helper serves all the kinds. Each call also checks
    // that the red colour and IsFailed agree.
    std::string After(CConditionFlag* flag, MaskedInt& counter, int value)
    {
        counter = value;
        SendEvent(EVENT_STAR_CONDITION_CHANGED);
        EXPECT_EQ(flag->IsFailed(), Look(flag).ends_with("!"));
        return Look(flag);
    }

    Driver driver;
    Scene* scene = driver.HostScene();
    test::BattleTable table;
    int lastUid = 0;
};

TEST_F(StarCondition, ABrokenLimitStaysBrokenUntilARelive)
{
    // Reaching the limit is allowed: 10 of 10 holds and 11 breaks. Falling back to 3 changes the
    // text but not the verdict; only ReliveCond clears it, and the text starts again at 0.
    const std::pair<int, MaskedInt*> limits[] = {
        {2, &table->bout},         {6, &table->ownCommonsLost},  {7, &table->ownFormationsLost},
        {8, &table->ownWallsLost}, {13, &table->ownMiddlesLost}, {14, &table->ownLargesLost}};
    for (const auto& [type, counter] : limits)
    {
        SCOPED_TRACE(type);
        CConditionFlag* flag = Add(type, 10);
        EXPECT_EQ(After(flag, *counter, 10), "10/10");
        EXPECT_EQ(After(flag, *counter, 11), "11/10!");
        EXPECT_EQ(After(flag, *counter, 3), "3/10!");
        flag->ReliveCond();
        EXPECT_EQ(Look(flag), "0/10");
    }
}

TEST_F(StarCondition, AReachedCountStaysReached)
{
    // Unlike a limit, a count is red until it reaches its target. Then even its text is fixed:
    // with the counter back at 0 it still reads "2/2". The bout serves both ways, as limit 2 and
    // as count 21.
    const std::pair<int, MaskedInt*> counts[] = {
        {10, &table->ownIdleBouts}, {11, &table->enemyIdleBouts}, {15, &table->enemyWallsDestroyed},
        {17, &table->combosOfTwo},  {18, &table->combosOfThree},  {16, &table->enemyFormationsDestroyed},
        {19, &table->combosOfFour}, {20, &table->ownLinks},       {21, &table->bout}};
    for (const auto& [type, counter] : counts)
    {
        SCOPED_TRACE(type);
        CConditionFlag* flag = Add(type, 2);
        EXPECT_EQ(Look(flag), "0/2!");
        EXPECT_EQ(After(flag, *counter, 1), "1/2!");
        EXPECT_EQ(After(flag, *counter, 2), "2/2");
        EXPECT_EQ(After(flag, *counter, 0), "2/2");
    }
}

TEST_F(StarCondition, LifeFailsOnlyBelowItsShareAndAnUnknownKindNever)
{
    // No badge content is built for a kind the flag does not know, and ReliveCond has to cope with
    // that.
    CConditionFlag* unknown = Add(9, 0);
    CConditionFlag* flag = Add(STAR_COND_LIFE_PERCENT, 50);
    EXPECT_EQ(After(flag, table->ownTeamCell.value, 250), "50=");
    // Full life is 500, so 249 is 49.8 percent. It still prints as 50 but fails, which shows that
    // the exact share is compared and not the printed one.
    EXPECT_EQ(After(flag, table->ownTeamCell.value, 249), "50=!");
    unknown->ReliveCond();
    EXPECT_FALSE(unknown->IsFailed());
    EXPECT_TRUE(unknown->getChildren().empty());
}

TEST_F(StarCondition, TheCountdownFailsOneSecondAfterZero)
{
    CConditionFlag* flag = Add(STAR_COND_TIME_LIMIT, 65);
    EXPECT_EQ(Look(flag), "1:05");
    // Zero is on show by now, yet the condition still holds; it breaks with the next tick. After
    // ReliveCond the count starts again from 65, and 1.5 seconds make one tick, to 1:04.
    driver.Wait(65.6f);
    EXPECT_EQ(Look(flag), "0:00");
    driver.Wait(1);
    EXPECT_EQ(Look(flag), "0:00!");
    EXPECT_TRUE(flag->IsFailed());
    flag->ReliveCond();
    driver.Wait(1.5);
    EXPECT_EQ(Look(flag), "1:04");
}

TEST_F(StarCondition, TheNoticeListsTheFirstThree)
{
    // Four rows are given and three icons appear. ReloadData replaces the old entries instead of
    // adding to them, so one icon is left.
    auto* notice = Place(scene, CStarCondNotice::Create({Row(2, 1), Row(2, 2), Row(2, 3), Row(2, 4)}), {});
    driver.Wait(1);
    EXPECT_EQ(driver.FindAll("icon_object_06.png").size(), 3u);
    EXPECT_TRUE(driver.Shows("条件3"));
    notice->ReloadData({Row(2, 5)});
    driver.Wait(1);
    EXPECT_EQ(driver.FindAll("icon_object_06.png").size(), 1u);
    EXPECT_FALSE(driver.Shows("条件2"));
}
} // namespace
