// The animated box of a promotion series: its start, its outcome, the rewards and the top tier. A pet's skill that went
// up is celebrated in it too. Confirming reports the kind on the event bus, which drives the next box of the chain.
#pragma once

#include "platform/engine/widgets/ScrollView.h"
#include "ui/boxes/MessageBox.h"

enum ePvpTipsKind : int
{
    PVP_TIPS_SERIES_START = 1,
    PVP_TIPS_SERIES_FAILED = 2,
    PVP_TIPS_PROMOTED = 3,
    PVP_TIPS_REWARDS = 4,
    PVP_TIPS_TOP_TIER = 5,
    PVP_TIPS_SKILL_UP = 6,
};

// Empty for an item without a row.
class CPvpAdvanceRewardCell : public Layer
{
public:
    static CPvpAdvanceRewardCell* Create(int itemUid, int count);
};

// The rewards of the division just left, three to a row.
class CPvpAdvanceRewardTable : public Layer
{
public:
    static CPvpAdvanceRewardTable* Create() { return make<CPvpAdvanceRewardTable>(); }
    void ReloadData();
};

class CPvpAdvanceTips : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_PVP_ADVANCE_TIPS;
    static CPvpAdvanceTips* Create() { return CreateBox<CPvpAdvanceTips>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(int value);

private:
    void OnConfirmClick();

    int kind = PVP_TIPS_SERIES_START;
    Ref<Node> rewardFrame;
    Ref<ScrollView> rewardView;
    Ref<CPvpAdvanceRewardTable> rewardTable;
    Layout starsAnimation;
};
