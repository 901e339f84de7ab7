// The box that sells PvP attempts for diamonds. It stays open after a purchase.
#pragma once

#include "ui/boxes/MessageBox.h"

class CAddPvpTimes : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_ADD_PVP_TIMES;
    static CAddPvpTimes* Create() { return CreateBox<CAddPvpTimes>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void Show() override;

private:
    void OnDiamondClick();
    void OnEvent(stEventArg*) { RefreshContent(); }

    int price = 0;
    Ref<NumberLabel> priceLabel;
    Ref<NumberLabel> chancesLabel;
};
