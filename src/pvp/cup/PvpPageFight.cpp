// One match on the cup page: the wait for an attempt, the search, the countdown, and the battle or the give-up.
#include "battle/scene/GridMatrix.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "platform/engine/audio/Audio.h"
#include "platform/host/Clock.h"
#include "pvp/cup/PvpData.h"
#include "pvp/cup/PvpPage.h"
#include "pvp/division/PvpDataInfo.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
constexpr int kTipsDropShield = 16320007;
constexpr int kTipsNoOpponent = 16320008;
constexpr int kTipsSearchWithDiamonds = 16320009;

constexpr const char* kCooldownTimer = "cooldown";
constexpr const char* kCountdownTimer = "countdown";
constexpr const char* kBattleStartTimer = "battle start";
constexpr int kCountdownFrom = 30;

bool CheckTroopIsFull()
{
    const bool isFull = PetList().GetPVPPetData().size() >= kTeamSlots;
    if (!isFull)
        ShowTip("请先将队伍配置完整再参加战斗！");
    return isFull;
}
} // namespace

void CPvpPage::StartCooldown()
{
    view.shieldButton->LoadData();
    SetStatus(PVP_STATUS_COOLING_DOWN);
    schedule(kCooldownTimer, 1, [this](float) { OnCooldownSecond(); });
}

void CPvpPage::StopCooldown()
{
    unschedule(kCooldownTimer);
}

void CPvpPage::OnCooldownSecond()
{
    view.shieldButton->CollectDueAttempt();
    const bool isIdle = status != PVP_STATUS_SEARCHING && status != PVP_STATUS_OPPONENT_SHOWN;
    if (CupPvp().RecoverySecondsLeft() > 0)
    {
        if (isIdle)
            SetStatus(PVP_STATUS_COOLING_DOWN);
        return;
    }
    StopCooldown();
    if (view.shieldButton->getGreenPointCount() != 1)
        return;
    Offer(view.immediateSearchButton, false);
    if (isIdle)
        Offer(view.searchButton, true);
}

void CPvpPage::OnSearchClick()
{
    if (!CheckTroopIsFull())
        return;
    if (CupPvp().ShieldSecondsLeft() > 0)
        return Ask(kTipsDropShield);
    Search(CUP_SEARCH_WITH_ATTEMPT);
}

void CPvpPage::OnImdeSearchClick()
{
    Ask(kTipsSearchWithDiamonds);
}

void CPvpPage::OnNoOpponent()
{
    Ask(kTipsNoOpponent);
}

void CPvpPage::Ask(int tipsUid)
{
    question = tipsUid;
    ShowTipBox(tipsUid, this);
}

void CPvpPage::OnFirstButtonClick()
{
    // Diamonds go only when that was the question: the shield's is asked during a cooldown too.
    if (status == PVP_STATUS_COOLING_DOWN && question == kTipsSearchWithDiamonds)
        Search(CUP_SEARCH_WITH_DIAMONDS);
    else if (status == PVP_STATUS_READY || status == PVP_STATUS_COOLING_DOWN)
    {
        audio::playEffect("coin_2.mp3");
        Search(CUP_SEARCH_WITH_ATTEMPT);
    }
    else if (status == PVP_STATUS_SEARCHING)
        SetStatus(PVP_STATUS_READY);
}

// "No, do not stop searching."
void CPvpPage::OnSecondButtonClick()
{
    if (status == PVP_STATUS_SEARCHING)
        Search(CUP_SEARCH_WITH_ATTEMPT);
}

void CPvpPage::Search(eCupSearch type)
{
    SetStatus(PVP_STATUS_SEARCHING);
    SendRequest(kCmdGetCupOpponent, {{"type", static_cast<int>(type)}});
}

// The first number stays for two seconds, while the opponent slides in.
void CPvpPage::StartCountdown()
{
    countdownSeconds = kCountdownFrom + 1;
    view.countdownLabel->setString(std::to_string(kCountdownFrom));
    schedule(kCountdownTimer, 1, [this](float) { OnCountdownSecond(); });
}

void CPvpPage::StopCountdown()
{
    unschedule(kCountdownTimer);
    view.countdownLabel->setString("");
}

// When the time is up the battle starts with whatever troop there is.
void CPvpPage::OnCountdownSecond()
{
    if (--countdownSeconds >= 0)
        return view.countdownLabel->setString(std::to_string(countdownSeconds));
    StopCountdown();
    ShowTopBar(true);
    BeginBattleIn(1.7f);
}

void CPvpPage::OnBeginClick()
{
    if (!CupPvp().opponent)
        return SetStatus(PVP_STATUS_READY);
    StopCountdown();
    ShowTopBar(true);
    if (!CheckTroopIsFull())
        return;
    CSwallowLayer::ShareSwallowLayer()->setVisible(true);
    BeginBattleIn(1);
}

void CPvpPage::OnQuitClick()
{
    if (!CupPvp().opponent)
        return;
    StopCountdown();
    unschedule(kBattleStartTimer);
    const int peer = static_cast<int>(CupPvp().opponent->uid);
    const int outcome = PVP_GIVEN_UP;
    const auto [seconds, micros] = host::splitMicros(host::nowMicros());
    SendRequest(kCmdCupResult, {{"peer_uid", peer}, {"is_win", outcome}, {"ts_sec", seconds}, {"ts_nano", micros}},
                Wait::Yes, format("%d&%d&%ld&%d", peer, outcome, seconds, micros));
}

// One timer serves both starts, so a tap just after the countdown does not start a second battle.
void CPvpPage::BeginBattleIn(float seconds)
{
    if (view.candy)
        view.candy.root()->setVisible(true);
    view.candy.run("pvp");
    scheduleOnce(kBattleStartTimer, seconds, [this](float) { BattleBeginAfterDelay(); });
}

void CPvpPage::BattleBeginAfterDelay()
{
    if (!CupPvp().opponent)
    {
        CSwallowLayer::ShareSwallowLayer()->setVisible(false);
        return SetStatus(PVP_STATUS_READY);
    }
    // The battle reports to division PvP, and its result page measures the honour gained from this.
    DivisionPvp().honourBeforeBattle = BaseData().GetHonour();
    view.runIn->OnShow();
    // The box layer lies above the battle.
    Discard(view.picker);
    view.ownPanel->setPosition({10, ownPanelBottom - 600});
    view.opponentPanel->stopAllActions();
    view.opponentPanel->setPosition({10, opponentPanelTop + 600});
}

void CPvpPage::AddBattlePageDelegate()
{
    if (const COtherPlayerData* opponent = CupPvp().opponent.get())
        AddBattleScene(this, CGridMatrix::Create(CGameData::BATTLE_PVP, 0, 0, PetList().GetPVPPetData(), opponent->team,
                                                 opponent));
}

void CPvpPage::RemoveBattlePageDelegate()
{
    RemoveBattleScene(this);
    RunAfter(this, 2, [this] { ShowOwnTeam(); });
}

// The result of a battle or of a give-up was refused. There is no run-out, so what it would undo is undone here.
void CPvpPage::DropMatch()
{
    RemoveBattleScene(this);
    BaseData().battleShown = false;
    ShowOwnTeam();
    SetStatus(PVP_STATUS_READY);
}
