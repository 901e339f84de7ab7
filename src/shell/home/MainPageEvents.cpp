// How the main page answers the event bus, and the intros of the player's first levels.
#include "shell/home/MainPage.h"

#include "campaign/progress/SectionRules.h"
#include "core/player/ActivityList.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/missions/MissionList.h"
#include "economy/shop/ShopPage.h"
#include "economy/shop/ShopTradePage.h"
#include "ui/animation/AnimaPage.h"

#include <algorithm>

namespace
{
constexpr int kTipAccountBound = 16310055;
constexpr int kTipClientUpdate = 16340024;
// Above the pop-overs at 200, so the encyclopedia covers an open shop or mission page, yet below
// the level intros at 10009.
constexpr int kWebPageZ = 9999;
constexpr int kLevelIntroZ = 10009;
// Must differ from kIntroTag, 975, or opening the shop again could remove a running intro in place
// of the old shop page.
constexpr int kExtraShopTag = 976;

// One row for a level that has an intro. A row is found by its exact level, not by a range.
struct LevelIntro
{
    int level;
    const char* file;
    const char* timeline;
};

// Level 10 has no row, and levels 8 and 13 play different timelines of the same file. The search
// stops at the first match, so a second row for a level would not be played.
constexpr LevelIntro kLevelIntros[] = {
    {6, "tutorial_intro_13.ccbi", "step_1"},  {7, "tutorial_intro_6.ccbi", "step_1"},
    {8, "tutorial_intro_14.ccbi", "step_1"},  {9, "tutorial_intro_9.ccbi", "step_1"},
    {11, "tutorial_intro_11.ccbi", "step_1"}, {12, "tutorial_intro_12.ccbi", "step_1"},
    {13, "tutorial_intro_14.ccbi", "step_2"},
};

// A return to the main page names a guide step, or the section whose first win it follows.
constexpr std::pair<int, eGuidStepType> kGuideStepOfReturn[] = {{10, 10}, {32, 32}, {5000004, 6}, {5000007, 13}};

} // namespace

// Three handlers share the bus: OnEvent for the page at large, OnChatEvent for the chat and
// OnBlackMarketEvent for the market. The handlers use buttons, badges and texts without asking
// whether they exist, so those must be built before the first event arrives.
void CMainPage::Subscribe()
{
    // A type listed here also needs its case in OnEvent, where the default drops it without a
    // word.
    subscriptions.Add({EVENT_USER_VALUES_CHANGED,
                       EVENT_GUIDE_ANIMATION_DONE,
                       EVENT_COIN_FACTORY_CHANGED,
                       EVENT_FACTORY_COINS_COLLECTED,
                       EVENT_BATTLE_CLOSED,
                       EVENT_ROOM_LEVEL_SHOWN,
                       EVENT_MISSION_COUNTS_CHANGED,
                       EVENT_NOT_ENOUGH_GOLD,
                       EVENT_ACCOUNT_BIND_DONE,
                       EVENT_DAILY_SIGN_IN_ANSWERED,
                       EVENT_STAMINA_GIFT_RECEIVED,
                       EVENT_RETURNED_TO_MAIN_PAGE,
                       EVENT_GUIDE_MAIN_BUTTONS_UNLOCKED,
                       EVENT_ACTIVITY_COUNTS_CHANGED,
                       EVENT_CLIENT_UPDATE_NOTICE,
                       EVENT_PHONE_CREDIT_ANSWERED,
                       EVENT_PHONE_ACTIVITY_INFO_ARRIVED,
                       EVENT_LEVEL_UP_ANIMATION_CLOSED,
                       EVENT_ACTIVITIES_CLOSED,
                       EVENT_ACTIVITIES_OPEN,
                       EVENT_OPEN_PET_ENCYCLOPEDIA,
                       EVENT_VIP_LEVEL_TOO_LOW,
                       EVENT_OPEN_SHOP_PAGE,
                       EVENT_PLATFORM_LOGOUT},
                      this, &CMainPage::OnEvent);
    // EVENT_CHAT_MESSAGES_CHANGED has no case of its own in OnChatEvent. It lands in the default,
    // which refreshes the unread icon, and so would a further type added here.
    subscriptions.Add(
        {EVENT_CHAT_STRIP_CLOSED, EVENT_CHAT_OPEN_REQUESTED, EVENT_CHAT_PAGE_CLOSED, EVENT_CHAT_MESSAGES_CHANGED}, this,
        &CMainPage::OnChatEvent);
    // A lambda stands between because OnBlackMarketEvent takes only the type; the argument's words
    // are not passed on.
    subscriptions.Add(
        {EVENT_BLACK_MARKET_OPENED, EVENT_BLACK_MARKET_TICK, EVENT_BLACK_MARKET_SHOWN, EVENT_BLACK_MARKET_INTRO},
        [this](stEventArg* arg) { OnBlackMarketEvent(arg->Type()); });
}

// What word1 holds depends on the type: a room level, a gift's uid, the cause of a return or the
// status of a phone credit request. It must be read only in the case that knows its meaning.
void CMainPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_USER_VALUES_CHANGED:
        return ShowPlanetOfLevel();
    case EVENT_COIN_FACTORY_CHANGED:
        return OnCoinFactoryChanged();
    case EVENT_FACTORY_COINS_COLLECTED:
        return OnFactoryCollected();
    case EVENT_BATTLE_CLOSED:
        return OnBattleClosed(*arg);
    case EVENT_GUIDE_ANIMATION_DONE:
        return OnGuideAnimationDone();
    case EVENT_ROOM_LEVEL_SHOWN:
        return roomLevelText->setString(format("房间等级 %d", arg->word1));
    case EVENT_MISSION_COUNTS_CHANGED:
        return missionButton.badge.run(BadgeTimeline(MissionList().dayMisFinCnt));
    case EVENT_NOT_ENOUGH_GOLD:
        return OpenAddCoinBox("金币不足，是否购买金币?");
    case EVENT_ACCOUNT_BIND_DONE:
        CloseShownBox(BOX_REG_ACCOUNT);
        return ShowTipByUid(kTipAccountBound);
    case EVENT_DAILY_SIGN_IN_ANSWERED:
        OpenBox(BOX_DAILY_LOG);
        // The stored state is set here as soon as the answer arrives, without another request.
        MissionList().dailyLoginReceived = kSignInDoneToday;
        return;
    case EVENT_STAMINA_GIFT_RECEIVED:
        return OnSweetGiftReceived(arg->word1);
    case EVENT_RETURNED_TO_MAIN_PAGE:
        return OnReturnedHome(arg->word1);
    case EVENT_GUIDE_MAIN_BUTTONS_UNLOCKED:
        return UnlockDailyButtons();
    case EVENT_ACTIVITY_COUNTS_CHANGED:
        return activityButton.badge.run(BadgeTimeline(ActivityList().GetCommomCanReceiveCount()));
    case EVENT_CLIENT_UPDATE_NOTICE:
        // There may be no box to attach to. The delegate call ends in OnSpecialFirstButtonClick,
        // which forwards to OnFirstButtonClick.
        if (CLabelTips* box = ShowTipBox(kTipClientUpdate))
            box->SetSpecialDelegate(this);
        return;
    case EVENT_PHONE_CREDIT_ANSWERED:
        return OnPhoneCreditAnswered(arg->word1);
    case EVENT_PHONE_ACTIVITY_INFO_ARRIVED:
        return OnPhoneActivityInfo();
    case EVENT_LEVEL_UP_ANIMATION_CLOSED:
        return ShowLevelIntro();
    case EVENT_ACTIVITIES_CLOSED:
        return sevenDayButton.SetShown(false);
    case EVENT_ACTIVITIES_OPEN:
        // AddSideButtons leaves this button hidden, so it is shown here first and its badge then
        // set from the current count.
        sevenDayButton.SetShown(true);
        return sevenDayButton.badge.run(BadgeTimeline(ActivityList().GetCanReceiveCount(kSevenDayActivityIndex)));
    case EVENT_OPEN_PET_ENCYCLOPEDIA:
        PlaceCentred(this, CShopTradePage::getInstance(CShopTradePage::PetMuseumAddress(), TRADE_PET_MUSEUM),
                     kWebPageZ);
        return;
    case EVENT_OPEN_SHOP_PAGE:
        // Its back button only hides the last one.
        removeChildByTag(kExtraShopTag);
        // The tag is what lets the next opening find this page and remove it.
        return Place(this, CShopPage::Create(), {}, kPopOverZ, kExtraShopTag)->OnShow();
    case EVENT_VIP_LEVEL_TOO_LOW:
        return OpenBox(BOX_VIP_TIPS);
    case EVENT_PLATFORM_LOGOUT:
        ShowOneButtonTip("即将跳转到登陆页！", this);
        return;
    default:
        return;
    }
}

// word1 is the chapter and word2 the section of the battle that ended. The scripted battle is
// asked about first, so a deferred black market intro does not break into the opening; it waits
// for another battle to close.
void CMainPage::OnBattleClosed(const stEventArg& arg)
{
    PlayHomeMusic();
    if (arg.word1 == static_cast<int>(kFirstChapterUid) && arg.word2 == static_cast<int>(kScriptedSectionUid))
        OnScriptedBattleClosed();
    else if (BaseData().blackMarketIntroDeferred && !blackMarketIntroPlayed)
        SendEvent(EVENT_BLACK_MARKET_INTRO);
}

// The planet glides back to offset zero whatever the cause, but a guide step follows only for a
// listed one. Cause 10 shows step 10, 5000004 shows step 6, and an unlisted cause shows none.
void CMainPage::OnReturnedHome(int cause)
{
    planetView->animateContentOffset({}, 0.5f);
    for (const auto& [known, step] : kGuideStepOfReturn)
        if (known == cause)
            Guide().ShowGuidStep(step);
}

// Looks only at the level reached, not at those passed on the way. A gain from 5 to 7 plays the
// intro of 7 alone; a gain from 5 to 10 finds no row and goes straight to the mission button.
void CMainPage::ShowLevelIntro()
{
    const auto intro = std::ranges::find(kLevelIntros, BaseData().GetUserLevel(), &LevelIntro::level);
    // A gain of several levels may pass over the intro after which the mission button shows.
    if (intro == std::end(kLevelIntros))
        return ShowMissionButtonOfLevel();
    // The member holds one intro, so an earlier one has to go before its place is taken.
    Discard(levelIntro);
    const auto done = [this](stEventArg* arg) { LevelUpAnimation(arg); };
    // The level travels along as word1, so LevelUpAnimation acts on the level whose intro was
    // played and does not ask for the current one again.
    levelIntro = PlaceCentred(
        this, CAnimaPage::Create(intro->file, {intro->timeline}, done, stEventArg(intro->level), getContentSize()),
        kLevelIntroZ, kIntroTag);
}

// Runs when a level's intro is over. Levels 7, 9 and 11 go on to a second intro, while 6, 8, 12
// and 13 end with the mission button. The second one is not kept in levelIntro, so a later Discard
// of that member does not reach it.
void CMainPage::LevelUpAnimation(stEventArg* arg)
{
    // Not by its tag, which the black market's intro has too.
    Discard(levelIntro);
    ShowMissionButtonOfLevel();
    const int level = arg->word1;
    if (level == 7)
        ShowIntro("tutorial_intro_7.ccbi", {"step_1"}, kLevelIntroZ);
    else if (level == 9)
        ShowIntro("tutorial_intro_10.ccbi", {"step_1", "step_2"}, kLevelIntroZ);
    else if (level == 11)
    {
        SendEvent(EVENT_CHAPTERS_CHANGED);
        ShowIntro("tutorial_intro_5.ccbi", {"step_1"}, kLevelIntroZ);
    }
}

// For intros that nothing waits for: the callback and its argument are empty. Several timelines
// may be given, as level 9 does with step_1 and step_2.
void CMainPage::ShowIntro(const char* file, std::vector<std::string> timelines, int z)
{
    PlaceCentred(this, CAnimaPage::Create(file, std::move(timelines), {}, {}, getContentSize()), z, kIntroTag);
}
