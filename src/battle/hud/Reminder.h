// The move hint: a marker on the lane, unit or button that auto battle would choose next.
#pragma once

#include "battle/rules/Board.h"
#include "ui/Widgets.h"

class CGameData;

class CReminder : public Node
{
public:
    static CReminder* Create(CGameData* game);

    // Shows the hint in the next frame, once the operation under way has changed the board.
    void ReminderSchedule();
    // Asks the hint tree, unless hints are off, the battle is guided or the board is resolving. Its answer comes back
    // to ReloadReminder.
    void ShowReminder();
    void HideReminder();
    void ReloadReminder(int kind);
    // Whether that operation is the one hinted last.
    bool CheckIsObeyAIOper(eGuidOperType kind, int row, int lane) const;

private:
    void ShowHint(const char* timeline, Vec2 position);
    void ShowRemovalHint();

    CGameData* gameData = nullptr;
    Ref<Node> hintNode;
    int shownKind = OPER_NONE;
};
