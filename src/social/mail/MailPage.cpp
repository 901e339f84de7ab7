/*
 * Shows the inbox as a table with four tabs and starts the fights of revenge. The category decides
 * which list of the mailbox the table reads, how many rows it shows and whether the button for all
 * gifts is visible. Choosing a tab asks the mailbox for news, lowers the flag of that kind and
 * reloads the table. Later changes arrive as events, which reload the rows or just refresh the
 * badges and the button.
 */
#include "social/mail/MailPage.h"

#include "core/net/NetworkMgr.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "social/mail/MailList.h"

namespace
{
// With 200 requests held, the table shows the newest 150, because index 0 is the newest.
constexpr int kMostRequestsShown = 150;

struct Tab
{
    const char* icon;
    float x;
    void (CMailPage::*onClick)();
};

// The order must follow eMailCellType: the badges are added in this order, and RefreshBadges takes
// their position as the category.
constexpr Tab kTabs[] = {{"icon_button_25.png", 304, &CMailPage::OnSystemButtonClick},
                         {"icon_button_29.png", 396, &CMailPage::OnAddFriendButtonClick},
                         {"icon_button_06.png", 488, &CMailPage::OnGiftButtonClick},
                         {"icon_button_13.png", 576, &CMailPage::OnChallengeButtonClick}};
} // namespace

void CMailPage::OnShow()
{
    whileShown.Add({EVENT_MAILS_ARRIVED, EVENT_NEW_MAIL_FLAGS_CHANGED, EVENT_REVENGE_READY, EVENT_BATTLE_CLOSED,
                    EVENT_MAIL_DELETED},
                   this, &CMailPage::OnEvent);
    CRowListPage::OnShow();
}

void CMailPage::OnHide()
{
    // The page lets go of its nodes when it hides, and LoadView makes them anew.
    hintLabel = nullptr;
    claimAllButton = nullptr;
    badges.clear();
    CRowListPage::OnHide();
}

void CMailPage::LoadView()
{
    category = MAIL_CELL_SYSTEM;
    badges.clear();
    Node* background = AddFrame("text_zh_inbox.png");
    for (const Tab& tab : kTabs)
        badges.emplace_back(
            AddBadge(AddHeaderButton(background, tab.icon, tab.x, 12, std::bind_front(tab.onClick, this))));
    hintLabel = Place(background, MakeLabel("礼物请及时领取，到期会删除。", 20, kBlack), {29, 23}, kBottomLeft);
    claimAllButton =
        Place(background,
              MakeButton("button_normal_l_green.png", "text_zh_claimall.png", [this] { OnReceiveAllButtonClick(); }),
              {540, 38});

    Node* frame = Place(background, MakePanel("base_02_inside.png", {616, height() - 160}), {width() / 2, 70}, kBottom);
    tableView = Place(frame, CMyTableView::Create({600, height() - 192}, 16), {8, 16});
    tableView->SetDataSource(this, true);
    // Both refreshes use nodes made above, so they have to follow them. The request below leaves
    // the flag of the system mails alone, so their badge stays until the tab is pressed.
    RefreshBadges();
    RefreshClaimAll();
    MailList().RequestData(MAIL_SYSTEM);
}

int CMailPage::numberOfCellsInTableView(CMyTableView*)
{
    const int count = MailList().Count(MailTypeOf(category));
    if (category == MAIL_CELL_FRIEND_REQUEST)
        return std::min(count, kMostRequestsShown);
    return category == MAIL_CELL_PVP_REPORT ? std::min<int>(count, kMaxPvpReports) : count;
}

CMyTableViewCell* CMailPage::tableCellAtIndex(CMyTableView* view, int index)
{
    auto* row = static_cast<CMailCell*>(view->DequeueCell(0));
    // A row's class is fixed by its category, so a row left over from another tab cannot be
    // refilled and a new one is made.
    if (!row || row->getType() != category)
        row = CMailCell::Create(category, index);
    FillRow(row, index);
    row->delegate = this;
    return row;
}

// The page opens on the system tab, so that one alone also answers while it is shown.
void CMailPage::ChooseTab(eMailCellType tab)
{
    const bool isChange = tab != category;
    if (!isChange && tab != MAIL_CELL_SYSTEM)
        return;
    // The request depends on the flag, so it goes first.
    bool& hasNews = MailList().newFlags[MailTypeOf(tab)];
    if (isChange || hasNews)
        MailList().RequestData(MailTypeOf(tab));
    // This is a reference into the mailbox, so the flag itself is lowered, and the badges must be
    // refreshed after it.
    hasNews = false;
    RefreshBadges();
    // A second press on the system tab ends here: it has fetched any news but leaves the rows and
    // their expansion as they are.
    if (!isChange)
        return;
    // Set before the reload, because the table and the claim button both read it. The expanded
    // rows belong to the old list and mean nothing in the new one.
    category = tab;
    expandedRows.clear();
    ReloadData();
    RefreshClaimAll();
}

void CMailPage::ReloadKeepingPlace()
{
    const float before = tableView->getContentOffset().y;
    ReloadData();
    const float top = tableView->minContainerOffset().y;
    // With a lowest offset of -300, an old offset of -100 is kept and one of -400 becomes -300.
    // When the lowest offset is not negative it is used as it is, since std::clamp needs its lower
    // bound not to exceed the upper one.
    tableView->animateContentOffset({0, top < 0 ? std::clamp(before, top, 0.f) : top}, 0.5f);
}

void CMailPage::RefreshBadges()
{
    for (int tab = 0; tab < std::ssize(badges); ++tab)
        badges[tab]->setVisible(MailList().newFlags[MailTypeOf(static_cast<eMailCellType>(tab))]);
}

void CMailPage::RefreshClaimAll()
{
    const bool shown = category == MAIL_CELL_GIFT && MailList().Count(MAIL_GIFT) > 0;
    // Disabled as well as hidden, so the button is off in both respects on the other tabs and when
    // no gift is held.
    claimAllButton->setEnabled(shown);
    claimAllButton->setVisible(shown);
    hintLabel->setVisible(shown);
}

void CMailPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_REVENGE_READY:
        // A reply that comes after the player has changed tabs is dropped, so no fight starts from
        // another list.
        if (category != MAIL_CELL_PVP_REPORT)
            return;
        revengeMailId = arg->word1;
        return battleRunIn->OnShow();
    case EVENT_BATTLE_CLOSED:
        return battleRunIn->OnHide();
    case EVENT_MAILS_ARRIVED:
        ReloadData();
        break;
    case EVENT_MAIL_DELETED:
        // A deletion shortens the list under the player's finger, so the scroll position is kept,
        // unlike when mails arrive.
        ReloadKeepingPlace();
        break;
    // New flags need no reload, just the two refreshes below.
    default:
        break;
    }
    RefreshBadges();
    RefreshClaimAll();
}

void CMailPage::OnReceiveAllButtonClick()
{
    // The mailbox books the reply and sends the claim event, on which the gift rows redraw
    // themselves.
    SendRequest(kCmdClaimAllMailGifts, {}, Wait::No);
}

void CMailPage::AddBattlePageDelegate()
{
    // Found by id and not by index, which may have shifted since the reply. If the report is gone,
    // no fight starts.
    if (const auto report = MailList().MailById<CChallengeMailData>(revengeMailId))
        StartFight(PetList().GetPVPPetData(), report->player);
}
