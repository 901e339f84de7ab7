// A room's information and upgrade pages, which no button opens.
#include "economy/EconomyProtocol.h"
#include "economy/base/RoomList.h"
#include "economy/base/RoomPages.h"
#include "shell/home/MainPage.h"
#include "support/Customer.h"

namespace
{
constexpr int kPageZ = 110;
constexpr int kWood = 4004001;
constexpr int kGear = 4004002;
constexpr const char* kUpgrade = "text_zh_upgrade.png";

class RoomUpgradeJourney : public test::Customer
{
protected:
    // Does by hand what a button would do: places the page over the main page and calls OnShow,
    // which has to come before the page is looked at.
    template <class Page>
    Page* Open(e_MainButtonType room)
    {
        Page* page = Place(game.MainPage(), Page::Create(room), {}, kPageZ);
        page->OnShow();
        game.Settle();
        return page;
    }

    // Spends whatever the player owns before granting, so that the stock is exactly the given
    // count and not added to the profile's.
    void Stock(int itemUid, int count)
    {
        game.WithPlayer([=](server::Player& player) {
            server::SpendItems(player, {{itemUid, server::ItemCount(player, itemUid)}}, 0);
            server::GrantItem(player, itemUid, count);
        });
    }
};
} // namespace

TEST_F(RoomUpgradeJourney, TheInformationClosesOnlyOnATapBesideIt)
{
    auto* page = Open<CRoomInfo>(kRoomFriends);
    EXPECT_TRUE(driver.Shows("房间等级 1"));
    driver.Screenshot("information");
    // One drag starts inside and ends beside the page, the other goes the opposite way. Neither
    // may close it.
    driver.Drag({320, 480}, {30, 480});
    driver.Drag({30, 480}, {320, 480});
    EXPECT_TRUE(page->isVisible());
    driver.Tap({30, 480});
    EXPECT_FALSE(page->isVisible());
}

TEST_F(RoomUpgradeJourney, AnUpgradeNeedsEveryMaterial)
{
    Stock(kWood, 9);
    Stock(kGear, 6);
    auto* page = Open<CRoomLevelUp>(kRoomFriends);
    // Wood is one short while gear is more than enough, so one missing material has to stop the
    // request.
    EXPECT_TRUE(driver.Shows("9/10") && driver.Shows("6/5"));
    driver.Screenshot("short");
    Tap(kUpgrade);
    EXPECT_EQ(Sent(kCmdUpgradeRoom), 0u);
    Tap("button_close_01.png");

    Stock(kWood, 10);
    page->OnShow();
    game.Settle();
    driver.Screenshot("enough");
    Tap(kUpgrade);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(RoomList().GetRoomLevelById(kRoomFriends), 2);
    // The upgrade takes 10 wood and 5 gear, which leaves 10 - 10 = 0 and 6 - 5 = 1. Shown again,
    // the page sets these against the next level's cost.
    EXPECT_EQ(Owned(kGear), 1);
    page->OnShow();
    game.Settle();
    EXPECT_TRUE(driver.Shows("0/20") && driver.Shows("1/10"));
}

TEST_F(RoomUpgradeJourney, ARoomWithoutACostOrThatThePlayerLacksCannotBeUpgraded)
{
    // Neither room may send a request, although the upgrade button can be tapped in both.
    for (const e_MainButtonType room : {kRoomMail, kRoomGrownPlanet})
    {
        Open<CRoomLevelUp>(room);
        Tap(kUpgrade);
        Tap("button_close_01.png");
    }
    EXPECT_EQ(Sent(kCmdUpgradeRoom), 0u);
}
