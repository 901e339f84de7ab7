// The shop room's page: one list of offers at a time, with its tickets, its paid refresh and the countdown to the
// free one.
#pragma once

#include "economy/shop/ShopCell.h"
#include "ui/boxes/LabelTips.h"
#include "ui/pages/FramedPage.h"

#include <map>

class CShopPage : public CFramedPage, private CLabelTipsDelegate
{
public:
    static CShopPage* Create(eShopDataType tab = SHOP_ITEM);

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;
    void OnJump(int pageId) override;

    // On a shown page. Those of the four buttons do nothing when their tab is the current one.
    void OnItemButtonClick() { OnTabButtonClick(SHOP_ITEM); }
    void OnPvpButtonClick() { OnTabButtonClick(SHOP_PVP); }
    void OnGoldButtonClick() { OnTabButtonClick(SHOP_GOLD_TICKET); }
    void OnBlackMarketButtonClick() { OnTabButtonClick(SHOP_BLACK_MARKET); }
    // Also takes the tab buttons away until the next show.
    void showWorldBossShop();

    // Seconds to the next free refresh. Mode 0 is the item shop's three a day; any other, the one of the rest.
    static int GetTimeLeft(int mode);

    // It survives hiding. Another page may set it before OnShow; an open black market overrides it there.
    eShopDataType currentTab = SHOP_ITEM;

private:
    struct TicketCounter
    {
        Ref<Sprite> icon;
        Ref<NumberLabel> count;
    };

    // What exists only while the page is shown.
    struct View
    {
        Ref<Node> frame;
        Ref<Node> tips;
        Ref<CShopTable> table;
        Ref<NumberLabel> countdown;
        std::map<eShopDataType, Ref<Button>> tabButtons;
        std::map<eShopDataType, TicketCounter> tickets;
    };

    void AddTabButtons();
    void AddTicketCounters();
    void AddShopTips(const char* file);
    void OnTabButtonClick(eShopDataType tab);
    void SwitchTo(eShopDataType tab, bool force);
    void RefreshTicketCount();
    void ReloadData();
    void StartCountdown();
    void TimeDown();
    int GetRefreshCost() const;
    void OnRefreshButtonClick();
    void OnFirstButtonClick() override;
    void OnEvent(stEventArg* arg);
    void OnBlackMarketTick();

    View view;
};
