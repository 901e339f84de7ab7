// Opens every registered box and every room's page on both screen shapes, and closes it again, so that none rots
// unseen.
#include "pvp/cup/PvpPage.h"
#include "pvp/cup/SortPage.h"
#include "shell/home/MainPage.h"
#include "support/EveryPage.h"
#include "support/Game.h"
#include "ui/boxes/MessageBox.h"

#include <gtest/gtest.h>

namespace
{
class EveryScreen : public testing::TestWithParam<Size>
{
protected:
    void Look(const std::string& name)
    {
        game.Settle();
        driver.Wait(0.6f);
        driver.Screenshot(format("%.0f-%s", GetParam().height, name.c_str()));
    }

    test::Game game{server::Profile::Veteran, GetParam()};
    Driver& driver = game.driver;
};
} // namespace

TEST_P(EveryScreen, EveryBoxOpensAndCloses)
{
    test::PrepareBoxes(game);
    const auto openers = test::BoxOpeners();
    CMessageBoxLayer* manager = CMessageBoxLayer::ShareMessageBoxLayer();
    for (const eMessageBoxType type : CMessageBoxLayer::RegisteredTypes())
    {
        ASSERT_TRUE(openers.contains(type)) << "box " << type << " is not covered";
        openers.at(type)();
        Look(format("box-%02d", type));
        ASSERT_NE(manager->GetMessageBox(type, true), nullptr) << "box " << type;
        CloseShownBox(type);
        game.Settle();
        EXPECT_EQ(manager->GetMessageBox(type, true), nullptr) << "box " << type;
        game.CloseBoxes();
    }
}

TEST_P(EveryScreen, EveryRoomOpensAndItsBackButtonLeavesIt)
{
    for (const unsigned room : test::RoomsWithPages())
    {
        CCTabPage* page = game.MainPage()->GetRoomPage(room);
        ASSERT_NE(page, nullptr) << room;
        // Past the wishing pool's opening hours too.
        page->OnShow();
        game.Settle();
        for (driver.Wait(1); driver.Shows("help_text_02.png"); driver.Wait(1))
            driver.Tap(director().getVisibleRect().centre());
        game.CloseBoxes();
        Look(format("room-%u", room));
        driver.Tap(driver.Find("icon_button_back.png", page));
        game.Settle();
        EXPECT_FALSE(page->isVisible()) << room;
    }
}

// The cup mode's page, which no button opens: ready, facing an opponent, and its season ranking.
TEST_P(EveryScreen, TheCupPageAndItsRanking)
{
    constexpr int kRoomPageZ = 110;
    game.CloseBoxes();
    CPvpPage* page = Place(game.MainPage(), CPvpPage::Create(), {}, kRoomPageZ);
    page->OnShow();
    Look("cup");
    driver.Tap(driver.Find("icon_object_01.png", page));
    driver.WaitFor("text_zh_giveup.png");
    Look("cup-opponent");
    driver.Tap("text_zh_giveup.png");
    game.Settle();
    driver.Tap(driver.Find("icon_button_23.png", page));
    ASSERT_TRUE(driver.Find<CSortPage>());
    Look("cup-ranking");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen, testing::Values(Size{640, 960}, Size{720, 1280}),
                         [](const auto& shape) { return format("%.0fx%.0f", shape.param.width, shape.param.height); });
