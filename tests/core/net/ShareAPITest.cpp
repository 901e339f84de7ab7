/*
 * Takes the share menu through a cancel, a failure and a success, and counts the reports that
 * reach the server. The counts run on through the session, so the order of the three steps
 * matters.
 */
#include "core/net/ShareAPI.h"

#include "platform/engine/files/Files.h"
#include "platform/host/Disk.h"
#include "platform/share/Share.h"
#include "support/Session.h"

#include <gmock/gmock.h>

TEST(Share, OnlyAShareThatWorkedIsReportedToTheServer)
{
    test::Session session(server::Profile::New);
    Driver& driver = session.driver;
    host::settings().webHost = "https://web.example";
    host::settings().share = {{"iconHost", "https://icons.example"}};
    const std::string file = engine::files::writableFolder() + share::kSharedFileName;
    const auto shareBy = [&](const char* choice, const char* toast) {
        CShareAPI::ShareContent({.title = "升级了", .site = "霜原", .siteUrl = "s"});
        driver.Screenshot("menu");
        driver.Tap(choice);
        EXPECT_TRUE(driver.Shows(toast));
        // Outlasts the toast, so that its text can't satisfy the next check.
        driver.Wait(3);
        EXPECT_EQ(driver.Texts(), "");
        return session.server.Requests("user_social_share").size();
    };

    EXPECT_EQ(shareBy("取消", "分享取消"), 0u);

    // A folder with content at the file's path makes the write fail; it must go before the share
    // that is to succeed.
    std::filesystem::create_directories(file + "/in-the-way");
    EXPECT_EQ(shareBy("保存为文件", "分享失败"), 0u);

    std::filesystem::remove_all(file);
    EXPECT_EQ(shareBy("保存为文件", "分享成功"), 1u);
    // The type, image and address were not given in the content and are filled in from defaults
    // and the host settings.
    EXPECT_EQ(host::readFile(file), "title: 升级了\nsiteUrl: s\nsite: 霜原\ntype: 2\n"
                                    "image: https://icons.example/icon/icon_152.jpg\n"
                                    "url: https://web.example/zok/\n");
}
