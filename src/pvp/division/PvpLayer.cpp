/*
 * Runs the division PvP page: builds its nodes, asks for the data and turns events into changes of
 * the view. LoadView creates the lasting parts and ends with the requests; when the data arrives,
 * ReloadData settles the page type and rebuilds what depends on it. Search, battle, pickers,
 * promotion and broadcasts all come in through OnEvent. The busy flag is shared by these paths:
 * while it is set, buttons wrapped by UnlessBusy do nothing and a rebuilt main panel stays hidden.
 */
#include "pvp/division/PvpLayer.h"

#include "core/Utility.h"
#include "core/config/PvpTables.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"
#include "platform/host/Random.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpWidgets.h"
#include "ui/animation/AnimaPage.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
constexpr int kContentZ = 10;
constexpr int kPanelZ = 10;
constexpr int kIntroZ = 600;
constexpr int kIntroTag = 975;
constexpr int kRunInZ = 9999;
} // namespace

bool CPvpLayer::init()
{
    setContentSize(CUtility::GetLayerSize());
    return CCTabPage::init();
}

void CPvpLayer::OnShow()
{
    // OnEvent hears only of the types listed here, so a new case in its switch needs an entry too.
    whileShown.Add({EVENT_PVP_INFO_CHANGED, EVENT_TEAMS_CHANGED, EVENT_PVP_NO_OPPONENT, EVENT_PVP_OPPONENT_FOUND,
                    EVENT_SERVER_REQUEST_FAILED, EVENT_BATTLE_CLOSED, EVENT_PVP_RELOAD, EVENT_PVP_CHANCES_BOUGHT,
                    EVENT_PVP_TEAM_PICKER_REQUESTED, EVENT_PVP_ADVANCE_TIPS_CONFIRMED, EVENT_PVP_SEARCH_STARTED,
                    EVENT_PVP_REQUEST_FAILED, EVENT_PVP_BIG_BOSS_PICKER_REQUESTED, EVENT_BIG_BOSS_CHANGED,
                    EVENT_PVP_PICKER_CLOSED, EVENT_PVP_NOTICE_PUSHED, EVENT_PVP_NOTICES_ARRIVED,
                    EVENT_BATTLE_EXIT_ANIMATION_DONE},
                   this, &CPvpLayer::OnEvent);
    // Stays off while the page is shown; OnHide turns it on again.
    BaseData().showItemJumps = false;
    schedule("countdowns", 1, [this](float) { TimeDown(); });
    CCTabPage::OnShow();
}

void CPvpLayer::OnHide()
{
    BaseData().showItemJumps = true;
    // A match ends with the page, and its delayed steps can no longer undo these.
    if (isVisible())
    {
        CSwallowLayer::ShareSwallowLayer()->SetEffect(false);
        BaseData().battleShown = false;
    }
    // Timers and delayed actions stop before the view is emptied, because their steps use its
    // nodes: TimeDown, for one, writes to two of its labels.
    unscheduleAll();
    stopAllActions();
    // A busy flag left set would make the wrapped buttons dead when the page is shown again.
    busy = noticeCycleRunning = pushedNoticeShowing = false;
    view = {};
    CCTabPage::OnHide();
}

void CPvpLayer::SetShown(const Layout& layout, bool shown)
{
    if (layout)
        layout.root()->setVisible(shown);
}

std::function<void()> CPvpLayer::UnlessBusy(void (CPvpLayer::*handler)())
{
    // The flag is read at the click, not when the button is built, so buttons need no rebuilding
    // when a match starts or ends.
    return [this, handler] {
        if (!busy)
            (this->*handler)();
    };
}

void CPvpLayer::LoadView()
{
    RebuildBackground();
    view.contentLayer = Place(this, make<Layer>(), {}, kContentZ);
    view.contentLayer->setContentSize(getContentSize());
    AddTopBar();
    view.divisionDisplay = playLayout(view.contentLayer, "pvp_position.ccbi", "", {135, height() / 2}, 2);
    AddSeasonBox();
    AddMatchDisplay();
    AddTeamPanels();
    view.runIn = Place(this, CAnimationBeforeBattle::Create(kDuelRunIn), {}, kRunInZ);
    view.runIn->delegate = this;
    view.candy = playLayout(this, "pet_candy.ccbi", "", centre(), kRunInZ);
    SetShown(view.candy, false);
    // Comes last, so that the nodes ReloadData touches, such as mailButton and the labels, exist
    // before a reply can arrive.
    RequestContent();
}

void CPvpLayer::RebuildBackground()
{
    // ReloadData calls this again, as the picture depends on the tier. The old one goes first, or
    // they would pile up.
    Discard(view.background);
    view.background = playLayout(this, IsTopTier() ? "pvp.ccbi" : "pvp_bg.ccbi", "idle", centre()).root();
}

void CPvpLayer::AddTopBar()
{
    Node* bar = Tinted(MakePanel("base_01_inside.png", {width() - 100, 42}), {48, 60, 75});
    view.topBar = Place(view.contentLayer, bar, {width() / 2, height() - 40}, 1);
    Place(bar,
          MakeButton("button_normal_m_orange.png", "icon_button_back.png", UnlessBusy(&CPvpLayer::OnBackToMainClick)),
          {15, bar->height() / 2});
    const auto add = [&](const char* icon, const char* caption, float fromRight, void (CPvpLayer::*handler)()) {
        return Place(bar, MakeBarButton(icon, caption, UnlessBusy(handler)),
                     {bar->width() - fromRight, bar->height() / 2 - 9});
    };
    // Hidden and disabled until ReloadData knows the tier; only the top tier gets to use it.
    view.mailButton = Hidden(add("icon_button_05.png", "text_zh_inbox.png", 240, &CPvpLayer::OnMailClick));
    view.mailButton->setEnabled(false);
    add("icon_button_34.png", "text_zh_rules.png", 160, &CPvpLayer::OnRuleClick);
    add("icon_button_33.png", "text_zh_shop.png", 80, &CPvpLayer::OnPvpShopClick);
    add("icon_button_06.png", "text_zh_prize.png", 0, &CPvpLayer::OnPriseClick);
}

void CPvpLayer::AddSeasonBox()
{
    Node* box =
        Place(view.contentLayer, MakePanel("chapter_bg_03.png", {260, 88}), {width(), height() - 105}, kTopRight, 3);
    Place(box, MakeSprite("text_ui_30.png"), {60, 58});
    view.seasonLabel = Place(box, MakeLabel("", 20), {120, 58}, kLeft);
    Place(box, MakeSprite("text_ui_47.png"), {60, 28});
    view.rewardLabel = Place(box, MakeLabel("", 20), {120, 28}, kLeft);
}

void CPvpLayer::RequestContent()
{
    PetList().RequestData(false);
    // Teams are requested only while none are held.
    if (PetList().GetPVPPetData().empty())
        CPetList::RequestTeams();
    // Sets off a chain: OnInfoBefore asks for the data, OnInfo stores it and sends
    // EVENT_PVP_INFO_CHANGED, and that leads to ReloadData.
    DivisionPvp().RequestPvpInfoBefore();
    noticeIdleSince = BaseData().GetSystemTime();
    DivisionPvp().RequestPvpMsg(true);
}

void CPvpLayer::SetCurPvpType()
{
    shownLevel = DivisionPvp().pvp_level;
    const CDivisionConfig* row = CBaseData::GetDivisionConfigByLv(shownLevel);
    // The top tier is tested first and counts whatever the honour. Below it, a series begins on
    // reaching the AdvancePoint of the current level: with 1000 in the row, 999 is normal and 1000
    // is a series. A missing row means normal.
    if (DivisionPvp().IsTopTier())
        pvpType = PVP_TYPE_TOP_TIER;
    else
        pvpType = row && BaseData().GetHonour() >= row->AdvancePoint ? PVP_TYPE_SERIES : PVP_TYPE_NORMAL;
}

void CPvpLayer::ReloadData()
{
    // Has to come first: the division display needs shownLevel, and the main panel is created from
    // pvpType.
    SetCurPvpType();
    RebuildRankButton();
    RebuildBackground();
    view.mailButton->setVisible(IsTopTier());
    view.mailButton->setEnabled(IsTopTier());
    SetShown(view.divisionDisplay, !IsTopTier());
    // Timelines are numbered one above the level, so level 3 runs "4".
    if (!IsTopTier())
        view.divisionDisplay.run(std::to_string(shownLevel + 1));
    RebuildPanel();
    if (IsTopTier())
        ReloadOwnTeam();
    // Fills both countdowns now rather than at the next tick.
    TimeDown();
    ShowIntro();
}

void CPvpLayer::RebuildRankButton()
{
    Discard(view.rankButton);
    Button* button = MakeButton("button_room_01.png", UnlessBusy(&CPvpLayer::OnTopClick));
    button->setContentSize({130, 130});
    playLayout(button, "pvp_top.ccbi", "idle", button->centre());
    Node* bar = view.topBar;
    // Outside the top tier the mail button is hidden and this one takes its place, 240 from the
    // right edge. In the top tier it moves on to 320.
    view.rankButton = Place(bar, button, {bar->width() - (IsTopTier() ? 320 : 240), bar->height() / 2 - 9});
}

void CPvpLayer::RebuildPanel()
{
    Discard(view.mainUI);
    view.mainUI = Place(view.contentLayer, CPvpMainUI::Create(pvpType),
                        centre() + (IsTopTier() ? Vec2{0, 60} : Vec2{190, 0}), kCentre, kPanelZ);
    // Data can arrive during a match, and the new panel must not appear over it then.
    view.mainUI->setVisible(!busy);
}

void CPvpLayer::ShowIntro()
{
    // ReloadData comes here on each update, so the tag keeps a second intro from being put over
    // one that is still there.
    if (!BaseData().pvpFlag || getChildByTag(kIntroTag))
        return;
    auto* intro =
        CAnimaPage::Create("tutorial_intro_20.ccbi", {"step_1", "step_2", "step_3"}, nullptr, {}, getContentSize());
    PlaceCentred(this, intro, kIntroZ, kIntroTag);
    BaseData().OpenPvpFlag();
}

void CPvpLayer::TimeDown()
{
    const long now = host::nowSeconds();
    view.rewardLabel->setString(HoursMinutesSeconds(DivisionPvp().nextRewardTime - now));
    // An ended season stays at zero instead of going negative. 93784 seconds left give 1 day, 2
    // hours and 3 minutes; the last 4 seconds are dropped.
    const int left = static_cast<int>(std::max(DivisionPvp().end_time - now, 0L));
    view.seasonLabel->setString(format("%d天%d时%d分", left / kSecondsPerDay, left % kSecondsPerDay / kSecondsPerHour,
                                       left % kSecondsPerHour / kSecondsPerMinute));
}

void CPvpLayer::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_PVP_INFO_CHANGED:
    case EVENT_PVP_RELOAD:
        return ReloadData();
    case EVENT_TEAMS_CHANGED:
    case EVENT_BIG_BOSS_CHANGED:
        return ReloadOwnTeam();
    case EVENT_PVP_CHANCES_BOUGHT:
        // The attempts are not counted up here. The reply brings the new number and rebuilds the
        // panel through EVENT_PVP_INFO_CHANGED.
        return DivisionPvp().RequestData();
    case EVENT_PVP_TEAM_PICKER_REQUESTED:
        return TogglePicker(kTeamPicker);
    case EVENT_PVP_BIG_BOSS_PICKER_REQUESTED:
        return TogglePicker(kBigBossPicker);
    case EVENT_PVP_PICKER_CLOSED:
        // The event's first word tells which picker closed.
        return Discard(PickerOf(arg->word1));
    case EVENT_PVP_SEARCH_STARTED:
        return OnSearchStarted();
    case EVENT_PVP_REQUEST_FAILED:
        return OnSearchFailed();
    // A search seems to take a while, whatever it finds.
    case EVENT_PVP_NO_OPPONENT:
        busy = false;
        RunAfter(this, 1 + 2 * host::randomFraction(), [this] { PvpOppNotExists(); });
        return;
    case EVENT_PVP_OPPONENT_FOUND:
        // A reply that came again has freed the pets of the opponent shown until now.
        if (view.opponentTeam)
            view.opponentTeam->ClearData();
        // Waits half a second plus up to 1.5 more: a fraction of 0.4 gives 1.1 seconds. The old
        // team is cleared before this pause, since the panel would otherwise hold freed pets until
        // RefreshPvpOpp runs.
        RunAfter(this, 0.5f + 1.5f * host::randomFraction(), [this] { RefreshPvpOpp(); });
        return;
    case EVENT_BATTLE_CLOSED:
        return OnBattleClosed();
    case EVENT_BATTLE_EXIT_ANIMATION_DONE:
        return RaiseHeldNotices();
    case EVENT_SERVER_REQUEST_FAILED:
        // OnResult sends this event when the upload of a result is refused or its reply is
        // incomplete, so the match has to be given up here.
        return DropMatch();
    case EVENT_PVP_ADVANCE_TIPS_CONFIRMED:
        // The word is the kind of box just confirmed, which decides the next step of the
        // promotion.
        return ContinuePromotion(arg->word1);
    case EVENT_PVP_NOTICE_PUSHED:
        return OnNoticePushed();
    case EVENT_PVP_NOTICES_ARRIVED:
        return ShowPvpMsgNode(0);
    default:
        return;
    }
}
