// From the launch to the main page, when nothing goes wrong.
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/net/ThirdPlatform.h"
#include "core/net/WaitingLayer.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "platform/engine/audio/Audio.h"
#include "platform/host/Json.h"
#include "server/world/World.h"
#include "shell/home/MainPage.h"
#include "shell/login/ChooseServerLayer.h"
#include "shell/login/CreateNick.h"
#include "shell/login/DownloadData.h"
#include "shell/login/LoginPage.h"
#include "support/EarlierRun.h"

#include <gmock/gmock.h>

using server::Profile;

namespace
{
// The picture of the tick that confirms the nickname panel. The server choice has a tick of its
// own, splash_icon_button_03.png, so the two are not interchangeable.
constexpr const char* kTick = "icon_button_03.png";

// Follows one newcomer through the whole start in order: splash, login page, area, download,
// loading, nickname, main page. Each step waits for a text of the next screen before it checks or
// taps anything, so the steps cannot be reordered.
TEST(LoginJourney, ANewcomerDownloadsChoosesANicknameAndReachesTheMainPage)
{
    test::Game game(server::Options{.profile = Profile::New});
    Driver& driver = game.driver;
    EXPECT_TRUE(driver.Shows("dl-640-1137.png"));
    driver.Screenshot("splash");
    // The splash has to hold for at least this long: the login page must not be up yet when the
    // wait is over.
    driver.Wait(0.9f);
    EXPECT_FALSE(CLoginPage::OnScreen());

    // The version label is the sign that the login page is up. Other tests here wait for it too
    // before they touch that page.
    driver.WaitFor("版本号：");
    driver.Wait(2);
    driver.Screenshot("login");
    EXPECT_EQ(audio::currentMusic(), "login.mp3");
    driver.Tap(Vec2{320, 500});
    game.Settle();
    EXPECT_FALSE(driver.Shows("上次落脚点")) << "only the lower half starts the login";

    game.TapToStart();
    game.ConfirmServer();
    driver.WaitFor("下载中...");
    driver.Step(15);
    driver.Screenshot("download");
    driver.WaitFor("资源加载中...");
    driver.Step(20);
    // The bar must be full while the loading text is the last thing waited for; the name panel
    // comes only after this.
    EXPECT_EQ(driver.Find<Progress>()->getPercentage(), 100);
    driver.Screenshot("loading");

    driver.WaitFor("舰长的姓名");
    game.Settle();
    EXPECT_FALSE(driver.Shows("资源加载中..."));
    // The field already offers a name. The dice must replace it with another one, neither empty
    // nor the same.
    const std::string offered = driver.Find<EditBox>()->getText();
    driver.Tap("icon_random.png");
    EXPECT_THAT(driver.Find<EditBox>()->getText(), testing::Not(testing::AnyOf("", offered)));

    const std::pair<const char*, const char*> refusals[] = {
        {"", "请输入一个角色名称！"},     {"a b", "昵称存在非法字符！"},    {"a~", "昵称存在非法字符！"},
        {"钓鱼岛", "昵称存在非法字符！"}, {"小客服", "存在非法字符：客服"}, {"晨星", "昵称重复！"}};
    // The panel is never reopened between the names, so each refusal must also leave it ready for
    // the next try.
    for (const auto& [nick, message] : refusals)
    {
        game.Fill(0, nick);
        driver.Tap(kTick);
        game.Settle();
        EXPECT_TRUE(driver.Shows(message)) << nick;
    }
    // Six names were refused but only two requests are expected, so the client must turn down the
    // other four by itself, without asking the server.
    EXPECT_EQ(game.server.Requests("modify_user_info").size(), 2u);
    driver.Screenshot("nickname");

    game.Fill(0, "雪原_7");
    game.WaitForMainPage();
    // Reads the name from the server's own record, since the main page alone would not prove that
    // it was stored.
    game.WithPlayer([](server::Player& player) { EXPECT_EQ(player.TextVar("nick"), "雪原_7"); });
}

// The server took the name, but its answer was lost: the next try is told that the name is set, and goes on.
TEST(LoginJourney, ANameAlreadySetLeadsFromTheNamePanelToTheMainPage)
{
    test::Game game(server::Options{.profile = Profile::New});
    game.TapToStart();
    game.ConfirmServer();
    game.driver.WaitFor("舰长的姓名");
    game.Settle();
    // The id comes from the network manager, as the login is done but the main page is not reached
    // yet.
    const int uid = CNetworkMgr::SharedNetWorkMgr()->GetMyself()->id;
    // Runs the command on the server directly, behind the client's back. The client gets no answer
    // and keeps its name panel open, just as if the answer had been lost.
    game.server.Execute(uid, "modify_user_info", {{"nick", "雪原_8"}, {"type", 1}});
    game.Fill(0, "雪原_9");
    game.driver.Tap(kTick);
    game.Settle();
    game.driver.Screenshot("name-already-set");
    EXPECT_NE(game.MainPage(), nullptr) << game.driver.Texts();
    EXPECT_EQ(game.driver.Find<CCreateNick>(), nullptr);
    // The first name wins on both sides: the client takes over "雪原_8" from the server, and the
    // "雪原_9" typed here is dropped.
    EXPECT_EQ(BaseData().GetUserName(), "雪原_8");
    game.server.WithPlayer(uid, [](server::Player& player) { EXPECT_EQ(player.TextVar("nick"), "雪原_8"); });
}

TEST(LoginJourney, ASecondStartDownloadsNothingAndKeepsTheMusicSwitch)
{
    // The lambda is the first session: it logs in and switches the music off in the menu.
    // Everything after it is the second start.
    const test::EarlierRun first(Profile::Veteran, [](test::Game& game) {
        game.LogIn();
        game.CloseBoxes();
        game.driver.Tap("icon_menu_01.png");
        game.driver.Wait(1);
        // The switch can show either of two pictures, so the one on screen is tapped.
        game.driver.Tap(game.driver.Shows("icon_menu_04.png") ? "icon_menu_04.png" : "icon_menu_05.png");
        EXPECT_EQ(audio::musicVolume(), 0);
    });

    const auto game = first.Restart();
    game->TapToStart();
    // Checked before the server is confirmed: the switch has to hold from the login page on, not
    // just after the login.
    EXPECT_EQ(audio::musicVolume(), 0);
    game->ConfirmServer();
    game->WaitForMainPage();
    EXPECT_THAT(CDownloadData::ShareDownloadData()->GetQueue(), testing::IsEmpty());
    EXPECT_TRUE(game->driver.Shows("老舰长1"));
    EXPECT_FALSE(game->driver.Shows("系统错误")) << "the server knows every request of the start";
}

TEST(LoginJourney, ASecondMainPageFollowsTheReturnToTheLoginPage)
{
    test::Game game(Profile::Veteran, {480, 854});
    game.driver.Screenshot("main-tall");
    // Copied before the second login, to compare the id of the first session with that of the
    // next.
    const int uid = game.uid;
    game.LogInAgain();
    EXPECT_EQ(game.uid, uid);
    // One request for the first login and one for the second: the new main page asks for its data
    // again, and only once.
    EXPECT_EQ(game.server.Requests("get_pet_list").size(), 2u);

    game.CloseBoxes();
    game.OpenRoom(kRoomAchievements);
    EXPECT_TRUE(game.MainPage()->GetRoomPage(kRoomAchievements)->isVisible());
}

// The stamina countdown of the main page is one such timer.
TEST(LoginJourney, TheScreensLeftForTheLoginPageAskTheServerNoMore)
{
    // A game made from a Profile is already logged in and on its main page, while one made from
    // Options starts at the launch and leaves the login to the test.
    test::Game game(Profile::Veteran);
    // Stands in for any timer that a page leaves running. If it outlived the page, it would go on
    // sending requests from the login page.
    game.MainPage()->schedule("ask", 0, [](float) { SendRequest("get_sweet_info", {}); });
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    game.driver.Wait(1);
    // Still the one login from the start of the test. A request from the old screen must neither
    // cause another login nor leave the waiting layer up; the count becomes 2 only through the
    // LogIn below.
    EXPECT_EQ(game.server.Requests(server::kLoginCommand).size(), 1u);
    EXPECT_FALSE(CWaitingLayer::SharedWaitingLayer()->isVisible());
    game.LogIn();
    EXPECT_EQ(game.server.Requests(server::kLoginCommand).size(), 2u);
}

TEST(LoginJourney, TheBackKeyEndsTheProgramOnTheLoginPage)
{
    test::Game game(server::Options{});
    game.driver.WaitFor("版本号：");
    game.driver.Back();
    EXPECT_TRUE(director().hasEnded());
}

TEST(LoginJourney, TheBackgroundPausesTheGameAndTheForegroundAsksTheTime)
{
    test::Game game(server::Options{.profile = Profile::Veteran});
    game.driver.WaitFor("版本号：");
    game.application.onBackground();
    // Both have to stop: the check fails if either the frame loop or the music still runs.
    EXPECT_FALSE(director().isFrameLoopRunning() || audio::isMusicPlaying());
    game.application.onForeground();
    game.Settle();
    EXPECT_TRUE(audio::isMusicPlaying());
    EXPECT_THAT(game.server.Requests(), testing::IsEmpty()) << "no area is chosen yet";

    game.LogIn();
    game.application.onBackground();
    game.application.onForeground();
    game.Settle();
    // Only the second return to the foreground counts, since the first came before the login and
    // sent nothing.
    EXPECT_EQ(game.server.Requests("get_server_time").size(), 1u);
}

// The local server has one area, so the portal's answer is made up here.
void ListAreas(int lastArea)
{
    // The areas differ in is_work: the tests below find area 1, with 0, closed and area 2, with 2,
    // open. Only area 2 has an address and a port, which are compared once it is chosen.
    Json::Value reply = *host::parseJson(R"({"result": 1000, "area_list": [
        {"area": 1, "area_name": "旧港", "open_time": 9, "is_work": 0, "exist_role": 1},
        {"area": 2, "area_name": "新城", "open_time": 8, "is_work": 2, "login_ip": "example.test", "login_port": 92},
        {"area": 3, "area_name": "远山", "open_time": 7, "is_work": 1}]})");
    reply["area"] = lastArea;
    // Hands the reply to the login data as if it had come over the network, which opens the server
    // choice. A test may call this again to open it anew.
    CLoginData::ShareLoginData()->OnHTTPMessage(1000, reply);
}

// The tick stands level with the last area's name, and the list, once open, clear of the box above it.
TEST(LoginJourney, TheServerChoiceKeepsItsTickByTheNameAndItsListApart)
{
    test::Game game(server::Options{});
    Driver& driver = game.driver;
    driver.WaitFor("版本号：");
    ListAreas(3);
    driver.Screenshot("server-choice");
    const Rect name = driver.Find("splash_base_02_inside.png")->getWorldBox();
    const Rect tick = driver.Find("splash_icon_button_03.png")->getWorldBox();
    // Compares the middles, not the edges, because the pictures differ in height: a box at y 100
    // with height 40 has its middle at 120. Up to 4 units apart still counts as level.
    EXPECT_NEAR(tick.y + tick.height / 2, name.y + name.height / 2, 4) << "the tick is not level with the name";

    driver.Tap("splash_text_zh_travel.png");
    driver.Wait(1);
    driver.Screenshot("server-choice-list");
    const auto panels = driver.FindAll("splash_base_02.png");
    ASSERT_EQ(panels.size(), 2u);
    // List and box use the same picture, and the order in which they are found is not relied on:
    // the narrower one is taken as the list.
    Rect list = panels[0]->getWorldBox();
    Rect box = panels[1]->getWorldBox();
    if (list.width > box.width)
        std::swap(list, box);
    // The y axis points up, so this is the gap from the list's top edge to the box's bottom edge.
    // A negative value would mean that they overlap.
    EXPECT_GE(box.y - list.maxY(), 8) << "the list lies under the box";
}

TEST(LoginJourney, OnlyAnOpenAreaCanBeChosen)
{
    test::Game game(server::Options{}, {720, 1280});
    Driver& driver = game.driver;
    driver.WaitFor("版本号：");
    ListAreas(3);
    EXPECT_TRUE(driver.Shows("远山"));
    // Logging out closes the choice, and so does the back button below; the list is handed in
    // again between the two because each needs an open choice.
    CThirdPlatformDelegate::ShareThirdPlatformDelegate()->LoginOut();
    EXPECT_FALSE(driver.Find<CChooseServerLayer>());
    ListAreas(3);
    driver.Tap("splash_button_back.png");
    EXPECT_FALSE(driver.Find<CChooseServerLayer>());

    // No area has the number 77.
    ListAreas(77);
    EXPECT_TRUE(driver.Shows("旧港")) << "an unlisted last area gives way to the first";
    driver.Tap("splash_icon_button_03.png");
    ASSERT_TRUE(driver.Find<CChooseServerLayer>()) << "that one is closed";

    driver.Tap("splash_text_zh_travel.png");
    driver.Wait(1.5f);
    driver.Tap("新城");
    driver.Tap("旧港");
    // The tap on the closed area must not undo the choice of the open one, so "新城" is still found
    // twice.
    EXPECT_EQ(driver.FindAll("新城").size(), 2u);
    EXPECT_EQ(driver.FindAll("splash_icon_button_04.png").size(), 2u);
    driver.Screenshot("areas");

    // The same tick that was refused for the closed area now closes the choice and takes over
    // number, address and port of area 2.
    driver.Tap("splash_icon_button_03.png");
    CLoginData& login = *CLoginData::ShareLoginData();
    EXPECT_FALSE(driver.Find<CChooseServerLayer>());
    EXPECT_EQ(login.lastArea, 2);
    EXPECT_EQ(login.GetUserData()->GetServerIP(), "example.test");
    EXPECT_EQ(login.GetUserData()->serverPort, 92);
}
} // namespace
