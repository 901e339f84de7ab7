/*
 * Shows one room of the planet and turns taps on it into calls to its delegate. The lock, the
 * badge and the upgrade marker are worked out again from the player's data whenever an event
 * reports a change, and the subscriptions last only while the button is on stage. A tap does not
 * open the page here: the delegate decides that. Tabs are handled inside the button, which shows
 * the chosen tab's page, hides the others and then tells the delegate.
 */
#include "shell/home/MainButton.h"

#include "core/config/EconomyTables.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Tips.h"
#include "economy/base/RoomList.h"
#include "economy/missions/MissionList.h"
#include "platform/engine/audio/Audio.h"
#include "platform/host/Clock.h"

namespace
{
// Generous, because a finger on the planet seldom stays quite still.
constexpr float kRoomTapLimit = 60;
// The count has to exceed this: 20 tickets leave the badge idle, 21 set it playing.
constexpr int kTicketsWorthNotice = 20;
constexpr int kTipWishingPoolClosed = 16310063;

// The picture is not drawn. Only the size of its region is used, as the size of the button.
const char* TouchAreaOf(unsigned roomUid)
{
    switch (roomUid)
    {
    case kRoomStorage:
    case kRoomLottery:
    case kRoomMail:
    case kRoomShop:
    case kRoomWishingPool:
    case kRoomExplore:
        return "button_room_01.png";
    case kRoomPvp:
    case kRoomGrownPlanet:
        return "button_room_03.png";
    case kRoomCampaign:
        return "button_room_04.png";
    default:
        return "button_room_02.png";
    }
}

// The very second counts as come, and so does a time of 0.
bool HasCome(long deviceTime)
{
    return deviceTime <= host::nowSeconds();
}

void SetShown(const Layout& layout, bool shown)
{
    // A room without a config row has no layouts, hence no root to show or hide.
    if (layout)
        layout.root()->setVisible(shown);
}
} // namespace

CSubButton* CSubButton::Create(std::string_view background, std::string_view caption, std::string_view icon)
{
    auto* button = make<CSubButton>(background);
    Place(button, MakeSprite(caption), button->centre() + Vec2{0, 12});
    Place(button, MakeSprite(icon), {button->width() / 2, 12});
    return button;
}

CMainButton* CMainButton::Create(unsigned roomUid)
{
    auto* button = make<CMainButton>();
    button->initWithButtonAndLight(roomUid);
    return button;
}

void CMainButton::initWithButtonAndLight(unsigned uid)
{
    roomUid = uid;
    setContentSize(pictures::find(TouchAreaOf(uid)).region.size());
    if (const CRoomConfig* row = RoomList().GetRoomConfigById(uid))
        room = playLayout(this, row->roomCcbi, "");
    // Both badges are children of the room's picture, so they exist only when it does.
    if (room)
    {
        notice = playLayout(room.root(), "room_tip.ccbi", "idle", {uid == kRoomBigBoss ? 60 : 0, 0});
        upgradeMarker = playLayout(room.root(), "room_tip.ccbi", "idle");
    }
    // Touches go on to what lies below, so that a drag begun on a room can still scroll the
    // planet.
    enableTouch(Swallow::No);
    ReloadData();
}

void CMainButton::ReloadData()
{
    // Overwrites whatever setTouchEnable set, so a value set from outside lasts only until the
    // next reload.
    touchEnabled = RoomList().isRoomUnLock(roomUid);
    room.run(touchEnabled ? "room_idle" : "room_lock");
    SetShown(notice, touchEnabled);
    SetShown(upgradeMarker, touchEnabled);
    upgradeMarker.run(CheckCanLevelUp() ? "up" : "idle");
    if (roomUid == kRoomPets || roomUid == kRoomBigBoss)
        notice.run(PetList().FindAllPetStatus(roomUid == kRoomBigBoss) ? "new" : "idle");
}

bool CMainButton::CheckCanLevelUp() const
{
    const CRoomData* owned = RoomList().GetRoomDataById(roomUid);
    if (!owned || !owned->config || roomUid == kRoomStorage || roomUid == kRoomPvp || roomUid == kRoomPets ||
        roomUid == kRoomCoinFactory)
        return false;
    // The empty list is ruled out first, because all_of is true for it and would mark a room that
    // has nothing to upgrade. With needs of 3 and 5 and a stock of 3 and 4 the answer is no.
    const auto& needs = owned->config->materialNeed;
    return !needs.empty() && std::all_of(needs.begin(), needs.end(), [](const CMaterialDetail& need) {
        return Warehouse().GetItemCountByUid(need.itemUid, ITEM_MATERIAL) >= need.count;
    });
}

void CMainButton::ShowFriendGiftNotice()
{
    notice.run(CLoginData::ShareLoginData()->nextFriendGiftTime < host::nowSeconds() ? "gift" : "idle");
}

void CMainButton::ShowDrawNotice(bool freeDrawDue)
{
    const bool manyTickets = Warehouse().GetItemCountByUid(kItemDrawTicket, ITEM_TICKET) > kTicketsWorthNotice;
    // A free draw that is due wins over the tickets: it gives "off" even when 50 tickets are held.
    notice.run(freeDrawDue ? "off" : manyTickets ? "play" : "idle");
}

bool CMainButton::RefusesVisit() const
{
    if (roomUid != kRoomWishingPool || BaseData().vipLevel >= GlobalInt("iGlobalSpecialToyDiamondShowVIP") ||
        BaseData().IsWishingPoolOpen())
        return false;
    ShowTipByUid(kTipWishingPoolClosed);
    return true;
}

void CMainButton::onEnter()
{
    Layer::onEnter();
    subscriptions.Add({EVENT_ROOM_UPGRADED, EVENT_WAREHOUSE_CHANGED, EVENT_USER_VALUES_CHANGED,
                       EVENT_MAIN_BUTTONS_RELOAD, EVENT_NEW_MAIL_FLAGS_CHANGED, EVENT_FREE_DRAW_TIMES_CHANGED,
                       EVENT_FRIEND_GIFTS_SENT, EVENT_MISSION_COUNTS_CHANGED, EVENT_BLACK_MARKET_SHOWN,
                       EVENT_BLACK_MARKET_CLOSED},
                      this, &CMainButton::OnEvent);
}

void CMainButton::onExit()
{
    subscriptions.Clear();
    Layer::onExit();
}

void CMainButton::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_ROOM_UPGRADED:
        // Another room's upgrade can change what this one may do, so it is only read again,
        // without the animation.
        if (static_cast<unsigned>(arg->word1) != roomUid)
            return ReloadData();
        room.run("room_upgrade");
        // The reload is put off because it would replace the upgrade timeline with "room_idle" at
        // once.
        RunAfter(this, 3, [this] { ReloadData(); });
        return;
    case EVENT_WAREHOUSE_CHANGED:
    case EVENT_USER_VALUES_CHANGED:
    case EVENT_MAIN_BUTTONS_RELOAD:
        ReloadData();
        // ReloadData leaves the lottery's badge alone, so it is set here.
        if (roomUid == kRoomLottery)
            ShowDrawNotice(HasCome(PetList().goldFreeDrawTime) || HasCome(PetList().diamondFreeDrawTime));
        return;
    default:
        return OnOwnRoomEvent(arg->Type());
    }
}

// Every button hears every one of these events, so each case checks the room as well as the event.
void CMainButton::OnOwnRoomEvent(eEventType event)
{
    if (roomUid == kRoomMail && event == EVENT_NEW_MAIL_FLAGS_CHANGED)
        notice.run("mail");
    else if (roomUid == kRoomLottery && event == EVENT_FREE_DRAW_TIMES_CHANGED)
        ShowDrawNotice(HasCome(PetList().diamondFreeDrawTime));
    else if (roomUid == kRoomFriends && event == EVENT_FRIEND_GIFTS_SENT)
        ShowFriendGiftNotice();
    else if (roomUid == kRoomAchievements && event == EVENT_MISSION_COUNTS_CHANGED)
        notice.run(BadgeTimeline(MissionList().achFinCnt));
    else if (roomUid == kRoomShop && (event == EVENT_BLACK_MARKET_SHOWN || event == EVENT_BLACK_MARKET_CLOSED))
    {
        const CRoomConfig* row = RoomList().GetRoomConfigById(roomUid);
        // Below the unlock level the badge keeps the timeline it had.
        if (row && BaseData().GetUserLevel() >= row->roomUnlockLevel)
            notice.run(event == EVENT_BLACK_MARKET_SHOWN ? "shop" : "idle");
    }
}

bool CMainButton::onTouchBegan(const Touch& touch)
{
    tap.Begin(*this, touch);
    // A locked room refuses the touch here, so it gets no tap and no sound.
    return touchEnabled && containsWorldPoint(touch.location);
}

void CMainButton::onTouchEnded(const Touch& touch)
{
    // The finger has to lift over the room and must not have moved past the limit, which keeps a
    // drag of the planet from opening rooms.
    if (!containsWorldPoint(touch.location) || !tap.IsTap(*this, touch, kRoomTapLimit))
        return;
    audio::playEffect("popup_02.mp3");
    if (delegate)
        delegate->OnMainButtonClick(roomUid);
}

void CMainButton::setSelected(bool value)
{
    selected = value;
    if (selected)
    {
        room.run("room_click");
        RunAfter(this, 1, [this] { SelectedAction(); });
    }
    else
        stopAllActions();
    // The page is switched at once and does not wait for the click animation.
    if (page)
        selected ? page->OnShow() : page->OnHide();
}

void CMainButton::AddLayer(CCTabPage* tabPage, Button* button)
{
    // Taken before the tab is stored, so the first is 0. Tag, click handler and page map share
    // this number. The button and the page are only kept here; putting them on the scene is up to
    // the caller.
    const int index = static_cast<int>(tabButtons.size());
    button->setTag(index);
    button->setOnClick([this, index] { OnSubButtonClick(index); });
    SetButtonVisible(button);
    tabButtons.emplace_back(button);
    UpdateCompentPosision();
    tabPages[index] = tabPage;
}

void CMainButton::UpdateCompentPosision()
{
    const int count = static_cast<int>(tabButtons.size());
    // Spreads the tabs evenly from x = 120, in whole numbers: one tab sits at 335, two at 263 and
    // 406.
    const int step = 430 / (count + 1);
    for (int i = 0; i < count; ++i)
        tabButtons[i]->setPosition({120 + step * (i + 1), -tabButtons[i]->height()});
}

void CMainButton::OnSubButtonClick(int index)
{
    // Only the first tab can be refused; the others open even while the pool is closed.
    if (index == 0 && RefusesVisit())
        return;
    SetSelectedPage(index);
    if (delegate)
        delegate->OnSubButtonClick(roomUid, index);
}

void CMainButton::SetSelectedPage(int index)
{
    // A page that is already showing is hidden and shown again, which restarts it. Pages are
    // visited by rising index, so going from tab 1 to tab 0 shows the new page before the old one
    // hides. An index without a page just hides what is visible.
    for (const auto& [pageIndex, tabPage] : tabPages)
    {
        if (tabPage->isVisible())
            tabPage->OnHide();
        if (pageIndex == index)
            tabPage->OnShow();
    }
}

CCTabPage* CMainButton::GetPageByIndex(int index) const
{
    const auto found = tabPages.find(index);
    return found == tabPages.end() ? nullptr : found->second.get();
}
