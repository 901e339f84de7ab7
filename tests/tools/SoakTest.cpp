#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "server/world/World.h"
#include "tools/soak/Runs.h"

#include <gmock/gmock.h>

using engine::director;

// The quit prompt's yes ends the game. The soak's player starts it again, as a player would: on the files that the
// game and its server left, and logged in as the same player; the run counts it and plays on.
TEST(Soak, AGameThatEndsStartsAgainOnItsFilesAndIsCounted)
{
    Monkey monkey(server::Profile::Veteran, {640, 960}, 1);
    test::Game& first = monkey.Game();
    first.CloseBoxes();
    const int uid = first.uid;
    first.WithPlayer([](server::Player& player) { player.SetVar("golds", 12345); });
    first.driver.Back();
    first.driver.Tap("icon_button_03.png");
    ASSERT_TRUE(director().hasEnded());

    monkey.Act();
    EXPECT_EQ(monkey.Restarts(), 1);
    EXPECT_FALSE(director().hasEnded());
    ASSERT_NE(monkey.Game().MainPage(), nullptr);
    EXPECT_EQ(monkey.Game().uid, uid);
    EXPECT_EQ(BaseData().GetCoins(), 12345);
    const std::string summary = SoakInputs(monkey, monkey.Inputs() + 200);
    EXPECT_THAT(summary, testing::EndsWith(", " + std::to_string(monkey.Restarts()) + " restarts"));
}
