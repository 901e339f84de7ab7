// The main page's own controls and timers.
#include "campaign/map/ChestCell.h"
#include "campaign/map/ChestPage.h"
#include "campaign/map/InduceBattle.h"
#include "campaign/progress/Protocol.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/PetTables.h"
#include "core/net/LoginData.h"
#include "core/net/Status.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/RoomUids.h"
#include "platform/host/Clock.h"
#include "server/world/World.h"
#include "shell/home/MainPage.h"
#include "shell/home/UserInfo.h"
#include "support/BattlePlayer.h"
#include "support/CampaignPlayer.h"
#include "support/Game.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/boxes/HelpPage.h"
#include "ui/boxes/UpAnimation.h"
#include "ui/items/CommonCell.h"
#include "ui/items/ItemDesc.h"

#include <gmock/gmock.h>

namespace
{
// These tests drive the main page as a player would: they tap pictures by file name, let game time
// pass through the driver, then check what is shown and what the client's shared data holds.
// Server state is set through the game's server, and a settle or a new login follows before the
// client is checked. Clock and level helpers in the fixture bring the page to the hour or level a
// case needs. Many cases check the starting state first, so that a later check cannot pass for the
// wrong reason.
constexpr unsigned kClearedSection = 5000203;
// Cleared, and open from level 4 on.
constexpr unsigned kEarlyClearedSection = 5000101;

// Googletest builds a new fixture object for each test, so each one starts with its own Game on
// the veteran profile.
class HomeJourney : public testing::Test
{
protected:
    // Moves the device's and the server's clock to that time of the first day.
    void SetTime(int hour, int minute, int second = 0)
    {
        // An hour of 10 adds nothing, so the start time counts as ten o'clock: SetTime(12, 30)
        // lands 2 * 3600 + 30 * 60 = 9000 seconds after it. Hours above 23 are allowed and reach
        // into the next day.
        const std::time_t time = Driver::kStartTime + (hour - 10) * 3600 + minute * 60 + second;
        host::freezeClock(time);
        BaseData().SetSystemTime(time);
        // A little over a second passes, so that a timer with a period of one second runs on the
        // new time before the caller checks anything.
        driver.Wait(1.1f);
    }

    void SetLevel(int level)
    {
        // The level changes on the server's player; callers rely on the settling afterwards for
        // the page to follow it.
        game.WithPlayer([level](server::Player& player) { player.SetVar("level", level); });
        game.Settle();
    }

    void TapThrough(const char* layout)
    {
        // A failed assertion leaves just this helper, not the test that called it. The wait for
        // the help text is not checked, so the tap is made even if that picture stays away.
        ASSERT_TRUE(driver.WaitFor(layout));
        driver.WaitFor("help_text_02.png");
        driver.Tap({320, 100});
    }

    test::Game game{server::Profile::Veteran};
    // Refers into `game`, so it must stay declared after it.
    Driver& driver = game.driver;
};
} // namespace

TEST_F(HomeJourney, TheMenuOpensSwitchesTheSoundAndClosesAgain)
{
    driver.Screenshot("planet");
    driver.Tap("icon_menu_01.png");
    driver.Wait(0.5f);
    driver.Screenshot("menu");
    driver.Tap("icon_menu_02.png");
    EXPECT_FALSE(CLoginData::ShareLoginData()->IsSoundOn());
    driver.Tap("icon_menu_06.png");
    EXPECT_NE(ShownBox<CHelpPage>(), nullptr);
    game.CloseBoxes();

    // The menu is still open after the help box is closed, so the same button now folds it away.
    driver.Tap("icon_menu_01.png");
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Shows("icon_menu_06.png"));
    driver.Drag({600, 640}, {130, 640});
    driver.Screenshot("far-side");
}

// The pause box of a battle turns the same switches, so the menu shows them as they are each time it opens.
TEST_F(HomeJourney, TheMenuShowsTheSoundSwitchesAsABattleLeftThem)
{
    CLoginData& login = *CLoginData::ShareLoginData();
    const struct
    {
        const char* onPicture;
        const char* offPicture;
        // Read through a function each time, so one table serves for the state before the battle
        // and after it.
        std::function<bool()> isOn;
    } switches[] = {{"icon_menu_04.png", "icon_menu_05.png", [&] { return login.IsMusicOn(); }},
                    {"icon_menu_02.png", "icon_menu_03.png", [&] { return login.IsSoundOn(); }}};
    const auto picture = [](const auto& sw, bool on) { return on ? sw.onPicture : sw.offPicture; };
    // Kept from before the battle, so that the test works from whatever state the switches start
    // in.
    const bool wereOn[] = {switches[0].isOn(), switches[1].isOn()};

    test::CampaignPlayer campaign(game);
    test::BattlePlayer battle(driver);
    game.OpenRoom(kRoomCampaign);
    campaign.SkipIntroduction();
    campaign.OpenSection(kClearedSection);
    campaign.Tap("text_zh_battle.png");
    campaign.SkipIntroduction();
    campaign.Tap("text_zh_start.png");
    ASSERT_TRUE(battle.WaitForTurn());
    driver.Tap("ingame_icon_01.png");
    driver.Wait(0.5f);
    // Each switch is tapped by the picture of its old state, which turns it over: music that was
    // on is tapped on icon_menu_04.png and is off afterwards.
    for (int i = 0; i < 2; ++i)
        driver.Tap(picture(switches[i], wereOn[i]));
    driver.Tap("text_zh_surrender.png");
    battle.CloseResult();
    ASSERT_TRUE(driver.WaitUntil([&] { return !battle.Controls(); }));
    driver.Wait(2);
    driver.Tap("icon_button_back.png");
    game.Settle();

    driver.Tap("icon_menu_01.png");
    driver.Wait(0.5f);
    driver.Screenshot("menu-after-battle");
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(switches[i].onPicture);
        // Unless the battle really changed the switch, the picture checks below would say nothing
        // about a menu that shows an old state.
        ASSERT_NE(switches[i].isOn(), wereOn[i]);
        EXPECT_TRUE(driver.Shows(picture(switches[i], !wereOn[i])));
        EXPECT_FALSE(driver.Shows(picture(switches[i], wereOn[i])));
        // The first tap is heard.
        driver.Tap(picture(switches[i], !wereOn[i]));
        EXPECT_EQ(switches[i].isOn(), wereOn[i]);
    }
}

TEST_F(HomeJourney, ALockedRoomIgnoresTapsAndAScrollOpensNothing)
{
    const CCTabPage* pets = game.MainPage()->GetRoomPage(kRoomPets);
    const Vec2 door = Driver::CentreOf(game.MainPage()->GetRoomButton(kRoomPets));
    // The drag starts on the door itself and moves 70 to the left, so it has to count as a scroll
    // and not as a tap on the room.
    driver.Drag(door, door - Vec2{70, 0});
    EXPECT_FALSE(pets->isVisible());

    SetLevel(1);
    EXPECT_FALSE(game.MainPage()->GetRoomButton(kRoomPvp)->getTouchEnable());
    driver.Screenshot("locked");
    // The pets room still opens at level 1, so the lock on one room does not stop the whole page.
    game.OpenRoom(kRoomPets);
    EXPECT_TRUE(pets->isVisible());
}

TEST_F(HomeJourney, TheBackKeyPromptTakesTheTouchesBesideItsBubble)
{
    const CCTabPage* pets = game.MainPage()->GetRoomPage(kRoomPets);
    const Node* door = game.MainPage()->GetRoomButton(kRoomPets);
    driver.Back();
    const Node* bubble = driver.WaitFor("case_talk_01.png");
    // The door's centre must lie beside the bubble, or the tap on it further down would hit the
    // bubble and prove nothing about the page below.
    ASSERT_FALSE(bubble->getWorldBox().contains(Driver::CentreOf(door)));
    driver.Wait(0.5f);
    driver.Screenshot("quit-prompt");
    const Rect inside = bubble->getWorldBox();
    ASSERT_TRUE(driver.Find("霜羽鸮"));
    // As large as the names under pets elsewhere, beside words of 24.
    const auto* name = dynamic_cast<const Label*>(driver.Find("霜羽鸮"));
    ASSERT_TRUE(name);
    EXPECT_GE(name->getFontSize(), 22) << "the speaker's name is too small to read";
    // Every sprite of the pet and the name label are checked one by one, so a single part that
    // sticks out on any side fails.
    std::vector<Node*> speaker;
    for (Sprite* each : driver.FindAll<Sprite>(driver.Find<CPetWithAnima>()))
        speaker.push_back(each);
    speaker.push_back(driver.Find("霜羽鸮"));
    for (const Node* part : speaker)
    {
        const Rect box = part->getWorldBox();
        EXPECT_TRUE(box.x >= inside.x && box.y >= inside.y && box.maxX() <= inside.maxX() &&
                    box.maxY() <= inside.maxY())
            << "the speaker leaves the bubble";
    }
    driver.Tap(door);
    game.Settle();
    EXPECT_FALSE(pets->isVisible());

    driver.Tap("icon_button_04.png");
    EXPECT_FALSE(driver.Shows("case_talk_01.png"));
    // The same door opens once the prompt is gone, which shows that the prompt alone held back the
    // earlier tap.
    game.OpenRoom(kRoomPets);
    EXPECT_TRUE(pets->isVisible());
}

// The page, its bars, a room and a box on it stay in sight under the prompt, darkened as far as the shade's black at
// 120 of 255 takes them (to 135 of 255), so that the player sees they are out of reach.
TEST_F(HomeJourney, TheBackKeyPromptDimsThePageAndAnyBoxUnderIt)
{
    // The brightness of the strips above and below the bubble: the top bar, the planet, the chat strip.
    const auto brightness = [this] {
        // Draws a new frame first, so that the pixels read below belong to the present state of
        // the page.
        director().draw(driver.GetCanvas());
        const Size frame = director().getFrameSize();
        // Takes fractions of the frame's height and sums red, green and blue over the full width.
        // With a height of 1000, strip(0.62f, 0.8f) covers 180 rows from row 620.
        const auto strip = [&](float from, float to) {
            const int top = static_cast<int>(frame.height * from);
            long sum = 0;
            for (const Color pixel : driver.GetCanvas().pixelsIn(0, top, static_cast<int>(frame.width),
                                                                 static_cast<int>(frame.height * to) - top))
                sum += pixel.r + pixel.g + pixel.b;
            return sum;
        };
        return std::array{strip(0, 0.08f), strip(0.62f, 0.8f), strip(0.88f, 1)};
    };
    // Closes its own prompt at the end, so it can be called again over the next page, box or room.
    const auto expectDimmed = [&](const char* under) {
        SCOPED_TRACE(under);
        driver.Wait(0.5f);
        const auto bright = brightness();
        driver.Back();
        driver.WaitFor("确定要退出游戏吗");
        driver.Wait(0.5f);
        const auto dimmed = brightness();
        // The shade alone leaves 135 / 255, about 0.53, so the limit of 0.6 allows for some
        // movement between the two frames. A strip that was wholly black before would fail, as
        // zero is not less than zero.
        for (size_t i = 0; i < bright.size(); ++i)
            EXPECT_LT(dimmed[i], bright[i] * 0.6) << "strip " << i << " is not darkened";
        driver.Screenshot(std::string("quit-prompt-over-") + under);
        driver.Tap("icon_button_04.png");
        EXPECT_FALSE(driver.Shows("确定要退出游戏吗"));
    };
    expectDimmed("page");
    driver.Tap("签到");
    ASSERT_TRUE(driver.WaitFor("每日签到"));
    expectDimmed("box");
    game.CloseBoxes();
    game.OpenRoom(kRoomShop);
    expectDimmed("room");
}

TEST_F(HomeJourney, TheFactoryProducesUpToItsCapacityAndPaysOut)
{
    CBaseData& base = BaseData();
    // What ten seconds bring, with the output taken per hour: 3600 gives 10. The integer division
    // turns any output below 360 into 0, which the next line rules out.
    const int perTick = base.GetCoinFarmBaseOutput() * 10 / 3600;
    ASSERT_GT(perTick, 0);
    base.speedTime = 0;
    // Leaves room for one tick and one coin more. With a capacity of 1000 and 10 a tick, it starts
    // at 989, the first tick makes 999, and the second within the 25 seconds must add nothing, not
    // even the last coin.
    base.factoryGolds = base.GetCoinFactoryCapacity() - perTick - 1;
    SendEvent(EVENT_COIN_FACTORY_CHANGED);
    driver.Wait(25);
    EXPECT_EQ(base.factoryGolds, base.GetCoinFactoryCapacity() - 1);

    host::advanceClock(3600);
    const int before = base.GetCoins();
    driver.Tap(Driver::CentreOf(driver.Find("button_gold.ccbi")) + Vec2{30, 30});
    game.Settle();
    EXPECT_GT(base.GetCoins(), before);
    EXPECT_TRUE(driver.Find(std::to_string(base.GetCoins()), driver.Find<CUserInfo>()));
}

TEST_F(HomeJourney, ARefusedGiftStillGoesWhenItsHourIsOver)
{
    SetTime(12, 30);
    driver.Screenshot("gift");
    // The refused request must not leave the gift standing: it has to vanish at 16:00 although it
    // was never received.
    game.server.RefuseNext(kCmdReceiveSweetGift, kStatusSystemError);
    driver.Tap("sweet_gift.ccbi");
    game.Settle();
    game.CloseBoxes();
    SetTime(16, 0);
    EXPECT_FALSE(driver.Shows("sweet_gift.ccbi"));

    SetTime(18, 30);
    game.CloseBoxes();
    const int stamina = BaseData().sweet;
    driver.Tap("sweet_gift.ccbi");
    driver.Wait(2);
    EXPECT_GT(BaseData().sweet, stamina);
    // The gift stays in sight for a while after the stamina has arrived and is gone two seconds
    // later, so both moments are checked.
    EXPECT_TRUE(driver.Shows("sweet_gift.ccbi"));
    driver.Wait(2);
    EXPECT_FALSE(driver.Shows("sweet_gift.ccbi"));
}

TEST_F(HomeJourney, ALevelIntroRemovesItselfAndNotTheBlackMarkets)
{
    SetLevel(9);
    // Both events are sent before any intro is tapped. The expected order is intro 9, two taps
    // through intro 10, then intro 7, so closing the first must leave the others in place.
    SendEvent(EVENT_BLACK_MARKET_INTRO);
    SendEvent(EVENT_LEVEL_UP_ANIMATION_CLOSED);
    driver.Wait(1);
    TapThrough("tutorial_intro_9.ccbi");
    EXPECT_FALSE(driver.Shows("tutorial_intro_9.ccbi"));
    for (int step = 0; step < 2; ++step)
    {
        driver.Wait(1);
        TapThrough("tutorial_intro_10.ccbi");
    }
    TapThrough("tutorial_intro_7.ccbi");
    EXPECT_FALSE(driver.Shows("help_text_02.png"));
}

// The button that the main page shows above level 5 comes with a win that jumps over level 6 and its intro.
TEST_F(HomeJourney, AWinPastLevelSixShowsTheMissionButton)
{
    game.WithPlayer([](server::Player& player) {
        player.SetVar("level", 5);
        // One point short of the next level, so the first experience earned already lifts the
        // player from level 5.
        player.SetVar("exp", CBaseData::GetLevelDataByLevel(5)->levelUpExp - 1);
    });
    game.LogInAgain();
    // The button must be absent at level 5, or finding it at the end would prove nothing.
    ASSERT_FALSE(driver.Shows("button_journal.ccbi"));

    // Ten quick clears at once bring experience for more than one level.
    test::CampaignPlayer campaign(game);
    game.OpenRoom(kRoomCampaign);
    campaign.SkipIntroduction();
    // The newest chapter shows first.
    campaign.Tap("低语森林");
    campaign.OpenSection(kEarlyClearedSection);
    campaign.Tap("扫荡");
    // The point is given in the box's own coordinates and converted, so it holds wherever the box
    // stands.
    driver.Tap(ShownBox<CInduceBattle>()->toWorld({357, 137}));
    driver.Tap("icon_button_03.png");
    driver.Wait(2);
    game.Settle();
    // Ending on level 6 itself would not be the jump this test is about.
    ASSERT_GT(BaseData().GetUserLevel(), 6);
    // Searched for inside the level-up box, as the same picture is also used on other buttons.
    driver.Tap(driver.Find("icon_button_03.png", ShownBox<CUpAnimation>()));
    game.Settle();
    campaign.SkipIntroduction();
    game.CloseBoxes();
    driver.Tap("icon_button_back.png");
    game.Settle();
    driver.Screenshot("past-level-six");
    EXPECT_TRUE(driver.Shows("button_journal.ccbi"));
}

TEST_F(HomeJourney, TheHardSectionsAreAskedForOnceAtTheDailyReset)
{
    // Requests made up to here are skipped by this count, so that the login's own do not add to
    // the result.
    const size_t before = game.server.Requests().size();
    // Five seconds past the reset on the next day: a reset hour of 5 gives hour 29, which is 19 *
    // 3600 + 5 seconds after the start. The 20 seconds that follow give a repeated request time to
    // show up.
    SetTime(24 + CLoginData::ShareLoginData()->dailyResetHour, 0, 5);
    driver.Wait(20);
    const auto requests = game.server.Requests();
    EXPECT_EQ(std::count_if(requests.begin() + before, requests.end(),
                            [](const auto& request) { return request.command == kCmdGetStageList; }),
              1);
}

constexpr int kChestOfChapterOne = 21000021;

// A resource update reads the tables again under whatever points at their rows: the open planet, the warehouse, the
// chapters and their chests, the tips.
TEST_F(HomeJourney, PlayGoesOnAfterTheTablesAreReadAgainUnderTheOpenPlanet)
{
    // Visited once before the tables are read again, so that the later visit finds a warehouse
    // that was already filled from the old rows.
    game.OpenRoom(kRoomStorage);
    driver.Tap("icon_button_back.png");
    game.Settle();

    ASSERT_TRUE(CConfigDataMgr::SharedPetDataConfigMgr()->LoadFromBinary());
    driver.Wait(2);
    driver.Tap("icon_menu_01.png");
    driver.Wait(0.5f);
    driver.Tap("icon_menu_06.png");
    EXPECT_NE(ShownBox<CHelpPage>(), nullptr);
    game.CloseBoxes();

    game.OpenRoom(kRoomStorage);
    // The description box is opened from a cell after the reload, so the item's data must still be
    // reachable.
    driver.Tap(driver.Find<CCommonCell>());
    game.Settle();
    EXPECT_NE(ShownBox<CItemDesc>(), nullptr);
    driver.Screenshot("storage-after-reload");
    game.CloseBoxes();
    driver.Tap("icon_button_back.png");
    game.Settle();

    test::CampaignPlayer campaign(game);
    game.OpenRoom(kRoomCampaign);
    campaign.SkipIntroduction();
    driver.Tap(campaign.ScrollToChest(kChestOfChapterOne));
    game.Settle();
    EXPECT_NE(ShownBox<CChestPage>(), nullptr);
    driver.Screenshot("chest-after-reload");
}
