// The box that sells training chances for diamonds.
#pragma once

#include "ui/boxes/MessageBox.h"

class CAddTrainTimes : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_ADD_TRAIN_TIMES;
    static CAddTrainTimes* Create() { return CreateBox<CAddTrainTimes>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void Show() override;

private:
    void OnDiamondClick();
    void OnEvent(stEventArg*) { RefreshContent(); }

    // As shown, so that the server can refuse when it has changed.
    int price = 0;
    Ref<NumberLabel> priceLabel;
    Ref<NumberLabel> purchasesLabel;
};
