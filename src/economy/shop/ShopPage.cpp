/*
 * Builds the shop page when it is shown, chooses the list to open, and keeps it in step with the
 * server and the clock. The value of currentTab decides what the table, the ticket counter, the
 * countdown and the paid refresh refer to. A tab change goes through SwitchTo, which asks ShopData
 * for the list: a reply arrives as EVENT_SHOP_LIST_CHANGED and fills the table, while an unsent
 * request shows the stored offers at once. The widgets live in view, which OnHide empties, so a
 * method that can run on a hidden page has to test view.frame first.
 */
#include "economy/shop/ShopPage.h"

#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PageJump.h"
#include "core/player/PlayerData.h"
#include "platform/host/Random.h"

namespace
{
constexpr int kTableZ = 50;
constexpr int kCountersZ = 100;
constexpr int kRefreshZ = 999;
constexpr int kTipTimelines = 3;
constexpr const char* kCountdownTimer = "free refresh";

struct Tab
{
    eShopDataType type;
    const char* tipsFile;
    const char* refreshQuestion;
    // 0 and null for a shop without a ticket.
    int ticketUid = 0;
    const char* ticketIcon = nullptr;
};

// TabOf falls back to the first row, so the item shop must stay first. Each question holds exactly
// one %d, which receives the cost.
constexpr Tab kTabs[] = {
    {SHOP_ITEM, "shop_tip_1.ccbi", "是否消耗%d钻石进行刷新?"},
    {SHOP_PVP, "shop_tip_2.ccbi", "是否消耗%d紫票进行刷新?", kItemPurpleTicket, "icon_object_15.png"},
    {SHOP_GOLD_TICKET, "shop_tip_4.ccbi", "是否消耗%d金票进行刷新?", kItemGoldTicket, "icon_object_16.png"},
    {SHOP_BLACK_MARKET, "shop_tip_5.ccbi", "是否消耗%d钻石进行刷新?"},
    {SHOP_WORLD_BOSS, "shop_tip_6.ccbi", "是否消耗%d红票进行刷新?", kItemRedTicket, "icon_object_26.png"},
};

// A list without a tab counts as the item shop's.
const Tab& TabOf(eShopDataType type)
{
    const auto found = std::ranges::find(kTabs, type, &Tab::type);
    return found == std::end(kTabs) ? kTabs[0] : *found;
}

bool IsBlackMarketRunning()
{
    return BaseData().IsBlackMarketOpen() || BaseData().highShopTimeLeft > 0;
}

// Hidden and disabled go together.
void SetOffered(Button* button, bool offered)
{
    button->setVisible(offered);
    button->setEnabled(offered);
}
} // namespace

CShopPage* CShopPage::Create(eShopDataType tab)
{
    auto* page = CreatePage<CShopPage>();
    page->currentTab = tab;
    return page;
}

void CShopPage::OnShow()
{
    whileShown.Add({EVENT_SHOP_LIST_CHANGED, EVENT_WAREHOUSE_CHANGED, EVENT_BLACK_MARKET_OPENED,
                    EVENT_BLACK_MARKET_TICK, EVENT_SHOP_PURCHASE_DONE},
                   this, &CShopPage::OnEvent);
    CFramedPage::OnShow();
}

void CShopPage::OnHide()
{
    // The timer stops first, because TimeDown writes to view.countdown and the next line releases
    // it.
    unschedule(kCountdownTimer);
    view = {};
    CFramedPage::OnHide();
}

void CShopPage::OnJump(int pageId)
{
    if (pageId == JUMP_ITEM_SHOP)
        OnItemButtonClick();
    else if (pageId == JUMP_PVP_SHOP)
        OnPvpButtonClick();
}

void CShopPage::LoadView()
{
    // The exchange empties the whole view, so no button or counter of an earlier build is left in
    // the maps.
    removeChild(std::exchange(view, {}).frame);
    view.frame = AddFrame("text_zh_shop.png");
    // A high enough VIP level or a running market wins over a tab that was set before the show.
    if (BaseData().vipLevel >= GlobalInt("iGlobalSpecialStoreShowVIP") || IsBlackMarketRunning())
        currentTab = SHOP_BLACK_MARKET;
    AddShopTips(TabOf(currentTab == SHOP_BLACK_MARKET ? SHOP_BLACK_MARKET : SHOP_ITEM).tipsFile);
    AddTabButtons();
    // The player has come to look, so the shop's room stops beckoning.
    SendEvent(EVENT_BLACK_MARKET_CLOSED);

    view.countdown = Place(view.frame, MakeNumber("", "14x22.png"), {540, height() - 200}, kCentre, kCountersZ);
    Place(view.frame,
          MakeButton("button_normal_m_green.png", "text_zh_refresh.png", [this] { OnRefreshButtonClick(); }),
          {540, height() - 245}, kRefreshZ);
    StartCountdown();
    AddTicketCounters();
    view.table = Place(view.frame, CShopTable::Create({640, height() - 339}), {0, 37}, kTableZ);
    // When either request was not sent, the stored offers fill the table now. Otherwise the reply
    // does it through OnEvent.
    if (!ShopData().RequestData(currentTab, true) || !Warehouse().RequestData(ITEM_TICKET, true))
        ReloadData();
}

void CShopPage::AddTabButtons()
{
    // The click handler captures its tab by value, since the parameter is gone by the time the
    // button is pressed.
    const auto add = [this](eShopDataType tab, const char* background, const char* icon, float x) {
        view.tabButtons[tab] = AddTabButton(view.frame, background, icon, x, [this, tab] { OnTabButtonClick(tab); });
    };
    add(SHOP_BLACK_MARKET, "button_normal_s_red.png", "icon_button_21.png", 312);
    add(SHOP_ITEM, "button_normal_s_orange.png", "icon_button_07.png", 400);
    add(SHOP_PVP, "button_normal_s_orange.png", "icon_button_35.png", 488);
    add(SHOP_GOLD_TICKET, "button_normal_s_orange.png", "icon_button_36.png", 576);
    // This looks a button up in the map, so it must follow the calls that add them. The button is
    // built even when hidden, so that EVENT_BLACK_MARKET_OPENED can reveal it without rebuilding
    // the page.
    SetOffered(view.tabButtons[SHOP_BLACK_MARKET], currentTab == SHOP_BLACK_MARKET);
}

void CShopPage::AddTicketCounters()
{
    const float y = height() - 265;
    for (const Tab& tab : kTabs)
        if (tab.ticketIcon)
            view.tickets[tab.type] = {
                Place(view.frame, Hidden(MakeSprite(tab.ticketIcon)), {143, y}, kBottomLeft, kCountersZ),
                Place(view.frame, MakeNumber("", "14x22.png"), {135, y}, kBottomRight, kCountersZ)};
    // Relies on the world boss row of kTabs having a ticketIcon. Without one, operator[] would
    // insert a counter with null nodes, and this line would use it.
    view.tickets[SHOP_WORLD_BOSS].icon->setVisible(currentTab == SHOP_WORLD_BOSS);
    view.tickets[SHOP_WORLD_BOSS].count->setVisible(false);
}

void CShopPage::AddShopTips(const char* file)
{
    Discard(view.tips);
    // With three timelines the number runs from 1 to 3, giving idle_1 to idle_3.
    const std::string timeline = format("idle_%d", 1 + host::randomBelow(kTipTimelines));
    view.tips = playLayout(view.frame, file, timeline, {10, height() - 280}).root();
}

void CShopPage::OnTabButtonClick(eShopDataType tab)
{
    if (tab != currentTab)
        SwitchTo(tab, true);
}

void CShopPage::showWorldBossShop()
{
    for (const auto& [tab, button] : view.tabButtons)
        SetOffered(button, false);
    SwitchTo(SHOP_WORLD_BOSS, false);
}

void CShopPage::SwitchTo(eShopDataType tab, bool force)
{
    // Stored before the test for a frame, so a call on a hidden page still selects the tab that
    // the next LoadView starts from.
    currentTab = tab;
    if (!view.frame)
        return;
    AddShopTips(TabOf(tab).tipsFile);
    for (const auto& [type, counter] : view.tickets)
    {
        counter.icon->setVisible(type == tab);
        counter.count->setVisible(type == tab);
    }
    // Must come after currentTab has changed, since that decides which ticket is counted.
    RefreshTicketCount();
    if (!ShopData().RequestData(tab, force))
        ReloadData();
}

void CShopPage::RefreshTicketCount()
{
    if (const auto counter = view.tickets.find(currentTab); counter != view.tickets.end())
        counter->second.count->setString(
            std::to_string(Warehouse().GetItemCountByUid(TabOf(currentTab).ticketUid, ITEM_TICKET)));
}

void CShopPage::ReloadData()
{
    view.table->ShowList(currentTab);
}

int CShopPage::GetTimeLeft(int mode)
{
    const CBaseData& base = BaseData();
    const std::vector<int> hours = mode == 0 ? std::vector{12, 18, 21} : std::vector{21};
    // Takes the first hour not yet past. At 13:00 mode 0 skips 12 and returns the 18000 seconds to
    // 18:00; at 22:00 all three are past, and the line below the loop counts to 12:00 of the next
    // day, 50400 seconds. The exact hour returns 0 rather than moving on, and TimeDown needs that
    // zero to ask for the new list.
    for (const int hour : hours)
        if (const long left = base.GetTodayInHour(hour, 0) - base.GetSystemTime(); left >= 0)
            return static_cast<int>(left);
    return static_cast<int>(base.GetTodayInHour(hours.front(), 1) - base.GetSystemTime());
}

void CShopPage::StartCountdown()
{
    schedule(kCountdownTimer, 1, [this](float) { TimeDown(); });
}

void CShopPage::TimeDown()
{
    // The label is not written at zero. The forced request takes its place, and its reply refills
    // the table.
    if (const int left = GetTimeLeft(currentTab == SHOP_ITEM ? 0 : 1); left > 0)
        view.countdown->setString(HoursMinutesSeconds(left));
    else
        ShopData().RequestData(currentTab, true);
}

int CShopPage::GetRefreshCost() const
{
    return CShopDataList::GetRefreshCost(currentTab);
}

void CShopPage::OnRefreshButtonClick()
{
    // The page is the question's delegate, so the payment waits for OnFirstButtonClick.
    ShowQuestion(format(TabOf(currentTab).refreshQuestion, GetRefreshCost()), this);
}

void CShopPage::OnFirstButtonClick()
{
    // Type and cost are read again from currentTab when the question is answered, not kept from
    // when it was asked. Type 0 marks a list that cannot be refreshed, and then nothing is sent.
    if (const int type = CShopDataList::GetRefreshType(currentTab))
        CShopDataList::BuyRefreshShop(type, GetRefreshCost());
}

void CShopPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_SHOP_LIST_CHANGED:
        StartCountdown();
        return ReloadData();
    case EVENT_BLACK_MARKET_OPENED:
        SetOffered(view.tabButtons[SHOP_BLACK_MARKET], true);
        return ReloadData();
    case EVENT_BLACK_MARKET_TICK:
        return OnBlackMarketTick();
    default:
        // A purchase or a warehouse change updates the ticket number alone and leaves the table as
        // it is.
        return RefreshTicketCount();
    }
}

// Once the market has closed this comes every second, and must not keep scrolling the list back to its top.
void CShopPage::OnBlackMarketTick()
{
    if (IsBlackMarketRunning())
        return;
    SetOffered(view.tabButtons[SHOP_BLACK_MARKET], false);
    if (currentTab != SHOP_BLACK_MARKET)
        return;
    // Set directly instead of through SwitchTo, so no request goes out and the stored item offers
    // appear at once. From the next tick on, the test above returns early because the tab is no
    // longer the black market.
    currentTab = SHOP_ITEM;
    AddShopTips(TabOf(SHOP_ITEM).tipsFile);
    ReloadData();
}
