// The quick-buy box: a shop list under the question whether to buy gold, with the way to the next VIP level.
#pragma once

#include "economy/shop/ShopCell.h"
#include "ui/boxes/MessageBox.h"

class CShopBox : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_SHOP;
    static CShopBox* Create() { return CreateBox<CShopBox>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    void Close() override;
    void RefreshContent() override { RefreshContent(SHOP_COIN_GOODS); }
    void RefreshContent(eShopDataType type);

private:
    void ReloadData();
    void OnEvent(stEventArg*) { ReloadData(); }

    eShopDataType listType = SHOP_COIN_GOODS;
    Ref<Label> title;
    Ref<Label> progress;
    Ref<CShopTable> table;
};
