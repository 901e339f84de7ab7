// Plays the battle that is on screen by touches, as a player would.
//
//     test::BattlePlayer player(driver);
//     ASSERT_TRUE(player.PlayToResult());
//     player.CloseResult();
#pragma once

#include "support/Driver.h"

class CBattleControlLayer;
class CGameData;

namespace test
{
class BattlePlayer
{
public:
    explicit BattlePlayer(Driver& screen) : driver(screen) {}

    // Null while no battle is on screen.
    CBattleControlLayer* Controls() const;
    // Until the player may operate; false when the battle ends first.
    bool WaitForTurn(float seconds = 120);
    // Plays until the result page shows or the battle is closed; it taps through any story on the way, and follows a
    // lesson's fingers. It uses the auto button where there is one, and otherwise makes auto battle's moves by hand.
    // False when it does not end.
    [[nodiscard]] bool PlayToResult();
    // Does what a lesson's finger shows. False when there is none.
    bool FollowFinger();
    bool IsTurn() const;
    // Through the pause box.
    void GiveUp();
    // Also closes the box of a level gained and the introductions after it, which lie over it.
    void CloseResult();

    // Single operations on the own board.
    engine::Vec2 Cell(int row, int lane) const;
    void DragDown(int lane) { driver.Drag(Cell(1, lane), Cell(3, lane)); }
    void SlideUp(int lane) { driver.Drag(Cell(3, lane), Cell(1, lane)); }
    void DoubleTap(int row, int lane);
    void Refill() { driver.Tap("补兵"); }
    void Pass();
    // Answers yes to the question in the tip box.
    void Confirm();
    // A tip with one button: a touch beside it leaves it there, and its button closes it.
    void DismissOneButtonTip(std::string_view text);

private:
    bool IsOver() const;
    void MakeSuggestedMove(CGameData& game);

    Driver& driver;
};
} // namespace test
