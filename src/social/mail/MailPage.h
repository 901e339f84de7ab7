// The inbox: a tab for each kind of mail, and a button that claims all gifts.
#pragma once

#include "social/RowListPage.h"
#include "social/mail/MailCell.h"

class CMailPage : public CRowListPage, public CMailCellDelegate
{
public:
    static CMailPage* Create() { return CreatePage<CMailPage>(); }
    CMailPage() : CRowListPage(CMailCell::kHeight, CMailCell::kExpandedHeight) {}

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

    // The tabs of the page, which must be shown.
    void OnSystemButtonClick() { ChooseTab(MAIL_CELL_SYSTEM); }
    void OnAddFriendButtonClick() { ChooseTab(MAIL_CELL_FRIEND_REQUEST); }
    void OnGiftButtonClick() { ChooseTab(MAIL_CELL_GIFT); }
    void OnChallengeButtonClick() { ChooseTab(MAIL_CELL_PVP_REPORT); }

private:
    CMyTableViewCell* tableCellAtIndex(CMyTableView* view, int index) override;
    int numberOfCellsInTableView(CMyTableView*) override;
    void onCellChick(CMailCell* row) override { ToggleRow(*row); }
    void AddBattlePageDelegate() override;

    void ChooseTab(eMailCellType tab);
    void ReloadData() { tableView->ReloadData(); }
    void ReloadKeepingPlace();
    void RefreshBadges();
    void RefreshClaimAll();
    void OnEvent(stEventArg* arg);
    void OnReceiveAllButtonClick();

    eMailCellType category = MAIL_CELL_SYSTEM;
    Ref<Label> hintLabel;
    Ref<Button> claimAllButton;
    std::vector<Ref<Sprite>> badges; // by category
    int revengeMailId = 0;
};
