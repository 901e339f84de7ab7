// The offer, after a lost battle, to revive the team for diamonds, to start again or to give up.
#pragma once

#include "ui/boxes/MessageBox.h"

class CConditionFlag;

class CReliveBattle : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_RELIVE;
    static CReliveBattle* Create() { return CreateBox<CReliveBattle>("base_02.png"); }

    bool init(const char* background) override;
    bool IsModelBox() const override { return true; }
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(int sectionUid, const std::vector<CConditionFlag*>& flags);

private:
    void OnReliveClick();
    void CloseWith(eEventType choice);

    int stageId = 0;
    Ref<Button> reliveButton;
    Ref<NumberLabel> priceLabel;
    Ref<Label> relivesLeftLabel;
    Ref<Node> conditionLines;
};
