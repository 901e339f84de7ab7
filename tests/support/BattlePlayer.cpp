/*
 * Plays a battle through the driver's touches. PlayToResult is the loop: about every half second
 * of game time it taps neutral ground, and on the player's turn with auto off it follows a
 * lesson's finger, or else presses the auto button or makes one suggested move. A suggestion comes
 * from running the hint tree on the model, but it too is carried out by touches, whose points come
 * from Cell. The control layer is looked up afresh on each use, since the battle may have gone
 * between two steps.
 */
#include "support/BattlePlayer.h"

#include "battle/ai/TreeFactory.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/scene/GridMatrix.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "shell/guide/ArrowPage.h"
#include "support/Timelines.h"
#include "ui/animation/AnimaPage.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
constexpr float kLookEvery = 0.5f;
constexpr float kLongestBattle = 1800;
// Between the boards, where a tap is no operation.
constexpr Vec2 kNeutralPoint{320, 626};
// Above every tip, on the enemy's board.
constexpr Vec2 kBesideTips{320, 880};
} // namespace

CBattleControlLayer* BattlePlayer::Controls() const
{
    return driver.Find<CBattleControlLayer>();
}

bool BattlePlayer::IsTurn() const
{
    const CBattleControlLayer* controls = Controls();
    // With no operations left it is no turn, even while the status still names the player.
    return controls && controls->GetGameStatus() == GAME_STATUS_PLAYER_TURN && controls->operationsLeft > 0;
}

bool BattlePlayer::IsOver() const
{
    // Missing controls count as over, so this is also true before a battle has come up;
    // PlayToResult therefore waits for the controls first.
    return driver.Shows("account_01.ccbi") || !Controls();
}

bool BattlePlayer::WaitForTurn(float seconds)
{
    for (; seconds > 0 && !IsTurn() && !driver.Shows("account_01.ccbi"); seconds -= kLookEvery)
        driver.Wait(kLookEvery);
    // The turn's banner and its scripts come first.
    driver.Wait(1);
    // The loop ends on a turn, on the result page or when time runs out, so only a fresh look can
    // tell which it was.
    return IsTurn();
}

bool BattlePlayer::PlayToResult()
{
    if (!driver.WaitUntil([&] { return Controls() != nullptr; }))
        return false;
    bool isClosed = false;
    EventSubscriptions closing;
    closing.Add({EVENT_BATTLE_CLOSED}, [&](stEventArg*) { isClosed = true; });
    // The limit counts the waits alone: 1800 / 0.5 gives 3600 rounds, and the frames that taps and
    // drags take come on top.
    for (float time = 0; time < kLongestBattle; time += kLookEvery)
    {
        // Must come before the tap, which dereferences Controls(); IsOver has just ruled out null.
        if (isClosed || IsOver())
            return true;
        driver.Tap(Controls()->toWorld(kNeutralPoint));
        // FollowFinger acts as well as answers, so it stands last: it runs only on a turn without
        // auto, and once it has made a gesture no move is added in that round.
        if (!BaseData().autoBattleOn && IsTurn() && !FollowFinger())
        {
            if (const Node* autoButton = BaseData().autoBattle != 0 ? driver.Find("自动", Controls()) : nullptr)
                driver.Tap(autoButton);
            else
                MakeSuggestedMove(*driver.Find<CGridMatrix>()->GetGameData());
        }
        driver.Wait(kLookEvery);
    }
    return false;
}

bool BattlePlayer::FollowFinger()
{
    CArrowPage* finger = driver.Find<CArrowPage>();
    if (!finger)
        return false;
    const std::string gesture = TimelineOf(driver.Find("tutorial_finger.ccbi", finger));
    const Vec2 point = finger->toWorld(finger->GetTarget().centre());
    // World y grows upward, so finger_06 drags down by 100 and finger_07 up by 100.
    if (gesture == "finger_06" || gesture == "finger_07")
    {
        driver.Drag(point, point + Vec2{0, gesture == "finger_06" ? -100 : 100});
        return true;
    }
    driver.Tap(point);
    // finger_01 asks for a double tap. After any other single tap a question may have opened,
    // which is answered yes at once.
    if (gesture == "finger_01")
        driver.Tap(point);
    else if (ShownBox<CLabelTips>())
        Confirm();
    return true;
}

// The hint tree does not check its suggestion, so one that changes nothing ends the turn.
void BattlePlayer::MakeSuggestedMove(CGameData& game)
{
    // Stays OPER_NONE when no hint comes; then no branch below matches, the count stays the same
    // and the turn is passed.
    int suggestion = OPER_NONE;
    EventSubscriptions hints;
    hints.Add({EVENT_AUTO_OP_HINT}, [&](stEventArg* arg) { suggestion = arg->word1; });
    game.ResetLink(kOwnSide);
    // The suggestion is read as soon as Run returns, so the hint has to arrive during this call.
    CTreeFactory::ShareTreeFactory4Reminder()->Run(&game);
    hints.Clear();
    CBattleControlLayer* controls = Controls();
    controls->reminder->HideReminder();

    const int before = controls->operationsLeft;
    if (suggestion == OPER_DRAG_DOWN)
        DragDown(game.aiTargetLane);
    else if (suggestion == OPER_SLIDE_UP)
        SlideUp(game.aiTargetLane);
    else if (suggestion == OPER_REMOVE)
        DoubleTap(game.aiTargetRow, game.aiTargetLane);
    else if (suggestion == OPER_REFILL)
        Refill();
    // Starting with 3 operations and still having 3 means that the move did nothing. Passing keeps
    // the loop from trying the same suggestion until time runs out.
    if (controls->operationsLeft == before && IsTurn())
        Pass();
}

Vec2 BattlePlayer::Cell(int row, int lane) const
{
    // Row 0, lane 0 lies at (70, 573) on the control layer, and y falls as rows grow: row 2 is 2 *
    // kCellHeight lower. Needs a battle on screen.
    return Controls()->toWorld({70 + kCellWidth * lane, 573 - kCellHeight * row});
}

void BattlePlayer::DoubleTap(int row, int lane)
{
    driver.Tap(Cell(row, lane));
    driver.Tap(Cell(row, lane));
}

void BattlePlayer::Pass()
{
    driver.Tap(Controls()->toWorld({615, 210}));
    // A story or a lesson may have taken the tap.
    if (ShownBox<CLabelTips>())
        Confirm();
}

void BattlePlayer::Confirm()
{
    ASSERT_NE(ShownBox<CLabelTips>(), nullptr) << driver.Texts();
    driver.Wait(kLookEvery);
    driver.Tap(driver.Find("icon_button_03.png", ShownBox<CLabelTips>()));
}

void BattlePlayer::DismissOneButtonTip(std::string_view text)
{
    driver.WaitFor(text);
    driver.Wait(kLookEvery);
    driver.Tap(kBesideTips);
    ASSERT_TRUE(driver.Shows(text)) << "a touch beside the tip closed it";
    CLabelTips* box = ShownBox<CLabelTips>();
    ASSERT_TRUE(box && box->IsModelBox());
    const Node* button = driver.Find("icon_button_03.png", box);
    ASSERT_NE(button, nullptr) << "the tip has no button";
    driver.Tap(button);
    EXPECT_FALSE(driver.Shows(text));
}

void BattlePlayer::GiveUp()
{
    driver.Tap("ingame_icon_01.png");
    driver.Wait(kLookEvery);
    driver.Tap("text_zh_surrender.png");
}

void BattlePlayer::CloseResult()
{
    driver.WaitFor("account_01.ccbi");
    driver.Wait(kLookEvery);
    if (IMessageBox* levelUp = CMessageBoxLayer::ShareMessageBoxLayer()->GetMessageBox(BOX_UP_ANIMATION, true))
        driver.Tap(driver.Find("icon_button_03.png", levelUp));
    driver.Wait(kLookEvery);
    // Introductions may follow one another, so each is looked up anew. A failed assert leaves the
    // function, which also keeps the loop from running on forever.
    while (const Node* introduction = driver.Find<CAnimaPage>())
    {
        ASSERT_NE(driver.WaitFor("help_text_02.png"), nullptr);
        driver.Tap(introduction);
    }
    driver.Tap("button_normal_m_orange.png");
}
} // namespace test
