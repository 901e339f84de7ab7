// One friend in the list. Expanded, it shows the friend's team and the buttons to challenge and to delete.
#pragma once

#include "social/ExpandingRow.h"
#include "ui/boxes/LabelTips.h"

class CFriendCell;

class CFriendCellDelegate
{
public:
    virtual void onCellChick(CFriendCell*) {}

protected:
    ~CFriendCellDelegate() = default;
};

class CFriendCell : public CExpandingRow, public CLabelTipsDelegate
{
public:
    static constexpr int kHeight = 96;
    static constexpr int kExpandedHeight = 315;

    static CFriendCell* Create(int index);
    void ReloadData(int index) override;

    CFriendCellDelegate* delegate = nullptr;

private:
    void OnTap() override;
    void OnChallengeButtonClick();
    void OnDeleteButtonClick();
    void OnFirstButtonClick() override;

    // Fixed at the press: the list may change, and this row be reused, before the question is answered.
    unsigned uidToDelete = 0;
};
