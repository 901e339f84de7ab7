/*
 * Builds the home screen, a planet that scrolls with its room buttons and fixed layers for pages,
 * header, banners and guide, then asks the server for the data it shows. A tap on a room comes
 * back through the delegate call, which opens that room's page, hides the others and moves the
 * guide on if its finger pointed there. Jumps from elsewhere reach the same pages without going
 * through the button's checks. Leaving the stage undoes this: subscriptions and timers stop, the
 * guide's visual goes and the pages are hidden.
 */
#include "shell/home/MainPage.h"

#include "campaign/progress/ChapterList.h"
#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/ActivityList.h"
#include "core/player/BaseData.h"
#include "core/player/PageJump.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "economy/missions/MissionFinishAnima.h"
#include "economy/missions/MissionList.h"
#include "platform/engine/audio/Audio.h"
#include "pvp/division/PvpDataInfo.h"
#include "shell/guide/NewGuidManager.h"
#include "shell/home/Features.h"
#include "shell/home/MyScrollView.h"
#include "shell/home/UserInfo.h"
#include "social/chat/ChatMessageData.h"
#include "social/mail/MailList.h"
#include "ui/Toolkit.h"

namespace
{
constexpr float kPlanetWidth = 1920;
// The other rooms stay at 0, so the friends' room is drawn over any neighbour it overlaps.
constexpr int kFriendRoomZ = 100;
constexpr int kBannerZ = 10019;
constexpr int kGuideZ = 999999;
// Above the guide: a finger's page takes every touch outside its target, which the prompt's shade would cover, so that
// under a lesson the player could neither answer the prompt nor go on.
constexpr int kQuitPromptZ = kGuideZ + 1;

struct RoomPlace
{
    unsigned uid;
    // The bottom left corner on a page 960 high; AddRooms lifts it on taller ones.
    Vec2 position;
};

constexpr RoomPlace kRooms[] = {
    {kRoomWorldBoss, {253, 473}},    {kRoomPets, {256, 200}},        {kRoomStorage, {801, 488}},
    {kRoomMail, {226, 328}},         {kRoomCoinFactory, {184, 585}}, {kRoomBigBoss, {355, 338}},
    {kRoomAchievements, {565, 470}}, {kRoomFriends, {664, 336}},     {kRoomPvp, {815, 225}},
    {kRoomLottery, {421, 682}},      {kRoomShop, {682, 698}},        {kRoomCampaign, {21, 195}},
    {kRoomExplore, {527, 168}},      {kRoomWishingPool, {910, 733}},
};

// Several jumps may lead to one room. The page is given the jump itself as well, and can tell the
// item shop from the PvP shop by it.
constexpr std::pair<int, unsigned> kRoomOfJump[] = {
    {JUMP_LOTTERY, kRoomLottery},   {JUMP_ITEM_SHOP, kRoomShop},
    {JUMP_PVP_SHOP, kRoomShop},     {JUMP_PETS, kRoomPets},
    {JUMP_PVP, kRoomPvp},           {JUMP_FRIENDS, kRoomFriends},
    {JUMP_CHAPTERS, kRoomCampaign}, {JUMP_HARD_CHAPTERS, kRoomCampaign},
    {JUMP_EXPLORE, kRoomExplore},   {JUMP_COIN_FACTORY, kRoomCoinFactory},
    {JUMP_BIG_BOSS, kRoomBigBoss},
};

// Where the guide picks up again: the first of these whose section is cleared while the step `unless` is not done.
struct GuideResume
{
    eGuidStepType step;
    eGuidStepType unless;
    unsigned sectionUid;
};

// The order matters, as the first match wins. Two rows wait for section 5000007: with it cleared
// and steps 3 and 6 done, step 13 comes up, and once that is done too, step 23.
constexpr GuideResume kGuideResumes[] = {
    {3, 3, 5000002}, {6, 6, 5000004}, {13, 13, 5000007}, {23, 23, 5000007}, {35, kLastGuideStep, 5000010},
};

struct GuideRoomHook
{
    unsigned roomUid;
    eGuidStepType step;
};

// The room that each finger on the main page points at. Opening it ends the campaign's steps and leads the others on
// to their next step.
constexpr GuideRoomHook kGuideRoomHooks[] = {{kRoomCampaign, 2}, {kRoomLottery, 6}, {kRoomCampaign, 10},
                                             {kRoomPets, 13},    {kRoomPets, 23},   {kRoomCampaign, 32},
                                             {kRoomPets, 35}};

// Most steps point at something other than a room and give kNoRoom, as does 0, when no step is
// current.
unsigned GuidedRoom(eGuidStepType step)
{
    for (const GuideRoomHook& hook : kGuideRoomHooks)
        if (hook.step == step)
            return hook.roomUid;
    return kNoRoom;
}

// A finger lets touches through all the way down from its room, and the page of a room on that way would cover it.
bool IsGuidedElsewhere(unsigned roomUid)
{
    // The visual is asked for first, because a step can stay current after its visual is gone;
    // without that test it would go on blocking the other rooms.
    const unsigned guided = Guide().isEffect() ? GuidedRoom(Guide().GetCurrentStep()) : kNoRoom;
    return guided != kNoRoom && guided != roomUid;
}
} // namespace

CMainPage* CMainPage::Create()
{
    auto* page = make<CMainPage>();
    page->init();
    return page;
}

void CMainPage::init()
{
    setContentSize(CUtility::GetLayerSize());
    setHonoursAnchor(true);
    setPosition(director().getWinSize().centre());
    HostOverlays(this);
    Place(this, CMissionFinishAnima::ShareCcbiAnimationLayer(), {}, kBannerZ);
    // Comes before the parts of the page are built, so that none of them can ask for a box that is
    // not registered yet.
    RegisterFeatureBoxes();

    AddPlanet();
    Place(this, CUserInfo::Create(), {0, height() - 84}, kBottomLeft, kHeaderZ);
    AddRooms();
    AddSystemMenu();
    // Follows HostOverlays, because the finger steps read the place of the box layer as they are
    // made.
    Place(this, CNewGuidManager::ShareNewGuidManager(), {}, kGuideZ)->SetupAllSetp();
    AddSideButtons();
    AddSweetGiftButton();

    SendStartRequests();
    // Step 1 marks the opening as seen. A player without it gets the opening, and anyone else
    // picks up where the lessons stopped.
    if (Guide().HaveFinishGuidStep(1))
        ResumeGuide();
    else
        StartOpening();
    if (Guide().HaveFinishGuidStep(kLastGuideStep))
        BaseData().RequestBlackMarketInfo();
    ShowFirstSideButtons();
    CPvpDataInfo::SharedPvpDataInfo()->RequestData();
    ChatMessageData::SharedChatMessageData()->LoginChatRoom();
    AddChat();
    StartClock();
}

void CMainPage::AddPlanet()
{
    auto* container = make<Layer>();
    container->setContentSize({kPlanetWidth, height()});
    planet = playLayout(container, "planet.ccbi", "", {0, height() / 2});
    // Needs the planet's layout, which the line above has just made.
    ShowPlanetOfLevel();
    planetView = Place(this, CMyScrollView::Create(getContentSize(), container), {});
    // Added to the page and not to the container, so the snow stays put while the planet scrolls.
    playLayout(this, "planet_snow.ccbi", "", {0, height()});
}

void CMainPage::ShowPlanetOfLevel()
{
    const CRoomConfig* room = RoomList().GetRoomConfigById(kRoomGrownPlanet);
    // Without a config row for the grown planet the first look stays, whatever the level.
    planet.run(room && BaseData().GetUserLevel() >= room->roomUnlockLevel ? "idle_02" : "idle_01");
}

void CMainPage::AddRooms()
{
    // Keeps the rooms in line with the planet, which is centred on the height. A page 1136 high
    // lifts them by 88, so the campaign room goes from y = 195 to 283; at 960 nothing moves.
    const int lift = static_cast<int>((height() - 960) / 2);
    for (const auto& [uid, position] : kRooms)
    {
        CMainButton* button = Place(planetView->getContainer(), CMainButton::Create(uid), position + Vec2{0, lift},
                                    kBottomLeft, uid == kRoomFriends ? kFriendRoomZ : 0);
        button->delegate = this;
        button->page = CreateRoomPage(uid);
        // The button scrolls with the planet, but its page belongs to the main page and stays in
        // place.
        addChild(button->page, kRoomPageZ);
        roomButtons.emplace_back(button);
    }

    // Neither this lookup nor the one for the friends' room is tested for null, so both rooms have
    // to stay in kRooms.
    CMainButton* factory = GetRoomButton(kRoomCoinFactory);
    goldButton = Place(factory, MakeButton("button_room_05.png", [this] { OnGoldButtonClick(); }),
                       {40, factory->height() - 50}, kBottomLeft);
    GetRoomButton(kRoomFriends)->ShowFriendGiftNotice();
}

void CMainPage::SendStartRequests()
{
    BaseData().RequestPhoneActivityTime();
    MailList().RequestNewMailNoticeWhenLogin();
    CPetList::RequestFreeDrawTimes();
    PetList().RequestGetBigBossUid();
    MissionList().RequestData(MISSION_ACHIEVEMENT, false, false);
    BaseData().RequestCoinFactoryData();
    BaseData().RequestEquipUpInfo();
    ChapterList().RequestChestData();
    BaseData().GetAllFlagFromServer();
    BaseData().PushSweetGift();
    ActivityList().RequestData();
}

void CMainPage::PlayHomeMusic()
{
    audio::stopMusic();
    audio::playMusic("main.mp3");
}

bool CMainPage::HasStars(unsigned sectionUid)
{
    const CSectionData* section = ChapterList().GetSectionDataByUid(sectionUid);
    // A section that is not in the list counts as not cleared.
    return section && section->GetStars() != 0;
}

void CMainPage::ResumeGuide()
{
    PlayHomeMusic();
    // Step 2 depends on no section, so it is settled before the table. If no row matches either,
    // no lesson is shown.
    if (!Guide().HaveFinishGuidStep(2))
        return Guide().ShowGuidStep(2);
    for (const GuideResume& resume : kGuideResumes)
        if (!Guide().HaveFinishGuidStep(resume.unless) && HasStars(resume.sectionUid))
            return Guide().ShowGuidStep(resume.step);
}

CMainButton* CMainPage::GetRoomButton(unsigned roomUid) const
{
    for (CMainButton* button : roomButtons)
        if (button->getRoomId() == roomUid)
            return button;
    return nullptr;
}

CCTabPage* CMainPage::GetRoomPage(unsigned roomUid) const
{
    const CMainButton* button = GetRoomButton(roomUid);
    return button ? button->page.get() : nullptr;
}

void CMainPage::OnMainButtonClick(unsigned roomUid)
{
    // kNoRoom means "hide all pages" and passes the guide's test, as it opens nothing that could
    // cover the finger. While roomButtonsActive is false, neither opening nor hiding takes place.
    if (!roomButtonsActive || (roomUid != kNoRoom && IsGuidedElsewhere(roomUid)))
        return;
    for (CMainButton* button : roomButtons)
    {
        if (button->getRoomId() == roomUid)
            OpenRoom(button);
        // A jump may have opened the page of a locked room.
        else if (button->page && (RoomList().isRoomUnLock(button->getRoomId()) || button->page->isVisible()))
            button->page->OnHide();
    }
}

void CMainPage::OpenRoom(CMainButton* button)
{
    const unsigned roomUid = button->getRoomId();
    if (roomUid == kRoomMail)
        button->RunTipsAnimation("idle");
    // A refusal ends the visit before the page is shown and before the guide can move on.
    if (button->RefusesVisit())
        return;
    // The lock is checked again here, although a locked button takes no taps, because
    // setTouchEnable can switch those on.
    if (button->page && RoomList().isRoomUnLock(roomUid))
        button->page->OnShow();
    if (button->isSelected())
        SetSystemButtonSelected(systemToggle, false);
    AdvanceGuideInRoom(roomUid);
}

void CMainPage::AdvanceGuideInRoom(unsigned roomUid)
{
    // Kept in a local, because OnFinisGuidStep sets the current step to 0 and the test for 32
    // below still needs it.
    const eGuidStepType step = Guide().GetCurrentStep();
    if (GuidedRoom(step) != roomUid)
        return;
    // Outside the campaign the lesson goes on inside the room: opening the pets at step 13 brings
    // up page 14. Nothing is reported yet, since a later report covers the steps before it.
    if (roomUid != kRoomCampaign)
        return Guide().ShowGuidStep(step + 1);
    Guide().SendNewGuidToServer(step);
    Guide().OnFinisGuidStep();
    if (step == 32)
        SendEvent(EVENT_GUIDE_MAIN_BUTTONS_UNLOCKED, 5000007);
}

void CMainPage::OnSubButtonClick(unsigned roomUid, int index)
{
    // Opening this tab counts as having seen the new mail, so the badge goes quiet as it does when
    // the room is opened.
    if (roomUid == kRoomMail && index == 1)
        GetRoomButton(kRoomMail)->RunTipsAnimation("idle");
}

void CMainPage::JumpToSelectedPage(int pageId)
{
    CloseShownBox(BOX_PET_DETAIL);
    if (pageId == JUMP_GOLD_BOX)
        return OpenAddCoinBox();
    if (pageId == JUMP_STAMINA_BOX)
        return OpenBox(BOX_ADD_SWEET);
    // Jumps and section uids arrive in the same number. What is neither a box nor in this table is
    // taken for a section, so 5000002 falls through to JumpToSection.
    for (const auto& [jump, roomUid] : kRoomOfJump)
        if (jump == pageId)
            return ShowRoomPage(roomUid, pageId);
    JumpToSection(pageId);
}

void CMainPage::ShowRoomPage(unsigned roomUid, int pageId)
{
    // Hides the other pages first, then shows this one directly. The lock, the wishing pool's
    // hours and the guide's step are not consulted on this way.
    OnMainButtonClick(kNoRoom);
    if (CCTabPage* page = GetRoomPage(roomUid))
    {
        page->OnShow();
        // Follows OnShow, so the page is already open when it is told which part to turn to.
        page->OnJump(pageId);
    }
}

void CMainPage::JumpToSection(int sectionUid)
{
    const CChapterConfig* section = CChapterList::GetChapterConfigBySectionUid(sectionUid);
    // An unknown uid leaves the pages as they are.
    if (!section)
        return;
    if (section->sectionType == SECTION_SINGLE)
        ShowRoomPage(kRoomCampaign, JUMP_CHAPTERS);
    else if (section->sectionType == SECTION_HARD)
        ShowRoomPage(kRoomCampaign, JUMP_HARD_CHAPTERS);
    else if (section->sectionType == SECTION_EXPLORE)
        ShowRoomPage(kRoomExplore, JUMP_EXPLORE);
    // Sent after the page is shown, so that it is open when it learns which chapter and section to
    // turn to.
    SendEvent(EVENT_SECTION_CHOSEN, section->chapterUid, sectionUid);
    SendEvent(EVENT_SHOW_CHAPTER_REQUESTED, section->chapterUid, sectionUid);
}

void CMainPage::onEnter()
{
    // A battle may have been left at a higher speed.
    setTimeScale(1);
    // Done before the base class enters the children, so an event sent while they enter is not
    // missed.
    Subscribe();
    Layer::onEnter();
}

void CMainPage::onExit()
{
    // Cleared first, so that hiding the pages below cannot call back into this one through an
    // event.
    subscriptions.Clear();
    StopFeatureTimers();
    // While a guide visual shows, no box closes on a touch outside it, not even on the login page.
    Guide().OnFinisGuidStep();
    // No page is to come back as the others are hidden.
    returnPending = false;
    OnMainButtonClick(kNoRoom);
    CMissionFinishAnima::ShareCcbiAnimationLayer()->OnHide();
    Layer::onExit();
}

void CMainPage::onKeyReleased(Key key)
{
    // The key is tested first, so other keys leave the flag alone. The exchange sets it and
    // returns its old value: the first Back puts up the prompt, and further ones do nothing until
    // the flag is reset.
    if (key == Key::Back && !std::exchange(quitPromptShown, true))
        Place(this, RetrunLayer4Android::Create(), {}, kQuitPromptZ)->delegate = this;
}

void CMainPage::OnFirstButtonClick4Android()
{
    quitPromptShown = false;
    director().end();
}

void CMainPage::OnFirstButtonClick()
{
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
}
