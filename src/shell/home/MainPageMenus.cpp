// The controls that lie over the planet: the system menu, the side buttons, and the gold and gift buttons.
#include "shell/home/MainPage.h"

#include "core/config/EconomyTables.h"
#include "core/net/LoginData.h"
#include "core/player/ActivityList.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/missions/ActivityInfoPage.h"
#include "economy/missions/ActivityPage.h"
#include "economy/missions/MissionList.h"
#include "economy/missions/MissionPage.h"
#include "ui/pages/Credits.h"
#include "ui/pages/RadioButton.h"

namespace
{
// Each value is both the index in drawerButtons and the tag by which the click handler knows the
// button, so the order here and the order of that list must change together.
enum DrawerButton
{
    kCredits,
    kHelp,
    kMusic,
    kSound
};

// Lifts the drawer from its resting y of -344 to -12.
constexpr float kDrawerTravel = 332;
// The buttons are children of the drawer, so this comes on top of its own travel: 332 + 80 makes
// 412 on the screen.
constexpr float kDrawerButtonTravel = 80;
constexpr int kFirstMissionLevel = 6;
// The tip in OnPhoneButtonClick spells this level out in its text, so the two must be changed
// together.
constexpr int kFirstPhoneCreditLevel = 15;

} // namespace

// The button must have been placed before. The method can be const because it changes the button
// referred to, not the struct.
void CMainPage::SideButton::SetShown(bool shown) const
{
    button->setVisible(shown);
    button->setEnabled(shown);
}

void CMainPage::AddSystemMenu()
{
    systemDrawer = Place(this, MakePanel("base_04.png", {86, 430}), {637, -344}, kBottomRight);
    systemToggle = Place(this, MakeButton("icon_menu_01.png", [this] { OnSystemButtonClick(); }), {594, 40});
    systemToggle->setZoomsOnTouch(false);

    // In the order of DrawerButton. The last two are the switches, each with two pictures.
    drawerButtons = {make<Button>("icon_menu_07.png"), make<Button>("icon_menu_06.png"),
                     CCRadioButton::Create("icon_menu_04.png", "icon_menu_05.png"),
                     CCRadioButton::Create("icon_menu_02.png", "icon_menu_03.png")};
    for (int tag = kCredits; tag <= kSound; ++tag)
    {
        // Counted down from the top: tags 0 to 3 get y 293, 213, 133 and 53.
        Button* button =
            Place(systemDrawer, drawerButtons[tag].get(), {systemDrawer->width() / 2, 293 - 80 * tag}, 0, tag);
        button->setOnClick([this, button] { OnSystemSubButtonClick(button); });
    }
    // Indexes drawerButtons, so it has to come after the list is filled.
    ShowSoundSwitches();

    menuAnimation = playLayout(this, "menu_01.ccbi", "idle_01");
    Place(this, Hidden(MakeSprite("text_zh_train.png")), {320, 130}, 1);
    // Stays empty until EVENT_ROOM_LEVEL_SHOWN brings a level.
    roomLevelText = Place(this, MakeText("", 26), {548, 130}, 1);
}

// Selected means off. The pause box of a battle turns the same switches, so they are read again at each opening.
void CMainPage::ShowSoundSwitches()
{
    const CLoginData& login = *CLoginData::ShareLoginData();
    drawerButtons[kMusic]->setSelected(!login.IsMusicOn());
    drawerButtons[kSound]->setSelected(!login.IsSoundOn());
}

void CMainPage::SetSystemButtonSelected(Button* toggle, bool open)
{
    // The moves below are relative. Without this check a second opening would lift the drawer
    // another 332, from -12 to 320, and a later closing would not bring it back to rest.
    if (toggle->isSelected() == open)
        return;
    if (open)
        ShowSoundSwitches();
    toggle->setSelected(open);
    systemDrawer->runAction(open ? easeElasticOut(moveBy(0.3f, {0, kDrawerTravel}))
                                 : moveBy(0.3f, {0, -kDrawerTravel}));
    for (Button* button : drawerButtons)
        button->runAction(open ? moveBy(0.1f, {0, kDrawerButtonTravel}) : moveBy(0.2f, {0, -kDrawerButtonTravel}));
    // An opened drawer and an opened room page exclude each other, so asking for no room puts the
    // page away.
    if (open)
        OnMainButtonClick(kNoRoom);
}

// The guide holds back only the credits and the help; the two switches cover nothing and keep
// working.
void CMainPage::OnSystemSubButtonClick(Button* sender)
{
    // Like the full chat, these would cover what a guide finger points at, and a finger's strip may cross the drawer.
    if (Guide().isEffect() && (sender->getTag() == kCredits || sender->getTag() == kHelp))
        return;
    if (sender->getTag() == kCredits)
        return addChild(CCredits::Create(), kPopOverZ);
    if (sender->getTag() == kHelp)
        return OpenBox(BOX_HELP);

    // As selected means off, the old selection is the new setting: a tap on a selected switch
    // gives on = true and clears the selection.
    const bool on = sender->isSelected();
    sender->setSelected(!on);
    // Credits and help have returned above, so the else branch means sound. A new drawer button
    // needs its own branch before this.
    if (sender->getTag() == kMusic)
        CLoginData::ShareLoginData()->SetIsMusicOn(on);
    else
        CLoginData::ShareLoginData()->SetIsSoundOn(on);
}

// fromTop is measured down from the top edge: on a page 960 high, 200 gives y 760. The badge comes
// back empty and is left to the caller.
CMainPage::SideButton CMainPage::AddSideButton(float fromTop, const char* file, const char* timeline,
                                               void (CMainPage::*onClick)())
{
    Button* button = MakeButton("button_room_05.png", [this, onClick] { (this->*onClick)(); });
    button->setContentSize({70, 70});
    button->setZoomsOnTouch(false);
    playLayout(button, file, timeline);
    return {Place(this, button, {10, height() - fromTop}, kBottomLeft), {}};
}

void CMainPage::AddSideButtons()
{
    // Steps of 80 with buttons 70 high leave gaps of 10. The places are fixed, so a hidden button
    // leaves its space empty.
    missionButton = AddSideButton(200, "button_journal.ccbi", "idle_01", &CMainPage::OnMissionButtonClick);
    activityButton = AddSideButton(280, "button_event.ccbi", "idle_01", &CMainPage::OnActivityButtonClick);
    signInButton = AddSideButton(360, "button_sign.ccbi", "idle", &CMainPage::OnDailyLoginButtonClick);
    sevenDayButton = AddSideButton(440, "button_gift.ccbi", "idle", &CMainPage::OnSevenDayLoginButtonClick);
    phoneButton = AddSideButton(520, "button_phone.ccbi", "idle", &CMainPage::OnPhoneButtonClick);
    // Pointers, because the badge must land in the members and not in copies. The phone button is
    // not in the list and keeps its empty badge.
    for (SideButton* side : {&missionButton, &activityButton, &signInButton, &sevenDayButton})
        side->badge = playLayout(side->button, "room_tip.ccbi", "idle", {10, -15});
    sevenDayButton.SetShown(false);
    phoneButton.SetShown(false);
}

// The button goes into the scroll view's container and so moves with the planet; planetView must
// exist by then.
void CMainPage::AddSweetGiftButton()
{
    // Hidden until there is a gift, so that it does not keep a drag from moving the planet.
    sweetGiftButton =
        Place(planetView->getContainer(),
              Hidden(MakeButton("button_room_06.png", [this] { OnSweetGiftButtonClick(); })), {140, height() / 2});
}

// The activity and sign-in buttons need both guide step 23 and stars in section 5000007. A player
// without them gets the buttons later, through EVENT_GUIDE_MAIN_BUTTONS_UNLOCKED.
void CMainPage::ShowFirstSideButtons()
{
    activityButton.SetShown(false);
    signInButton.SetShown(false);
    if (Guide().HaveFinishGuidStep(23) && HasStars(5000007))
        UnlockDailyButtons();
    ShowMissionButtonOfLevel();
}

// The full redraw and a level gained share this rule, as a gain may pass over level 6 and its intro.
void CMainPage::ShowMissionButtonOfLevel()
{
    missionButton.SetShown(BaseData().GetUserLevel() >= kFirstMissionLevel);
}

// Reached at the first drawing and from the guide's event. A second call only repeats the request
// and leaves the buttons shown. The request differs from that of a tap on the sign-in button in
// its second argument.
void CMainPage::UnlockDailyButtons()
{
    MissionList().RequestData(MISSION_SIGN_IN, false, false);
    activityButton.SetShown(true);
    signInButton.SetShown(true);
}

void CMainPage::OnMissionButtonClick()
{
    addChild(CMissionPage::Create(), kPopOverZ, kMissionPageTag);
}

void CMainPage::OnActivityButtonClick()
{
    addChild(CActivityPage::Create(), kPopOverZ, kActivityPageTag);
}

void CMainPage::OnDailyLoginButtonClick()
{
    MissionList().RequestData(MISSION_SIGN_IN, true, false);
}

void CMainPage::OnSevenDayLoginButtonClick()
{
    // Shares its tag with the activity page, so a search by that tag may find either.
    PlaceCentred(this, CActivityInfoPage::Create(kSevenDayActivityIndex), kPopOverZ, kActivityPageTag);
}

void CMainPage::OnPhoneButtonClick()
{
    // The button can be tapped below the level too: level 14 gets the tip, level 15 the box.
    if (BaseData().GetUserLevel() >= kFirstPhoneCreditLevel)
        OpenBox(BOX_PHONE);
    else
        ShowTip("活动期间达到Rank15,\n即可领取10元话费!\n机会有限,不要错过哦!");
}

void CMainPage::OnGoldButtonClick()
{
    if (IsCoinFactoryOpen())
        BaseData().RequestCanGetCoinCounts();
}

void CMainPage::OnSweetGiftButtonClick()
{
    // The gift is null when none can be received, and its uid is read here. The tap only sends the
    // request; the page changes when EVENT_STAMINA_GIFT_RECEIVED arrives.
    if (sweetGiftEffect && currentGift)
        BaseData().RequestReceiveSweetGift(currentGift->uid);
}
