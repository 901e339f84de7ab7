// How a fight is decided, and what follows: the banner, the story, the upload and the result page.
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/ConditionFlag.h"
#include "battle/hud/GameOver.h"
#include "battle/scene/GridMatrix.h"
#include "battle/scene/LifeBar.h"
#include "campaign/progress/ChapterList.h"
#include "campaign/worldboss/WorldBossData.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pvp/division/PvpDataInfo.h"

#include <algorithm>

namespace
{
constexpr float kBannerSeconds = 2;

bool IsSurvived(const CConditionFlag* flag)
{
    return flag->GetCondition()->condType == STAR_COND_SURVIVE_BOUTS && !flag->IsFailed();
}

// A count that is still to be reached does not end the fight.
bool IsLimitBroken(const CConditionFlag* flag)
{
    return flag->IsFailed() && !flag->IsSepcialCond();
}
} // namespace

void CGridMatrix::CheckIsGameOver(bool isEnemy)
{
    lastCheckedSide = isEnemy;
    const bool starPass = !ownLifeBar->IsDeath() && std::ranges::any_of(conditionFlags, IsSurvived);
    const bool isLost = ownLifeBar->IsDeath() || std::ranges::any_of(conditionFlags, IsLimitBroken);
    if (!isLost && !starPass && !enemyLifeBar->IsDeath())
    {
        if (ownLifeBar->IsInDanger())
            ShowDanger();
        return PassTurn(isEnemy);
    }

    StopFight();
    isWin = !isLost;
    ShowOutcome(isWin && !starPass && gameData.IsPVE() ? JudgeBadges() : 0);
}

void CGridMatrix::ShowDanger()
{
    if (dangerShade->isVisible())
        return;
    dangerShade->setVisible(true);
    dangerShade->setOpacity(0);
    dangerShade->runAction(repeatForever(sequence({fadeIn(0.5f), fadeOut(0.5f)})));
}

// Calls off every step that was still to come, so that nothing can decide the fight a second time.
void CGridMatrix::StopFight()
{
    course = Course::Decided;
    stopActionsByTag(kStepActionTag);
    // A lesson that is given up would leave its finger over the result page, taking its touches.
    battleGuide->ClearGuide();
    controlLayer->SetGameStatus(GAME_STATUS_RESOLVING);
    controlLayer->RunOffAnimation();
    if (allyMarker)
        allyMarker.root()->setVisible(false);
    for (CLifeBar* lifeBar : {ownLifeBar, enemyLifeBar})
        if (lifeBar->IsDeath())
            lifeBar->SetLifebarWithCurValue();
    for (CConditionFlag* flag : conditionFlags)
        flag->StopCountdown();
    dangerShade->stopAllActions();
    dangerShade->setVisible(false);
}

// Beating the enemy wins a section only when every condition is met. Returns when the last badge shows its verdict.
float CGridMatrix::JudgeBadges()
{
    float seconds = 0;
    for (std::size_t i = 0; i < conditionFlags.size(); ++i)
    {
        CConditionFlag* flag = conditionFlags[i];
        seconds = 1 + 0.5f * static_cast<float>(i);
        RunAfter(flag, seconds, [flag] { flag->ResetFailedFlag(); });
        isWin = isWin && !flag->IsFailed();
    }
    return seconds;
}

void CGridMatrix::ShowOutcome(float endWait)
{
    const char* outcome = isWin ? "win" : ownLifeBar->IsDeath() ? "lose" : "fail";
    if (!gameData.isWorldBoss)
        PlayEffect("battle_end.ccbi", outcome, centre(), endWait + kBannerSeconds, kBannerZ);
    RunAfter(
        this, endWait + kBannerSeconds, [=, this] { ShowReliveLayerOrGameOver(endWait); }, kEndActionTag);
}

// No relive is offered, whatever the name says. The wait for the badges counts a second time here.
void CGridMatrix::ShowReliveLayerOrGameOver(float endWait)
{
    startAnimation.run("end");
    RunAfter(
        this, endWait + 1, [this] { ShowStoryLayerOrGameOver(); }, kEndActionTag);
}

void CGridMatrix::ShowStoryLayerOrGameOver()
{
    const CChapterConfig* section = gameData.GetSection();
    const bool wantsStory = isWin && section && (StarsBefore() == 0 || ChapterList().storyOn);
    if (!wantsStory || !PlayStory(section->storyUid2))
        SetGameOver();
}

void CGridMatrix::SetGameOver()
{
    if (course == Course::Reported)
        return;
    StopFight();
    stopActionsByTag(kEndActionTag);
    course = Course::Reported;
    setTimeScale(1);

    if (!gameData.IsPVE())
    {
        if (otherPlayer && otherPlayer->isFriendChallenge)
            SendEvent(EVENT_BATTLE_CLOSED);
        else if (otherPlayer)
            CPvpDataInfo::SharedPvpDataInfo()->RequestBattleResult(otherPlayer->uid, isWin ? PVP_WON : PVP_LOST,
                                                                   startMicros);
    }
    else if (IsFirstBattle())
        SendEvent(EVENT_BATTLE_CLOSED, kFirstChapterUid, kScriptedSectionUid);
    else if (gameData.isWorldBoss)
        WorldBossData::SharedWorldData()->RequestBossResult(std::max<int>(gameData.worldBossDamage, 0));
    else
        ChapterList().RequestBattleResult(
            {static_cast<int>(sectionUid), isWin, starChallengeOn, BattleLinks().takeAssistantUid(), startMicros});
}

void CGridMatrix::ShowResult(const stEventArg& arg)
{
    controlLayer->reminder->HideReminder();
    Node* page = gameData.isWorldBoss ? BattleLinks().createBossResult(gameData.worldBossDamage)
                                      : CGameOver::Create(isWin, chapterUid, sectionUid, arg.word1, arg.word2);
    if (page)
        mapNode->addChild(page, kTopZ);
    else
        SendEvent(EVENT_BATTLE_CLOSED);
}

void CGridMatrix::Relive()
{
    ownLifeBar->SetCurLifeValue(ownLifeBar->GetMaxLifeValue());
    ownLifeBar->SetLifebarWithCurValue();
    for (CConditionFlag* flag : conditionFlags)
        flag->ReliveCond();
    if (enemyLifeBar->IsDeath())
    {
        enemyLifeBar->SetCurLifeValue(enemyLifeBar->GetMaxLifeValue() / 2);
        enemyLifeBar->SetLifebarWithCurValue();
    }
    ++BaseData().battleRelivesUsed;
    PlayEffect("effect_relife.ccbi", "idle", {320, 400}, 2, kTopZ);

    // A fight that is still running needs no second start, and one that has been reported is over.
    if (course != Course::Decided)
        return;
    stopActionsByTag(kEndActionTag);
    course = Course::Fighting;
    isWin = false;
    CheckIsGameOver(lastCheckedSide);
}
