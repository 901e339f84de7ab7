/*
 * Checks a table view with rows of different heights: which row cells exist after jumps, and where
 * rows stand after one changes its height. Positions are the top edges of cells on screen,
 * measured upwards, so the top of the 400-point view is 400.
 */
#include "support/Driver.h"
#include "support/RowSource.h"

#include <gtest/gtest.h>

namespace
{
// Members are built in the order written: the list needs the scene, and the scene needs the
// driver.
class VariableList : public testing::Test
{
protected:
    VariableList() { list->SetDataSource(&rows, true); }

    float TopOnScreen(int index) const { return list->GetInUseCellByIdx(index)->getWorldBox().maxY(); }

    Driver driver;
    test::RowSource rows{10'000};
    Scene* scene = driver.HostScene();
    CMyTableView* list = Place(scene, CMyTableView::Create({300, 400}, 10), {0, 0});
};
} // namespace

TEST_F(VariableList, OnlyTheRowsInViewExistEvenAfterAJump)
{
    // Three rows and their gaps take 330 points.
    const float top = list->minContainerOffset().y;
    for (const int firstRow : {0, 9000, 3, 600, 0})
    {
        // Row 9000 lies 9000 / 3 * 330 = 990000 points below the first. Each firstRow is a
        // multiple of 3, so the division is exact.
        list->setContentOffset({0, top + firstRow / 3 * 330});
        ASSERT_NE(list->GetInUseCellByIdx(firstRow), nullptr) << firstRow;
        EXPECT_EQ(TopOnScreen(firstRow), 400);
        EXPECT_EQ(TopOnScreen(firstRow + 3), 70);
        EXPECT_LE(list->getContainer()->getChildren().size(), 6u);
    }
    // Five jumps with fewer than 20 rows made means that cells are reused.
    EXPECT_LT(rows.rowsMade, 20);
}

TEST_F(VariableList, ARowGrowsDownwardsAndComesIntoView)
{
    rows.heights[1] += 50;
    EXPECT_TRUE(list->UpdateCellAtIdx(1));
    EXPECT_EQ(TopOnScreen(0), 400);
    EXPECT_EQ(TopOnScreen(1), 330);
    EXPECT_EQ(TopOnScreen(2), 170);

    // Row 2 had its top at 170, so growing by 200 pushes it past the lower edge; the list must
    // scroll until its top is at 400.
    rows.heights[2] += 200;
    list->UpdateCellAtIdx(2);
    driver.Wait(0.5f);
    EXPECT_EQ(TopOnScreen(2), 400);
    EXPECT_FALSE(list->UpdateCellAtIdx(50));
}

TEST_F(VariableList, ShrinkingTheLastRowLeavesNoGapBelowIt)
{
    rows.heights = {300, 300};
    list->ReloadData();
    // At offset zero the last row rests on the lower edge, with its top at 300. Once it is 200
    // high its top must sink to 200, or 100 empty points would show below it.
    list->setContentOffset({});
    rows.heights[1] = 200;
    list->UpdateCellAtIdx(1);
    driver.Wait(0.5f);
    EXPECT_EQ(TopOnScreen(1), 200);

    rows.heights.clear();
    list->ReloadData();
    EXPECT_TRUE(list->getContainer()->getChildren().empty());
}
