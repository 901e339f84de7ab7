// The operations of a bout: their budget, the undo list, and the moves that auto battle asks for.
#include "battle/hud/BattleControlLayer.h"

#include "battle/BattleLinks.h"
#include "battle/ai/TreeFactory.h"
#include "battle/rules/GameData.h"
#include "core/config/CampaignTables.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "platform/engine/audio/Audio.h"

namespace
{
constexpr float kMoveSeconds = 0.2f;
constexpr float kRemovalSeconds = 0.7f;
constexpr float kAutoMovePause = 1.5f;
constexpr float kBossScoreDelay = 2;
constexpr int kAutoMoveTag = 1;
constexpr int kTipClearPetBox = 16320011;

// The first lessons rely on what is in the box.
bool KeepsPetBox(unsigned sectionUid)
{
    return (sectionUid >= 5000001 && sectionUid <= 5000007) || sectionUid == 5000011;
}

// Only a slide up uses count, and a refill ignores row and lane as well. A kind other than the
// three named ones becomes a refill.
std::unique_ptr<COperCommand> MakeCommand(CGameData* game, eGuidOperType kind, int row, int lane, int count)
{
    switch (kind)
    {
    case OPER_DRAG_DOWN:
        return COperXiaxi::CreateCommand(game, row, lane);
    case OPER_SLIDE_UP:
        return COperShanghua::CreateCommand(game, count, row, lane);
    case OPER_REMOVE:
        return COperShuangji::CreateCommand(game, row, lane);
    default:
        return COperTianchong::CreateCommand(game);
    }
}
} // namespace

CBattleControlLayer* CBattleControlLayer::Create(CGameData* gameData, IBattleGuide* guide)
{
    auto* layer = make<CBattleControlLayer>();
    layer->Init(gameData, guide);
    return layer;
}

void CBattleControlLayer::onEnter()
{
    Layer::onEnter();
    subscriptions.Add({EVENT_BOARD_FILL_COUNT_CHANGED, EVENT_AUTO_OP_SLIDE_UP, EVENT_AUTO_OP_DRAG_DOWN,
                       EVENT_AUTO_OP_REMOVE, EVENT_AUTO_OP_REFILL, EVENT_AUTO_OP_PASS, EVENT_AUTO_OP_HINT,
                       EVENT_GUIDE_OPERATION_UNDONE, EVENT_BIG_BOSS_BAR_CHANGED, EVENT_ENEMY_BIG_BOSS_BAR_CHANGED,
                       EVENT_WORLD_BOSS_DAMAGE_DEALT},
                      this, &CBattleControlLayer::OnEvent);
    // The speed is reset in the player's base data, so one chosen in an earlier battle does not
    // carry over into these.
    if (!gameData->IsPVE() || IsGuided())
        BaseData().curBattleSpeed = 1;
    setTimeScale(kBattleTimeScale);
    ScheduleHeartBeat();
}

void CBattleControlLayer::onExit()
{
    subscriptions.Clear();
    setTimeScale(1);
    unscheduleAll();
    // The pause page holds a plain pointer to its delegate and may still be open, so it must
    // forget this layer, but not another one that has taken its place.
    if (CPausePage* pause = ShownBox<CPausePage>(); pause && pause->delegate == this)
        pause->delegate = nullptr;
    Layer::onExit();
}

void CBattleControlLayer::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_AUTO_OP_SLIDE_UP:
        return AutoSlideUp();
    case EVENT_AUTO_OP_DRAG_DOWN:
        // The auto events serve as signals only; the target is read from the fields of gameData
        // that the tree's conditions have filled in.
        return Operate(OPER_DRAG_DOWN, gameData->aiTargetRow, gameData->aiTargetLane);
    case EVENT_AUTO_OP_REMOVE:
        return Operate(OPER_REMOVE, gameData->aiTargetRow, gameData->aiTargetLane);
    case EVENT_AUTO_OP_REFILL:
        return Operate(OPER_REFILL, 0, 0);
    case EVENT_AUTO_OP_PASS:
        return AutoPass();
    case EVENT_AUTO_OP_HINT:
        return reminder->ReloadReminder(arg->word1);
    case EVENT_GUIDE_OPERATION_UNDONE:
        return UndoNewGuideOper(arg->word1);
    case EVENT_BOARD_FILL_COUNT_CHANGED:
        return RefreshFillCount();
    case EVENT_BIG_BOSS_BAR_CHANGED:
        return RefreshOwnBigBossBar();
    case EVENT_ENEMY_BIG_BOSS_BAR_CHANGED:
        return RefreshEnemyBigBossBar();
    case EVENT_WORLD_BOSS_DAMAGE_DEALT:
        // The damage is copied into the lambda, so nothing reads arg once the delay has passed.
        RunAfter(this, kBossScoreDelay, [this, damage = arg->word1] { RefeshWorldBossScore(damage); });
        return;
    default:
        return;
    }
}

bool CBattleControlLayer::IsGuided() const
{
    return CPlayerData::HasBattleGuid(static_cast<int>(gameData->sectionUid));
}

bool CBattleControlLayer::GetIsResult()
{
    return gameData->isResult;
}

// The lookup uses operationsLeft as it stands, so after an operation it must run once the count
// has gone down.
const CBattleGuideConfig* CBattleControlLayer::GuideRowOfOperation() const
{
    return battleGuide->FindStep(static_cast<int>(gameData->sectionUid), GUIDE_AFTER_OPERATION, gameData->bout,
                                 operationsLeft);
}

void CBattleControlLayer::SetGameStatus(eGameStatus status)
{
    gameStatus = status;
    if (IsPlayerTurn())
        RunOffAnimation();
}

void CBattleControlLayer::InitOperTimes()
{
    // Undo cannot reach back into an earlier bout. The budget below is added to, not set: 1 left
    // over and 3 per bout give 4.
    ClearCommands();
    counterEffect.run("move_plus");
    operationsLeft += operationsPerBout;
    RefreshOperatorCount();
}

void CBattleControlLayer::RefreshOperatorCount()
{
    counterLabel->setString(std::to_string(operationsLeft));
}

void CBattleControlLayer::ReloadPetBox()
{
    petBoxWidget->ReloadData(gameData->petBox);
    // A large unit widens the tray, which may then reach under the fill button.
    MovePetBoxToLane(petBoxLane);
}

// A command that arrives too late is destroyed without having run, so the undo list holds only
// executed ones.
void CBattleControlLayer::RunOperCommand(std::unique_ptr<COperCommand> command)
{
    if (operationsLeft <= 0 || !IsPlayerTurn())
        return;
    command->execute();
    executedCommands.push_back(std::move(command));
}

// Takes back the newest command first, since each one was executed on the board that the earlier
// ones had left. With nothing to undo, no operation is given back.
bool CBattleControlLayer::UndoOperCommand(bool giveBack)
{
    if (executedCommands.empty())
        return false;
    executedCommands.back()->undo();
    executedCommands.pop_back();
    if (giveBack)
    {
        ++operationsLeft;
        RefreshOperatorCount();
    }
    ReloadPetBox();
    return true;
}

void CBattleControlLayer::UndoNewGuideOper(int count)
{
    for (int i = 0; i < count; ++i)
        UndoOperCommand(false);
    // The loop gives nothing back itself; the whole count is returned here in one step. A negative
    // count changes nothing.
    operationsLeft += std::max(count, 0);
    RefreshOperatorCount();
}

// Common path of manual and automatic moves: execute, redraw the box if units went in or out of
// it, then count. Counting comes last because it may start the next move or end the bout.
void CBattleControlLayer::Operate(eGuidOperType kind, int row, int lane, int count)
{
    RunOperCommand(MakeCommand(gameData, kind, row, lane, count));
    if (kind == OPER_DRAG_DOWN || kind == OPER_SLIDE_UP)
        ReloadPetBox();
    CheckAfterOperator(kind == OPER_REMOVE ? kRemovalSeconds : kMoveSeconds);
}

void CBattleControlLayer::OperateByHand(eGuidOperType kind, int row, int lane, int count)
{
    // The hints are told before the move is made, because Operate changes the board and then hides
    // the reminder.
    reminder->CheckIsObeyAIOper(kind, row, lane);
    if (kind == OPER_DRAG_DOWN || kind == OPER_SLIDE_UP)
    {
        audio::playEffect(kind == OPER_DRAG_DOWN ? "bat_dispatch.mp3" : "bat_deploy.mp3");
        ClearTapMark();
    }
    Operate(kind, row, lane, count);
}

void CBattleControlLayer::CheckAfterOperator(float delay)
{
    if (!IsPlayerTurn())
        return;
    counterEffect.run("move_minus");
    operationsLeft = std::max(operationsLeft - 1, 0);
    RefreshOperatorCount();
    reminder->HideReminder();
    battleGuide->ClearGuide();

    // Looked up after the decrement, so going from 3 operations to 2 finds the step for 2
    // remaining.
    const CBattleGuideConfig* step = GuideRowOfOperation();
    if (operationsLeft > 0 && BaseData().autoBattleOn)
        RunAfter(
            this, kAutoMovePause, [this] { AutoBattle(); }, kAutoMoveTag);
    else if (operationsLeft > 0)
        reminder->ReminderSchedule();

    // A step after the last operation ends the bout itself.
    if (step && (operationsLeft > 0 || step->operTimeRemainCount == 0))
        battleGuide->ReloadGuide(step, gameData);
    else if (operationsLeft == 0)
        SendEvent(EVENT_PLAYER_OPERATIONS_DONE, 0, 0, FloatToWord(delay));
}

void CBattleControlLayer::AutoBattle()
{
    // Switching auto battle off and on must not leave two chains of moves running.
    stopActionsByTag(kAutoMoveTag);
    // Up to 1.5 seconds may have passed since this call was scheduled, so the switch, the turn and
    // the budget are checked again.
    if (!BaseData().autoBattleOn || !IsPlayerTurn() || operationsLeft <= 0)
        return;
    reminder->HideReminder();
    // The tree's conditions ask which units are already in runs, so the links must match the board
    // as the last move left it. The leaf's event then leads to Operate, whose count schedules the
    // next call.
    gameData->ResetLink(kOwnSide);
    CTreeFactory::ShareTreeFactory()->Run(gameData);
}

// The tree's row is where it would like the units, which may be taken; the board says where they go.
void CBattleControlLayer::AutoSlideUp()
{
    int count = 0;
    // The lane comes from the tree, but the row and the count come from the board. If the lane
    // takes nothing, no operation is made or counted.
    if (const CGridCell* target = gameData->EnableShanghua(gameData->aiTargetLane, count))
        Operate(OPER_SLIDE_UP, target->row, target->lane, count);
}

void CBattleControlLayer::AutoPass()
{
    // Discarding the box costs no operation, and the changed box may allow a better move, so the
    // tree is asked again. When there is nothing to discard, the bout is passed.
    if (EmptyPetBox())
        AutoBattle();
    else
        Pass();
}

void CBattleControlLayer::Pass()
{
    // Setting the count to 1 lets the usual countdown reach 0 and end the bout. With 3 left, the
    // other 2 are forfeited and do not carry over into InitOperTimes.
    operationsLeft = 1;
    CheckAfterOperator(0);
}

// An undo would look for the discarded units, so what was done before is final.
bool CBattleControlLayer::EmptyPetBox()
{
    if (!gameData->ClearPetBoxCells())
        return false;
    ClearCommands();
    ReloadPetBox();
    return true;
}

void CBattleControlLayer::RemovePetInBox()
{
    if (!IsPlayerTurn())
        return;
    if (gameData->petBox.empty())
    {
        petBoxWidget->RunErrorAnima();
        reminder->ShowReminder();
    }
    else if (!KeepsPetBox(gameData->sectionUid))
    {
        // OnFirstButtonClick answers two questions, passing and discarding the box, so the flag
        // must be set before the tip box is shown.
        confirmIsPass = false;
        ShowTipBox(kTipClearPetBox, this);
    }
}

void CBattleControlLayer::OnFirstButtonClick()
{
    // The question can outlast the battle.
    if (!isRunning())
        return;
    if (confirmIsPass)
        Pass();
    else
        EmptyPetBox();
}
