/*
 * Shows one star condition of a battle as a small flag and keeps track of whether it holds. Init
 * accepts three kinds: a counter on the board found through a rule table, a share of the team's
 * life, and a countdown. While the flag is on stage, EVENT_STAR_CONDITION_CHANGED makes it judge
 * the first two afresh and redraw, whereas the countdown runs on its own timer. ReliveCond clears
 * a failure and then sends the same event, so the other flags on stage are judged again as well.
 */
#include "battle/hud/ConditionFlag.h"

#include "battle/rules/GameData.h"
#include "campaign/progress/ChapterList.h"
#include "core/Utility.h"
#include "core/player/Tips.h"

#include <algorithm>

namespace
{
constexpr int kStarCondBoutLimit = 2;
constexpr const char* kCountdownTimer = "countdown";

// A condition on one of the board's counters: a count to be reached, or else a limit to be kept.
struct stCounterRule
{
    int type;
    // A pointer to the member, so that one table serves both for reading the counter and for
    // zeroing it in ReliveCond.
    MaskedInt CGameData::*counter;
    bool mustBeReached;
};

constexpr stCounterRule kCounterRules[] = {
    {kStarCondBoutLimit, &CGameData::bout, false},
    {6, &CGameData::ownCommonsLost, false},
    {7, &CGameData::ownFormationsLost, false},
    {8, &CGameData::ownWallsLost, false},
    {13, &CGameData::ownMiddlesLost, false},
    {14, &CGameData::ownLargesLost, false},
    {10, &CGameData::ownIdleBouts, true},
    {11, &CGameData::enemyIdleBouts, true},
    {15, &CGameData::enemyWallsDestroyed, true},
    {16, &CGameData::enemyFormationsDestroyed, true},
    {17, &CGameData::combosOfTwo, true},
    {18, &CGameData::combosOfThree, true},
    {19, &CGameData::combosOfFour, true},
    {20, &CGameData::ownLinks, true},
    {STAR_COND_SURVIVE_BOUTS, &CGameData::bout, true},
};

const stCounterRule* FindCounterRule(int type)
{
    const auto* rule = std::ranges::find(kCounterRules, type, &stCounterRule::type);
    return rule == std::end(kCounterRules) ? nullptr : rule;
}
} // namespace

CConditionFlag* CConditionFlag::Create(const CStarConditionConfig* condition, CGameData* board)
{
    auto* flag = make<CConditionFlag>();
    flag->Init(condition, board);
    return flag;
}

void CConditionFlag::Init(const CStarConditionConfig* row, CGameData* model)
{
    condition = row;
    board = model;
    const int type = condition->condType;
    // An unsupported type leaves an empty flag without label or touch; OnEvent returns for it
    // before ShowProgress would use the label.
    if (type != STAR_COND_TIME_LIMIT && type != STAR_COND_LIFE_PERCENT && !FindCounterRule(type))
        return;
    target = CUtility::ToInt(condition->condParam);

    NineSlice* background = PlacePanel(this, "ingame_case_06.png", {0, 0, 108, 42});
    setContentSize(background->getContentSize());
    const int iconType = type == STAR_COND_SURVIVE_BOUTS ? kStarCondBoutLimit : type;
    Place(background, MakeSprite(CChapterList::GetStarCondIconByType(iconType)), {24, 21});
    label = Place(background, MakeNumber("", "14x22.png"), {96, height() / 2}, kRight);
    animation = playLayout(this, "battle_notice.ccbi", "", {}, 10);
    enableTouch(Swallow::No);

    // The countdown has to start before ShowProgress, whose text reads secondsLeft.
    if (type == STAR_COND_TIME_LIMIT)
        StartCountdown();
    ShowProgress();
    // ShowProgress sets the colour from isFailed, so the red of a count still to be reached has to
    // come after it.
    if (IsSepcialCond())
        label->setColor(kRed);
}

bool CConditionFlag::IsSepcialCond() const
{
    const stCounterRule* rule = FindCounterRule(condition->condType);
    return rule && rule->mustBeReached;
}

void CConditionFlag::SetIsFailed(bool failed, bool animate)
{
    isFailed = failed;
    if (animate)
        animation.run(failed ? "failed" : "success");
}

std::string CConditionFlag::ProgressText() const
{
    if (const stCounterRule* rule = FindCounterRule(condition->condType))
        return format("%d/%d", (board->*rule->counter).Get(), target.Get());
    if (condition->condType == STAR_COND_LIFE_PERCENT)
        return format("%d=", target.Get());
    return format("%d:%02d", secondsLeft / 60, secondsLeft % 60);
}

void CConditionFlag::ShowProgress()
{
    label->setString(ProgressText());
    // A long count is squeezed into the room beside the icon.
    label->setScaleX(std::min(1.f, 56 / label->width()));
    label->setColor(isFailed ? kRed : kWhite);
}

void CConditionFlag::StartCountdown()
{
    secondsLeft = target.Get();
    schedule(kCountdownTimer, 1, [this](float) { CountDown(); });
}

void CConditionFlag::StopCountdown()
{
    unschedule(kCountdownTimer);
}

void CConditionFlag::CountDown()
{
    // Zero is still within the limit: from a target of 3 the ticks show 2, 1 and 0, and the fourth
    // one fails the condition.
    if (secondsLeft > 0)
        secondsLeft = secondsLeft - 1;
    else
    {
        StopCountdown();
        SetIsFailed(true, false);
    }
    ShowProgress();
}

// A broken limit stays broken, and a count that was reached stays reached.
void CConditionFlag::OnEvent(stEventArg*)
{
    const stCounterRule* rule = FindCounterRule(condition->condType);
    if (rule && rule->mustBeReached)
    {
        // With a target of 3, a count of 2 is a failure so far and 3 clears it. If the counter
        // then falls back, the early return keeps both the result and the text.
        const bool isShort = board->*rule->counter < target;
        if (isShort && reached)
            return;
        reached = !isShort;
        isFailed = isShort;
    }
    else if (rule)
        isFailed |= board->*rule->counter > target;
    else if (condition->condType == STAR_COND_LIFE_PERCENT)
    {
        const CGridCell& team = board->TeamCell(kOwnSide);
        // Cross-multiplied in 64 bits, which avoids rounding and overflow. With a maximum of 200
        // and a target of 30, a value of 60 gives 6000 against 6000 and holds, while 59 gives 5900
        // and fails.
        isFailed |= int64_t{100} * team.value < int64_t{target} * team.maxValue;
    }
    else
        return;
    ShowProgress();
}

void CConditionFlag::ReliveCond()
{
    if (!IsSepcialCond())
        for (const stCounterRule& rule : kCounterRules)
            if (!rule.mustBeReached)
                board->*rule.counter = 0;
    // OnEvent adds failures with |=, so the flag must be cleared and the counters zeroed before
    // the event below, or a limit would stay broken.
    SetIsFailed(false, false);
    if (condition->condType == STAR_COND_TIME_LIMIT)
    {
        // OnEvent passes over the time limit, so its text is redrawn here, from the full target
        // again.
        StartCountdown();
        ShowProgress();
    }
    StartAnimation();
    SendEvent(EVENT_STAR_CONDITION_CHANGED);
}

void CConditionFlag::onEnter()
{
    Layer::onEnter();
    subscriptions.Add({EVENT_STAR_CONDITION_CHANGED}, this, &CConditionFlag::OnEvent);
}

void CConditionFlag::onExit()
{
    // The timer and the subscription both call back into this flag, so both end before it leaves
    // the stage.
    StopCountdown();
    subscriptions.Clear();
    Layer::onExit();
}

bool CConditionFlag::onTouchBegan(const Touch& touch)
{
    tap.Begin(*this, touch);
    return containsWorldPoint(touch.location);
}

void CConditionFlag::onTouchEnded(const Touch& touch)
{
    if (tap.IsTapInside(*this, touch))
        ShowTipByUid(condition->tipsUid);
}
