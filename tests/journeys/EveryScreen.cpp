// Opens every registered box and every room's page on both screen shapes, and closes it again, so that none rots
// unseen; on each of them, on stories, battles, result pages, prompts and the server choice, finds nothing that covers
// words, lies across a frame or the window's edge, or stands out of its box.
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/BigBossActiveSkillButton.h"
#include "battle/hud/GameOver.h"
#include "battle/scene/GamePet.h"
#include "battle/scene/GridMatrix.h"
#include "campaign/progress/SectionRules.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Globals.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "pvp/cup/PvpPage.h"
#include "pvp/cup/SortPage.h"
#include "shell/home/MainPage.h"
#include "support/BattlePlayer.h"
#include "support/CampaignPlayer.h"
#include "support/EveryPage.h"
#include "support/Game.h"
#include "support/Overlaps.h"
#include "ui/animation/AnimaPage.h"
#include "ui/boxes/LabelTips.h"
#include "ui/boxes/MessageBox.h"
#include "ui/story/LabelNoticeView.h"
#include "ui/story/StoryPage.h"
#include "ui/text/TextNode.h"

#include <gtest/gtest.h>

#include <ranges>

namespace
{
constexpr unsigned kEverWonSection = 5000009;

// Each test runs once per screen shape with a game of its own, brings a page up and hands it to
// Look, which takes the picture and searches it for overlaps.
class EveryScreen : public testing::TestWithParam<Size>
{
protected:
    // After what pops in has come to rest; a moment is given for what passes.
    void Look(const std::string& name, float wait = 0.6f)
    {
        // A wait of 0 skips the settling as well, for things that would be gone by the time all
        // has come to rest.
        if (wait > 0)
        {
            game.Settle();
            driver.Wait(wait);
        }
        driver.Screenshot(format("%.0f-%s", GetParam().height, name.c_str()));
        // Overlaps describes what it finds, so an empty text means nothing was found. A finding
        // does not stop the test, and the remaining pages are still looked at.
        EXPECT_EQ(test::Overlaps(driver), "") << name;
    }

    // Into a section that the veteran has won, up to the first turn.
    void EnterBattle()
    {
        test::CampaignPlayer campaign{game};
        game.OpenRoom(kRoomCampaign);
        campaign.SkipIntroduction();
        campaign.Tap("初雪平原");
        campaign.OpenSection(kEverWonSection);
        campaign.Tap("text_zh_battle.png");
        campaign.SkipIntroduction();
        campaign.Tap("text_zh_start.png");
        // A failed assertion in a helper returns from the helper only, so the calling test would
        // carry on.
        ASSERT_TRUE(test::BattlePlayer{driver}.WaitForTurn());
    }

    // Has to stay above driver, which is a reference into it and is initialised second.
    test::Game game{server::Profile::Veteran, GetParam()};
    Driver& driver = game.driver;
};
} // namespace

TEST_P(EveryScreen, EveryBoxOpensAndCloses)
{
    test::PrepareBoxes(game);
    const auto openers = test::BoxOpeners();
    CMessageBoxLayer* manager = CMessageBoxLayer::ShareMessageBoxLayer();
    // The loop follows the registered types and not the openers, so a newly registered box without
    // an opener fails at the next line.
    for (const eMessageBoxType type : CMessageBoxLayer::RegisteredTypes())
    {
        ASSERT_TRUE(openers.contains(type)) << "box " << type << " is not covered";
        openers.at(type)();
        Look(format("box-%02d", type));
        ASSERT_NE(manager->GetMessageBox(type, true), nullptr) << "box " << type;
        CloseShownBox(type);
        game.Settle();
        EXPECT_EQ(manager->GetMessageBox(type, true), nullptr) << "box " << type;
        // Clears whatever else the box has brought up, so that the next type starts without it.
        game.CloseBoxes();
    }
}

TEST_P(EveryScreen, EveryRoomOpensAndItsBackButtonLeavesIt)
{
    for (const unsigned room : test::RoomsWithPages())
    {
        // The page is taken from the main page directly, so no room has to be reached by its
        // button.
        CCTabPage* page = game.MainPage()->GetRoomPage(room);
        ASSERT_NE(page, nullptr) << room;
        // Past the wishing pool's opening hours too.
        page->OnShow();
        game.Settle();
        // Some pages open with tips. As long as their prompt shows, a tap in the middle moves them
        // on, with a second between taps for the next one to appear.
        for (driver.Wait(1); driver.Shows("help_text_02.png"); driver.Wait(1))
            driver.Tap(director().getVisibleRect().centre());
        game.CloseBoxes();
        Look(format("room-%u", room));
        // Searched within this page only, as other pages may hold a back button with the same
        // picture.
        driver.Tap(driver.Find("icon_button_back.png", page));
        game.Settle();
        // Leaving hides the page; it is not expected to be destroyed.
        EXPECT_FALSE(page->isVisible()) << room;
    }
}

// The cup mode's page, which no button opens: ready, facing an opponent, and its season ranking.
TEST_P(EveryScreen, TheCupPageAndItsRanking)
{
    constexpr int kRoomPageZ = 110;
    game.CloseBoxes();
    // Placed by hand, since no button leads here; the z order is there to lift it over the main
    // page's own content.
    CPvpPage* page = Place(game.MainPage(), CPvpPage::Create(), {}, kRoomPageZ);
    page->OnShow();
    Look("cup");
    driver.Tap(driver.Find("icon_object_01.png", page));
    driver.WaitFor("text_zh_giveup.png");
    Look("cup-opponent");
    // The opponent has to be given up first, which brings back the page from which the ranking is
    // opened.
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
    // Three taps lead on to the second speaker. The pause before each lets the page get ready for
    // it.
    for (int tap = 0; tap < 3; ++tap)
    {
        driver.Wait(0.5f);
        driver.Tap(director().getVisibleRect().centre());
    }
    Look("story-right");
}

// A battle of the veteran's, with the pet box under each lane in turn.
TEST_P(EveryScreen, ABattleWithThePetBoxUnderEachLane)
{
    test::BattlePlayer battle{driver};
    EnterBattle();
    for (int lane = 0; lane < kBoardLanes; ++lane)
    {
        // A tap on the last row of a lane brings the pet box under that lane. Pictures count from
        // 1, so lane 0 gives battle-lane-1.
        driver.Tap(battle.Cell(kBoardRows - 1, lane));
        Look(format("battle-lane-%d", lane + 1));
    }
    // Folded, the bar beside the first lane still lies over the box.
    driver.Tap("收起");
    driver.Tap(battle.Cell(kBoardRows - 1, 0));
    Look("battle-lane-1-folded");
}

// The charged big boss, and then the big boss in the corner beside the count of operations.
TEST_P(EveryScreen, ABattleWithTheBigBoss)
{
    test::BattlePlayer battle{driver};
    EnterBattle();
    // With the pet box under the last lane, beside the card.
    driver.Tap(battle.Cell(kBoardRows - 1, kBoardLanes - 1));
    // A reference to the board in play, so the changes below act on the running battle.
    CGameData& board = *driver.Find<CGridMatrix>()->GetGameData();
    // Filled straight to its maximum, which saves playing the turns that would charge it.
    board.SetBigBossValue(GlobalInt("iGlobalBadAssBarMax"));
    // Clears the last two rows of the last two lanes, so that the big boss finds room in the
    // corner. Units are taken from the end of the lane until both cells are empty.
    for (const int lane : {kBoardLanes - 2, kBoardLanes - 1})
        while (board.UnitAt(kBoardRows - 2, lane) || board.UnitAt(kBoardRows - 1, lane))
            board.SetCellNULL(board.LastUnitOfLane(lane));
    Look("battle-charged");
    auto* card = driver.Find<CBigBossActiveSkillButton>();
    driver.Tap(card);
    // The boss is dropped on the last lane but one and stands over the two lanes cleared above.
    battle.SlideUp(kBoardLanes - 2);
    Look("battle-big-boss");
    const auto figures = driver.FindAll<CGamePet>(driver.Find<CGridMatrix>());
    // The boss is recognised as the widest figure on the board. There must be at least one figure,
    // since the result is dereferenced at once.
    CGamePet* boss = *std::ranges::max_element(figures, {}, [](const Node* each) { return each->getWorldBox().width; });
    // The button is reached from the effect inside it, two parents up.
    Node* passButton = driver.Find("effect_move.ccbi")->getParent()->getParent();
    EXPECT_EQ(test::SharedPixels(driver, passButton, boss), 0) << "the count of operations lies over the big boss";
}

// After a move, while its cost floats up; the questions of a pass and of an undo; the pause box, and the result of
// giving up.
TEST_P(EveryScreen, ABattleAfterAMoveAndItsQuestions)
{
    test::BattlePlayer battle{driver};
    EnterBattle();
    CGameData& board = *driver.Find<CGridMatrix>()->GetGameData();
    // Looks for the first lane that offers a unit to pull down and whose unit is a small one; a
    // lane that offers none gives null and is passed over.
    const auto lane = std::ranges::find_if(std::views::iota(0, kBoardLanes), [&](int each) {
        const CGridCell* unit = board.EnableXiaxi(each);
        return unit && unit->IsSmall();
    });
    ASSERT_NE(lane, std::views::iota(0, kBoardLanes).end()) << "nothing can be dragged";
    battle.DragDown(*lane);
    // Only a moment, and Look is then told not to wait, because the floating cost would be gone
    // after the usual settling.
    driver.Wait(0.1f);
    Look("battle-move", 0);
    // The questions are asked only once the move is over and the player is to act again.
    ASSERT_TRUE(battle.WaitForTurn());

    // The pass button is tapped by its place in the control layer, converted to the world, so it
    // is found on both screen shapes.
    driver.Tap(battle.Controls()->toWorld({615, 210}));
    ASSERT_NE(ShownBox<CLabelTips>(), nullptr);
    Look("battle-pass-question");
    CloseShownBox(BOX_LABEL_TIPS);
    driver.Tap("反悔");
    driver.WaitFor("是否消耗5钻石进行反悔？");
    Look("battle-undo-question");
    CloseShownBox(BOX_LABEL_TIPS);

    driver.Tap("ingame_icon_01.png");
    driver.WaitFor("text_zh_surrender.png");
    Look("battle-pause");
    driver.Tap("text_zh_surrender.png");
    driver.WaitFor("account_01.ccbi");
    Look("battle-surrender");
}

// The result pages of a section and of a division battle, won and lost, over the main page.
TEST_P(EveryScreen, TheResultPages)
{
    constexpr int kResultZ = 700;
    game.CloseBoxes();
    // The division results carry 0 for both chapter and section; the campaign ones name the
    // section that was fought.
    struct Result
    {
        const char* name;
        bool win;
        unsigned chapter, section;
    };
    for (const Result& result : {Result{"campaign-win", true, kFirstChapterUid, kEverWonSection},
                                 Result{"campaign-loss", false, kFirstChapterUid, kEverWonSection},
                                 Result{"division-win", true, 0, 0}, Result{"division-loss", false, 0, 0}})
    {
        Node* page =
            Place(game.MainPage(), CGameOver::Create(result.win, result.chapter, result.section, 0), {}, kResultZ);
        Look(format("result-%s", result.name));
        // Taken away each time, or the next result would be laid over this one.
        page->removeFromParent();
        game.CloseBoxes();
    }
}

// Each lesson's tips over the battle and its turn banner, and the prompts asked under a lesson.
TEST_P(EveryScreen, EveryLessonsTips)
{
    constexpr unsigned kFirstLesson = 5000001;
    constexpr unsigned kLastLesson = 5000004;
    // With half a second per look this allows about 150 seconds of waiting for a lesson, so one
    // that gets stuck ends the loop instead of hanging the test.
    constexpr int kMostLooks = 300;
    test::CampaignPlayer campaign{game};
    test::BattlePlayer battle{driver};
    game.OpenRoom(kRoomCampaign);
    campaign.SkipIntroduction();
    campaign.Tap("初雪平原");
    for (unsigned section = kFirstLesson; section <= kLastLesson; ++section)
    {
        ASSERT_TRUE(CPlayerData::HasBattleGuid(static_cast<int>(section))) << section;
        campaign.OpenSection(section);
        campaign.Tap("text_zh_battle.png");
        int tips = 0;
        // Starts as true for every lesson but the first, so the questions are tried in one lesson
        // only.
        bool asked = section != kFirstLesson;
        for (int looks = 0; looks < kMostLooks && !driver.Shows("account_01.ccbi"); ++looks)
        {
            driver.Wait(0.5f);
            // Tips are dealt with first and stories next, since either can lie over the battle.
            // Only when neither is there does a turn count, first for the questions and then for a
            // move.
            if (CAnimaPage* page = driver.Find<CAnimaPage>())
            {
                // The tips can be tapped on once this prompt shows, and the picture then has all
                // their words.
                driver.WaitFor("help_text_02.png");
                Look(format("lesson-%u-%02d", section, ++tips), 0);
                driver.Tap(page);
            }
            else if (driver.Find<CStoryPage>())
                driver.Tap(driver.Find<CLabelNoticeView>());
            else if (battle.IsTurn() && !asked)
            {
                // Set before asking, so that the questions come up once even though the turn goes
                // on.
                asked = true;
                // What a lesson lets the player ask: some of its turns take no pass, some show no undo.
                const auto ask = [&](const std::function<void()>& tap, const std::string& name) {
                    tap();
                    driver.Wait(0.5f);
                    // No question came up, so there is nothing to look at or to close.
                    if (!ShownBox<CLabelTips>())
                        return;
                    Look(name);
                    CloseShownBox(BOX_LABEL_TIPS);
                };
                ask([&] { driver.Tap(battle.Controls()->toWorld({615, 210})); }, "lesson-pass-question");
                if (driver.Shows("反悔"))
                    ask([&] { driver.Tap("反悔"); }, "lesson-undo-question");
                driver.Back();
                driver.WaitFor("确定要退出游戏吗？");
                Look("lesson-quit-prompt");
                // Closes the prompt without quitting, so the lesson can be played to its end.
                driver.Tap("icon_button_04.png");
            }
            else if (battle.IsTurn() && !battle.FollowFinger())
                battle.Pass();
        }
        EXPECT_GT(tips, 0) << section;
        // Ends the lesson and goes back to the sections, where the next one is opened.
        campaign.FightAndReturn();
    }
}

// The main page by itself, and the prompt of the back key over it.
TEST_P(EveryScreen, TheMainPageAndItsQuitPrompt)
{
    game.CloseBoxes();
    Look("main");
    driver.Back();
    driver.WaitFor("确定要退出游戏吗？");
    Look("quit-prompt");
}

// Back on the login page, the server choice before and after its list opens.
TEST_P(EveryScreen, TheServerChoice)
{
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    driver.Step();
    // The server choice comes up only after this tap on the login page.
    game.TapToStart();
    driver.WaitFor("上次落脚点");
    Look("server");
    driver.Tap("splash_text_zh_travel.png");
    Look("server-list");
}

// What the search for covered words reports, on small scenes of their own.
TEST(CoveredWords, AreWordsOrButtonsThatSomethingCoversOrCuts)
{
    // One scene and the verdict expected for it. Many cases come in pairs that differ in one
    // detail, so that both sides of a rule are held.
    struct Case
    {
        const char* what;
        std::function<void(Node*)> build;
        bool reported;
    };
    const auto label = [](Node* parent, const char* words, Vec2 at) { return Place(parent, MakeLabel(words, 30), at); };
    // A bar filled that far, on a plain ground.
    const auto filledBar = [](Node* scene, float percentage) {
        // An even, opaque ground, so that the bar and its words are the only things that stand
        // out.
        Place(scene, make<ColorLayer>(Color{200, 200, 200}, uint8_t{255}, Size{400, 300}), {100, 100});
        auto* bar = Place(scene, make<Progress>("case_currency_03.png"), {300, 250});
        bar->setPercentage(percentage);
        return bar;
    };
    // A 300 x 160 box in the middle, over a shade of its own, and a callout with its words, placed on it.
    const auto box = [](Node* scene) {
        Node* shade = Place(scene, make<ColorLayer>(kBlack, uint8_t{150}, director().getVisibleRect().size()),
                            director().getVisibleRect().origin(), kBottomLeft);
        // The box is a child of the shade, which fills the window; anything placed on the box
        // belongs to it and can be judged against its frame.
        return PlaceCentred(shade, MakePanel("base_01_inside.png", {300, 160}));
    };
    const auto callout = [](Node* box, Vec2 at) {
        Node* bubble = Place(box, MakeSprite("help_text_01.png"), at);
        // The words are a child of the bubble, so the two count as one group where it hangs over
        // an edge.
        PlaceCentred(bubble, MakeLabel("霜原", 30));
        return bubble;
    };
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
             // Two characters of size 30 are about 60 wide, so with centres 62 apart the words
             // just miss each other.
             label(scene, "冰原", {262, 200});
         },
         false},
        {"a label under a panel that has its own label",
         [&](Node* scene) {
             label(scene, "霜原", {200, 200});
             // The opaque panel hides the first label entirely and brings words of its own. That
             // is a page over a page, not a clash.
             Place(scene, make<ColorLayer>(Color{40, 50, 90}, uint8_t{255}, Size{200, 100}), {100, 150});
             label(scene, "冰原", {205, 200});
         },
         false},
        {"a label on its own button, and a count over it",
         [&](Node* scene) {
             Button* button = Place(scene, MakeButton("button_normal_m_orange.png", [] {}), {200, 200});
             // Both labels are children of the button, and what a button carries on itself is not
             // reported, even with one over the other.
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
        {"a picture over part of a label",
         [&](Node* scene) {
             label(scene, "霜原", {200, 200});
             Place(scene, MakeSprite("icon_button_03.png"), {235, 200});
         },
         true},
        {"a label on its own backing, with a number over the backing's corner",
         [&](Node* scene) {
             Node* backing = Place(scene, MakePanel("base_01_inside.png", {200, 80}), {200, 200});
             PlaceCentred(backing, MakeLabel("霜原", 30));
             Place(backing, MakeNumber(7, "14x22.png"), {190, 70});
         },
         false},
        {"a label across the edge of its panel",
         [&](Node* scene) {
             Node* panel = Place(scene, MakePanel("base_01_inside.png", {200, 120}), {300, 200});
             // Its centre lies on the panel's left edge, x = 0, so the frame runs through the
             // middle of the words.
             Place(panel, MakeLabel("霜原冰原", 30), {0, 60});
         },
         true},
        {"a button cut by the window's edge",
         [&](Node* scene) {
             Place(scene, MakeButton("button_normal_m_orange.png", [] {}), {10, 200});
         },
         true},
        {"a button parked half out at the window's edge",
         [&](Node* scene) {
             // The centre lies exactly on the window's edge, so half the button is out, which
             // counts as parked. The case before, with its centre at 10, counts as cut.
             Place(scene, MakeButton("button_normal_m_orange.png", [] {}), {director().getVisibleRect().x, 200});
         },
         false},
        {"a badge on its own button's corner",
         [&](Node* scene) {
             Button* button = Place(scene, MakeButton("button_normal_m_orange.png", [] {}), {200, 200});
             Place(button, MakeSprite("icon_button_03.png"), {button->width(), button->height()});
         },
         false},
        {"a picture that stands out of its box",
         [&](Node* scene) {
             Node* panel = box(scene);
             // Centred on the box's left edge, like the badge on its button's corner, but a box
             // does not excuse it as a button does.
             Place(panel, MakeSprite("icon_button_03.png"), {0, 80});
             PlaceCentred(panel, MakeLabel("霜原", 30));
         },
         true},
        {"a portrait that stands out of its box, with its name under it",
         [&](Node* scene) {
             Node* portrait = Place(box(scene), MakeSprite("icon_button_03.png"), {0, 80});
             Place(portrait, MakeLabel("霜羽鸦", 22), {portrait->width() / 2, 0}, kTop);
         },
         true},
        {"a callout with its words that hangs over its box's edge",
         [&](Node* scene) {
             callout(box(scene), {0, 100});
         },
         false},
        {"a title on its ribbon, in a group of their own, over its box's top",
         [&](Node* scene) {
             Node* panel = box(scene);
             // An empty node groups ribbon and words, which are siblings here and not parent and
             // child as in the callout. The group stands 20 above the top of the box.
             Node* title = Place(panel, make<Node>(), {panel->width() / 2, panel->height() + 20});
             Place(title, MakeSprite("button_normal_m_orange.png"), {});
             Place(title, MakeLabel("霜原", 30), {});
         },
         false},
        {"a callout that hangs out of its box and out of the window",
         [&](Node* scene) {
             // At -200 the callout passes the window's edge too, and then hanging over the box is
             // no longer excused.
             callout(box(scene), {-200, 100});
         },
         true},
        {"a callout that hangs out of its box, under a picture of the box",
         [&](Node* scene) {
             Node* panel = box(scene);
             callout(panel, {0, 100});
             // Added after the callout and so drawn over it, which covers part of its words.
             Place(panel, MakeSprite("icon_button_03.png"), {80, 100});
         },
         true},
        {"a row of a list scrolled half out of its view",
         [&](Node* scene) {
             Place(scene, make<ColorLayer>(Color{200, 200, 200}, uint8_t{255}, Size{400, 300}), {100, 100});
             auto* rows = make<Layer>();
             rows->setContentSize({300, 200});
             Place(rows, make<ColorLayer>(Color{40, 50, 90}, uint8_t{255}, Size{300, 200}), {});
             // The rows are 200 high and the view 100, so words centred at 97 lie across the
             // view's edge. Being cut by a scroll view is normal and must not be reported.
             label(rows, "霜原冰原", {150, 97});
             Place(scene, make<ScrollView>(Size{300, 100}, ScrollView::Direction::Vertical, rows), {150, 150});
         },
         false},
        {"a count on a bar, over the end of its fill",
         [&](Node* scene) { PlaceCentred(filledBar(scene, 50), MakeLabel("360/h", 18, kBlack)); }, false},
        {"a count across the lower rim of its bar",
         [&](Node* scene) {
             Progress* bar = filledBar(scene, 100);
             // At height 0 the words lie half in the bar and half below it, with the rim running
             // through them.
             Place(bar, MakeLabel("360/h", 24, kBlack), {bar->width() / 2, 0});
         },
         true},
        {"a label off the screen over another",
         [&](Node* scene) {
             // As close together as in the first case, but outside the window, where nobody sees
             // them.
             label(scene, "霜原", {-200, 200});
             label(scene, "冰原", {-195, 200});
         },
         false},
    };
    Driver driver;
    Scene* scene = driver.HostScene();
    for (const Case& each : cases)
    {
        // Each scene starts empty, so that nothing from the case before takes part in the search.
        scene->removeAllChildren();
        each.build(scene);
        // One step, so that the new nodes are on the screen before it is searched.
        driver.Step();
        // Only whether something was reported is compared, not its wording; a mismatch names the
        // case and the rest still run.
        EXPECT_EQ(test::Overlaps(driver).empty(), !each.reported) << each.what;
    }
}

// Both shapes give readable test names, such as 640x960 and 720x1280.
INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen, testing::Values(Size{640, 960}, Size{720, 1280}),
                         [](const auto& shape) { return format("%.0fx%.0f", shape.param.width, shape.param.height); });
