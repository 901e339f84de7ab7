// The page of the friend room: the friends, sorted; the daily gift; adding a friend; and friendly fights.
#pragma once

#include "social/RowListPage.h"
#include "social/friends/FriendCell.h"
#include "ui/boxes/SelectBox.h"

class CFriendPage : public CRowListPage, public CFriendCellDelegate, public CSelectBoxDelegate
{
public:
    static CFriendPage* Create() { return CreatePage<CFriendPage>(); }
    CFriendPage() : CRowListPage(CFriendCell::kHeight, CFriendCell::kExpandedHeight) {}

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

private:
    CMyTableViewCell* tableCellAtIndex(CMyTableView* view, int index) override;
    int numberOfCellsInTableView(CMyTableView*) override;
    void onCellChick(CFriendCell* row) override { ToggleRow(*row); }
    void SelectBoxCellOnChick(unsigned row) override;
    void AddBattlePageDelegate() override;

    void ReloadData();
    void RefreshGiftButton();
    void OnEvent(stEventArg* arg);
    void Challenge(int index);
    void OnGiftButtonClick();
    void OnAddButtonClick();
    void OnSortButtonClick() { OpenSelectBox(SELECT_FRIEND_SORT, this); }

    Ref<Button> giftButton;
    Ref<Sprite> giftBadge;
    Ref<NumberLabel> countLabel;
    unsigned sortIndex = 0;
    // Not the row's index, which a push can change during the run-in.
    unsigned challengedUid = 0;
};
