// What goes wrong on the way to the main page. Each failure says what it is, and the screen takes touches afterwards.
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "shell/login/DownloadData.h"
#include "shell/login/LoginPage.h"
#include "support/Game.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kReturnQuestion = "网速不给力啊！是否返回登陆界面?";

class TroubleJourney : public testing::Test
{
protected:
    // Each test gets its own copy, so it can spoil a table without touching the installed one. It
    // is static because it runs while the members are still being initialised. Without the
    // recursive option, fs::copy takes the files directly in the folder and leaves out subfolders.
    static fs::path CopyOfServedFiles(const TempFolder& folder)
    {
        fs::copy(host::installFolder() / "served", folder.Path());
        return folder.Path();
    }

    // Goes only as far as confirming the server, so a test can step in while the update runs.
    void StartUpdate()
    {
        game.TapToStart();
        game.ConfirmServer();
    }

    void DismissAlert(const char* text)
    {
        driver.WaitFor(text);
        game.Settle();
        game.CloseBoxes();
        EXPECT_FALSE(driver.Shows(text));
    }

    void AcceptReturnToLoginPage()
    {
        driver.WaitFor(kReturnQuestion, 60);
        driver.Wait(0.3f);
        driver.Screenshot("question");
        // The server has to answer again before "是" is tapped, so that the login that follows can
        // succeed.
        game.server.SetSilent(false);
        driver.Tap("是");
        EXPECT_FALSE(driver.Shows(kReturnQuestion));
    }

    // Declared before game, whose initialiser copies files into this folder. Members are destroyed
    // in reverse order, so the folder also outlasts the server that reads from it.
    TempFolder served;
    test::Game game{server::Options{.servedFolder = CopyOfServedFiles(served), .profile = server::Profile::Veteran}};
    Driver& driver = game.driver;
};

TEST_F(TroubleJourney, ThePortalIsDown)
{
    host::settings().portalHost = "http://127.0.0.1:1";
    game.TapToStart();
    DismissAlert("您的网络异常，请稍后再试！");

    // The host settings are shared, so the working ones must be put back before the login can
    // reach the server.
    host::settings() = game.server.ClientSettings();
    game.LogIn();
}

TEST_F(TroubleJourney, ACorruptCacheStopsTheLogin)
{
    // The table is spoilt on the serving side before the update starts, so the client fetches the
    // broken one.
    ASSERT_TRUE(host::writeFile(served / "petConfig.aps", "not a table"));
    StartUpdate();
    DismissAlert("系统配置异常，请联系客服！");

    // Once with the download layer on the page, and once without.
    for (int round = 0; round < 2; ++round)
    {
        game.application.onBackground();
        game.application.onForeground();
        game.Settle();
        game.CloseBoxes();
        // The list of requests must stay empty after each round: coming back to the foreground may
        // not carry on with the login that was stopped.
        EXPECT_THAT(game.server.Requests(), testing::IsEmpty());
    }

    StartUpdate();
    DismissAlert("系统配置异常，请联系客服！");
}

TEST_F(TroubleJourney, TheBackgroundInterruptsTheDownload)
{
    StartUpdate();
    driver.WaitFor("下载中...");
    // A reference, so its size further down is the length of the queue at that moment, while all
    // keeps the length at the start.
    const auto& queue = CDownloadData::ShareDownloadData()->GetQueue();
    const std::size_t all = queue.size();
    driver.Step(10);
    game.application.onBackground();
    driver.Wait(1);
    game.application.onForeground();
    EXPECT_FALSE(driver.Shows("下载中..."));

    driver.WaitFor("下载中...");
    // The ten steps above must have stored at least nine files. With 50 in the queue at the start,
    // at most 41 may be left.
    EXPECT_LE(queue.size(), all - 9) << "what was stored is not fetched again";
    game.WaitForMainPage();
    EXPECT_EQ(game.server.Requests(server::kLoginCommand).size(), 1u);
}

TEST_F(TroubleJourney, AFileCannotBeWritten)
{
    const fs::path obstacle = files::writableFolder() + "itemConfig.aps";
    // A folder takes the name of the file, and the folder inside it keeps it from being empty, so
    // it cannot simply be replaced or removed.
    fs::create_directories(obstacle / "full");
    StartUpdate();
    DismissAlert("资源保存失败，请检查存储空间！");
    EXPECT_FALSE(driver.Shows("下载中..."));

    fs::remove_all(obstacle);
    game.LogIn();
}

TEST_F(TroubleJourney, TheLoginIsRefused)
{
    const struct
    {
        int code;
        const char* text;
        // Tells whether the refusal must also clear the stored server name, which HasServerName
        // reports the other way round.
        bool forgetsAccount;
    } refusals[] = {
        {1004, "系统错误，错误编码：1004", false},
        {1009, "该账号存在非法操作，请联系客服！", true},
        {1015, "服务器不支持当前版本！", false},
        {1020, "系统错误，错误编码：1020", true},
        {1021, "账号不存在！", true},
        {1022, "密码错误！", true},
        {1025, "登录失败次数过多，请稍后再试！", false},
        {1053, "昵称中包含非法字符!", false},
        {1069, "服务器正在维护，请稍后登陆！", false},
        {4242, "未知错误！", false},
    };
    // All refusals run in one game, so each round also shows that the login can be started again
    // after the one before.
    for (const auto& [code, text, forgetsAccount] : refusals)
    {
        game.server.RefuseNext(server::kLoginCommand, code);
        StartUpdate();
        DismissAlert(text);
        EXPECT_EQ(CLoginData::ShareLoginData()->HasServerName(), !forgetsAccount) << code;
    }

    // The page's alert is up first, so the waiting layer can turn it into its question.
    game.server.RefuseNext(server::kLoginCommand, 1062);
    StartUpdate();
    AcceptReturnToLoginPage();
    game.LogIn();
}

TEST_F(TroubleJourney, AKickLeadsToTheLoginPage)
{
    game.LogIn();
    game.server.Kick(game.uid);
    DismissAlert("该账号在其他设备登陆！");
    EXPECT_TRUE(CLoginPage::OnScreen());
    game.LogIn();
}

TEST_F(TroubleJourney, TheNetworkDiesDuringLoading)
{
    StartUpdate();
    driver.WaitFor("资源加载中...");
    game.server.SetSilent(true);
    AcceptReturnToLoginPage();
    game.LogIn();
}

TEST_F(TroubleJourney, TheNetworkDiesOnTheMainPage)
{
    game.LogIn();
    game.CloseBoxes();
    game.server.SetSilent(true);
    // Gives the client an answer to wait for, as the silence only shows once a reply stays away.
    SendRequest("get_pet_list");
    AcceptReturnToLoginPage();
    game.LogIn();
}
// The page that is going still runs its timers in that frame, and one of them may ask the server for something.
TEST_F(TroubleJourney, ARequestFromThePageThatIsGoingLeavesTheLoginToThePlayer)
{
    game.LogIn();
    game.CloseBoxes();
    // No frame passes between this call and the request, so the request falls while the old page
    // is still going. Three seconds later the login page must still be waiting for the player.
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
    SendRequest("get_sweet_info");
    driver.Wait(3);
    EXPECT_TRUE(CLoginPage::OnScreen());
    game.LogIn();
}
} // namespace
