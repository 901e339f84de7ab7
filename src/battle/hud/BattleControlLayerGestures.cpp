// Touches on the board: drag a lane's last unit down, slide the box up, tap a unit twice, or inspect one.
#include "battle/hud/BattleControlLayer.h"

#include "battle/BattleLinks.h"
#include "battle/rules/GameData.h"
#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pets/PetLinks.h"
#include "platform/host/Clock.h"
#include "ui/TapTracker.h"

#include <algorithm>

namespace
{
constexpr Rect kOwnBoard{32, 166, kBoardLanes* kCellWidth, kBoardRows* kCellHeight};
constexpr Rect kEnemyBoard{32, 643, kBoardLanes* kCellWidth, kEnemyRows* kCellHeight};
constexpr float kDragDistance = 40;
constexpr int64_t kDoubleTapMilliseconds = 400;
constexpr int kTapMarkerZ = 9989;
// The "guideType" of a step that waits for one kind of operation, which is the first item of its value.
constexpr int kGuideTypeOperation = 4;

int LaneAt(float x)
{
    return std::clamp(static_cast<int>((x - kOwnBoard.x) / kCellWidth), 0, kLastLane);
}

int OwnRowAt(float y)
{
    // Touch y grows upward while rows count downward, so the lowest cell is row kBoardRows - 1 and
    // row 0 faces the enemy. Points off the board are clamped to the nearest row, not refused.
    return std::clamp(kBoardRows - 1 - static_cast<int>((y - kOwnBoard.y) / kCellHeight), 0, kBoardRows - 1);
}

float LeftOfLane(int lane)
{
    return kOwnBoard.x + static_cast<float>(kCellWidth * lane);
}

bool AsksForOperation(const CBattleGuideConfig* step)
{
    return step && step->guideType == kGuideTypeOperation;
}

// The guide blocks an operation only when its step waits for a different one. No step, a step of
// another guideType or an empty value allows any kind.
bool Allows(const CBattleGuideConfig* step, eGuidOperType kind)
{
    if (!AsksForOperation(step))
        return true;
    const std::vector<int> items = CUtility::SplitInts(step->guideValue);
    return items.empty() || items.front() == kind;
}
} // namespace

bool CBattleControlLayer::onTouchBegan(const Touch& touch)
{
    const Vec2 point = toLocal(touch.location);
    if (gameStatus == GAME_STATUS_VIEWING)
        InspectUnitAt(point);
    else if (!IsPlayerTurn())
        RunForbidAnimation();
    if (!IsPlayerTurn() || BaseData().autoBattleOn || point.y > kEnemyBoard.y)
        return false;

    touchStart = point;
    DetectDoubleTap();
    selectedLane = LaneAt(point.x);
    // The lane is remembered in either case, since the release needs it, but a second tap does not
    // bring up the frame or move the box.
    if (!doubleTapPending)
        SelectLane();
    return true;
}

void CBattleControlLayer::InspectUnitAt(Vec2 point)
{
    const CGridCell* unit = nullptr;
    // The player's units can be inspected during auto battle too, the enemy's cannot. Enemy rows
    // count upward, so there row 0 is again the one that faces the other side.
    if (kOwnBoard.contains(point))
        unit = gameData->UnitAt(OwnRowAt(point.y), LaneAt(point.x));
    else if (kEnemyBoard.contains(point) && !BaseData().autoBattleOn)
        unit = gameData->UnitAt(static_cast<int>((point.y - kEnemyBoard.y) / kCellHeight), LaneAt(point.x), kEnemySide);
    if (unit && unit->petData)
        PetLinks().showPetDetail(unit->petData, {.staticPet = true, .upgrades = !unit->isEnemy});
}

// A match uses up the remembered time or place, so a third tap starts afresh.
void CBattleControlLayer::DetectDoubleTap()
{
    const int64_t now = host::nowMillis();
    const bool inTime = std::abs(now - lastTap.milliseconds) < kDoubleTapMilliseconds;
    const bool inPlace = CTapTracker::IsNear(touchStart, lastTap.position);
    // With the last tap at 10000 ms, one at 10300 in the same place matches and stores time 0 and
    // an empty position. A third at 10500 is then measured against 0 and starts a new pair.
    lastTap = {inPlace ? Vec2() : touchStart, inTime ? 0 : now};
    doubleTapPending = inTime && inPlace;
}

void CBattleControlLayer::SelectLane()
{
    if (Node* frame = selectionFrame.root())
    {
        frame->setVisible(true);
        frame->setPositionX(LeftOfLane(selectedLane));
    }
    selectionFrame.run("select_row_01");
    MovePetBoxToLane(selectedLane);
}

// The box stands under the lane, but not under the buttons at the foot of the screen, which lie over it under the
// lanes at either edge and would hide what it holds: there its tray stops beside them, as far as the undo bar reaches
// open or folded.
void CBattleControlLayer::MovePetBoxToLane(int lane, float seconds)
{
    constexpr float kClear = 4;
    petBoxLane = lane;
    const float barRight = vipButton ? vipButton->getPosition().x + vipButton->Reach() : 0;
    // A tray edge is an offset inside the box, so the limit for the box's own x is the obstacle's
    // edge less that offset. With a bar ending at 60 and a tray starting 20 into the box, left is
    // 60 + 4 - 20 = 44, and lane 0, which asks for 0, gets 44. Should the two limits cross, the
    // max is applied last and the left one wins.
    const float left = barRight + kClear - petBoxWidget->TrayLeft();
    const float right = fillLabel->getParent()->getBoundingBox().x - kClear - petBoxWidget->TrayRight();
    const float x = std::max(left, std::min(right, static_cast<float>(kCellWidth * lane)));
    petBoxWidget->stopAllActions();
    petBoxWidget->runAction(moveTo(seconds, {x, petBoxWidget->getPosition().y}));
}

// The box keeps beside the bar while it slides, as fast.
void CBattleControlLayer::OnPanelToggled()
{
    MovePetBoxToLane(petBoxLane, kVIPPanelSeconds);
}

// The preview only informs; the operation is decided when the finger lifts.
void CBattleControlLayer::onTouchMoved(const Touch& touch)
{
    if (!IsPlayerTurn())
        return;
    const Vec2 travel = toLocal(touch.location) - touchStart;
    // Once past the tap limit the double tap is given up for the whole touch, even if the finger
    // returns.
    if (std::max(std::abs(travel.x), std::abs(travel.y)) > CTapTracker::kTapLimit)
        doubleTapPending = false;
    if (travel.y > kDragDistance)
        PreviewSlideUp();
    else if (travel.y < -kDragDistance)
        PreviewDragDown();
}

// A large unit last in the box is judged by the same EnableShanghua that SlideUp uses; otherwise
// the preview asks only whether the box holds something and the lane's lowest cell is free. The
// count is needed for the call and ignored here.
void CBattleControlLayer::PreviewSlideUp()
{
    const auto& box = gameData->petBox;
    int count = 0;
    if (!box.empty() && box.back().IsLarge())
        ShowPreview(true, gameData->EnableShanghua(selectedLane, count) != nullptr);
    else
        ShowPreview(false, !box.empty() && !gameData->UnitAt(kBoardRows - 1, selectedLane));
}

void CBattleControlLayer::PreviewDragDown()
{
    const CGridCell* unit = gameData->LastUnitOfLane(selectedLane);
    const bool isWide = unit && unit->IsLarge() && unit->Kind() == CELL_COMMON && unit->IsOperable() &&
                        gameData->petBoxWeight < kPetBoxCapacity;
    // A wide unit can be caught by a lane other than the one it is stored under: touched in lane 3
    // but with unit->lane 2, it moves the frame to lane 2.
    if (isWide && gameData->petBox.empty() && selectionFrame)
        selectionFrame.root()->setPositionX(LeftOfLane(unit->lane));
    ShowPreview(isWide, gameData->EnableXiaxi(selectedLane) != nullptr);
}

void CBattleControlLayer::ShowPreview(bool isWide, bool isAllowed)
{
    if (isAllowed)
        selectionFrame.run(isWide ? "select_row_02" : "select_row_01");
    else
        WrongOper(isWide ? "select_row_02_red" : "select_row_01_red");
}

void CBattleControlLayer::WrongOper(const std::string& timeline)
{
    selectionFrame.run(timeline);
    petBoxWidget->RunErrorAnima();
    reminder->ShowReminder();
}

void CBattleControlLayer::onTouchEnded(const Touch& touch)
{
    // The flag is copied first because onTouchCancelled, called next to tidy up, clears it.
    const bool isDoubleTap = doubleTapPending;
    onTouchCancelled(touch);
    if (!IsPlayerTurn())
        return;
    const Vec2 point = toLocal(touch.location);
    // Vertical travel is tested before the tap: from y 300, a release at 341 slides up, one at 259
    // drags down, and one at 340 counts only if it is near enough for a tap.
    if (point.y - touchStart.y > kDragDistance)
        SlideUp();
    else if (touchStart.y - point.y > kDragDistance)
        DragDown();
    else if (CTapTracker::IsNear(point, touchStart))
        TapAt(point, isDoubleTap);
}

// A double tap ends with its touch even when it removed nothing, or the next single tap would.
void CBattleControlLayer::onTouchCancelled(const Touch&)
{
    doubleTapPending = false;
    if (selectionFrame)
        selectionFrame.root()->setVisible(false);
}

void CBattleControlLayer::SlideUp()
{
    int count = 0;
    const CGridCell* target = gameData->EnableShanghua(selectedLane, count);
    if (target && Allows(GuideRowOfOperation(), OPER_SLIDE_UP))
        OperateByHand(OPER_SLIDE_UP, target->row, target->lane, count);
}

void CBattleControlLayer::DragDown()
{
    const CGridCell* unit = gameData->EnableXiaxi(selectedLane);
    if (unit && Allows(GuideRowOfOperation(), OPER_DRAG_DOWN))
        OperateByHand(OPER_DRAG_DOWN, unit->row, unit->lane);
}

bool CBattleControlLayer::GuideAllowsTap() const
{
    const CBattleGuideConfig* opening =
        battleGuide->FindStep(static_cast<int>(gameData->sectionUid), GUIDE_AT_PLAYER_BOUT, gameData->bout);
    // While no command has been executed, an opening step that waits for an operation decides;
    // after that, or without such a step, GuideRowOfOperation does.
    const bool isFirstOperation = AsksForOperation(opening) && executedCommands.empty();
    return Allows(isFirstOperation ? opening : GuideRowOfOperation(), OPER_REMOVE);
}

void CBattleControlLayer::TapAt(Vec2 point, bool isDoubleTap)
{
    // OwnRowAt would clamp a tap below the board to the lowest row and so pick a unit there, hence
    // the test of y first.
    if (!GuideAllowsTap() || point.y < kOwnBoard.y || point.y > kOwnBoard.maxY())
        return;
    const CGridCell* unit = gameData->UnitAt(OwnRowAt(point.y), LaneAt(point.x));
    if (unit && !unit->IsOperable())
        return;
    // Worked out before ClearTapMark resets tapMarked. A unit is removed by a quick double tap or
    // by a later tap while it is marked; a tap on an empty cell just drops the mark.
    const bool removes = isDoubleTap || unit == tapMarked;
    ClearTapMark();
    if (unit && removes)
        OperateByHand(OPER_REMOVE, unit->row, unit->lane);
    else if (unit)
        MarkUnit(*unit);
}

void CBattleControlLayer::MarkUnit(const CGridCell& unit)
{
    // The cell is remembered by its address, without ownership, and TapAt compares later taps with
    // it.
    tapMarked = &unit;
    const Layout marker = loadLayout("select.ccbi");
    const stBoardPoint corner = unit.MatrixToPoint();
    tapMarker = Place(this, marker.root(), {corner.x, corner.y}, kTopLeft, kTapMarkerZ);
    marker.run(unit.IsSmall() ? "delete_single_01" : unit.IsMiddle() ? "delete_single_02" : "delete_single_03");
}

void CBattleControlLayer::ClearTapMark()
{
    tapMarked = nullptr;
    Discard(tapMarker);
}
