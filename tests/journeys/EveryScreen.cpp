// Opens every registered box and every room's page on both screen shapes, and closes it again, so that none rots
// unseen; on each of them, on stories, a battle and the server choice, finds no words that something else covers.
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/BigBossActiveSkillButton.h"
#include "battle/scene/GamePet.h"
#include "battle/scene/GridMatrix.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Globals.h"
#include "core/player/RoomUids.h"
#include "pvp/cup/PvpPage.h"
#include "pvp/cup/SortPage.h"
#include "shell/home/MainPage.h"
#include "support/BattlePlayer.h"
#include "support/CampaignPlayer.h"
#include "support/EveryPage.h"
#include "support/Game.h"
#include "support/Overlaps.h"
#include "ui/boxes/MessageBox.h"
#include "ui/story/StoryPage.h"
#include "ui/text/TextNode.h"

#include <gtest/gtest.h>

namespace
{
constexpr unsigned kEverWonSection = 5000009;

class EveryScreen : public testing::TestWithParam<Size>
{
protected:
    void Look(const std::string& name)
    {
        game.Settle();
        driver.Wait(0.6f);
        driver.Screenshot(format("%.0f-%s", GetParam().height, name.c_str()));
        EXPECT_EQ(test::Overlaps(driver), "") << name;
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

// The story that follows the choice of a first pet is told over the main page, which shows through it.
TEST_P(EveryScreen, AStoryOverTheMainPage)
{
    game.CloseBoxes();
    game.MainPage()->ShowBeginStory();
    driver.Wait(0.5f);
    driver.Tap(director().getVisibleRect().centre());
    Look("story");
}

// A story whose second speaker speaks from the right, over the main page.
TEST_P(EveryScreen, AStoryWithASpeakerOnTheRight)
{
    constexpr int kOpeningZ = 600;
    constexpr int kStoryOfTwo = 13000100;
    game.CloseBoxes();
    Place(game.MainPage(), CStoryPage::Create(kStoryOfTwo, {}, {}, game.MainPage()->getContentSize()), {}, kOpeningZ);
    for (int tap = 0; tap < 3; ++tap)
    {
        driver.Wait(0.5f);
        driver.Tap(director().getVisibleRect().centre());
    }
    Look("story-right");
}

// A battle of the veteran's, with the pet box under the first lane and then under the last.
TEST_P(EveryScreen, ABattleWithThePetBoxAtEitherEdge)
{
    test::CampaignPlayer campaign{game};
    game.OpenRoom(kRoomCampaign);
    campaign.SkipIntroduction();
    campaign.Tap("初雪平原");
    campaign.OpenSection(kEverWonSection);
    campaign.Tap("text_zh_battle.png");
    campaign.SkipIntroduction();
    campaign.Tap("text_zh_start.png");
    test::BattlePlayer battle{driver};
    ASSERT_TRUE(battle.WaitForTurn());
    for (const int lane : {0, kBoardLanes - 1})
    {
        driver.Tap(battle.Cell(kBoardRows - 1, lane));
        Look(format("battle-lane-%d", lane + 1));
    }

    // The charged big boss, and then the big boss in the corner beside the count of operations.
    CGameData& board = *driver.Find<CGridMatrix>()->GetGameData();
    board.SetBigBossValue(GlobalInt("iGlobalBadAssBarMax"));
    for (const int lane : {kBoardLanes - 2, kBoardLanes - 1})
        while (board.UnitAt(kBoardRows - 2, lane) || board.UnitAt(kBoardRows - 1, lane))
            board.SetCellNULL(board.LastUnitOfLane(lane));
    Look("battle-charged");
    auto* card = driver.Find<CBigBossActiveSkillButton>();
    driver.Tap(card);
    battle.SlideUp(kBoardLanes - 2);
    Look("battle-big-boss");
    const auto figures = driver.FindAll<CGamePet>(driver.Find<CGridMatrix>());
    CGamePet* boss = *std::ranges::max_element(figures, {}, [](const Node* each) { return each->getWorldBox().width; });
    Node* passButton = driver.Find("effect_move.ccbi")->getParent()->getParent();
    EXPECT_EQ(test::SharedPixels(driver, passButton, boss), 0) << "the count of operations lies over the big boss";
}

// Back on the login page, the server choice before and after its list opens.
TEST_P(EveryScreen, TheServerChoice)
{
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    driver.Step();
    game.TapToStart();
    driver.WaitFor("上次落脚点");
    Look("server");
    driver.Tap("splash_text_zh_travel.png");
    Look("server-list");
}

// What the search for covered words reports, on small scenes of their own.
TEST(CoveredWords, AreWordsUnderOrOverOthersThatBothShow)
{
    struct Case
    {
        const char* what;
        std::function<void(Node*)> build;
        bool reported;
    };
    const auto label = [](Node* parent, const char* words, Vec2 at) { return Place(parent, MakeLabel(words, 30), at); };
    const Case cases[] = {
        {"two labels in one place",
         [&](Node* scene) {
             label(scene, "霜原", {200, 200});
             label(scene, "冰原", {205, 200});
         },
         true},
        {"a button over a label",
         [&](Node* scene) {
             label(scene, "霜原", {200, 200});
             Place(scene, MakeButton("button_normal_m_orange.png", [] {}), {230, 200});
         },
         true},
        {"two labels side by side",
         [&](Node* scene) {
             label(scene, "霜原", {200, 200});
             label(scene, "冰原", {262, 200});
         },
         false},
        {"a label under a panel that has its own label",
         [&](Node* scene) {
             label(scene, "霜原", {200, 200});
             Place(scene, make<ColorLayer>(Color{40, 50, 90}, uint8_t{255}, Size{200, 100}), {100, 150});
             label(scene, "冰原", {205, 200});
         },
         false},
        {"a label on its own button, and a count over it",
         [&](Node* scene) {
             Button* button = Place(scene, MakeButton("button_normal_m_orange.png", [] {}), {200, 200});
             PlaceCentred(button, MakeLabel("跳过", 24));
             PlaceCentred(button, MakeLabel("12", 24));
         },
         false},
        {"a text and its shadow",
         [&](Node* scene) {
             Place(scene, make<ColorLayer>(Color{200, 200, 200}, uint8_t{255}, Size{200, 100}), {100, 150});
             Place(scene, MakeText("霜原", 30), {200, 200})->setShadowColor(kBlack);
         },
         false},
        {"a label off the screen over another",
         [&](Node* scene) {
             label(scene, "霜原", {-200, 200});
             label(scene, "冰原", {-195, 200});
         },
         false},
    };
    Driver driver;
    Scene* scene = driver.HostScene();
    for (const Case& each : cases)
    {
        scene->removeAllChildren();
        each.build(scene);
        driver.Step();
        EXPECT_EQ(test::Overlaps(driver).empty(), !each.reported) << each.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen, testing::Values(Size{640, 960}, Size{720, 1280}),
                         [](const auto& shape) { return format("%.0fx%.0f", shape.param.width, shape.param.height); });
