// The box that shows what a star chest needs and holds, and claims it.
#pragma once

#include "platform/engine/widgets/ScrollView.h"
#include "ui/boxes/MessageBox.h"

class CChestData;

// Empty for an item without a row.
class CChestRewardCell : public Layer
{
public:
    static CChestRewardCell* Create(int itemUid, int count);
};

// Three cells a row, from the top.
class CChestRewardTable : public Layer
{
public:
    static CChestRewardTable* Create() { return make<CChestRewardTable>(); }
    void ReloadData(const CChestData& chest);
};

class CChestPage : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_CHEST;
    static CChestPage* Create() { return CreateBox<CChestPage>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent;
    // Null changes nothing.
    void RefreshContent(const CChestData* chest);

private:
    void OnConfirmClick();

    int chestUid = 0;
    Ref<Node> chestAnimation;
    Ref<NumberLabel> neededStars;
    Ref<CChestRewardTable> contents;
    Ref<ScrollView> contentsView;
    Ref<Button> claimButton;
};
