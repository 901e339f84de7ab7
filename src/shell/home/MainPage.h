// The hub of the game: the home planet with its rooms, the header, the menus and side buttons, and the timers that
// keep the clock, the coin factory, the stamina gift and the black market going. It lasts until the return to login.
#pragma once

#include "platform/engine/widgets/ScrollView.h"
#include "shell/home/MainButton.h"
#include "shell/home/RetrunLayer4Android.h"
#include "ui/ShellLinks.h"
#include "ui/animation/PetEffect.h"
#include "ui/boxes/LabelTips.h"
#include "ui/text/TextNode.h"

class CSweetGiftConfig;

class CMainPage : public Layer,
                  public IMainPage,
                  private CMainButtonDelegate,
                  private CLabelTipsDelegate,
                  private CLabelTipsDelegateSpecial,
                  private RetrunLayer4AndroidDelegate
{
public:
    // Its scene holds it under kMainPageTag.
    static CMainPage* Create();

    // Opens one room's page, if the room is unlocked, and hides the others.
    void OnMainButtonClick(unsigned roomUid) override;
    // Opens the page without asking whether its room is unlocked.
    void JumpToSelectedPage(int pageId) override;
    CCTabPage* GetRoomPage(unsigned roomUid) const override;
    CMainButton* GetRoomButton(unsigned roomUid) const;
    // The opening's second story, after the first pet is chosen.
    void ShowBeginStory();

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(Key key) override;

private:
    static constexpr int kHeaderZ = 100;
    static constexpr int kChatZ = 101;
    static constexpr int kRoomPageZ = 110;
    static constexpr int kPopOverZ = 200;
    static constexpr int kIntroTag = 975;

    struct SideButton
    {
        Ref<Button> button;
        Layout badge;

        // Hidden and disabled go together.
        void SetShown(bool shown) const;
    };

    // --- MainPage.cpp: building the page, the rooms and the router.
    void init();
    void AddPlanet();
    void AddRooms();
    void ShowPlanetOfLevel();
    void SendStartRequests();
    void ResumeGuide();
    void OpenRoom(CMainButton* button);
    void AdvanceGuideInRoom(unsigned roomUid);
    void ShowRoomPage(unsigned roomUid, int pageId);
    void JumpToSection(int sectionUid);
    void OnSubButtonClick(unsigned roomUid, int index) override;
    void OnFirstButtonClick() override;
    void OnSpecialFirstButtonClick() override { OnFirstButtonClick(); }
    void OnFirstButtonClick4Android() override;
    void OnSecondButtonClick4Android() override { quitPromptShown = false; }
    static void PlayHomeMusic();
    static bool HasStars(unsigned sectionUid);

    // --- MainPageMenus.cpp
    void AddSystemMenu();
    void AddSideButtons();
    SideButton AddSideButton(float fromTop, const char* file, const char* timeline, void (CMainPage::*onClick)());
    void AddSweetGiftButton();
    void ShowFirstSideButtons();
    void ShowMissionButtonOfLevel();
    void UnlockDailyButtons();
    void OnSystemButtonClick() { SetSystemButtonSelected(systemToggle, !systemToggle->isSelected()); }
    void SetSystemButtonSelected(Button* toggle, bool open);
    void ShowSoundSwitches();
    void OnSystemSubButtonClick(Button* sender);
    void OnMissionButtonClick();
    void OnActivityButtonClick();
    void OnDailyLoginButtonClick();
    void OnSevenDayLoginButtonClick();
    void OnPhoneButtonClick();
    void OnGoldButtonClick();
    void OnSweetGiftButtonClick();

    // --- MainPageChat.cpp
    void AddChat();
    void OnChatButtonClick();
    void OnChatEvent(stEventArg* arg);

    // --- MainPageTimers.cpp
    void StartClock();
    void StopFeatureTimers();
    void UpDataSweetGift();
    void RefreshChaptersDaily();
    void RefreshSweetGift();
    void WatchBlackMarket();
    void ShowSweetGift();
    void DelSweetGiftEffect();
    void OnSweetGiftReceived(int giftUid);
    void UpDataTime();
    void OnCoinFactoryChanged();
    void OnFactoryCollected();
    void UpDataPhoneCode();
    void OnPhoneActivityInfo();
    void OnPhoneCreditAnswered(int status);
    void EndPhoneActivity();
    void BlackMarketTimeUpdate();
    void OnBlackMarketEvent(eEventType event);
    static bool IsCoinFactoryOpen();

    // --- MainPageOpening.cpp
    void StartOpening();
    void PlayOpeningAnimation(const char* file, const char* timeline, std::function<void()> done);
    void ShowBeginingAnimation(int stage);
    void ShowOpeningStory(int storyUid);
    void ShowBeginingStory();
    void OnSkipClick();
    void DoAfterStory(int storyUid);
    void StartScriptedBattle();
    void OnScriptedBattleClosed();
    void EndAnimationOver();
    void SetPlanetButtonsShown(bool shown);
    void BackRunAnimation();
    void BackRunIdleAnimation();
    void ShowNewbeePet();
    void OnGuideAnimationDone();

    // --- MainPageEvents.cpp
    void Subscribe();
    void OnEvent(stEventArg* arg);
    void OnBattleClosed(const stEventArg& arg);
    void OnReturnedHome(int cause);
    void ShowLevelIntro();
    void LevelUpAnimation(stEventArg* arg);
    void ShowIntro(const char* file, std::vector<std::string> timelines, int z);

    std::vector<Ref<CMainButton>> roomButtons;
    Ref<ScrollView> planetView;
    Layout planet;
    // Off during the opening.
    bool roomButtonsActive = true;
    bool quitPromptShown = false;

    Ref<Node> systemDrawer;
    Ref<Button> systemToggle;
    std::vector<Ref<Button>> drawerButtons;
    Layout menuAnimation;
    Ref<TextNode> roomLevelText;
    SideButton missionButton, activityButton, signInButton, sevenDayButton, phoneButton;

    SideButton chatButton;
    Ref<Sprite> unreadIcon;
    Ref<CCTabPage> chatStrip;
    Ref<CCTabPage> chatPage;

    Ref<Button> goldButton;
    Ref<CPetEffect> goldEffect;
    Ref<CPetEffect> collectEffect;
    Ref<Button> sweetGiftButton;
    Ref<CPetEffect> sweetGiftEffect;
    // The gift that can be received now, or null.
    const CSweetGiftConfig* currentGift = nullptr;
    bool giftEffectRemovable = true;
    bool blackMarketIntroPlayed = false;
    long lastChapterRefresh = 0;
    Ref<Node> levelIntro;
    Ref<Node> openingAnimation;
    Ref<Button> skipButton;

    EventSubscriptions subscriptions;
};
