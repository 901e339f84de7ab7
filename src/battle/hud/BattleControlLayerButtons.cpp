// What the battle's buttons do, and the request that keeps the session alive through a long battle.
#include "battle/hud/BattleControlLayer.h"

#include "battle/rules/GameData.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pets/PetLinks.h"
#include "ui/boxes/HelpPage.h"

namespace
{
constexpr int kTipPassBout = 16320012;
constexpr int kTipNoRoomForBigBoss = 16310057;
// One below the order of 9999 that the view button and the forbid effect use, so both stay above
// the auto-battle overlay.
constexpr int kAutoOverlayZ = 9998;
constexpr int kHeartBeatSeconds = 180;

// The first lessons have not taught the refill yet.
bool ForbidsRefill(unsigned sectionUid)
{
    return sectionUid >= 5000001 && sectionUid <= 5000004;
}
} // namespace

// Gate for most of the buttons here: auto battle refuses silently, a resolving board refuses with
// the forbid effect, and otherwise the turn decides. Because of that effect it answers a press and
// is no mere query.
bool CBattleControlLayer::AcceptButton()
{
    if (BaseData().autoBattleOn)
        return false;
    if (gameStatus == GAME_STATUS_RESOLVING)
        RunForbidAnimation();
    return IsPlayerTurn();
}

void CBattleControlLayer::OnAddButtonClick()
{
    // The lesson test stands first, so a press in sections 5000001 to 5000004 ends before
    // AcceptButton can play the forbid effect. A full board, with ownCount at ownLimit, is refused
    // silently.
    if (!ForbidsRefill(gameData->sectionUid) && AcceptButton() && gameData->ownCount < gameData->ownLimit)
        OperateByHand(OPER_REFILL, 0, 0);
}

void CBattleControlLayer::OnPassButtonClick()
{
    if (!AcceptButton())
        return;
    confirmIsPass = true;
    ShowTipBox(kTipPassBout, this);
}

void CBattleControlLayer::OnHelpClick()
{
    if (AcceptButton())
        OpenBox<CHelpPage>();
}

void CBattleControlLayer::OnPauseClick()
{
    if (!AcceptButton())
        return;
    if (CPausePage* pause = OpenBox<CPausePage>(gameData->chapterUid, gameData->sectionUid))
        pause->delegate = this;
}

void CBattleControlLayer::OnPausePageGiveUpClick()
{
    SendEvent(EVENT_BATTLE_GIVEN_UP);
}

void CBattleControlLayer::OnViewClick()
{
    // SetViewing changes the status itself, so a second press finds GAME_STATUS_VIEWING and leaves
    // through the else branch. Auto battle blocks both directions.
    if (AcceptButton())
        SetViewing(true);
    else if (gameStatus == GAME_STATUS_VIEWING && !BaseData().autoBattleOn)
        SetViewing(false);
}

// Leaving sets GAME_STATUS_PLAYER_TURN whatever came before, so viewing may be entered only from
// the player's turn, which OnViewClick ensures through AcceptButton.
void CBattleControlLayer::SetViewing(bool on)
{
    viewEffect.run(on ? "on" : "off");
    viewShade->setVisible(on);
    if (on)
        viewGrid.run("idle");
    SendEvent(EVENT_BATTLE_VIEW_TOGGLED, on);
    SetGameStatus(on ? GAME_STATUS_VIEWING : GAME_STATUS_PLAYER_TURN);
    if (!vipButton)
        return;
    // Viewing deselects the VIP button and blocks its toggle; leaving unblocks the toggle but does
    // not select the button again.
    if (on)
        vipButton->SetButtonSelected(false);
    vipButton->toggleEnabled = !on;
}

void CBattleControlLayer::OnBattleTip()
{
    CLoginData* switches = CLoginData::ShareLoginData();
    const bool on = !switches->IsReminderOn();
    switches->SetIsReminderOn(on);
    hintEffect.run(on ? "hint_on" : "hint_off");
    if (on)
        reminder->ReminderSchedule();
    else
        reminder->HideReminder();
}

// The move is taken back at once; the game server only charges for it.
void CBattleControlLayer::OnRollbackClick()
{
    CBaseData& player = BaseData();
    if (!IsPlayerTurn() || player.autoBattleOn)
    {
        RunForbidAnimation();
        ShowOneButtonTip("战斗中，请在“你的回合”使用！");
    }
    else if (player.GetDiamond() < player.buyRollbackPrice)
        SendEvent(EVENT_NOT_ENOUGH_DIAMONDS);
    else if (UndoOperCommand(true))
    {
        // The max keeps the count from falling below zero: 3 becomes 2, while 0 is raised to 1 and
        // ends at 0. This runs only after UndoOperCommand has succeeded, so a refused undo uses up
        // nothing.
        player.battleRollback = std::max(player.battleRollback.Get(), 1) - 1;
        SendEvent(EVENT_ROLLBACK_COUNT_CHANGED);
        player.RequestBuyRollBack(0);
    }
    else
        ShowOneButtonTip("当前没有可“反悔”的操作！");
}

void CBattleControlLayer::OnAutoClick(bool on)
{
    BaseData().autoBattleOn = on;
    Discard(autoOverlay);
    if (on)
        autoOverlay = playLayout(this, "effect_auto.ccbi", "idle", {}, kAutoOverlayZ).root();
    AutoBattle();
    reminder->HideReminder();
}

void CBattleControlLayer::OnBigBossClick(CBigBossActiveSkillButton* button)
{
    if (!IsPlayerTurn() || BaseData().autoBattleOn || button != bigBossButton)
        return;
    if (!gameData->IsBigBossValueFull())
        return PetLinks().showPetDetail(gameData->BigBoss(kOwnSide), {.staticPet = true, .upgrades = true});
    // The checks come before the first change: past this point the undo list is cleared, the gauge
    // emptied and the box filled.
    if (!CheckOwnBigBossSkill())
        return;
    // An undo could not put units back into a box that the big boss fills.
    ClearCommands();
    gameData->SetBigBossValue(0);
    gameData->FillBigBossIntoBox(gameData->BigBoss(kOwnSide));
    ReloadPetBox();
    SlideBigBossButton(kOwnSide, false);
    if (const int lane = gameData->CanFillBigBossIntoMatrix(kOwnSide); lane >= 0)
        MovePetBoxToLane(lane);
}

bool CBattleControlLayer::CheckOwnBigBossSkill()
{
    if (!gameData->petBox.empty())
        ShowOneButtonTip("请先清空宠物盒子！");
    else if (gameData->CanFillBigBossIntoMatrix(kOwnSide) < 0)
        ShowTipByUid(kTipNoRoomForBigBoss);
    else
        return true;
    return false;
}

// Timers run in scaled time, so a faster battle needs a longer interval.
void CBattleControlLayer::ScheduleHeartBeat()
{
    // At speed 2 the interval is 360 scaled seconds, which pass in 180 real ones. The floor of 1
    // keeps a speed of 0 from giving a zero interval.
    const int speed = std::max(BaseData().curBattleSpeed.Get(), 1);
    schedule("HeartBeat", static_cast<float>(kHeartBeatSeconds * speed), [this](float seconds) { HeartBeat(seconds); });
}

void CBattleControlLayer::HeartBeat(float)
{
    SendRequest("do_nothing", {}, Wait::No);
}
