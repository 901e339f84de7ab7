// The layer over the board through which the player acts: it turns touches into undoable operations, counts them,
// and carries the battle's buttons. The bout cycle opens and closes its input.
#pragma once

#include "battle/hud/BigBossActiveSkillButton.h"
#include "battle/hud/PausePage.h"
#include "battle/hud/PetBox.h"
#include "battle/hud/Reminder.h"
#include "battle/hud/VIPBattleButton.h"
#include "battle/rules/OperCommand.h"

class CBattleGuideConfig;
class IBattleGuide;

enum eGameStatus
{
    GAME_STATUS_PLAYER_TURN = 1,
    GAME_STATUS_RESOLVING = 2,
    GAME_STATUS_VIEWING = 3,
};

class CBattleControlLayer : public Layer,
                            public CPausePageDelegate,
                            public CPetBoxDelegate,
                            public CVIPBattleButtonDelegate,
                            public CLabelTipsDelegate,
                            public CBigBossActiveSkillButtonDelegate
{
public:
    // Both are borrowed.
    static CBattleControlLayer* Create(CGameData* gameData, IBattleGuide* guide);

    // The bout and its operations (BattleControlLayer.cpp).
    eGameStatus GetGameStatus() const { return gameStatus; }
    void SetGameStatus(eGameStatus status);
    // Starts a player bout; operations left over from the last one are kept.
    void InitOperTimes();
    void RefreshOperatorCount();
    void RunOperCommand(std::unique_ptr<COperCommand> command);
    bool UndoOperCommand(bool giveBack);
    void UndoNewGuideOper(int count);
    void ClearCommands() { executedCommands.clear(); }
    // Counts an operation. After the last one the bout ends, with that many seconds for the operation to play out.
    void CheckAfterOperator(float delay);
    // Makes one move, if auto battle is on and it is the player's turn.
    void AutoBattle();
    void ReloadPetBox();
    void RemovePetInBox() override;
    void OnFirstButtonClick() override;
    void OnSecondButtonClick() override {}
    bool GetIsResult() override;
    void onEnter() override;
    void onExit() override;

    // BattleControlLayerGestures.cpp
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch&) override;

    // The overlay that says that input is closed, and the enemy's gauge (BattleControlLayerView.cpp).
    void RunOnAnimation();
    void RunOffAnimation();
    void RunForbidAnimation();
    void PullEnemyBigBoss();

    // BattleControlLayerButtons.cpp
    void OnRollbackClick() override;
    void OnAutoClick(bool on) override;
    void OnSpeedClick() override { ScheduleHeartBeat(); }
    void OnPanelToggled() override;
    void OnPausePageGiveUpClick() override;
    void OnBigBossClick(CBigBossActiveSkillButton* button) override;

    // A combo adds to it.
    int operationsLeft = 0;
    Ref<CReminder> reminder;

private:
    // What is known of the touch before this one.
    struct stLastTap
    {
        Vec2 position;
        int64_t milliseconds = 0;
    };

    // BattleControlLayer.cpp
    void OnEvent(stEventArg* arg);
    bool IsPlayerTurn() const { return gameStatus == GAME_STATUS_PLAYER_TURN; }
    bool IsGuided() const;
    const CBattleGuideConfig* GuideRowOfOperation() const;
    // Runs one operation and counts it; a player's is also reported to the hints.
    void Operate(eGuidOperType kind, int row, int lane, int count = 0);
    void OperateByHand(eGuidOperType kind, int row, int lane, int count = 0);
    void AutoSlideUp();
    void AutoPass();
    void Pass();
    bool EmptyPetBox();

    // BattleControlLayerGestures.cpp
    void InspectUnitAt(Vec2 point);
    void DetectDoubleTap();
    void SelectLane();
    void MovePetBoxToLane(int lane, float seconds = 0.2f);
    void PreviewSlideUp();
    void PreviewDragDown();
    void ShowPreview(bool isWide, bool isAllowed);
    void WrongOper(const std::string& timeline);
    void SlideUp();
    void DragDown();
    void TapAt(Vec2 point, bool isDoubleTap);
    bool GuideAllowsTap() const;
    void MarkUnit(const CGridCell& unit);
    void ClearTapMark();

    // BattleControlLayerView.cpp
    void Init(CGameData* model, IBattleGuide* guide);
    void AddBigBossButtons();
    void AddFillAndPassButtons();
    void AddTopButtons();
    void AddVIPButtons();
    void AddHintButton();
    void AddWorldBossScore();
    void RefreshFillCount();
    void RefreshOwnBigBossBar();
    void RefreshEnemyBigBossBar();
    void SlideBigBossButton(bool isEnemy, bool isOut);
    void RefeshWorldBossScore(int damage);

    // BattleControlLayerButtons.cpp
    // Whether a button may act now; outside the player's turn it says why not.
    bool AcceptButton();
    void OnAddButtonClick();
    void OnPassButtonClick();
    void OnHelpClick();
    void OnPauseClick();
    void OnViewClick();
    void SetViewing(bool on);
    void OnBattleTip();
    bool CheckOwnBigBossSkill();
    void ScheduleHeartBeat();
    void HeartBeat(float);

    CGameData* gameData = nullptr;
    IBattleGuide* battleGuide = nullptr;
    eGameStatus gameStatus = GAME_STATUS_RESOLVING;
    int operationsPerBout = 0;
    std::vector<std::unique_ptr<COperCommand>> executedCommands;
    bool confirmIsPass = false;
    bool forbidShown = false;
    EventSubscriptions subscriptions;

    Vec2 touchStart;
    stLastTap lastTap;
    bool doubleTapPending = false;
    int selectedLane = 0;
    // The head cell of the unit that one more tap removes.
    const CGridCell* tapMarked = nullptr;
    Ref<Node> tapMarker;
    Layout selectionFrame;

    Ref<CPetBox> petBoxWidget;
    // The lane that the box stands under, or beside the buttons nearest it; it starts under the fourth.
    int petBoxLane = 3;
    Ref<NumberLabel> fillLabel;
    Layout fillEffect;
    Ref<NumberLabel> counterLabel;
    Layout counterEffect;
    Layout viewEffect;
    Ref<Node> viewShade;
    Layout viewGrid;
    Layout forbidEffect;
    Ref<CVIPBattleButton> vipButton;
    Layout hintEffect;
    Ref<Node> autoOverlay;
    Ref<CBigBossActiveSkillButton> bigBossButton;
    Ref<CBigBossActiveSkillButton> enemyBigBossButton;
    Ref<NumberLabel> bossScoreLabel;
};
