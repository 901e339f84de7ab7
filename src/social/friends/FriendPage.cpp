/*
 * Shows the friends as a sorted table with a count, and leads to gifts, adding and challenges.
 * LoadView builds the parts and asks for the list; ReloadData sorts and fills the table, either at
 * once or when the change event arrives. Rows report a challenge by event. Challenge then keeps
 * the opponent's uid and starts the run-in, and AddBattlePageDelegate uses that uid to start the
 * fight.
 */
#include "social/friends/FriendPage.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "platform/host/Clock.h"
#include "social/SocialProtocol.h"
#include "social/friends/AddFriendBox.h"
#include "social/friends/FriendList.h"

namespace
{
// SortFriendList sorts ascending, so reverse puts the highest level or honour first, while login
// time and name keep their order.
struct Order
{
    CFriendList::eSortType key;
    bool reverse;
};

// By the rows of the pick list.
constexpr Order kOrders[] = {{CFriendList::SORT_BY_RANK, true},
                             {CFriendList::SORT_BY_LOGIN_TIME, false},
                             {CFriendList::SORT_BY_PVP, true},
                             {CFriendList::SORT_BY_NAME, false}};

int FriendLimit()
{
    // If the room has no configuration the limit is 0, and twelve friends would read "12/0".
    const CRoomConfig* room = RoomList().GetRoomConfigById(kRoomFriends);
    return room ? CUtility::ToInt(room->roomInfluenceValues) : 0;
}
} // namespace

void CFriendPage::OnShow()
{
    whileShown.Add(
        {EVENT_FRIEND_LIST_CHANGED, EVENT_FRIEND_CHALLENGE_REQUESTED, EVENT_BATTLE_CLOSED, EVENT_FRIEND_GIFTS_SENT},
        this, &CFriendPage::OnEvent);
    CRowListPage::OnShow();
}

void CFriendPage::OnHide()
{
    giftButton = nullptr;
    giftBadge = nullptr;
    countLabel = nullptr;
    CRowListPage::OnHide();
}

void CFriendPage::LoadView()
{
    // A rebuilt view starts again with the first order, by level.
    sortIndex = 0;
    Node* background = AddFrame("text_zh_friends.png");
    const float top = background->height();
    giftButton = AddHeaderButton(background, "icon_button_06.png", 396, 12, [this] { OnGiftButtonClick(); });
    giftBadge = AddBadge(giftButton);
    RefreshGiftButton();
    AddHeaderButton(background, "icon_button_29.png", 488, 12, [this] { OnAddButtonClick(); });
    AddHeaderButton(background, "icon_button_02.png", 576, 12, [this] { OnSortButtonClick(); });
    countLabel = Place(background, MakeNumber("", "18x25.png"), {260, top - 42}, kCentre);

    Node* frame =
        Place(background, MakePanel("base_02_inside.png", {width() - 40, top - 123}), {width() / 2, 38}, kBottom);
    tableView = Place(frame, CMyTableView::Create({576, top - 155}, 13), {12, 16});
    tableView->SetDataSource(this, false);
    // This comes last because ReloadData uses both the table and the count label. If a request was
    // sent, the reload waits for EVENT_FRIEND_LIST_CHANGED.
    if (!FriendList().RequestData(false))
        ReloadData();
}

void CFriendPage::ReloadData()
{
    // Sorted on each reload because a new friend is appended at the end. Rows find their friend by
    // index, so the table has to be reloaded after the sort.
    if (sortIndex < std::size(kOrders))
        FriendList().SortFriendList(kOrders[sortIndex].key, kOrders[sortIndex].reverse);
    tableView->ReloadData();
    countLabel->setString(format("%d/%d", numberOfCellsInTableView(tableView), FriendLimit()));
}

void CFriendPage::RefreshGiftButton()
{
    giftButton->setEnabled(true);
    // With a time of 500 the badge is hidden at 500 and shows from 501.
    giftBadge->setVisible(CLoginData::ShareLoginData()->nextFriendGiftTime < host::nowSeconds());
}

int CFriendPage::numberOfCellsInTableView(CMyTableView*)
{
    return static_cast<int>(FriendList().friends.size());
}

CMyTableViewCell* CFriendPage::tableCellAtIndex(CMyTableView* view, int index)
{
    // The cast holds because the rows this page makes for the table are CFriendCell objects. A
    // null result means that there is no row to reuse.
    auto* row = static_cast<CFriendCell*>(view->DequeueCell(0));
    if (!row)
        row = CFriendCell::Create(index);
    FillRow(row, index);
    // A new row has no delegate, and without one its tap does nothing.
    row->delegate = this;
    return row;
}

void CFriendPage::SelectBoxCellOnChick(unsigned row)
{
    sortIndex = row;
    if (tableView)
        ReloadData();
}

void CFriendPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_FRIEND_LIST_CHANGED:
        return ReloadData();
    case EVENT_FRIEND_CHALLENGE_REQUESTED:
        return Challenge(arg->word1);
    case EVENT_BATTLE_CLOSED:
        return battleRunIn->OnHide();
    case EVENT_FRIEND_GIFTS_SENT:
        return RefreshGiftButton();
    default:
        return;
    }
}

// The count drops at once: nothing reads the server's answer.
void CFriendPage::Challenge(int index)
{
    const auto opponent = FriendList().FriendAt(index);
    // The uid is kept instead of the index because the list may be sorted anew or change before
    // the fight starts. 0 stands for no opponent.
    challengedUid = opponent ? opponent->uid : 0;
    BaseData().SendFreindPK();
    BaseData().friendPkChance -= 1;
    battleRunIn->OnShow();
}

void CFriendPage::AddBattlePageDelegate()
{
    // A friend who was lost during the run-in is no longer found, and then no fight starts.
    if (const auto opponent = FriendList().FindFriend(challengedUid))
        StartFight(PetList().GetPVEPetData(), *opponent);
}

void CFriendPage::OnGiftButtonClick()
{
    // Disabled before the request so that a second press cannot send another; RefreshGiftButton
    // enables it again when the gifts are reported sent.
    giftButton->setEnabled(false);
    SendRequest(kCmdGiftAllFriends);
}

void CFriendPage::OnAddButtonClick()
{
    OpenBox<CAddFriendBox>();
}
