// Quick-clear: a cleared section is won again, several times at once, without a battle. One box asks how often, and
// the other shows what it brought.
#pragma once

#include "platform/engine/layout/Layout.h"
#include "ui/boxes/MessageBox.h"

class CRewardPanel;
class CSectionData;

// What the digit strip "14x22.png" shows for a count without a limit.
inline constexpr const char* kUnlimitedCount = "<";

class CInduceBattle : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_INDUCE_BATTLE;
    static CInduceBattle* Create() { return CreateBox<CInduceBattle>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    void Close() override;
    using IMessageBox::RefreshContent;
    void RefreshContent(unsigned chapter, unsigned section);

private:
    const CSectionData* Section() const;
    void ShowAllowance();
    // Keeps the count between 1 and the most that one request may ask for.
    void SetCount(int value);
    void OnReduceClick() { SetCount(count - 1); }
    void OnAddClick() { SetCount(count + 1); }
    void OnAllClick() { SetCount(maxCount); }
    bool PassesChecks(const CSectionData& section) const;
    void OnConfirmClick();
    void SendMsgToServer();
    void RemoveAnima();

    unsigned chapterUid = 0;
    unsigned sectionUid = 0;
    int count = 1;
    int maxCount = 1;
    Ref<NumberLabel> countLabel;
    Ref<NumberLabel> allowanceLabel;
    Ref<Button> confirmButton;
};

class CInduceReward : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_INDUCE_REWARD;
    static CInduceReward* Create() { return CreateBox<CInduceReward>("base_01.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void onExit() override;

private:
    Layout banner;
    CRewardPanel* rewards = nullptr;
    Ref<Node> cards;
};
