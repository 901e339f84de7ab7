/*
 * Turns the choice of the hint tree into a marker on the screen. ReminderSchedule waits a frame,
 * ShowReminder runs the tree on the board, and the tree's answer comes back through
 * ReloadReminder, which draws the marker. The target row and lane are not copied but read from the
 * shared game data, both when drawing and when a move is compared with the hint.
 */
#include "battle/hud/Reminder.h"

#include "battle/ai/TreeFactory.h"
#include "battle/rules/GameData.h"
#include "core/net/LoginData.h"
#include "core/player/PlayerData.h"

namespace
{
constexpr float kHintDelay = 0;
// Lets HideReminder cancel a hint that is scheduled but not yet shown.
constexpr int kScheduleTag = 6789;
constexpr int kHintZ = 500;
} // namespace

CReminder* CReminder::Create(CGameData* game)
{
    auto* reminder = make<CReminder>();
    reminder->gameData = game;
    reminder->setContentSize({640, 960});
    return reminder;
}

void CReminder::ReminderSchedule()
{
    RunAfter(
        this, kHintDelay, [this] { ShowReminder(); }, kScheduleTag);
}

void CReminder::ShowReminder()
{
    // Rebuilding the links wipes the marks of a run that is gathering, which would then be found again as a combo.
    if (gameData->isResult)
        return;
    if (!CLoginData::ShareLoginData()->IsReminderOn() ||
        CPlayerData::HasBattleGuid(static_cast<int>(gameData->sectionUid)))
        return;
    // The links are rebuilt first so that the tree judges the board as it now stands.
    gameData->ResetLink(kOwnSide);
    CTreeFactory::ShareTreeFactory4Reminder()->Run(gameData);
}

// Leaves shownKind alone, so a move can still be compared with the hint after its marker has gone.
void CReminder::HideReminder()
{
    stopActionsByTag(kScheduleTag);
    Discard(hintNode);
}

void CReminder::ReloadReminder(int kind)
{
    // Clears the old marker first, so two are not up at once. A kind that matches no branch below
    // is recorded but draws nothing.
    HideReminder();
    shownKind = kind;
    if (kind == OPER_DRAG_DOWN || kind == OPER_SLIDE_UP)
        ShowHint(kind == OPER_DRAG_DOWN ? "row_01" : "row_02", {kCellWidth * gameData->aiTargetLane + 80, 388});
    else if (kind == OPER_REMOVE)
        ShowRemovalHint();
    else if (kind == OPER_REFILL)
        ShowHint("arrow", {564, 33});
}

void CReminder::ShowRemovalHint()
{
    const CGridCell* unit = gameData->UnitAt(gameData->aiTargetRow, gameData->aiTargetLane);
    // The target cell may hold no unit, and then there is nothing to mark.
    if (!unit)
        return;
    const stBoardPoint corner = unit->MatrixToPoint();
    // MatrixToPoint gives the top left corner, with y growing upwards. For a unit of 2 by 2 cells
    // the middle is one cell to the right and one down.
    const Vec2 middle{corner.x + unit->Width() * kCellWidth / 2, corner.y - unit->Height() * kCellHeight / 2};
    ShowHint(unit->IsSmall() ? "delect_01" : unit->IsMiddle() ? "delect_02" : "delect_03", middle);
}

void CReminder::ShowHint(const char* timeline, Vec2 position)
{
    hintNode = playLayout(this, "effect_hint.ccbi", timeline, position, kHintZ).root();
}

bool CReminder::CheckIsObeyAIOper(eGuidOperType kind, int row, int lane) const
{
    if (kind != shownKind)
        return false;
    // A refill has no target, so its kind is enough. Drags and slides must also match the lane,
    // and a removal both lane and row.
    return kind == OPER_REFILL ||
           (lane == gameData->aiTargetLane && (kind != OPER_REMOVE || row == gameData->aiTargetRow));
}
