// The rules of the two guides that the new player's journey does not come across.
#include "campaign/progress/SectionRules.h"
#include "core/config/CampaignTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/player/Protocol.h"
#include "server/player/Battles.h"
#include "shell/guide/ArrowPage.h"
#include "shell/guide/BattleGuide.h"
#include "shell/guide/NewGuidManager.h"
#include "shell/login/LoginPage.h"
#include "support/BattlePlayer.h"
#include "support/Game.h"
#include "support/Tables.h"
#include "support/TextBoard.h"
#include "ui/animation/AnimaPage.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/SpecialTips.h"
#include "ui/story/StoryPage.h"

#include <gtest/gtest.h>

namespace
{
// The target spans x 100 to 196 and y 300 to 374, with y growing upwards. Points on its edges
// pass, and so does (120, 10) straight below it. One unit to the right, at (197, 300), the page
// takes the touch.
TEST(FingerPage, OnlyTheStripFromItsTargetDownLetsTouchesThrough)
{
    Driver driver;
    Node* scene = driver.HostScene();
    int taps = 0;
    PlaceCentred(scene, MakeButton("button_room_05.png", [&] { ++taps; }))->setContentSize({640, 960});
    Node* page = PlaceCentred(scene, CArrowPage::Create("finger_01", {100, 300, 96, 74}, {640, 960}));
    // The count goes back to 0 after each probe, so a tap that gets through reads as exactly 1 and
    // cannot be mistaken for the next one.
    const auto passes = [&](Vec2 point) {
        driver.Tap(point);
        return std::exchange(taps, 0) == 1;
    };
    EXPECT_TRUE(passes({120, 10}) && passes({100, 374}) && passes({196, 300}));
    EXPECT_FALSE(passes({120, 380}) || passes({90, 10}) || passes({197, 300}));
    // A hidden page must take nothing: (90, 10), refused a moment ago, now reaches the button.
    page->setVisible(false);
    EXPECT_TRUE(passes({90, 10}));
}

// Sets a guide beside a small board and notes the type of each subscribed event in the order sent.
// The driver is declared first because the scene comes from it, and the guide is placed in that
// scene.
class BattleGuide : public testing::Test
{
protected:
    BattleGuide()
    {
        subscriptions.Add({EVENT_ENEMY_BOUT_BEGIN, EVENT_PLAYER_BOUT_DUE, EVENT_PLAYER_BOUT_BEGUN,
                           EVENT_PLAYER_OPERATIONS_DONE, EVENT_GUIDE_OPERATION_UNDONE},
                          [this](stEventArg* arg) { events.push_back(arg->Type()); });
    }

    // Adds a row for section 7 and returns a reference to it, so that a test can still set the
    // type and value before the guide reads them.
    static CBattleGuideConfig& AddStep(int uid, eGuideTime time, int bout, int operationsLeft)
    {
        auto& row = test::AddRow<CBattleGuideConfig>(uid);
        row.sectionUid = 7;
        row.guideTime = time;
        row.boutCount = bout;
        row.operTimeRemainCount = operationsLeft;
        row.rollbackCcbi = "tutorial_battle.ccbi,wall_again";
        return row;
    }

    Driver driver;
    Node* scene = driver.HostScene();
    CBattleGuide* guide = Place(scene, CBattleGuide::Create(), {});
    test::BattleTable board{"a b"};
    EventSubscriptions subscriptions;
    std::vector<int> events;
};

// Rows 4 and 3 have the same conditions, and 3 wins although it was added later, so the lower uid
// counts as first. Row 1 asks for bout 7 and is still found for bout 0, because the first fill
// ignores the bout; after an operation the bout must match.
TEST_F(BattleGuide, TheFirstMatchingRowAppliesAndThatOfTheFirstFillInAnyBout)
{
    AddStep(4, GUIDE_AFTER_OPERATION, 1, 2);
    AddStep(3, GUIDE_AFTER_OPERATION, 1, 2);
    AddStep(2, GUIDE_AFTER_OPERATION, 1, 1);
    AddStep(1, GUIDE_AFTER_FIRST_FILL, 7, 0);
    // No row reads as 0, which is why the uids in this test start at 1.
    const auto uidOf = [](const CBattleGuideConfig* row) { return row ? row->uid : 0; };
    EXPECT_EQ(uidOf(CBattleGuide::GetBattleConfig(7, GUIDE_AFTER_FIRST_FILL, 0)), 1);
    EXPECT_EQ(uidOf(CBattleGuide::GetBattleConfig(7, GUIDE_AFTER_OPERATION, 1)), 2);
    EXPECT_EQ(uidOf(CBattleGuide::GetBattleConfig(7, GUIDE_AFTER_OPERATION, 1, 2)), 3);
    EXPECT_EQ(uidOf(CBattleGuide::GetBattleConfig(7, GUIDE_AFTER_OPERATION, 2, 2)), 0);
    EXPECT_EQ(uidOf(CBattleGuide::GetBattleConfig(8, GUIDE_AFTER_FIRST_FILL, 0)), 0);
}

TEST_F(BattleGuide, EachRowSendsTheEventThatItHeldBack)
{
    constexpr int kPage = 1, kAnimation = 2, kCheck = 5;
    const std::string page = "tutorial_battle.ccbi,board,formation";
    // A check is a list of triples: column, row and pet uid. The board has b at column 1, row 0,
    // so that triple is met, and the incomplete ",0,0" behind it is ignored. Neither (0, 0) nor
    // (0, 1) holds b, so the guide reports the operation as undone instead of done.
    const auto holds = [](int column, int row) { return format("%d,%d,%u", column, row, test::PetUid('b')); };
    // With an operation left, nothing was held back and no event may come, whether the row shows a
    // page or makes a check. An empty check counts as met.
    const struct
    {
        eGuideTime time;
        int type;
        int operationsLeft;
        std::string value;
        std::vector<int> events;
    } cases[] = {
        {GUIDE_AFTER_FIRST_FILL, kAnimation, 0, page, {EVENT_ENEMY_BOUT_BEGIN}},
        {GUIDE_AT_PLAYER_BOUT, kPage, 0, page, {EVENT_PLAYER_BOUT_BEGUN}},
        {GUIDE_AFTER_OPERATION, kPage, 0, page, {EVENT_PLAYER_OPERATIONS_DONE}},
        {GUIDE_AFTER_OPERATION, kPage, 1, page, {}},
        {GUIDE_AFTER_OPERATION, kCheck, 0, holds(1, 0) + ",0,0", {EVENT_PLAYER_OPERATIONS_DONE}},
        {GUIDE_AFTER_OPERATION, kCheck, 1, holds(1, 0), {}},
        {GUIDE_AFTER_OPERATION, kCheck, 0, holds(0, 0) + "," + holds(0, 1), {EVENT_GUIDE_OPERATION_UNDONE}},
        // Outside the board; the first would be the right cell if rows ran on into each other.
        {GUIDE_AFTER_OPERATION, kCheck, 0, holds(7, -1), {EVENT_GUIDE_OPERATION_UNDONE}},
        {GUIDE_AFTER_OPERATION, kCheck, 0, holds(1, 99), {EVENT_GUIDE_OPERATION_UNDONE}},
        {GUIDE_AFTER_OPERATION, kCheck, 0, "", {EVENT_PLAYER_OPERATIONS_DONE}},
        {GUIDE_AFTER_ENEMY_BOUT, 6, 0, page, {}},
    };
    int uid = 0;
    for (const auto& each : cases)
    {
        // The row is handed to the guide directly, so its place among the rows that earlier cases
        // added for the same section does not decide which one is played.
        CBattleGuideConfig& row = AddStep(++uid, each.time, 0, each.operationsLeft);
        row.guideType = each.type;
        row.guideValue = each.value;
        guide->ReloadGuide(&row, board);
        // Two rounds of waiting and tapping see every case through, including those whose check
        // fails. The test for leftover children below would show a page that is still open.
        for (int taps = 0; taps < 2; ++taps)
        {
            driver.Wait(0.7f);
            driver.Tap(Vec2{320, 480});
        }
        // Taking the events out also empties the list, so the next case starts from nothing.
        EXPECT_EQ(std::exchange(events, {}), each.events) << "case " << uid;
        EXPECT_TRUE(guide->getChildren().empty()) << "case " << uid;
    }
}

class NewPlayerGuide : public testing::Test
{
protected:
    // Progress is a string with one "1" for each step, counted from step 0: a last step of 2 gives
    // "111". Each section up to the last one won gets a star, and 0 gives none because the loop
    // does not run. Both must be on the server before the login that reads them. Stars from an
    // earlier call are not taken back.
    void ComeBackWith(int lastStepDone, int lastSectionWon)
    {
        game.WithPlayer([=](server::Player& player) {
            player.SetVar("nbstep", std::string(lastStepDone + 1, '1'));
            for (int section = 5000001; section <= lastSectionWon; ++section)
                server::SetSectionStars(player, section, 1);
        });
        game.LogInAgain();
    }

    test::Game game{server::Profile::New};
    Driver& driver = game.driver;
    CNewGuidManager& guide = *CNewGuidManager::ShareNewGuidManager();
};

TEST_F(NewPlayerGuide, SkippingLeadsStraightToTheBattleAndTheOpeningComesBackUntilItIsDone)
{
    driver.Tap("text_zh_skip.png");
    EXPECT_TRUE(test::BattlePlayer(driver).Controls());
    EXPECT_FALSE(driver.Shows("opening_new_02.ccbi") || driver.Find<CStoryPage>());
    // Five seconds give the next page of the opening time to turn up late, if skipping had merely
    // delayed it.
    driver.Wait(5);
    EXPECT_FALSE(driver.Shows("opening_new_03.ccbi"));

    game.LogInAgain();
    EXPECT_TRUE(driver.Shows("opening_new_02.ccbi"));
}

// The view would never close again under the finger; a refill would spend the move the lesson needs, and leave the
// next finger pointing at an empty box.
TEST_F(NewPlayerGuide, AButtonHeldUntilAFingerComesDoesNothingUnderIt)
{
    // Logging in again at the end of a round brings the opening back, as it is not done yet, so
    // the second button meets the same lesson as the first.
    for (const Vec2 button : {Vec2{578, 930}, Vec2{560, 30}})
    {
        SCOPED_TRACE(testing::Message() << "the button at " << button.x << "," << button.y);
        driver.Tap("text_zh_skip.png");
        ASSERT_TRUE(driver.WaitUntil([&] { return driver.Find<CStoryPage>() != nullptr; }));
        driver.Find<CStoryPage>()->FinishStory();
        for (int page = 0; page < 2; ++page)
            driver.Tap("help_text_02.png");
        // The press comes before the finger does and the release after it, so the button gets a
        // complete tap although the finger's page is on top by then.
        driver.Press(button);
        driver.WaitFor("向下拖");
        driver.Release();
        driver.Step(5);
        EXPECT_TRUE(driver.Shows("向下拖"));
        // The lesson's move must still be there to make. The text of the next lesson appears only
        // if the drag was accepted.
        test::BattlePlayer(driver).FollowFinger();
        EXPECT_TRUE(driver.Shows("向上滑"));
        game.LogInAgain();
    }
}

// The event goes out while the finger still waits for its drag, so nothing but the end of the
// lesson can remove it.
TEST_F(NewPlayerGuide, GivingUpALessonTakesItsFingerAway)
{
    driver.Tap("text_zh_skip.png");
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.Find<CStoryPage>() != nullptr; }));
    driver.Find<CStoryPage>()->FinishStory();
    for (int page = 0; page < 2; ++page)
        driver.Tap("help_text_02.png");
    driver.WaitFor("向下拖");
    SendEvent(EVENT_BATTLE_GIVEN_UP);
    driver.Step(2);
    EXPECT_FALSE(driver.Shows("向下拖"));
}

TEST_F(NewPlayerGuide, ItResumesWhereThePlayerLeft)
{
    // Each row gives the last step done, the last section won and the step then shown, where 0
    // means none. After step 2, section 5000001 shows nothing and section 5000002 shows step 3, so
    // a step can wait for a section. The numbers may also skip: after step 4 comes 6.
    const int cases[][3] = {{1, 0, 2},         {2, 5000001, 0},  {2, 5000002, 3},   {4, 5000004, 6},
                            {11, 5000007, 13}, {31, 5000009, 0}, {32, 5000010, 35}, {38, 5000010, 0}};
    for (const auto& [done, section, shown] : cases)
    {
        ComeBackWith(done, section);
        EXPECT_EQ(guide.GetCurrentStep(), shown) << "after step " << done;
        EXPECT_EQ(guide.isEffect(), shown != 0) << "after step " << done;
    }
}

// A finger lets touches through from its target down to the bottom of the screen. What that strip crosses on the main
// page must not open anything that covers the room: nothing the finger lets through could close it again.
TEST_F(NewPlayerGuide, NothingUnderARoomsFingerCoversTheRoom)
{
    const struct
    {
        // The last two numbers are the step the finger belongs to and the one that must follow
        // when its target is tapped. A next step of 0 means that the guide is then out of effect.
        int level, done, section, shown, next;
        std::vector<const char*> taps;
    } cases[] = {
        {1, 4, 5000004, 6, 7, {"button_close_04.png"}},
        {1, 11, 5000007, 13, 14, {"button_close_04.png"}},
        {1, 4, 5000004, 6, 7, {"icon_menu_01.png", "icon_menu_07.png"}},
        {1, 4, 5000004, 6, 7, {"icon_menu_01.png", "icon_menu_06.png"}},
        {1, 1, 0, 2, 0, {"邮箱"}},
        {4, 4, 5000004, 6, 7, {"成就"}},
    };
    for (const auto& each : cases)
    {
        // The level is set ahead of the new login inside ComeBackWith, so that the client starts
        // with it.
        game.WithPlayer([&](server::Player& player) { player.SetVar("level", each.level); });
        ComeBackWith(each.done, each.section);
        ASSERT_EQ(guide.GetCurrentStep(), each.shown);
        const auto* finger = driver.Find<CArrowPage>();
        const Rect target = finger->GetTarget();
        const Vec2 low = finger->toWorld(target.origin());
        const Vec2 high = finger->toWorld({target.x + target.width, target.y + target.height});
        for (const char* tapped : each.taps)
        {
            const Vec2 centre = Driver::CentreOf(driver.WaitFor(tapped));
            // The tap goes to the point nearest the button's centre that the finger lets through.
            // With a strip from x 100 to 196, a button centred at 250 would be tapped at 196. The
            // height is held at the target's top, since touches above it are taken by the page.
            driver.Tap(Vec2{std::clamp(centre.x, low.x, high.x), std::min(centre.y, high.y)});
            driver.Wait(0.5f);
        }
        // The real test is that the target still answers after those taps: anything lying over the
        // room would take this tap, and the step would stay.
        driver.Tap(finger->toWorld(target.centre()));
        EXPECT_EQ(guide.GetCurrentStep(), each.next) << each.taps.back() << " in step " << each.shown;
        EXPECT_EQ(guide.isEffect(), each.next != 0) << each.taps.back() << " in step " << each.shown;
    }
}

// On the capsule machine the strips of the fingers on the diamond draw and on the way back cross the ten-draw button,
// whose question would lie under the finger with its buttons out of reach.
TEST_F(NewPlayerGuide, TheTenDrawAsksNothingUnderAFinger)
{
    ComeBackWith(4, 5000004);
    // Follows the finger and waits up to ten seconds for the step to change. The step is read
    // before the press, as it may change during the hold. A failed assertion in here leaves the
    // lambda, not the test.
    const auto followFinger = [&](float holdSeconds = 0) {
        const eGuidStepType step = guide.GetCurrentStep();
        const auto* finger = driver.Find<CArrowPage>();
        ASSERT_TRUE(finger);
        driver.Press(finger->toWorld(finger->GetTarget().centre()));
        driver.Wait(holdSeconds);
        driver.Release();
        ASSERT_TRUE(driver.WaitUntil([&] { return guide.GetCurrentStep() != step; }, 10)) << "step " << step;
    };
    const auto tapTenDraw = [&] {
        const auto* finger = driver.Find<CArrowPage>();
        const float right = finger->toWorld({finger->GetTarget().x + finger->GetTarget().width, 0}).x;
        driver.Wait(1);
        const Vec2 button = Driver::CentreOf(driver.WaitFor("十连抽"));
        // One unit inside the strip's right edge, so that rounding cannot push the tap out of it
        // and let the test pass without touching the button.
        driver.Tap(Vec2{std::min(button.x, right - 1), button.y});
        game.Settle();
        EXPECT_FALSE(CMessageBoxLayer::ShareMessageBoxLayer()->GetNewestBox()) << "step " << guide.GetCurrentStep();
        game.CloseBoxes();
    };
    followFinger();
    ASSERT_EQ(guide.GetCurrentStep(), 7);
    tapTenDraw();
    followFinger();
    // The machine's knob is to be held.
    followFinger(3);
    driver.Wait(3);
    driver.Tap("icon_button_03.png");
    ASSERT_TRUE(driver.WaitUntil([&] { return guide.GetCurrentStep() == 9; }));
    // Step 9 is the way back, the second finger whose strip crosses the ten-draw button; step 7
    // was the first.
    tapTenDraw();
    followFinger();
    EXPECT_EQ(guide.GetCurrentStep(), 10);
}

// A finger's page takes every touch outside its target, and the back key's question, under it, would cover the target:
// the player could neither answer nor go on.
TEST_F(NewPlayerGuide, TheBackKeysQuestionCanBeAnsweredUnderAFinger)
{
    ComeBackWith(4, 5000004);
    ASSERT_EQ(guide.GetCurrentStep(), 6);
    const auto* finger = driver.Find<CArrowPage>();
    // The point is taken before the question opens, so the later tap lands where the finger
    // pointed all along.
    const Vec2 target = finger->toWorld(finger->GetTarget().centre());
    driver.Back();
    driver.WaitFor("确定要退出游戏吗");
    driver.Screenshot("quit-under-finger");
    // This button declines and the game goes on, from step 6 to 7 once the target is tapped. The
    // other one, tapped below, ends the game.
    driver.Tap("icon_button_04.png");
    EXPECT_FALSE(driver.Shows("确定要退出游戏吗"));
    driver.Tap(target);
    EXPECT_EQ(guide.GetCurrentStep(), 7);

    driver.Back();
    driver.Tap("icon_button_03.png");
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(NewPlayerGuide, ProgressNeverGoesBackAndAStepThatIsDoneShowsNothing)
{
    // The server already holds "111", steps 0 to 2. Reporting step 1 must send the same string
    // again, not a shorter one that would undo step 2.
    ComeBackWith(2, 0);
    guide.SendNewGuidToServer(1);
    game.Settle();
    EXPECT_EQ(game.server.Requests(kCmdSetGuideStep).at(0).params.GetUtfString("step"), "111");

    // Asking for step 2 after step 5 leaves the guide in effect. Step 39 takes it out of effect,
    // yet the current step still reads 5.
    guide.ShowGuidStep(5);
    guide.ShowGuidStep(2);
    EXPECT_TRUE(guide.isEffect());
    guide.ShowGuidStep(39);
    EXPECT_FALSE(guide.isEffect());
    EXPECT_EQ(guide.GetCurrentStep(), 5);
}

TEST_F(NewPlayerGuide, ATalkBubbleLeadsToItsNextStep)
{
    ComeBackWith(2, 0);
    // This step 2 names 5 as its successor, and that is where the tap on the bubble's button must
    // lead.
    guide.AddCGuidStep(CGuidStepFactory::CreateGuidStep(2, 5, 16350017));
    guide.ShowGuidStep(2);
    game.Settle();
    EXPECT_TRUE(driver.Shows("二连击"));
    driver.Screenshot("bubble");
    // The speaker and its name stand in the bubble, not half over the page.
    const Rect bubble = driver.Find("case_talk_01.png")->getWorldBox();
    std::vector<const Node*> speaker{driver.Find("霜羽鸮")};
    // The pet is drawn by several sprites, and each is measured by itself, so a single one
    // sticking out is noticed.
    for (const Sprite* each : driver.FindAll<Sprite>(driver.Find<CPetWithAnima>()))
        speaker.push_back(each);
    for (const Node* part : speaker)
    {
        const Rect box = part->getWorldBox();
        // Half a unit is allowed for rounding: with the bubble's left edge at 100, a part at 99.6
        // passes and one at 99.4 fails.
        EXPECT_TRUE(box.x > bubble.x - 0.5f && box.y > bubble.y - 0.5f && box.maxX() < bubble.maxX() + 0.5f &&
                    box.maxY() < bubble.maxY() + 0.5f)
            << "the speaker leaves the bubble";
    }
    driver.Tap("icon_button_03.png");
    EXPECT_EQ(guide.GetCurrentStep(), 5);
}

// The kick arrives while a step is in effect, so the alert has to be within reach in spite of the
// guide. Step 1 was the last one done, and step 2 must be back after the new login.
TEST_F(NewPlayerGuide, AKickInMidStepLeavesAnAlertThatCanBeClosed)
{
    ComeBackWith(1, 0);
    ASSERT_TRUE(guide.isEffect());
    game.server.Kick(game.uid);
    driver.WaitFor("该账号在其他设备登陆！");
    game.Settle();
    game.CloseBoxes();
    game.LogIn();
    EXPECT_EQ(guide.GetCurrentStep(), 2);
}
} // namespace
