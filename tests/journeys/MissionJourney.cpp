// A veteran's round of the day, by touch from the main page: the sign-in, a mission, an achievement, the activities,
// the phone credit and a gift code.
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "economy/missions/ActivityInfoPage.h"
#include "economy/missions/ActivityPage.h"
#include "economy/missions/CodeBoxes.h"
#include "economy/missions/DailyLogPage.h"
#include "economy/missions/MissionCell.h"
#include "economy/missions/MissionPage.h"
#include "server/world/World.h"
#include "shell/home/MainPage.h"
#include "support/Game.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* kClaim = "text_zh_claim.png";
// The arrow on a mission's row, which jumps to the place where the mission is done. It differs
// from the close button only by its number.
constexpr const char* kArrow = "button_close_02.png";
constexpr const char* kClose = "button_close_01.png";
constexpr const char* kBack = "icon_button_back.png";
// What the veteran owns before the sign-in reward. Only the sign-in test counts from here; the
// others read the balance first, as the reward is already in it.
constexpr int kStartDiamonds = 20000;

// Logs a veteran in for each test and offers taps that wait for the game to settle. Every test
// starts on the main page with the sign-in box open, which is why the others begin with
// CloseBoxes. Rows are looked up by their text and then searched for a button or mark, so that the
// same picture in another row cannot match.
class MissionJourney : public testing::Test
{
protected:
    MissionJourney() { game.LogIn(); }

    void Tap(const Node* node)
    {
        driver.Tap(node);
        game.Settle();
    }
    void Tap(const char* textOrPicture) { Tap(driver.WaitFor(textOrPicture)); }
    // The layout has no size of its own, unlike the button that it decorates.
    void TapButtonOf(const char* layout)
    {
        // Climbs from the layout through its parents to the nearest button, and ends with null if
        // there is none.
        Node* node = driver.WaitFor(layout);
        while (node && !dynamic_cast<Button*>(node))
            node = node->getParent();
        Tap(node);
    }

    // The row with that text; null when it is out of view.
    template <class Row>
    Row* RowOf(const char* text)
    {
        // Goes through the rows there are now, so the result is good only until the list changes;
        // look the row up again after a claim or a drag.
        for (Row* row : driver.FindAll<Row>())
            if (driver.Find(text, row))
                return row;
        return nullptr;
    }
    template <class Row>
    Node* In(const char* rowText, const char* textOrPicture)
    {
        // Null both when the row is not found and when it lacks the item, so a check for absence
        // holds in either case.
        Row* row = RowOf<Row>(rowText);
        return row ? driver.Find(textOrPicture, row) : nullptr;
    }

    void Enter(const std::string& text)
    {
        driver.Tap(driver.Find<EditBox>());
        // The twenty backspaces empty the field first, so that a code typed after a refused one is
        // not appended to it.
        driver.Type(std::string(20, '\b') + text);
        Tap("icon_button_03.png");
    }

    int DiamondsOnServer()
    {
        int diamonds = 0;
        // Asks the server's record, not the label on screen, so a reward that is only displayed
        // does not count.
        game.WithPlayer([&](server::Player& player) { diamonds = player.Var("diamonds"); });
        return diamonds;
    }

    test::Game game{server::Options{.profile = server::Profile::Veteran}};
    // Refers into the game, so it has to be declared after it.
    Driver& driver = game.driver;
};
} // namespace

TEST_F(MissionJourney, TheSignInGreetsTheDayOnce)
{
    // The tenth day gives 20 diamonds, doubled at the veteran's VIP level.
    ASSERT_TRUE(ShownBox<CDailyLogPage>());
    // The card changes from choose_02 to choose_01 once the day is signed, which happens by
    // itself, without a tap.
    EXPECT_TRUE(In<CDailyLogCell>("10天", "choose_02.ccbi"));
    driver.WaitFor("获得钻石", 2);
    driver.Wait(2);
    EXPECT_TRUE(In<CDailyLogCell>("10天", "choose_01.ccbi"));
    EXPECT_FALSE(In<CDailyLogCell>("11天", "choose_01.ccbi"));
    const Node* frame = In<CDailyLogCell>("10天", "case_time_01.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getWorldBox().size(), (Size{100, 100}));
    // The day labels, those ending in "天", must not reach above the top edge of their card; other
    // labels are not checked.
    for (CDailyLogCell* cell : driver.FindAll<CDailyLogCell>())
        for (const Label* words : driver.FindAll<Label>(cell))
            EXPECT_TRUE(!words->getString().ends_with("天") ||
                        words->getWorldBox().maxY() <= cell->getWorldBox().maxY())
                << words->getString() << " stands across its card's top frame";
    driver.Screenshot("sign-in");
    Tap(kClose);

    // Opens the page a second time on the same day: the tenth day stays marked, and no further
    // reward may come.
    TapButtonOf("button_sign.ccbi");
    ASSERT_TRUE(ShownBox<CDailyLogPage>());
    driver.Drag({320, 500}, {320, 220});
    EXPECT_TRUE(In<CDailyLogCell>("10天", "choose_01.ccbi"));
    // Expected to run out its whole time, since the message must not appear again.
    EXPECT_FALSE(driver.WaitUntil([&] { return driver.Shows("获得钻石"); }, 2));
    // 20 diamonds doubled make 40, so the balance is 20040; a second reward would make it 20080.
    EXPECT_EQ(DiamondsOnServer(), kStartDiamonds + 40);
}

TEST_F(MissionJourney, AMissionGoesFromItsJumpToItsBannerToItsClaim)
{
    game.CloseBoxes();
    const int diamonds = DiamondsOnServer();
    TapButtonOf("button_journal.ccbi");
    EXPECT_TRUE(driver.Shows("还未购买外交官执照"));
    driver.Drag({250, 200}, {250, 650});
    driver.Wait(1);
    // The arrow closes the journal and leads to another page, so the back button is needed before
    // the coin factory can be sought from the main page.
    Tap(In<CMissionCell>("收取金币", kArrow));
    EXPECT_FALSE(driver.Find<CMissionPage>());
    Tap(kBack);

    game.BringIntoView(kRoomCoinFactory);
    // Collecting the gold fulfils the mission, which the banner must announce by name.
    TapButtonOf("button_gold.ccbi");
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows("任务完成") && driver.Shows("收取金币"));
    driver.Screenshot("banner");
    driver.Wait(3);

    TapButtonOf("button_journal.ccbi");
    driver.Screenshot("journal");
    // The row now has a claim button in place of the work still to do; the claim pays 5 diamonds.
    Tap(In<CMissionCell>("收取金币", kClaim));
    EXPECT_TRUE(driver.Shows("获得钻石"));
    EXPECT_EQ(DiamondsOnServer(), diamonds + 5);
    // The claimed mission is not dropped from the list, unlike an achievement: it is found again
    // after a drag, with its mark.
    driver.Drag({250, 200}, {250, 650});
    EXPECT_TRUE(In<CMissionCell>("收取金币", "button_choose_02.png"));
    Tap(kClose);
    EXPECT_FALSE(driver.Find<CMissionPage>());
}

TEST_F(MissionJourney, AClaimedAchievementIsGoneForGood)
{
    game.CloseBoxes();
    const int diamonds = DiamondsOnServer();
    game.OpenRoom(kRoomAchievements);
    driver.Screenshot("achievements");
    Tap(In<CAchievementCell>("热闹的小屋", kClaim));
    EXPECT_EQ(DiamondsOnServer(), diamonds + 30);
    EXPECT_FALSE(driver.Shows("热闹的小屋"));

    // Leaves the room and enters it again, to show that the row is gone from the list itself and
    // not merely hidden after the claim.
    Tap(kBack);
    EXPECT_FALSE(driver.Find<CAchievementCell>());
    game.OpenRoom(kRoomAchievements);
    // Another achievement has to be there first, or an empty list would also pass the next check.
    EXPECT_TRUE(driver.Shows("踏上旅途"));
    EXPECT_FALSE(driver.Shows("热闹的小屋"));
}

TEST_F(MissionJourney, AClaimFromFurtherDownLeavesTheRowsBelowInPlace)
{
    game.CloseBoxes();
    game.OpenRoom(kRoomAchievements);
    driver.Drag({320, 500}, {320, 700});
    driver.Wait(2);
    ASSERT_TRUE(In<CAchievementCell>("平原的尽头", kClaim));
    // The height of the row below, noted before the claim. Taking out the row above must not move
    // it by more than 1 unit.
    const float below = Driver::CentreOf(RowOf<CAchievementCell>("踏上旅途")).y;
    Tap(In<CAchievementCell>("平原的尽头", kClaim));
    ASSERT_FALSE(driver.Shows("平原的尽头"));
    // Looked up anew, as the claim may have rebuilt the rows, and asserted because the next line
    // needs a row to measure.
    ASSERT_TRUE(RowOf<CAchievementCell>("踏上旅途"));
    EXPECT_NEAR(Driver::CentreOf(RowOf<CAchievementCell>("踏上旅途")).y, below, 1);
    driver.Wait(3);
    driver.Screenshot("achievements-claimed-further-down");
}

TEST_F(MissionJourney, ActivitiesSlideInAndPayTheirSteps)
{
    game.CloseBoxes();
    const int diamonds = DiamondsOnServer();
    TapButtonOf("button_event.ccbi");
    driver.Screenshot("activities");
    // The number of rewards waiting in this activity: 3 now, and 2 after the one claim, as checked
    // on the way back.
    EXPECT_TRUE(In<CActivityCell>("冲级好礼", "3"));
    Tap("冲级好礼");
    driver.Wait(0.5f);
    Tap(In<CActivityInfoCell>("达到10级", kClaim));
    EXPECT_TRUE(In<CActivityInfoCell>("达到10级", "choose_01.ccbi"));
    EXPECT_EQ(DiamondsOnServer(), diamonds + 100);
    EXPECT_EQ(Warehouse().GetItemCountByUid(4000002), 62);
    driver.Screenshot("activity");

    // From the last activity round to the first; then back, impatiently.
    driver.Tap(Vec2{533, 660});
    EXPECT_TRUE(driver.Shows("获得15颗星"));
    // Uses the driver's own tap, which does not settle, so the second tap comes while the first
    // still has its effect. The page must still slide back just once and come to rest at x 320.
    driver.Tap(kBack);
    driver.Tap(kBack);
    driver.Wait(1);
    EXPECT_FALSE(driver.Find<CActivityInfoPage>());
    EXPECT_EQ(driver.Find<CActivityPage>()->getPosition().x, 320);
    EXPECT_TRUE(In<CActivityCell>("冲级好礼", "2"));
    Tap("摘星行动");
    driver.Wait(0.5f);
    // Closing from inside an activity must close the list behind it too, where the back button
    // would only return to it.
    Tap(kClose);
    EXPECT_FALSE(driver.Find<CActivityPage>());

    TapButtonOf("button_gift.ccbi");
    driver.Screenshot("seven-days");
    // Opened straight from the main page, the activity has no list to go back to, so it shows no
    // back button.
    EXPECT_FALSE(driver.Shows(kBack));
    Tap(In<CActivityInfoCell>("第1天", kClaim));
    // Only the first day can be claimed today, so no claim button is left on view.
    EXPECT_FALSE(driver.Shows(kClaim));
    Tap(kClose);
    EXPECT_FALSE(driver.Find<CActivityInfoPage>());
    EXPECT_TRUE(game.MainPage());
}

TEST_F(MissionJourney, ThePhoneCreditAndTheGiftCodeAreEachGoodOnce)
{
    game.CloseBoxes();
    TapButtonOf("button_phone.ccbi");
    Enter("13800138000");
    EXPECT_TRUE(driver.Shows("领取成功"));
    // The credit is good once: the box closes by itself, and its button leaves the main page.
    EXPECT_FALSE(ShownBox<CPhonePage>() || driver.Shows("button_phone.ccbi"));
    game.CloseBoxes();

    OpenBox<CExchangePage>();
    game.Settle();
    Enter("");
    Enter("FROSTY");
    EXPECT_TRUE(driver.Shows("兑换码错误!"));
    Enter("FROSTMOOR");
    EXPECT_TRUE(driver.Shows("兑换成功!请到邮箱领取奖励!"));
    driver.Screenshot("gift-code");

    game.CloseBoxes();
    OpenBox<CExchangePage>();
    game.Settle();
    Enter("FROSTMOOR");
    // Four codes were entered in all, the empty one among them, but only two may reach the server.
    EXPECT_EQ(game.server.Requests("receive_package").size(), 2u);
}
