/*
 * Plays a three-line story page through its taps: the typing of a line, completing it, moving on
 * and skipping the rest. The rows are added out of order, so the lines appear correctly only if
 * the page goes by uid.
 */
#include "ui/story/StoryPage.h"
#include "core/config/CampaignTables.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "support/HostPage.h"
#include "support/Session.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

TEST(StoryPage, TypesEachLineInOrderAndCallsBackOnce)
{
    test::Session session(server::Options{.profile = server::Profile::Veteran});
    // The first line holds each escape: \s becomes the player's name, \n a line break, while the
    // unknown \x and the lone backslash at the end vanish.
    for (const auto& [uid, text] :
         {std::pair{300, "最后一句"}, {100, "é你好，\\s！\\n欢迎\\x来到霜原\\"}, {200, "第二句话"}})
    {
        auto& row = test::AddRow<CStoryConfig>(uid);
        row.storyUid = 9;
        row.petUid = 1600012;
        row.petTimeline = "attack_01";
        row.rightOrLeft = uid == 200;
        row.storyDesc = text;
    }
    session.LogIn();
    Driver& driver = session.driver;
    int answer = 0;
    // Adding up the answers exposes a repeated call: two calls would give 10, not 5.
    const auto done = [&](stEventArg* arg) { answer += arg->word1; };
    Node* host = test::HostPage::AddTo(session.scene);
    const Ref<Node> page = Place(host, CStoryPage::Create(9, done, stEventArg(5), host->getContentSize()), {});

    driver.Wait(0.18f);
    // The letter é takes two bytes, so this also shows that typing advances by whole characters.
    EXPECT_EQ(driver.WaitFor("é")->shownText(), "é你");
    driver.Tap({5, 5});
    EXPECT_TRUE(driver.Shows("é你好，" + BaseData().GetUserName() + "！\n欢迎来到霜原"));
    driver.Screenshot("left");
    driver.Tap({5, 5});
    driver.WaitFor("第二句话");
    driver.Screenshot("right");
    driver.Tap("text_zh_skip.png");
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(page->getParent(), nullptr);
}
