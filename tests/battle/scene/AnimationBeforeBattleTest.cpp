/*
 * Runs the overlay that covers the change to the battle and back, counting the driver's steps. A
 * small delegate takes the place of the battle page and records when the overlay asks for the
 * battle to be put in or taken out. Each pass has to show before it hides, since the second half
 * removes what the first half added.
 */
#include "battle/scene/AnimationBeforeBattle.h"

#include "battle/BattleFixtures.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "support/Driver.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
struct Host : CAnimationBeforeBattleDelegate
{
    // Sets battleShown as well, while the removal below leaves it set, so the later check on it
    // needs the overlay's side to clear it.
    void AddBattlePageDelegate() override { BaseData().battleShown = hasBattle = true; }
    void RemoveBattlePageDelegate() override { hasBattle = false; }

    bool hasBattle = false;
};

TEST(RunIn, TheBattleComesAndGoesBehindTheCoverWhileTouchesAreSwallowed)
{
    Driver driver;
    Scene* scene = driver.HostScene();
    test::LoadSampleTables();
    const auto swallows = [] { return CSwallowLayer::ShareSwallowLayer()->isVisible(); };
    for (const std::string file : {kCampaignRunIn, kDuelRunIn})
    {
        Host host;
        // Made anew for each file, so the one event expected at the end belongs to this pass
        // alone.
        const test::EventWords done(EVENT_BATTLE_EXIT_ANIMATION_DONE);
        auto* overlay = PlaceCentred(scene, CAnimationBeforeBattle::Create(file));
        overlay->delegate = &host;

        overlay->OnShow();
        driver.Step(17);
        EXPECT_FALSE(host.hasBattle);
        driver.Step();
        EXPECT_TRUE(host.hasBattle);
        driver.Wait(2);
        driver.Screenshot(file.substr(0, file.find('.')));
        driver.Step(41);
        EXPECT_TRUE(swallows());
        driver.Step();
        EXPECT_FALSE(swallows() || driver.Shows(file));

        overlay->OnHide();
        driver.Wait(0.3f);
        EXPECT_FALSE(host.hasBattle || BaseData().battleShown);
        driver.Step(101);
        EXPECT_TRUE(swallows() && done.empty());
        driver.Step();
        EXPECT_TRUE(!swallows() && done.size() == 1);
    }
}
} // namespace
