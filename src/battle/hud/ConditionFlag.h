// The badge of one star condition during a battle: an icon and a count, red while the condition is not met.
#pragma once

#include "core/Masked.h"
#include "core/events/EventHandleQueue.h"
#include "ui/TapTracker.h"
#include "ui/Widgets.h"

class CGameData;
class CStarConditionConfig;

// The kinds of condition that have a rule of their own; the others compare one of the board's counters.
enum eStarCondType
{
    STAR_COND_NONE = 0,
    STAR_COND_TIME_LIMIT = 1,
    STAR_COND_LIFE_PERCENT = 12,
    STAR_COND_SURVIVE_BOUTS = 21, // meeting it wins the battle
};

class CConditionFlag : public Layer
{
public:
    // Both are borrowed. A kind without an icon gives an empty badge that never fails.
    static CConditionFlag* Create(const CStarConditionConfig* condition, CGameData* board);

    const CStarConditionConfig* GetCondition() const { return condition; }
    // Whether it is a count to be reached, rather than a limit to be kept.
    bool IsSepcialCond() const;
    // For a count to be reached: still short of it.
    bool IsFailed() const { return isFailed; }
    void SetIsFailed(bool failed, bool animate);
    // Plays the verdict at the end of the battle.
    void ResetFailedFlag() { SetIsFailed(isFailed, true); }
    void StartAnimation() { animation.run("start"); }
    // Keeps a time limit from running out after the fight.
    void StopCountdown();
    // Starts over, for a player who has been revived.
    void ReliveCond();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void Init(const CStarConditionConfig* row, CGameData* model);
    std::string ProgressText() const;
    void StartCountdown();
    void CountDown();
    void OnEvent(stEventArg* arg);
    void ShowProgress();

    const CStarConditionConfig* condition = nullptr;
    CGameData* board = nullptr;
    bool isFailed = false;
    bool reached = false;
    MaskedInt target;
    MaskedInt secondsLeft;
    Ref<NumberLabel> label;
    Layout animation;
    CTapTracker tap;
    EventSubscriptions subscriptions;
};
