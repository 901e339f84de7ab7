// The page of division PvP. PvpLayer.cpp builds it and follows the model; PvpLayerTroops.cpp edits the troops,
// PvpLayerFight.cpp runs a match, PvpLayerNotices.cpp shows the broadcasts and PvpLayerLinks.cpp opens other screens.
#pragma once

#include "battle/scene/AnimationBeforeBattle.h"
#include "pets/team/PvpBigBossTable.h"
#include "pvp/division/PvpMainUI.h"
#include "pvp/division/PvpTable.h"
#include "pvp/division/TeamLayer.h"
#include "ui/boxes/LabelTips.h"
#include "ui/pages/TabPage.h"

struct PvpMsg;

class CPvpLayer : public CCTabPage,
                  public CLabelTipsDelegateSpecial,
                  private CAnimationBeforeBattleDelegate,
                  private CPvpTableDelegate,
                  private CPvpBigBossTableDelegate
{
public:
    static CPvpLayer* Create() { return CreatePage<CPvpLayer>(); }

    bool init() override;
    void LoadView() override;
    void OnShow() override;
    void OnHide() override;
    void Refresh() {}
    void OnSpecialFirstButtonClick() override;

private:
    // Where the own troop panel stands, in sight and out of it.
    static constexpr float kOwnTeamShownY = -50;
    static constexpr float kOwnTeamAwayY = -315;

    // What exists only while the page is shown. The panel and the ranking button come with the first info reply.
    struct View
    {
        Ref<Node> background;
        Ref<Node> contentLayer;
        Ref<Node> topBar;
        Ref<Button> mailButton;
        Ref<Button> rankButton;
        Layout divisionDisplay;
        Ref<Label> seasonLabel;
        Ref<Label> rewardLabel;
        Ref<CPvpMainUI> mainUI;
        Ref<CTeamLayer> ownTeam;
        Ref<CTeamLayer> opponentTeam;
        Ref<Node> teamPicker;
        Ref<Node> bigBossPicker;
        Ref<Node> dimLayer;
        Layout radar;
        Ref<Node> battleCentreBox;
        Ref<NumberLabel> giveUpPointsLabel;
        Ref<NumberLabel> winPointsLabel;
        Ref<NumberLabel> losePointsLabel;
        Layout candy;
        Ref<CAnimationBeforeBattle> runIn;
        Ref<Node> banner;
    };

    // PvpLayer.cpp
    bool IsTopTier() const { return pvpType == PVP_TYPE_TOP_TIER; }
    static void SetShown(const Layout& layout, bool shown);
    std::function<void()> UnlessBusy(void (CPvpLayer::*handler)());
    void RebuildBackground();
    void AddTopBar();
    void AddSeasonBox();
    void RequestContent();
    void ReloadData();
    void SetCurPvpType();
    void RebuildRankButton();
    void RebuildPanel();
    void ShowIntro();
    void TimeDown();
    void OnEvent(stEventArg* arg);

    // PvpLayerTroops.cpp
    void AddTeamPanels();
    void LoadOwnTeam(eTeamType type);
    void ReloadOwnTeam();
    void PetTeamLoadData();
    void SlideTeam(
        CTeamLayer* panel, float y, std::function<void()> then = [] {});
    Ref<Node>& PickerOf(int kind);
    void TogglePicker(int kind);
    void DragIconEnded(CPetIcon* card, Vec2 position) override;
    void BigDragIconEnded(CPetIcon* card, Vec2 position) override;

    // PvpLayerFight.cpp
    void AddMatchDisplay();
    void ShowIdlePanel();
    void OnSearchStarted();
    void OnSearchFailed();
    void PvpOppNotExists();
    void RefreshPvpOpp();
    void RefreshBattleCenter();
    void RefreshHidePvpOpp();
    void RememberStanding();
    void OnFightClick();
    void OnGiveUpClick();
    void BattleBeginAfterDelay() { view.runIn->OnShow(); }
    void AddBattlePageDelegate() override;
    void RemoveBattlePageDelegate() override;
    void OnBattleClosed();
    void DropMatch();
    void CheckPvpStatusAfterBattle() { CheckStaus(); }
    void CheckStaus();
    void ContinuePromotion(int confirmedKind);

    // PvpLayerNotices.cpp
    void ShowBanner(const std::string& text);
    void ShowPvpMsgNode(std::size_t position);
    void ShowPvpMsg(const PvpMsg& message, std::size_t resumeAt);
    void EnterPvpTime();
    void OnNoticePushed();
    void RaiseHeldNotices();

    // PvpLayerLinks.cpp
    void OnBackToMainClick() { OnHide(); }
    void OnRuleClick();
    void OnPriseClick();
    void OnTopClick();
    void OnMailClick();
    void OnPvpShopClick();

    View view;
    ePvpType pvpType = PVP_TYPE_NORMAL;
    ePvpType typeBeforeFight = PVP_TYPE_NORMAL;
    int shownLevel = 0;
    int levelBeforeFight = 0;
    // From the start of a search until its opponent has gone.
    bool busy = false;

    long noticeIdleSince = 0; // by the server clock
    bool noticeCycleRunning = false;
    bool pushedNoticeShowing = false;
    // The position in the broadcasts that follows the banner on show.
    std::size_t noticeResume = 0;
};
