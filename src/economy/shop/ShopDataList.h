// The offers of the shops, one list for each, and the replies to buying from a shop and to paying for its refresh.
#pragma once

#include "core/net/NetworkDelegate.h"
#include "economy/EconomyProtocol.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

// Also the tab numbers of the shop page.
enum eShopDataType : int
{
    SHOP_ITEM = 0,
    SHOP_PVP = 2,
    SHOP_COIN_GOODS = 3, // copies of the item shop's offers that give gold
    SHOP_GOLD_TICKET = 4,
    SHOP_BLACK_MARKET = 5,
    SHOP_WORLD_BOSS = 6,
    SHOP_TYPE_COUNT = 7,
};

class CShopData
{
public:
    int store_id = 0;
    int item_id = 0;
    int price_type = 0; // eShopPriceType
    int price = 0;
    std::string flag_png = "0"; // the picture of a corner flag; "0" or empty for none
    int discount = 0;
    int disp_seq = 0;
    int count = 1;
    int limit_buy_cnt = 0;
    int limit_end_time = 0; // by the server clock; 0 for none
    int sale_out = 0;
    int is_limit_cnt = 0; // 1: offered only during the registration window
};

class CShopDataList : public CNetworkDelegate
{
public:
    static CShopDataList* SharedShopData();

    bool OnMessage(const std::string& command, const ISFSObject& reply) override;
    virtual void ClearData(eShopDataType type);
    void ClearAllData();

    // False when nothing was sent: the list is fresh enough, or there is no such list.
    bool RequestData(eShopDataType type, bool force);
    static void BuyProduct(int storeId);
    static void BuyRefreshShop(int iType, int iCost);
    // Its two arguments for a list; both 0 for one that cannot be refreshed.
    static int GetRefreshType(eShopDataType type);
    static int GetRefreshCost(eShopDataType type);

    // In display order. A list reply replaces the offers, so keep a store id rather than a pointer or an index.
    const std::vector<CShopData>& GetOffers(eShopDataType type) const;
    const CShopData* GetShopDataByIdx(int index, eShopDataType type) const;
    const CShopData* GetShopDataByUid(int storeId, eShopDataType type) const;
    // Changes only the first offer with that id, over all the lists.
    void ChangeShopDataByUidAndCount(int storeId, int saleOut);

    static bool SortByDisplaySeq(const CShopData* a, const CShopData* b);

private:
    CShopDataList() = default;

    void OnList(eShopDataType type, const ISFSObject& reply);
    void TakeTickets(int storeId) const;
    void OnPurchase(const ISFSObject& reply);
    void OnRefresh(const ISFSObject& reply);

    std::array<std::vector<CShopData>, SHOP_TYPE_COUNT> lists;
    // When the last list of any type was stored, by the device clock.
    std::time_t stamp = 0;
};

inline CShopDataList& ShopData()
{
    return *CShopDataList::SharedShopData();
}
