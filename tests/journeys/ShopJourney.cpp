// The shop, the refill boxes, the coin factory, the storage and the web page, by touch from the main page.
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/PageJump.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "economy/base/StoragePage.h"
#include "economy/shop/RefillBoxes.h"
#include "economy/shop/ShopBox.h"
#include "economy/shop/ShopPage.h"
#include "economy/shop/ShopTradePage.h"
#include "economy/shop/VipBoxes.h"
#include "shell/home/MainPage.h"
#include "support/Customer.h"
#include "ui/items/CommonCell.h"
#include "ui/items/ItemDesc.h"

namespace
{
// Plays the shop, refill boxes, factory, storage and web page through simulated touches. The
// checks compare three sides: what the screen shows, what the client's shared data holds, and
// which requests were sent. Helpers press a row's button by the row's visible text, confirm, and
// let the game run on. Amounts and request counts that matter are noted before an action, so a
// check sees that action's effect alone. Some tests change client data, the clock or the server's
// player first, to reach states that touches alone would not give quickly.
constexpr const char* kBuy = "button_normal_l_orange.png";
constexpr const char* kSoldOut = "state_shop_6.png";
constexpr const char* kDiamondButton = "button_normal_m_green.png";
constexpr int kSmallPotion = 4000001;
constexpr int kLollipop = 4000012;

class ShopJourney : public test::Customer
{
protected:
    // Null when no row in view has that text.
    Node* InRow(const char* rowText, const char* textOrPicture)
    {
        // The first row holding the text decides. If that row lacks the wanted button or picture
        // the result is null too, even when a later row with the same text has it.
        for (CShopCell* row : driver.FindAll<CShopCell>())
            if (driver.Find(rowText, row))
                return driver.Find(textOrPicture, row);
        return nullptr;
    }
    void Buy(const char* rowText)
    {
        // Nothing here checks that the purchase went through, so the helper also serves the case
        // where gold is short and another box opens.
        Tap(InRow(rowText, kBuy));
        Tap(kYes);
        driver.Wait(1);
    }
    // The buy button of a shop row is pressed, then a fresh list arrives without the newcomer's offer.
    void PressBuyThenDropTheNewcomersOffer(const char* rowText)
    {
        // The question must be open before the list changes, because the tests are about an answer
        // given to an older list. It is left unanswered here, and the caller taps yes.
        game.OpenRoom(kRoomShop);
        Tap(InRow(rowText, kBuy));
        CLoginData::ShareLoginData()->registrationCountdown = 0;
        ShopData().RequestData(SHOP_ITEM, true);
        game.Settle();
    }
    void SetTime(int hour, int minute, int second)
    {
        // The minute counts from one, relative to GetTodayInHour: SetTime(12, 1, 0) adds nothing
        // to its result, and SetTime(12, 0, 59) adds (0 - 1) * 60 + 59 = -1 second.
        BaseData().SetSystemTime(BaseData().GetTodayInHour(hour, 0) + (minute - 1) * 60 + second);
    }
    // The cast to a reference throws std::bad_cast if the room holds another kind of page, so a
    // wrong page fails here and not in a later check.
    CShopPage& Shop() { return dynamic_cast<CShopPage&>(*game.MainPage()->GetRoomPage(kRoomShop)); }
};

TEST_F(ShopJourney, AnOfferSellsOutUntilTheShopIsRefreshed)
{
    const int potions = Owned(kSmallPotion);
    game.OpenRoom(kRoomShop);
    Buy("小经验药水");
    EXPECT_FALSE(driver.Shows(kSoldOut));
    Buy("小经验药水");
    EXPECT_TRUE(InRow("小经验药水", kSoldOut));
    EXPECT_EQ(Owned(kSmallPotion), potions + 10);
    driver.Screenshot("items");

    // Read after both purchases, so that the difference below is the price of the refresh alone.
    const int diamonds = BaseData().GetDiamond();
    Tap("text_zh_refresh.png");
    EXPECT_TRUE(driver.Shows("是否消耗20钻石进行刷新?"));
    Tap(kYes);
    EXPECT_FALSE(driver.Shows(kSoldOut));
    EXPECT_EQ(BaseData().GetDiamond(), diamonds - 20);

    // The first row's button, scrolled up out of the list.
    driver.Drag({250, 300}, {250, 420});
    driver.Wait(0.5f);
    // A fixed point is touched because the button has left the visible part of the list. A tip
    // opening here would mean that clipped rows still take touches.
    driver.Tap(Vec2{450, 580});
    EXPECT_FALSE(ShownBox<CLabelTips>());
}

TEST_F(ShopJourney, APurchaseIsOfTheOfferThatWasPressed)
{
    // The newcomer's offer above it drops out, so every row moves up.
    PressBuyThenDropTheNewcomersOffer("小经验药水");
    Tap(kYes);
    // The offer's own id is compared, since a row index kept from the press would name a different
    // offer after the move. With no request at all, at(0) throws and the test fails as well.
    EXPECT_EQ(game.server.Requests(kCmdBuyProduct).at(0).params.GetInt("store_id"), 102);
}

TEST_F(ShopJourney, AnOfferGoneBeforeTheConfirmIsNotBought)
{
    PressBuyThenDropTheNewcomersOffer("扭蛋券");
    ASSERT_FALSE(InRow("扭蛋券", kBuy)) << "the newcomer's offer is gone";
    Tap(kYes);
    EXPECT_EQ(Sent(kCmdBuyProduct), 0u);
}

TEST_F(ShopJourney, TabsShowTheirTicketsAndSurviveHiding)
{
    game.OpenRoom(kRoomShop);
    EXPECT_FALSE(driver.Shows("icon_button_21.png")) << "no black market";
    // The second tap falls on the tab that is already open and must not fetch its list again,
    // hence the single request below.
    Tap("icon_button_35.png");
    Tap("icon_button_35.png");
    EXPECT_EQ(Sent(kCmdGetPvpShop), 1u);
    Buy("中经验药水");
    EXPECT_EQ(Owned(kItemPurpleTicket), 50);
    // The search is limited to the shop page, so the same number elsewhere on the screen does not
    // count.
    EXPECT_EQ(driver.FindAll("50", &Shop()).size(), 1u);
    driver.Screenshot("pvp");
    Tap(kBack);
    game.OpenRoom(kRoomShop);
    EXPECT_EQ(Shop().currentTab, SHOP_PVP);
    JumpToPage(JUMP_ITEM_SHOP);
    EXPECT_EQ(Shop().currentTab, SHOP_ITEM);

    // The page is switched by a direct call. In this mode the tab picture tapped earlier is gone,
    // and a refresh is paid in red tickets: 20 are taken and 40 stay.
    Shop().showWorldBossShop();
    game.Settle();
    EXPECT_FALSE(driver.Shows("icon_button_35.png"));
    Tap("text_zh_refresh.png");
    EXPECT_TRUE(driver.Shows("是否消耗20红票进行刷新?"));
    Tap(kYes);
    EXPECT_EQ(Owned(kItemRedTicket), 40);
    EXPECT_EQ(driver.FindAll("40", &Shop()).size(), 3u) << "the tickets left, and two prices";
    Tap(kBack);

    // After the boss shop, the ordinary opening event has to bring back the item rows with their
    // buy buttons.
    SendEvent(EVENT_OPEN_SHOP_PAGE);
    game.Settle();
    EXPECT_TRUE(InRow("小经验药水", kBuy));
}

TEST_F(ShopJourney, TheBlackMarketComesFirstUntilItCloses)
{
    BaseData().highShopTimeLeft = 5;
    game.OpenRoom(kRoomShop);
    EXPECT_EQ(Shop().currentTab, SHOP_BLACK_MARKET);
    driver.Screenshot("black-market");
    // Setting the time to zero and sending the tick by hand closes the market at once, without
    // waiting out the five seconds. The page must then fall back to the items tab.
    BaseData().highShopTimeLeft = 0;
    SendEvent(EVENT_BLACK_MARKET_TICK);
    EXPECT_EQ(Shop().currentTab, SHOP_ITEM);
    EXPECT_FALSE(driver.Shows("icon_button_21.png"));
    EXPECT_EQ(Sent(kCmdGetItemShop), 0u);

    Tap("icon_button_35.png");
    driver.Drag({250, 300}, {250, 360});
    driver.Wait(0.5f);
    // The time left is still zero, so the next tick has nothing to close. Comparing the scroll
    // offset shows that it does not throw the player's list back to its start.
    const Vec2 offset = driver.Find<CShopTable>()->getContentOffset();
    SendEvent(EVENT_BLACK_MARKET_TICK);
    EXPECT_EQ(driver.Find<CShopTable>()->getContentOffset(), offset);
}

TEST_F(ShopJourney, CountdownsRunToTheFreeRefreshAndToTheEndOfAnOffer)
{
    // Mode 0 runs to 12:01 and 18:01, mode 1 to 21:01. At 12:01:00 mode 0 gives 0, and one second
    // later it already counts to 18:01, six hours less a second. From 22:01 both run into the next
    // day: 14 hours to 12:01 and 23 hours to 21:01.
    const struct
    {
        int hour, minute, second, mode, left;
    } cases[] = {{12, 0, 59, 0, 1},       {12, 1, 0, 0, 0},         {12, 1, 1, 0, 6 * 3600 - 1},
                 {12, 1, 0, 1, 9 * 3600}, {22, 1, 0, 0, 14 * 3600}, {22, 1, 0, 1, 23 * 3600}};
    for (const auto& [hour, minute, second, mode, left] : cases)
    {
        SetTime(hour, minute, second);
        EXPECT_EQ(CShopPage::GetTimeLeft(mode), left) << hour << ':' << minute << ':' << second;
    }

    // Five seconds before the refresh at 12:01:00, so the countdown passes zero within the test.
    // The two requests expected below are the one for opening the shop and the one at zero.
    SetTime(12, 0, 55);
    game.OpenRoom(kRoomShop);
    // A reference, so later reads see the running value and the assignment further down changes
    // the client's own countdown.
    int& window = CLoginData::ShareLoginData()->registrationCountdown;
    const int before = window;
    driver.WaitFor("00:00:01");
    EXPECT_TRUE(driver.Shows("限时：6天23小时59分"));
    driver.Wait(3);
    EXPECT_EQ(Sent(kCmdGetItemShop), 2u);
    // About seven seconds pass: four until one second is left, then three more. A second place
    // counting the same value down would take roughly twice that and break the bound of eight.
    EXPECT_GE(window, before - 8) << "only the main page counts it down";

    window = 0;
    // A week is more than the 6 days, 23 hours and 59 minutes shown above, so the timed offer has
    // ended, while the zero just set ends the newcomer's offer.
    BaseData().SetSystemTime(BaseData().GetSystemTime() + 7 * 86400);
    driver.Wait(2);
    EXPECT_FALSE(driver.Shows("限时：") || driver.Shows("shop_flag_newcomer.png"));
}

TEST_F(ShopJourney, TooLittleGoldLeadsToTheGoldBoxAndOnToTheVipBoxes)
{
    game.WithPlayer([](server::Player& player) { player.SetVar("golds", 10); });
    game.OpenRoom(kRoomShop);
    Buy("小经验药水");
    ASSERT_TRUE(driver.Shows("金币不足，是否购买金币?"));
    EXPECT_TRUE(driver.Shows("4400") && driver.Shows("9/9"));
    driver.Screenshot("gold");
    // Looked up anew on each press and only inside the gold box, as other boxes use the same green
    // button picture.
    const auto buyGold = [this] { Tap(driver.Find(kDiamondButton, ShownBox<CAddCoinPage>())); };
    for (int bought = 0; bought < 9; ++bought)
        buyGold();
    // A lower bound: nine purchases bring at least 9 * 4400 = 39600 on top of the 10 left to the
    // player.
    EXPECT_GE(BaseData().GetCoins(), 10 + 9 * 4400);
    EXPECT_TRUE(driver.Shows("0/9"));
    // The tenth press has no chance left. It must send nothing, so the count stays at nine, and
    // open the VIP hint instead.
    buyGold();
    EXPECT_EQ(Sent(kCmdBuyGold), 9u);
    driver.Screenshot("vip-tips");
    Tap("text_ui_35.png");
    EXPECT_FALSE(ShownBox<VipTips>());
    EXPECT_TRUE(driver.Shows("升级到V3需要升级到RANK 30") && driver.Shows("V0"));
    driver.Screenshot("vip");
    driver.Drag({320, 250}, {320, 650});
    driver.Wait(1);
    EXPECT_FALSE(driver.Shows("V0"));
    game.CloseBoxes();

    // The box is reused, and must tell of the present.
    BaseData().rankToNext = 0;
    BaseData().rmbToNext = 12;
    OpenBox<CVIPInfo>();
    game.Settle();
    EXPECT_TRUE(driver.Shows("再充值120钻石成为V3") && driver.Shows("V0"));
}

TEST_F(ShopJourney, TheGoldBoxShowsTheChancesOfTheVipDataItAskedFor)
{
    // The client starts with an outdated zero. Opening the box must ask for the VIP data once and
    // then redraw from the answer, so 0/9 may not remain on the screen.
    BaseData().buyGoldChanceLeft = 0;
    BaseData().vipInfoTime = 0;
    const std::size_t asked = Sent(kCmdGetVip);
    JumpToPage(JUMP_GOLD_BOX);
    game.Settle();
    EXPECT_EQ(Sent(kCmdGetVip), asked + 1);
    EXPECT_TRUE(driver.Shows("9/9"));
    EXPECT_FALSE(driver.Shows("0/9"));
    driver.Screenshot("gold-box");
}

TEST_F(ShopJourney, TheQuickBuyBoxSellsGold)
{
    const int golds = BaseData().GetCoins();
    OpenBox<CShopBox>(SHOP_COIN_GOODS);
    game.Settle();
    EXPECT_EQ(driver.FindAll<CShopCell>().size(), 2u);
    driver.Screenshot("quick-buy");
    // The row helper looks through the shop cells on screen, not through the shop page, and
    // therefore works in this box too.
    Buy(">12000");
    EXPECT_EQ(BaseData().GetCoins(), golds + 12000);
}

TEST_F(ShopJourney, StaminaIsRefilledWithCandyOrDiamonds)
{
    const int stamina = BaseData().sweet;
    JumpToPage(JUMP_STAMINA_BOX);
    game.Settle();
    EXPECT_TRUE(driver.Shows("6/6"));
    Tap("item_4000012.png");
    Tap("text_zh_use.png");
    EXPECT_EQ(Owned(kLollipop), 59);
    EXPECT_TRUE(driver.Shows("体力+20") && driver.Shows("59"));
    driver.Screenshot("stamina");
    Tap(kDiamondButton);
    // The candy gives 20 and the diamonds 120. Together they lower the chances only from 6/6 to
    // 5/6.
    EXPECT_EQ(BaseData().sweet, stamina + 20 + 120);
    EXPECT_TRUE(driver.Shows("5/6") && driver.Shows("体力+120"));

    // The choice stays on a candy that is used up.
    Warehouse().AddMaterialToList(kLollipop, 0, false);
    game.CloseBoxes();
    JumpToPage(JUMP_STAMINA_BOX);
    game.Settle();
    Tap("text_zh_use.png");
    EXPECT_TRUE(driver.Shows("体力不够哦！"));
    // Both requests come from the refills above, so pressing use with no candy left has sent none.
    EXPECT_EQ(Sent(kCmdAddSweet), 2u);
}

TEST_F(ShopJourney, TheStaminaBoxShowsTheCandiesThatItAskedFor)
{
    // Only the client's copy is emptied. The server still has the 60 candies, and the box has to
    // fetch them.
    Warehouse().ClearData();
    JumpToPage(JUMP_STAMINA_BOX);
    game.Settle();
    EXPECT_EQ(Owned(kLollipop), 60);
    // A candy counted as none before the answer came could not be used.
    Tap("item_4000012.png");
    Tap("text_zh_use.png");
    EXPECT_EQ(Owned(kLollipop), 59);
}

TEST_F(ShopJourney, TheFactoryPaysOutAndGrowsToItsTopLevel)
{
    BaseData().factoryFlag = true;
    game.OpenRoom(kRoomCoinFactory);
    for (const char* words : {"这里是金币工厂", "升级车间，生产得更快"})
    {
        // The second help text appears only after the first is tapped away, so each is awaited
        // before its tap. The flag is cleared once both are through.
        driver.WaitFor(words);
        Tap("help_text_02.png");
    }
    EXPECT_FALSE(BaseData().factoryFlag);
    EXPECT_TRUE(driver.Shows("720/2000") && driver.Shows("360/h") && driver.Shows("60/3"));
    driver.Screenshot("factory");
    const int golds = BaseData().GetCoins();
    Tap("icon_button_07.png");
    Tap("icon_button_07.png");
    EXPECT_EQ(Sent(kCmdCollectFactory), 1u) << "an empty store is not asked for";
    EXPECT_EQ(BaseData().GetCoins(), golds + 720);

    Tap("icon_button_10.png");
    // One upgrade spends three of the 60 parts, leaving 57, and the next one costs six. Output and
    // capacity both grow by half.
    EXPECT_TRUE(driver.Shows("540/h") && driver.Shows("0/3000") && driver.Shows("57/6") && driver.Shows("升级！"));
    // With the upgrade above these make five taps but only four requests: the last finds the
    // factory at its top level and sends nothing.
    for (int tap = 0; tap < 4; ++tap)
        Tap("icon_button_10.png");
    EXPECT_EQ(Sent(kCmdWorkshopLevelUp), 4u);
    EXPECT_TRUE(driver.Shows("工厂等级已满"));
    driver.Screenshot("factory-full");
}

TEST_F(ShopJourney, AWorkshopLevelWithoutARowCannotBeUpgraded)
{
    game.WithPlayer([](server::Player& player) { player.State("factory")["level"] = 40; });
    game.OpenRoom(kRoomCoinFactory);
    // The search finds the picture, and the button is its parent. The cast gives null for any
    // other node, which the assertion catches before it is used.
    const auto* upgrade = dynamic_cast<Button*>(driver.WaitFor("icon_button_10.png")->getParent());
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(BaseData().workshopLevel, 40);
    EXPECT_FALSE(upgrade->isEnabled());
    Tap(upgrade);
    EXPECT_EQ(Sent(kCmdWorkshopLevelUp), 0u);
}

TEST_F(ShopJourney, TheStorageShowsOneCategoryAtATime)
{
    game.OpenRoom(kRoomStorage);
    EXPECT_EQ(driver.FindAll<CCommonCell>().size(), 6u);
    // Counted after the room has opened, so its own fetch is left out. Of the three tab taps that
    // follow, only one may send a request.
    const size_t asked = Sent(kCmdGetWarehouse);
    Tap("icon_button_20.png");
    Tap("icon_button_20.png");
    EXPECT_EQ(driver.FindAll<CCommonCell>().size(), 2u);
    Tap("icon_button_19.png");
    EXPECT_EQ(Sent(kCmdGetWarehouse), asked + 1) << "only the materials are asked for again";
    driver.Screenshot("storage");
    Tap("item_4500005.png");
    EXPECT_TRUE(ShownBox<CItemDesc>());
    game.CloseBoxes();
    // The storage stays open, so the new count must reach the visible cell through the data change
    // itself.
    Warehouse().AddMaterialToList(4500005, 777, true);
    EXPECT_TRUE(driver.Shows("777"));
}

TEST_F(ShopJourney, TheWebPageGoesBackThroughItsHistory)
{
    game.OpenRoom(kRoomLottery);
    Tap("图鉴");
    WebView* view = driver.Find<WebView>();
    ASSERT_TRUE(view && view->getUrl().ends_with("/zok/m/petMuseumCenter.jsp"));
    driver.Screenshot("web");
    EXPECT_FALSE(view->loadUrl("file:///etc/passwd"));
    // Gives the history a second entry. The refused file address must not add one, so the first
    // back returns to the start page and the second closes the view, while exit closes it in one
    // tap.
    view->loadUrl(view->getUrl() + "?page=2");
    Tap("tarvo_back.png");
    EXPECT_TRUE(driver.Find<CShopTradePage>());
    Tap("tarvo_back.png");
    EXPECT_FALSE(driver.Find<CShopTradePage>());
    Tap("图鉴");
    Tap("tarvo_exit.png");
    EXPECT_FALSE(driver.Find<CShopTradePage>());
}
} // namespace
