// The bout cycle. The enemy's half opens the fight, and then the halves alternate. Each half is: the side's moves (the
// player's operations, or the enemy's refill), the erase loop, the countdowns, skills, attacks, the game-over check.
#include "battle/hud/BattleControlLayer.h"
#include "battle/rules/BattleMath.h"
#include "battle/scene/GridMatrix.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "platform/host/Random.h"

#include <algorithm>

namespace
{
// Runs a fight as a chain of delayed steps that start one another through events and triggers.
// OnEvent picks the follow-up to an event, Trigger lets the scripts of special cells run in
// between, and Then supplies the waits. For either side the erase loop leads to the countdowns and
// the big boss gauges, then through triggers to skills and attacks. CheckIsGameOver calls PassTurn
// only while the fight is undecided. The side travels along as isEnemy, while gameData holds the
// board and the counters.
constexpr int kChainTag = 991;
constexpr int kComboTag = 992;
constexpr int kAllyTag = 992;
constexpr int kLongestComboShown = 8;
constexpr int kNoRoom = -1;
// Figures take this long to fall into their new cells.
constexpr float kFallSeconds = 0.2f;
constexpr float kComboSeconds = 1;

void CountUp(MaskedInt& counter, bool happened = true)
{
    counter = counter + (happened ? 1 : 0);
}
} // namespace

// Drops the step silently once the fight is no longer running. The shared tag lets StopFight
// cancel steps that are already waiting, so work that belongs after the decision has to use
// RunAfter with another tag.
void CGridMatrix::Then(float seconds, std::function<void()> step)
{
    if (course == Course::Fighting)
        RunAfter(this, seconds, std::move(step), kStepActionTag);
}

void CGridMatrix::OnEvent(stEventArg* arg)
{
    if (course != Course::Fighting)
        return;
    const bool isEnemy = arg->word1 != 0;
    switch (arg->Type())
    {
    case EVENT_ENEMY_BOUT_BEGIN:
        return EnemyBoutBegin();
    case EVENT_ENEMY_REFILL_DONE:
        return Then(kFallSeconds, [this] { Trigger(TRIGGER_ENEMY_REFILLED); });
    case EVENT_PLAYER_BOUT_DUE:
        gameData.SortAllCell(kOwnSide);
        return Then(0.5f, [this] { PlayerBoutBegin(); });
    case EVENT_PLAYER_BOUT_BEGUN:
        // Stays cleared while the player operates; EndPlayerOperations sets it again.
        gameData.isResult = false;
        return Then(0.5f, [this] { Trigger(TRIGGER_PLAYER_BOUT_BEGUN); });
    case EVENT_PLAYER_OPERATIONS_DONE:
        return EndPlayerOperations(WordToFloat(arg->word3));
    case EVENT_FORMATION_LINKED:
        return ShowChain(isEnemy);
    case EVENT_ERASE_DONE:
        return BoutingStepBegin(isEnemy);
    case EVENT_BOUT_STEP_DONE:
        // The side also goes along as word2, where ContinueAfterTrigger reads it to start the
        // skills of the right half.
        return Trigger(isEnemy ? TRIGGER_ENEMY_BOUT_STEP_DONE : TRIGGER_OWN_BOUT_STEP_DONE, isEnemy);
    case EVENT_SKILLS_DONE:
        return Trigger(isEnemy ? TRIGGER_ENEMY_SKILLS_DONE : TRIGGER_OWN_SKILLS_DONE, isEnemy);
    case EVENT_ATTACKS_DONE:
        return CheckIsGameOver(isEnemy);
    case EVENT_CHECK_GAME_OVER_LATER:
        // Given the own side, an undecided fight goes on to the enemy's half.
        return Then(1, [this] { CheckIsGameOver(kOwnSide); });
    default:
        return;
    }
}

// A lesson takes the event's place, and sends it itself when it ends.
void CGridMatrix::GuideOrSend(eGuideTime time, eEventType event)
{
    if (const CBattleGuideConfig* step = battleGuide->FindStep(static_cast<int>(sectionUid), time, gameData.bout))
        battleGuide->ReloadGuide(step, &gameData);
    else
        SendEvent(event);
}

void CGridMatrix::EnemyBoutBegin()
{
    // Reaches the erase loop after 1.7 seconds without a refill, whereas the enemy halves that
    // PassTurn starts go through FillEnemyInBout first.
    Then(0.7f, [this] {
        startAnimation.run("enemy");
        Then(1, [this] { EraseProcess(kEnemySide); });
    });
}

void CGridMatrix::PassTurn(bool fromEnemy)
{
    if (fromEnemy)
        return GuideOrSend(GUIDE_AFTER_ENEMY_BOUT, EVENT_PLAYER_BOUT_DUE);
    gameData.SortAllCell(kEnemySide);
    Then(0.5f, [this] {
        startAnimation.run("enemy");
        Then(1, [this] { Trigger(TRIGGER_OWN_ATTACKS_DONE); });
    });
}

void CGridMatrix::PlayerBoutBegin()
{
    startAnimation.run("player");
    controlLayer->InitOperTimes();
    controlLayer->SetGameStatus(GAME_STATUS_PLAYER_TURN);
    // The player cannot start yet: the lesson or event comes first, then 0.5 seconds, then the
    // scripts, and only after those does SetAllowTouchBegin run.
    GuideOrSend(GUIDE_AT_PLAYER_BOUT, EVENT_PLAYER_BOUT_BEGUN);
}

void CGridMatrix::SetAllowTouchBegin()
{
    if (BaseData().autoBattleOn)
        Then(1.5f, [this] { controlLayer->AutoBattle(); });
    else
        controlLayer->reminder->ReminderSchedule();
}

void CGridMatrix::EndPlayerOperations(float seconds)
{
    controlLayer->ClearCommands();
    controlLayer->SetGameStatus(GAME_STATUS_RESOLVING);
    gameData.isResult = true;
    // Entry is tried before the countdown falls, so a countdown that reaches 0 now brings the
    // assistant in one turn later. Starting from 2, the first turn leaves 1 and shows the marker,
    // the second leaves 0, and the third lets the assistant enter.
    TryAssistantEntry();
    // Raised here, so a lesson looked up after the following enemy half is already matched against
    // the new number.
    CountUp(gameData.bout);
    SendEvent(EVENT_STAR_CONDITION_CHANGED);
    CountAssistantDown();
    Then(seconds, [this] { Trigger(TRIGGER_PLAYER_OPERATIONS_DONE); });
}

void CGridMatrix::EraseProcess(bool isEnemy)
{
    controlLayer->RunOnAnimation();
    if (const int score = gameData.ErasableCheck(isEnemy); score != 0)
        return Then(score >= CGameData::kLaneRunScore ? 0.5f : 0, [=, this] { SortCellsAfterErase(isEnemy); });

    // Settling the cells can line up new runs, so the board is checked again afterwards. The loop
    // ends only when both checks find nothing, and the event then waits up to 1.2 seconds: 1 for a
    // combo and 0.2 for the fall.
    const float fall = gameData.SortAllCell(isEnemy) ? kFallSeconds : 0;
    if (gameData.ErasableCheck4NoMark(isEnemy))
        return Then(fall, [=, this] { EraseProcess(isEnemy); });
    const float combo = !isEnemy && RewardCombo() ? kComboSeconds : 0;
    Then(combo + fall, [=] { SendEvent(EVENT_ERASE_DONE, isEnemy); });
}

void CGridMatrix::SortCellsAfterErase(bool isEnemy)
{
    const bool erased = gameData.Erase(isEnemy);
    const bool fell = gameData.SortAllCell(isEnemy);
    Then(erased || fell ? kFallSeconds : 0, [=, this] { EraseProcess(isEnemy); });
}

// Every run after the first of one turn earns an operation. False when there was no such run.
bool CGridMatrix::RewardCombo()
{
    const int runs = static_cast<int>(gameData.newFormations.size());
    if (runs < 2)
        return false;
    const int extra = runs - 1;
    // The cap limits only the picture. Ten runs give 9 extra operations but play combo_08.
    PlayEffect("effect_combo_01.ccbi", format("combo_0%d", std::min(extra, kLongestComboShown)), {320, 400},
               kComboSeconds, kTopZ, kComboTag);
    controlLayer->operationsLeft += extra;
    // The count itself has already risen; only its display waits for the combo effect to end.
    RunAfter(this, kComboSeconds, [this] { controlLayer->RefreshOperatorCount(); });
    gameData.AddBigBossValueByCombo(extra);
    CountUp(gameData.combosOfTwo);
    // The counters overlap: a turn with 3 runs raises both combosOfTwo and combosOfThree.
    CountUp(gameData.combosOfThree, runs >= 3);
    CountUp(gameData.combosOfFour, runs >= 4);
    SendEvent(EVENT_STAR_CONDITION_CHANGED);
    return true;
}

void CGridMatrix::ShowChain(bool isEnemy)
{
    PlayEffect("effect_chain.ccbi", isEnemy ? "chain_enemy" : "chain", {320, isEnemy ? 790.f : 388.f}, 1, kTopZ,
               kChainTag);
    if (isEnemy)
        return;
    CountUp(gameData.ownLinks);
    SendEvent(EVENT_STAR_CONDITION_CHANGED);
}

void CGridMatrix::BoutingStepBegin(bool isEnemy)
{
    const bool buffsWorked = gameData.CalBuff(isEnemy);
    float seconds = 0;
    for (CGridCell* unit : gameData.Units(isEnemy))
    {
        if (!unit->IsFormation() || unit->isStunned || !unit->HasSpeed())
            continue;
        // Staggers the effects, while the countdowns themselves fall at once. Three units play at
        // 0.1, 0.2 and 0.3 seconds, and the next step follows at 0.3, or at 1 if buffs worked.
        // Stunned units keep their countdown.
        seconds += 0.1f;
        unit->countdown = std::max(0, unit->countdown - 1);
        RunAfter(this, seconds, [=, this] { OnUnitAction(unit, &IUnitFigure::RunSpeedEffect); });
    }
    Then(buffsWorked ? 1 : seconds, [=, this] { EventBoutOver(isEnemy); });
}

void CGridMatrix::EventBoutOver(bool isEnemy)
{
    if (!isEnemy && gameData.ownBigBoss)
        gameData.AddBigBossValueByBout();
    if (isEnemy && !gameData.IsPVE() && gameData.enemyBigBoss)
        ChargeEnemyBigBoss();
    SendEvent(EVENT_BOUT_STEP_DONE, isEnemy);
}

void CGridMatrix::ChargeEnemyBigBoss()
{
    gameData.AddPVPEnemyBigBossValueByBout();
    if (!gameData.IsPVPEnemyBigBossValueFull())
        return;
    const int lane = gameData.CanFillBigBossIntoMatrix(kEnemySide);
    // The lane test comes first, so the fill is never called with kNoRoom, and the pull is played
    // only if the fill succeeded.
    if (lane != kNoRoom && gameData.FillEnemyBigBossIntoMatrix(lane))
        controlLayer->PullEnemyBigBoss();
}

// Counts the attack steps since each side last had a formation ready. The other side's step counts too.
void CGridMatrix::CheckStarCondition(bool isEnemy)
{
    // Both counters rise before one is cleared. With 2 own and 3 enemy idle bouts, an own step
    // with a ready formation leaves 0 and 4.
    CountUp(gameData.ownIdleBouts);
    CountUp(gameData.enemyIdleBouts);
    const auto isReady = [](const CGridCell* unit) { return unit->IsFormation() && unit->countdown <= 0; };
    if (std::ranges::any_of(gameData.Units(isEnemy), isReady))
        (isEnemy ? gameData.enemyIdleBouts : gameData.ownIdleBouts) = 0;
    SendEvent(EVENT_STAR_CONDITION_CHANGED);
}

void CGridMatrix::PrepareAssistant()
{
    if (!gameData.assistantPet)
        return;
    const int earliest = GlobalInt("iGlobalPlayerHelpTimesMin");
    gameData.assistantCountdown = earliest + host::randomBelow(GlobalInt("iGlobalPlayerHelpTimes") - earliest - 1);
    // If the layout cannot be loaded, IsAssistantDue stays false and the assistant never enters.
    allyMarker = playLayout(this, "effect_ally.ccbi", "", {-125, 175}, kTopZ, kAllyTag);
    if (allyMarker)
        allyMarker.root()->setVisible(false);
}

bool CGridMatrix::IsAssistantDue() const
{
    return gameData.assistantPet && allyMarker && allyPending;
}

void CGridMatrix::TryAssistantEntry()
{
    if (!IsAssistantDue() || gameData.assistantCountdown != 0)
        return;
    const int row = gameData.CanFillFriendPetIntoMatrix(allyLane);
    // The countdown stays at 0, so entry is tried again after the next player turn, in the newly
    // drawn lane.
    if (row == kNoRoom)
        return MoveAllyMarker();
    gameData.FillFriendPetIntoMatrix(allyLane, row);
    allyPending = false;
    allyMarker.root()->setVisible(false);
}

// The marker shows a bout ahead, so that the player can make room.
void CGridMatrix::CountAssistantDown()
{
    if (!IsAssistantDue())
        return;
    gameData.assistantCountdown = std::max(0, gameData.assistantCountdown - 1);
    if (gameData.assistantCountdown == 1)
        MoveAllyMarker();
}

void CGridMatrix::MoveAllyMarker()
{
    // The drawn lane is kept because TryAssistantEntry later fills exactly the lane that the
    // marker showed.
    allyLane = DrawBelow(kBoardLanes);
    Node* marker = allyMarker.root();
    marker->setVisible(true);
    marker->runAction(sequence(
        {moveTo(0.1f, Vec2(95 * allyLane + 30, 175)), delay(0.5f), call([this] { allyMarker.run("idle_01"); })}));
}
