/*
 * Builds and runs the page of the world boss. LoadView makes everything anew and fills `view`,
 * through which the other methods reach the labels; the figures come from the shared
 * WorldBossData. Its events drive the rest: new information redraws the figures, an opponent
 * starts the run-in, and a closed battle hides it. As the run-in's delegate, the page also hosts
 * the battle scene. Hiding the page stops the countdown and drops the view.
 */
#include "campaign/worldboss/WorldBossPage.h"

#include "campaign/progress/ChapterList.h"
#include "campaign/worldboss/WorldBossData.h"
#include "campaign/worldboss/WorldBossRewards.h"
#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/config/PvpTables.h"
#include "core/player/BaseData.h"
#include "core/player/Globals.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "economy/shop/ShopPage.h"
#include "platform/host/Clock.h"
#include "ui/ShellLinks.h"
#include "ui/animation/PetWithAnima.h"

namespace
{
constexpr const char* kDigits = "9x14_white.png";
constexpr const char* kCountdownTimer = "countdown";
constexpr int kRunInZ = 9999;
constexpr int kRingPlaces = 6;
constexpr int kRoundEndHour = 22;

WorldBossData& Boss()
{
    return *WorldBossData::SharedWorldData();
}

// A container without a picture of its own. It gives its children a common origin, and lets
// ShowRanking clear the rows without touching the rest of the background.
Node* MakeClearPanel(Size size)
{
    Node* panel = make<Layer>();
    panel->setContentSize(size);
    return panel;
}

// `fromRight` is measured from the bar's right end to the button's anchor, so 160, 80 and 0 line
// three buttons up from left to right.
void AddBarButton(Node* bar, float fromRight, const char* icon, const char* caption, void (*onClick)())
{
    Button* button = Place(bar, MakeButton("button_normal_s_orange.png", onClick),
                           {bar->width() - fromRight, bar->height() / 2 - 9});
    Place(button, MakeSprite(icon), button->centre() + Vec2{0, 12});
    Place(button, MakeSprite(caption), {button->width() / 2, 20}, kTop);
}

void AddBossPets(const Layout& ring, const std::vector<int>& uids)
{
    // The first uid that is not positive ends the list: 5, 0, 7 fills just BossPet_1. Holders are
    // numbered from 1, and one that the layout lacks is skipped without moving the later pets.
    for (int i = 0; i < kRingPlaces && i < std::ssize(uids) && uids[i] > 0; ++i)
        if (Node* holder = ring.member(format("BossPet_%d", i + 1)))
            Place(holder, CPetWithAnima::Create(uids[i], true), {})->RunIdleAction();
}
} // namespace

bool WorldBossPage::init()
{
    setContentSize(CUtility::GetLayerSize());
    // This has to come before AddRing plays the ring's layout, whose places are of this class.
    registerLayoutClass("BossNode", [] { return make<BossNode>(); });
    return CCTabPage::init();
}

void WorldBossPage::OnShow()
{
    whileShown.Add({EVENT_WORLD_BOSS_INFO_ARRIVED, EVENT_BATTLE_CLOSED, EVENT_WORLD_BOSS_OPPONENT_ARRIVED}, this,
                   &WorldBossPage::OnEvent);
    CCTabPage::OnShow();
}

void WorldBossPage::OnHide()
{
    // The timer writes to view.countdown without a check, so it has to stop before the view is
    // emptied.
    unschedule(kCountdownTimer);
    view = {};
    CCTabPage::OnHide();
}

void WorldBossPage::LoadView()
{
    // The children and the references to them go together, so a page that ends up without a
    // section holds no labels of an earlier one.
    removeAllChildren();
    view = {};
    const CChapterConfig* section = WorldBossData::GetChapterConfigBySystemTime();
    if (!section)
        return;
    // Both uids are kept because the battle is started from them later, long after this method has
    // returned.
    bossChapterUid = section->chapterUid;
    bossSectionUid = section->uid;
    ChapterList().InitArmyTeamByUid(bossSectionUid);
    if (!ChapterList().GetSectionDataByUid(bossChapterUid, bossSectionUid))
        return;
    // The section becomes the current one after its data has been found, so a failed load leaves
    // the earlier choice in place.
    ChapterList().currentSectionUid = bossSectionUid;

    Node* background = playLayout(this, "boss_bg.ccbi", "idle", centre()).root();
    // The ring, the standing and the battle button all hang on the background. If its layout does
    // not play, an empty panel gives them a parent and a centre to be placed from.
    if (!background)
        background = PlaceCentred(this, MakeClearPanel({640, 960}));
    AddTopBar();
    AddCountdown();
    AddRing(background);
    AddStanding(background);
    Button* info = Place(this, MakeButton("button_room_05.png", OnBossInfoClick), {100, height() - 100}, kTopLeft);
    playLayout(info, "bt_boss.ccbi", "idle");
    Place(background, MakeButton("button_normal_l_orange.png", "text_ui_38.png", [this] { OnBattleClick(); }),
          background->centre() - Vec2{0, 365});
    // The run-in is created with the page and started by BeginRunIn. OnEvent also takes its
    // presence as the sign that the page is loaded, so it is set after the labels are in place.
    view.runIn = Place(this, CAnimationBeforeBattle::Create(kCampaignRunIn), {}, kRunInZ);
    view.runIn->delegate = this;

    // Within a minute of the last request nothing is sent, and no event would then redraw the
    // page. The Reload below therefore shows what WorldBossData already holds.
    Boss().RequestWorldBossInfo();
    schedule(kCountdownTimer, 1, [this](float) { UpDataTime(); });
    Reload();
}

void WorldBossPage::AddTopBar()
{
    Node* bar = Place(this, Tinted(MakePanel("base_01_inside.png", {width() - 100, 42}), {48, 60, 75}),
                      {width() / 2, height() - 40});
    Place(bar, MakeButton("button_normal_m_orange.png", "icon_button_back.png", [this] { OnBackToMainClick(); }),
          {15, bar->height() / 2});
    AddBarButton(bar, 160, "icon_button_06.png", "text_zh_prize.png", OnPriseClick);
    AddBarButton(bar, 80, "icon_button_37.png", "text_zh_shop.png", OnShopClick);
    AddBarButton(bar, 0, "icon_button_34.png", "text_zh_rules.png", OnRuleClick);
}

void WorldBossPage::AddCountdown()
{
    Node* frame = Place(this, MakePanel("chapter_bg_03.png", {220, 60}), {width() - 20, height() - 115}, kTopRight);
    Place(frame, MakeSprite("text_ui_47.png"), {10, 30}, kLeft);
    view.countdown = Place(frame, MakeLabel("00:00:00", 20), {210, 30}, kRight);
}

void WorldBossPage::AddRing(Node* background)
{
    const Layout ring = playLayout(background, "boss_boxing.ccbi", "idle", background->centre() + Vec2{0, 200});
    if (!ring)
        return;
    AddBossPets(ring, WorldBossData::GetWordBossConfigByChapterUid()->BossPet);
    // Both buttons stand at the ring's centre, one by its right edge and one by its left, so they
    // meet in the middle and do not overlap.
    for (const Anchor side : {kRight, kLeft})
        Place(ring.root(), MakeButton("button_room_03.png", OnBossInfoClick), ring.root()->centre(), side);
}

void WorldBossPage::AddStanding(Node* background)
{
    const Vec2 middle = background->centre();
    Node* rewards = Place(background, MakeClearPanel({180, 250}), middle + Vec2{-100, 25}, kTopRight);
    // Two columns: the fourth item has its icon at 130, 160 and its count 30 lower.
    AddDamageReward(rewards, {.first = {30, 220}, .step = {100, -60}, .columns = 2, .countDrop = 30});
    view.rewardStamp = Place(rewards, Rotated(MakeSprite("text_tips_03.png"), -25), {rewards->width() / 2, 35}, 2);

    view.bossLife = Place(background, MakeNumber(0, kDigits), middle + Vec2{-100, -240}, kRight);
    view.myRank = Place(background, MakeNumber(0, kDigits), middle + Vec2{-100, -280}, kRight);
    view.myDamage = Place(background, MakeNumber(0, kDigits), middle + Vec2{-100, -305}, kRight);
    view.chances = Place(background, MakeNumber("0/0", kDigits), middle + Vec2{-150, -360}, kLeft);
    view.ranking = Place(background, MakeClearPanel({330, 290}), middle + Vec2{-50, 0}, kTopLeft);
}

void WorldBossPage::Reload()
{
    const auto& rows = Boss().GetSortDataList();
    // The player's own row is found by name and its rank replaces the stored one in WorldBossData.
    // A player who is not in the ranking keeps the rank stored before.
    if (const auto mine = std::ranges::find(rows, BaseData().GetUserName(), &WorldSortData::nick); mine != rows.end())
        Boss().myRank = mine->rank;
    view.rewardStamp->setVisible(Boss().rewardReceivable);
    view.bossLife->setString(std::to_string(Boss().bossLife));
    view.myRank->setString(std::to_string(Boss().myRank));
    view.myDamage->setString(std::to_string(Boss().myDamage));
    ShowChances();
    ShowRanking();
}

// Kept apart from Reload because BeginRunIn calls it alone, to show the chances once an opponent
// has arrived.
void WorldBossPage::ShowChances()
{
    view.chances->setString(format("%d/%d", Boss().challengesLeft, GlobalInt("iGlobalBOSSChance")));
}

void WorldBossPage::ShowRanking()
{
    // The rows are made anew each time, so the old ones must go first. From 280 down in steps of
    // 30, the tenth row stands at 10, just above the panel's lower edge.
    view.ranking->removeAllChildren();
    float y = 280;
    for (const WorldSortData& row : Boss().GetSortDataList())
    {
        Place(view.ranking, MakeNumber(row.rank, kDigits), {30, y}, kCentre);
        Place(view.ranking, MakeLabel(row.nick, 16), {80, y}, kLeft);
        Place(view.ranking, MakeNumber(row.damage, kDigits), {325, y}, kRight);
        y -= 30;
    }
}

// A round ends a minute past the hour, yet that minute already counts to the next one, from over 24 hours.
void WorldBossPage::UpDataTime()
{
    // The hour test and the subtraction share this one reading, so they cannot fall on different
    // sides of the hour.
    const long now = BaseData().GetSystemTime();
    // At 21:59:00 two minutes are left. At 22:00:00 the flag turns true, the target moves to the
    // next day, and 24 hours and one minute are left.
    const long left = BaseData().GetTodayInHour(kRoundEndHour, host::localTime(now).tm_hour >= kRoundEndHour) - now;
    view.countdown->setString(HoursMinutesSeconds(left));
}

void WorldBossPage::OnEvent(stEventArg* arg)
{
    // Without a run-in the page is hidden or has no section, and Reload would reach through null
    // labels.
    if (!view.runIn)
        return;
    // Of the three events registered in OnShow, the last branch is left with EVENT_BATTLE_CLOSED.
    if (arg->Type() == EVENT_WORLD_BOSS_INFO_ARRIVED)
        Reload();
    else if (arg->Type() == EVENT_WORLD_BOSS_OPPONENT_ARRIVED)
        BeginRunIn();
    else
        view.runIn->OnHide();
}

void WorldBossPage::OnShopClick()
{
    IMainPage* mainPage = MainPage();
    // The shop is looked up before anything changes, so without a main page or a shop the tap has
    // no effect and the player stays here.
    auto* shop = mainPage ? dynamic_cast<CShopPage*>(mainPage->GetRoomPage(kRoomShop)) : nullptr;
    if (!shop)
        return;
    mainPage->OnMainButtonClick(kNoRoom);
    // The tab is chosen before the shop is shown.
    shop->currentTab = SHOP_WORLD_BOSS;
    shop->OnShow();
    shop->showWorldBossShop();
    mainPage->returnPending = true;
    mainPage->returnKind = IMainPage::RETURN_TO_WORLD_BOSS;
}
