// The control layer on a text board with no scene behind it, touched through the real dispatch.
#include "battle/hud/BattleControlLayer.h"

#include "battle/BattleLinks.h"
#include "core/config/CampaignTables.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pets/PetLinks.h"
#include "support/BattlePlayer.h"
#include "support/HostPage.h"
#include "support/Tables.h"
#include "support/TextBoard.h"

#include <gtest/gtest.h>

namespace
{
// Has one step for each count of operations left, and writes down those that it is asked to show.
class ScriptedGuide : public IBattleGuide
{
public:
    // After an operation the count of operations left is the key, so the caller has to pass one
    // then; at other times it is not read. The pointer stays good while more steps are added, as a
    // map does not move its entries.
    const CBattleGuideConfig* FindStep(int, eGuideTime time, int, std::optional<int> left) const override
    {
        const auto found = steps.find(time == GUIDE_AFTER_OPERATION ? *left : kOpening);
        return found == steps.end() ? nullptr : &found->second;
    }
    void ReloadGuide(const CBattleGuideConfig* step, CGameData*) override
    {
        // The count doubles as the name of the step, because Require stores the map key in it.
        shown.push_back(step->operTimeRemainCount);
    }
    void Require(int left, const char* value)
    {
        steps[left].guideType = 4;
        steps[left].operTimeRemainCount = left;
        steps[left].guideValue = value;
    }

    // Differs from the counts left after an operation, so the opening step cannot be mistaken for
    // one of them.
    static constexpr int kOpening = -1;
    std::map<int, CBattleGuideConfig> steps;
    std::vector<int> shown;
};

class ControlLayer : public testing::Test
{
protected:
    // The order matters: the tables come before the board that reads them, and the big bosses
    // before the control layer is created. The bout opens last, with four operations.
    void Start(const std::string& own, const std::string& enemy = "", bool withBigBosses = false)
    {
        test::LoadSampleTables();
        table.emplace(own, enemy);
        // The text board's pets borrow a sample pet's figure.
        for (const char letter : std::string("abcml"))
            const_cast<CPetDataConfig*>(table->Pet(letter).config)->petIcon2 = "pet_1600001.ccbi";
        if (withBigBosses)
        {
            Game().ownBigBoss = std::make_unique<CPetData>(table->Pet('l'));
            Game().enemyBigBoss = std::make_unique<CPetData>(table->Pet('l'));
        }
        page = test::HostPage::AddTo(driver.HostScene());
        controls = Place(page, CBattleControlLayer::Create(*table, guide), {});
        // Plays the part of the scene: it notes the wait that was asked for and leaves the
        // player's turn, so that input after the last operation is refused.
        events.Add({EVENT_PLAYER_OPERATIONS_DONE}, [this](stEventArg* arg) {
            boutEnds.push_back(WordToFloat(arg->word3));
            controls->SetGameStatus(GAME_STATUS_RESOLVING);
        });
        driver.Step();
        controls->InitOperTimes();
        controls->SetGameStatus(GAME_STATUS_PLAYER_TURN);
    }

    CGameData& Game() { return *table; }
    // The second of waiting keeps this tap from pairing with the one before into a double tap.
    void SlowTap(Vec2 point)
    {
        driver.Wait(1);
        driver.Tap(point);
    }
    std::string_view Playing(const char* file) { return Layout::of(RootOf(file)).timeline(); }
    // The node found belongs to the layout file; its parent is the root that carries the timeline
    // and the position.
    Node* RootOf(const char* file) { return driver.WaitFor(file, 1)->getParent(); }

    // Stands first because player is built from it; being first, it is also destroyed last, after
    // the table and the subscriptions.
    Driver driver;
    test::BattlePlayer player{driver};
    std::optional<test::BattleTable> table;
    Ref<ScriptedGuide> guide = make<ScriptedGuide>();
    // Both pointers are plain: the scene owns the nodes, and they dangle once a test removes the
    // layer.
    Node* page = nullptr;
    CBattleControlLayer* controls = nullptr;
    EventSubscriptions events;
    std::vector<float> boutEnds;
};

TEST_F(ControlLayer, OnlyOperationsThatTheBoardAllowsCostAMoveAndTheLastEndsTheBout)
{
    // An empty box, a wall and an empty lane refuse the first three. The next drag is 40 points
    // long and too short, and the one after it starts above the player's board. None of the five
    // costs an operation.
    Start("a b # / c");
    player.SlideUp(3);
    player.DragDown(2);
    player.DragDown(4);
    driver.Drag({80, 500}, {80, 460});
    driver.Drag({80, 700}, {80, 400});
    EXPECT_EQ(controls->operationsLeft, 4);

    // One point longer than the refused drag, and c goes to the box.
    driver.Drag({80, 500}, {80, 459});
    EXPECT_EQ(table->Text(), "a b #");
    player.SlideUp(1);
    EXPECT_EQ(table->Text(), "a b # / . c");
    player.DragDown(0);
    EXPECT_TRUE(boutEnds.empty());
    // The fourth operation. It removes b, c moves up into its place, and the bout ends with a wait
    // of 0.7 seconds.
    player.DoubleTap(0, 1);
    EXPECT_EQ(table->Text(), ". c #");
    EXPECT_EQ(boutEnds, std::vector{0.7f});

    // The box still holds a, but the player's turn is over.
    player.SlideUp(0);
    EXPECT_EQ(table->Text(), ". c #");
}

TEST_F(ControlLayer, ASecondTapRemovesTheMarkedUnitOrTheOneUnderAQuickDoubleTap)
{
    Start("a b ma c / . . |");
    SlowTap(player.Cell(0, 0));
    // The tap on another unit moves the mark there and removes nothing. The next one hits the
    // other cell of the same middle unit and counts as its second tap.
    SlowTap(player.Cell(0, 2));
    EXPECT_EQ(Playing("select.ccbi"), "delete_single_02");
    SlowTap(player.Cell(1, 2));
    EXPECT_EQ(table->Text(), "a b . c");

    // Across the border of two cells only the double tap can remove.
    SlowTap({120, 573});
    // Lane 1 begins at x 128, so 120 and 140 hit different units. Twenty points apart, two quick
    // taps are not a double tap; they just move the mark.
    driver.Tap(Vec2{140, 573});
    SlowTap({120, 573});
    SlowTap({139, 573});
    EXPECT_EQ(table->Text(), "a b . c");
    // A tap on an empty place takes the mark away. The two quick taps after it are 19 points
    // apart, which is near enough, and the unit under the second one, b, goes.
    SlowTap({400, 300});
    SlowTap({120, 573});
    driver.Tap(Vec2{139, 573});
    EXPECT_EQ(table->Text(), "a . . c");

    // The drag in between clears the mark, so the last tap marks a again instead of removing it.
    SlowTap(player.Cell(0, 0));
    player.DragDown(3);
    SlowTap(player.Cell(0, 0));
    EXPECT_EQ(table->Text(), "a");
}

TEST_F(ControlLayer, ADoubleTapThatRemovedNothingDoesNotArmTheNextTap)
{
    Start("a");
    // Both taps hit an empty place in the lane. If they left the layer waiting for a second tap,
    // the slow tap on a would remove it.
    driver.Tap(Vec2{80, 150});
    driver.Tap(Vec2{80, 150});
    SlowTap(player.Cell(0, 0));
    EXPECT_EQ(table->Text(), "a");
}

TEST_F(ControlLayer, ThePreviewFramesTheLanesAndTurnsRedForARefusal)
{
    // The frame starts at the left lane of the unit, at 32 + 96 * lane. Touching lane 1 frames the
    // large unit from lane 0, at 32; lane 5 gives 416, which is lane 4. That one is red because b
    // stands behind half of the unit.
    Start("la | # a la | / | | . . | | / . . . . b");
    const struct
    {
        int lane;
        // Negative drags down towards the box, positive slides up. Lane 3 may be dragged, but
        // sliding up is refused, since the box is empty.
        int dy;
        const char* timeline;
        float x;
    } cases[] = {{1, -60, "select_row_02", 32},
                 {2, -60, "select_row_01_red", 224},
                 {3, -60, "select_row_01", 320},
                 {3, 60, "select_row_01_red", 320},
                 {5, -60, "select_row_02_red", 416}};
    for (const auto& [lane, dy, timeline, x] : cases)
    {
        const Vec2 start = player.Cell(2, lane);
        driver.Press(start);
        driver.MoveTo(start + Vec2(0, dy));
        EXPECT_EQ(Playing("select.ccbi"), timeline) << lane;
        EXPECT_EQ(RootOf("select.ccbi")->getPosition().x, x) << lane;
        // Coming back to within 30 points of the start calls the move off: the frame goes away and
        // no operation is spent, as the count at the end shows.
        driver.MoveTo(start + Vec2(0, 30));
        driver.Release();
        EXPECT_FALSE(driver.Shows("select.ccbi"));
    }
    EXPECT_EQ(controls->operationsLeft, 4);
}

TEST_F(ControlLayer, ALessonAllowsOnlyItsOperationAndEndsTheBoutItself)
{
    // At first only dragging lane 0 down is allowed, then with three left only sliding up into
    // lane 1. So of the five attempts the second and the fifth go through.
    Start("a b c / a");
    guide->Require(ScriptedGuide::kOpening, "1,0");
    guide->Require(3, "2,1");
    guide->Require(0, "1");
    player.DoubleTap(0, 2);
    player.DragDown(0);
    player.DragDown(1);
    player.DoubleTap(0, 2);
    player.SlideUp(1);
    EXPECT_EQ(table->Text(), "a b c / . a");

    // One event takes back both operations, the later one first, and returns their cost.
    SendEvent(EVENT_GUIDE_OPERATION_UNDONE, 2);
    EXPECT_EQ(table->Text(), "a b c / a");
    EXPECT_EQ(controls->operationsLeft, 4);
    player.Pass();
    // The steps for 3 and 0 are shown through the guide, the opening one is not. With a step
    // waiting at 0 the layer leaves the end of the bout to the lesson.
    EXPECT_EQ(guide->shown, (std::vector{3, 0}));
    EXPECT_TRUE(boutEnds.empty());
}

TEST_F(ControlLayer, DiscardingTheBoxIsFreeAndFinal)
{
    Start("a b");
    player.DragDown(3);
    player.DragDown(1);
    driver.Tap(driver.Find<CPetBox>());
    player.Confirm();
    EXPECT_TRUE(Game().petBox.empty());
    // Only dragging b down was paid for; lane 3 was empty, and emptying the box cost nothing.
    // Nothing can be undone now, since the boxed unit is gone.
    EXPECT_EQ(controls->operationsLeft, 3);
    EXPECT_FALSE(controls->UndoOperCommand(true));

    // So it is when auto battle passes.
    player.DragDown(0);
    SendEvent(EVENT_AUTO_OP_PASS);
    EXPECT_FALSE(controls->UndoOperCommand(true));
    // Two passes give a single end of the bout, and its wait is 0, not the 0.7 after a last
    // operation.
    SendEvent(EVENT_AUTO_OP_PASS);
    EXPECT_EQ(boutEnds, std::vector{0.f});
}

TEST_F(ControlLayer, AutoBattleSlidesBehindTheLastUnitWhateverRowTheTreeChose)
{
    Start("a / b");
    table->FillBox("c");
    // Row 1 is taken by b. The layer uses the lane but finds the row by itself, so c lands in row
    // 2.
    Game().aiTargetRow = 1;
    SendEvent(EVENT_AUTO_OP_SLIDE_UP, 1);
    EXPECT_EQ(table->Text(), "a / b / c");
}

TEST_F(ControlLayer, AutoBattleKeepsOnePaceAndStopsWhenSwitchedOff)
{
    Start("");
    controls->operationsLeft = 10;
    controls->OnAutoClick(true);
    controls->OnAutoClick(false);
    driver.Wait(0.5);
    controls->OnAutoClick(true);
    // Each switching on makes a move at once, hence two fewer. The move 1.4 seconds later has to
    // be a single one; a timer left over from the first switching on would spend more.
    EXPECT_EQ(controls->operationsLeft, 8);
    driver.Wait(1.4f);
    EXPECT_EQ(controls->operationsLeft, 7);
    controls->OnAutoClick(false);
    driver.Wait(5);
    EXPECT_EQ(controls->operationsLeft, 7);
}

TEST_F(ControlLayer, TheBigBossNeedsAFullGaugeAndAnEmptyBoxAndEndsTheUndoing)
{
    Start("a", "", true);
    int inspected = 0;
    PetLinks().showPetDetail = [&](const CPetData*, stPetDetailStatus) { ++inspected; };
    const Vec2 button{615, 115};
    // With an empty gauge the button opens the details of the boss instead of calling it.
    driver.Tap(button);
    EXPECT_EQ(inspected, 1);

    Game().SetBigBossValue(GlobalInt("iGlobalBadAssBarMax"));
    Game().SetPVPEnemyBigBossValue(GlobalInt("iGlobalBadAssBarMax"));
    // Puts a into the box, which blocks the boss even though the gauge is full. Sliding a into
    // lane 1 frees the box again.
    player.DragDown(0);
    SlowTap(button);
    player.DismissOneButtonTip("请先清空宠物盒子！");
    player.SlideUp(1);
    SlowTap(button);
    ASSERT_EQ(Game().petBox.size(), 1u);
    EXPECT_TRUE(Game().petBox.back().IsLarge());
    EXPECT_EQ(Game().ownBigBossBar, 0);
    EXPECT_FALSE(controls->UndoOperCommand(true));

    // Waits for the buttons to come to rest before it reads them. Pulling the enemy's boss moves
    // one from 0 to -44 and leaves the other at 595.
    const auto buttonsX = [&] {
        driver.Wait(1);
        std::vector<float> xs;
        for (const Node* each : driver.FindAll<CBigBossActiveSkillButton>())
            xs.push_back(each->getPosition().x);
        return xs;
    };
    EXPECT_EQ(buttonsX(), (std::vector<float>{0, 595}));
    controls->PullEnemyBigBoss();
    EXPECT_EQ(buttonsX(), (std::vector<float>{-44, 595}));
}

TEST_F(ControlLayer, TheViewModeInspectsUnitsOfBothSidesAndMovesNone)
{
    Start("a . . . . b", "c #");
    std::string seen;
    PetLinks().showPetDetail = [&](const CPetData* pet, stPetDetailStatus status) {
        seen += format("%d%c ", pet->attack.Get(), status.upgrades ? '+' : '-');
    };
    driver.Tap("查看");
    // The first point hits b in lane 5, which ends at x 608, so 609 just misses it. The third hits
    // the enemy's c, the fourth its wall, and the last nothing. That leaves b with upgrades and c
    // without.
    for (const Vec2 point : {Vec2{590, 610}, {609, 560}, {80, 680}, {170, 680}, {80, 865}})
        driver.Tap(point);
    player.DragDown(0);
    EXPECT_EQ(seen, "200+ 300- ");
    driver.Tap("返回");
    player.DragDown(0);
    EXPECT_EQ(controls->operationsLeft, 3);
}

TEST_F(ControlLayer, AHintMarksTheMiddleOfItsUnit)
{
    Start(". . la | / . . | |");
    Game().ownLimit = 4;
    controls->reminder->ShowReminder();
    // The setting is still off, so asking for a hint shows nothing.
    EXPECT_FALSE(driver.Shows("effect_hint.ccbi"));
    CLoginData::ShareLoginData()->SetIsReminderOn(true);
    controls->reminder->ShowReminder();
    EXPECT_EQ(Playing("effect_hint.ccbi"), "delect_03");
    // The unit covers lanes 2 and 3, from x 224 to 416, and 320 is halfway.
    EXPECT_EQ(RootOf("effect_hint.ccbi")->getPosition(), Vec2(320, 536));
    // The advice is tied to the unit's first cell, row 0 of lane 2; another cell of the same unit
    // does not count as obeying.
    EXPECT_TRUE(controls->reminder->CheckIsObeyAIOper(OPER_REMOVE, 0, 2));
    EXPECT_FALSE(controls->reminder->CheckIsObeyAIOper(OPER_REMOVE, 1, 2));

    player.DoubleTap(1, 3);
    driver.Step(2);
    EXPECT_EQ(Playing("effect_hint.ccbi"), "arrow");
}

// Hits wait separately. The 70 counts at second 2 and the 5, dealt at second 1, only at second 3;
// the later hit must not put off the earlier one.
TEST_F(ControlLayer, WorldBossDamageCountsTwoSecondsAfterEachHit)
{
    Start("");
    SendEvent(EVENT_WORLD_BOSS_DAMAGE_DEALT, 70);
    driver.Wait(1);
    SendEvent(EVENT_WORLD_BOSS_DAMAGE_DEALT, 5);
    driver.Wait(1);
    EXPECT_EQ(Game().worldBossDamage.Get(), 70);
    driver.Wait(1);
    EXPECT_EQ(Game().worldBossDamage.Get(), 75);
}

TEST_F(ControlLayer, AQuestionThatOutlastsItsBattleDoesNothing)
{
    Start("a");
    driver.Tap(Vec2{615, 210});
    // The question stays open while the layer and then the game data go. Its answer must reach
    // neither, and the speed of the game has to be back at 1.
    controls->removeFromParent();
    table.reset();
    player.Confirm();
    EXPECT_TRUE(boutEnds.empty());
    EXPECT_EQ(getTimeScale(), 1);
}

TEST(BattleSpeed, CyclesWithoutPassingTheHighest)
{
    // A step above the highest speed is left out and the cycle starts again: with 5 the next after
    // 4 would be 6, so it returns to 1.
    const std::pair<int, std::vector<int>> cases[] = {
        {3, {2, 3, 1}}, {5, {2, 3, 4, 1}}, {13, {2, 3, 4, 6, 8, 10, 13, 1}}};
    for (const auto& [highest, speeds] : cases)
        for (int speed = 1; const int expected : speeds)
            EXPECT_EQ(speed = CVIPBattleButton::NextSpeed(speed, highest), expected) << highest;
}
} // namespace
