// The page of the world boss's room: the boss in its ring, the damage ranking, the player's own standing, and the way
// into a battle against it, which the page hosts.
#pragma once

#include "battle/scene/AnimationBeforeBattle.h"
#include "campaign/map/FriendHelpPage.h"
#include "ui/pages/TabPage.h"

// The class of the places in the ring.
class BossNode : public Layer
{
};

class WorldBossPage : public CCTabPage, private CFriendHelpPageDelegate, private CAnimationBeforeBattleDelegate
{
public:
    static WorldBossPage* Create() { return CreatePage<WorldBossPage>(); }

    bool init() override;
    // Without a boss section the page stays empty.
    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

private:
    // What exists only while the page is shown.
    struct View
    {
        Ref<Label> countdown;
        Ref<NumberLabel> bossLife;
        Ref<NumberLabel> myRank;
        Ref<NumberLabel> myDamage;
        Ref<NumberLabel> chances;
        Ref<Node> ranking;
        Ref<Node> rewardStamp;
        Ref<CAnimationBeforeBattle> runIn;
    };

    void AddTopBar();
    void AddCountdown();
    void AddRing(Node* background);
    void AddStanding(Node* background);
    void Reload();
    void ShowChances();
    void ShowRanking();
    void UpDataTime();
    void OnEvent(stEventArg* arg);

    void OnBackToMainClick() { OnHide(); }
    static void OnPriseClick() { OpenBox(BOX_WORLD_BOSS_REWARDS); }
    static void OnRuleClick() { OpenBox(BOX_WORLD_BOSS_RULES); }
    static void OnBossInfoClick() { OpenBox(BOX_WORLD_BOSS_INFO); }
    static void OnShopClick();

    // The battle (WorldBossPageBattle.cpp).
    void OnBattleClick();
    void OnFriendHelpPageConfirmClick() override;
    void OnFriendHelpPageCloseClick() override { MoveToMainPage(); }
    void MoveToMainPage();
    void BeginRunIn();
    void AddBattlePageDelegate() override;
    void RemoveBattlePageDelegate() override;

    unsigned bossChapterUid = 0;
    unsigned bossSectionUid = 0;
    View view;
    Ref<CFriendHelpPage> preBattleBox;
    // From the moment that a challenge is paid for until the run-in starts.
    bool awaitingRunIn = false;
};
