// The page of the older cup-and-shield PvP mode: the own troop, the shield, the search, and the opponent found, whose
// battle starts by itself after a countdown. Division PvP has taken its room, so nothing in the game opens it.
#pragma once

#include "battle/scene/AnimationBeforeBattle.h"
#include "pets/team/PetTeamRoom.h"
#include "pvp/cup/Protocol.h"
#include "pvp/cup/ShieldButton.h"
#include "pvp/cup/TeamCard.h"
#include "pvp/division/PvpTable.h"
#include "ui/boxes/LabelTips.h"
#include "ui/pages/TabPage.h"

enum ePvpStatus : int
{
    PVP_STATUS_LOADING = 0,
    PVP_STATUS_READY = 1,
    PVP_STATUS_SEARCHING = 2,
    PVP_STATUS_COOLING_DOWN = 3, // an attempt is on its way back; others may be left
    PVP_STATUS_OPPONENT_SHOWN = 4,
};

class CPvpPage : public CCTabPage,
                 public CLabelTipsDelegate,
                 private CAnimationBeforeBattleDelegate,
                 private CPvpTableDelegate,
                 private CPetTeamRoomDelegate
{
public:
    static CPvpPage* Create() { return CreatePage<CPvpPage>(); }

    bool init() override;
    void LoadView() override;
    void OnShow() override;
    void OnHide() override;
    ePvpStatus GetStatus() const { return status; }

    // Where an arrow leads among that many troops; the ends wrap round. The current one when there is no other.
    static int NeighbourTroop(int current, int count, bool forward);

private:
    // --- PvpPageView.cpp
    void AddTopBar();
    void AddHonourBox();
    void AddRadar();
    void AddStakes(Node* radar);
    void AddPanels();
    void AddOwnTroop();
    void SetStatus(ePvpStatus value);
    void ShowOpponent(bool shown);
    void ShowTopBar(bool shown);
    void ShowHonour();
    void ShowTroopNumber();
    void ShowOwnTeam();
    static void Offer(Button* button, bool offered);

    // --- PvpPage.cpp
    void OnEvent(stEventArg* arg);
    void ReloadData();
    void OnBackToMainClick() { OnHide(); }
    void onArmyClick();
    void onRankClick();
    void onPinkClick();
    void onMailClick();
    void onPriseClick();
    void OnSetLastPvpTeamClick() { SwitchTroop(false); }
    void OnSetNextPvpTeamClick() { SwitchTroop(true); }
    void SwitchTroop(bool forward);
    void OnOwnBigBossClick();
    void OnTeamPetIconChick(unsigned uid) override;
    void DragIconEnded(CPetIcon* card, Vec2 position) override;

    // --- PvpPageFight.cpp
    void StartCooldown();
    void StopCooldown();
    void OnCooldownSecond();
    void OnSearchClick();
    void OnImdeSearchClick();
    void OnNoOpponent();
    void Ask(int tipsUid);
    void OnFirstButtonClick() override;
    void OnSecondButtonClick() override;
    void Search(eCupSearch type);
    void RefreshPvpOpp() { SetStatus(PVP_STATUS_OPPONENT_SHOWN); }
    void StartCountdown();
    void StopCountdown();
    void OnCountdownSecond();
    void OnBeginClick();
    void OnQuitClick();
    void BeginBattleIn(float seconds);
    void BattleBeginAfterDelay();
    void AddBattlePageDelegate() override;
    void RemoveBattlePageDelegate() override;
    void DropMatch();

    // What exists only while the page is shown.
    struct View
    {
        Ref<Node> buttonLayer;
        std::vector<Ref<Button>> topBar;
        Ref<CShieldButton> shieldButton;
        Layout radar;
        Ref<Button> searchButton, immediateSearchButton, beginButton, giveUpButton;
        Ref<NumberLabel> countdownLabel;
        Ref<Node> stakes;
        Ref<NumberLabel> giveUpCupsLabel, winCupsLabel, lossCupsLabel;
        Ref<Node> ownPanel, opponentPanel;
        Ref<TextNode> troopLabel;
        Ref<CPetTeamRoom> troopEditor;
        Ref<CTeamCard> opponentCard;
        Ref<CPvpTable> picker;
        Layout candy;
        Ref<CAnimationBeforeBattle> runIn;
        Ref<Node> honourBox;
        Ref<NumberLabel> honourLabel;
    } view;

    ePvpStatus status = PVP_STATUS_LOADING;
    int countdownSeconds = 0;
    // The tips row of the question that the player was last asked.
    int question = 0;
    // In the box layer.
    int ownPanelBottom = 0;
    int opponentPanelTop = 0;
    // Made on first use, beside this page.
    Ref<CCTabPage> rankingPage;
};
