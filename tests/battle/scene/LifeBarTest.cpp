/*
 * Drives the life bar of one team without a battle around it. A hit is first announced as an
 * amount and then played; the stored life changes at once while the number on screen follows step
 * by step, so the tests read both.
 */
#include "battle/scene/LifeBar.h"

#include "battle/rules/GameData.h"
#include "support/Driver.h"
#include "support/Tables.h"
#include "support/Timelines.h"

#include <gtest/gtest.h>

namespace
{
class LifeBar : public testing::Test
{
protected:
    void Show(int life)
    {
        Scene* scene = driver.HostScene();
        test::LoadSampleTables();
        game.InitBothTeam({}, {}, 0, 0, nullptr);
        game.ownTeamCell.SetFullValue(life);
        bar = Place(scene, CLifeBar::Create(&game.ownTeamCell, &game), {0, 134});
    }

    void Hit(int damage)
    {
        bar->SetPreReduceValue(damage);
        bar->HitAnimation();
    }

    std::string Timeline() const { return test::TimelineOf(driver.Find("HpBar.ccbi")); }

    // Declared before the driver, so the cell that the bar was given outlives the scene.
    CGameData game;
    Driver driver;
    CLifeBar* bar = nullptr;
};

TEST_F(LifeBar, TheLifeDropsAtOnceAndTheDisplayDrains)
{
    Show(400);
    Hit(100);
    EXPECT_EQ(bar->GetCurLifeValue(), 300);
    // Of the 100 lost, 79, 63 and 50 are still on display.
    for (const char* text : {"379/400", "363/400", "350/400"})
    {
        driver.Step();
        EXPECT_TRUE(driver.Shows(text)) << driver.Texts();
    }

    // A second hit first finishes the drain of the first.
    Hit(200);
    driver.Step();
    // The display went from 350 straight to 300 and drains from there towards 100, with 159 of the
    // 200 left.
    EXPECT_TRUE(driver.Shows("259/400"));
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("100/400") && driver.Shows("25="));
    EXPECT_EQ(Timeline(), "idle");

    Hit(5000);
    driver.Wait(1);
    EXPECT_TRUE(bar->IsDeath());
    EXPECT_EQ(driver.Find("/400")->shownText(), "0/400");
    EXPECT_EQ(Timeline(), "idle_danger");
}

TEST_F(LifeBar, ATeamWithNoLifeAndNoHeroShowsZero)
{
    Show(0);
    // With a maximum of 0 there is nothing to divide by, and the share must still read 0.
    EXPECT_TRUE(driver.Shows("0="));
    EXPECT_EQ(bar->GetHeroFigure(), nullptr);
}
} // namespace
