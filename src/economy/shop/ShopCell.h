// One offer as a row of a shop, and the table of such rows that the shop page and the quick-buy box show.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "economy/shop/ShopDataList.h"
#include "platform/engine/widgets/TableView.h"
#include "ui/text/TextNode.h"

class CItemConfig;

class CShopCell : public TableViewCell
{
public:
    static constexpr Size kSize{640, 152};

    static CShopCell* Create(eShopDataType type, int index);
    // An index past the end leaves the row empty.
    void ReloadData(eShopDataType type, int index);

    void onEnter() override;
    void onExit() override;

private:
    const CShopData* Offer() const { return ShopData().GetShopDataByIdx(offerIndex, listType); }
    void AddItem(Node* background, const CItemConfig& item);
    void AddBuyButton(const CShopData& offer);
    void OnBuyButtonClick();
    void TimeCount();

    eShopDataType listType = SHOP_ITEM;
    int offerIndex = 0;
    Ref<TextNode> countdown;
    EventSubscriptions subscriptions;
};

class CShopTable : public TableView
{
public:
    // Empty until ShowList.
    static CShopTable* Create(Size size) { return adopt(new CShopTable(size)); }
    void ShowList(eShopDataType type);

private:
    struct Source final : TableViewDataSource
    {
        int numberOfCellsInTableView(TableView*) override;
        Size tableCellSizeForIndex(TableView*, int) override { return CShopCell::kSize; }
        TableViewCell* tableCellAtIndex(TableView* table, int index) override;

        eShopDataType type = SHOP_ITEM;
    };

    explicit CShopTable(Size size) : TableView(&source, size, Direction::Vertical, FillOrder::TopDown) {}

    Source source;
};
