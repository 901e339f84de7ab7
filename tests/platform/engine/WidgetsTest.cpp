/*
 * Drives scroll views, tables, edit boxes and web views with simulated taps, drags and typing, and
 * checks what they report back. The fixture is data source and delegate at once: its callbacks
 * count or record into its fields, which the tests then compare. Tables come from one helper that
 * clears the scene first, while the records carry over from one table to the next within a test.
 */
#include "ui/Widgets.h"
#include "platform/engine/widgets/EditBox.h"
#include "platform/engine/widgets/TableView.h"
#include "platform/engine/widgets/WebView.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace
{
class Widgets : public testing::Test, public TableViewDataSource, public TableViewDelegate, public EditBoxDelegate
{
protected:
    int numberOfCellsInTableView(TableView*) override { return rows; }
    Size tableCellSizeForIndex(TableView*, int) override { return {50, 50}; }
    TableViewCell* tableCellAtIndex(TableView* table, int) override
    {
        TableViewCell* cell = table->dequeueCell();
        // Counts a cell when the table had none to hand back, so the total tells how well cells
        // are reused.
        cellsMade += !cell;
        return cell ? cell : make<TableViewCell>();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIndex()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    // Stopped here and started again in editBoxReturn, the frame loop shows by its state whether
    // an edit is still open.
    void editBoxEditingDidBegin(EditBox*) override { director().stopFrameLoop(); }
    void editBoxTextChanged(EditBox*, const std::string&) override { ++changes; }
    void editBoxReturn(EditBox*) override { director().startFrameLoop(); }

    TableView* Table(ScrollView::Direction direction, TableView::FillOrder order)
    {
        scene->removeAllChildren();
        auto* table = Place(scene, make<TableView>(this, Size{200, 200}, direction, order), {100, 100});
        table->setDelegate(this);
        table->reloadData();
        return table;
    }

    Driver driver;
    // Needs driver to be declared above it, as members are initialised in that order.
    Scene* scene = driver.HostScene();
    int rows = 100;
    int cellsMade = 0;
    int scrolls = 0;
    int changes = 0;
    std::vector<int> touched;
};
} // namespace

TEST_F(Widgets, OffsetsClampOnlyWithoutBounce)
{
    auto* scroll = Place(scene, make<ScrollView>(Size{200, 200}), {});
    scroll->setDelegate(this);
    scroll->setContainerSize({200, 500});
    // A container 500 tall in a view of 200 rests between 200 - 500 = -300 and 0. With bounce on,
    // -900 is taken as it is, and springs back after the touch.
    scroll->setContentOffset({0, -900});
    EXPECT_EQ(scroll->getContentOffset().y, -900);
    EXPECT_EQ(scrolls, 1);

    driver.Tap({50, 50});
    driver.Wait(1);
    EXPECT_EQ(scroll->getContentOffset().y, -300);

    scroll->setBounces(false);
    scroll->setContentOffset({0, 70});
    EXPECT_EQ(scroll->getContentOffset().y, 0);
    scroll->setContainerSize({200, 80});
    // For a container shorter than its view the lower limit is 200 - 80 = 120, which wins over 0.
    scroll->setContentOffset({});
    EXPECT_EQ(scroll->getContentOffset().y, 120);
}

TEST_F(Widgets, ATableReusesItsCellsAndTellsTapsFromDrags)
{
    TableView* table = Table(ScrollView::Direction::Vertical, TableView::FillOrder::TopDown);
    // Ten drags of 150 move the table by 1500, or 30 rows of 50, so the tap in the middle of the
    // top row finds row 30. The drags must touch no cell.
    for (int i = 0; i < 10; ++i)
        driver.Drag({150, 120}, {150, 270});
    driver.Wait(1);
    driver.Tap({150, 275});
    EXPECT_THAT(touched, testing::ElementsAre(30));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_LE(cellsMade, 5);

    rows = 0;
    table->reloadData();
    driver.Tap({150, 275});
    EXPECT_EQ(touched.size(), 1u);
    EXPECT_TRUE(table->getContainer()->getChildren().empty());
}

TEST_F(Widgets, TablesFillBottomUpOrFromTheLeft)
{
    // Row 0 is at the bottom and the table starts at its top end, so the tap that would find row 0
    // top down finds row 99.
    Table(ScrollView::Direction::Vertical, TableView::FillOrder::BottomUp);
    driver.Tap({150, 275});
    Table(ScrollView::Direction::Horizontal, TableView::FillOrder::TopDown);
    driver.Tap({175, 120});
    EXPECT_THAT(touched, testing::ElementsAre(99, 1));
}

TEST_F(Widgets, EveryWayOutOfAnEditReportsReturn)
{
    const std::function<void(EditBox*)> ways[] = {
        [this](EditBox*) { driver.Type("\n"); },       [this](EditBox*) { driver.Back(); },
        [this](EditBox*) { driver.Tap({5, 5}); },      [](EditBox* box) { box->setVisible(false); },
        [](EditBox* box) { box->removeFromParent(); },
    };
    for (const auto& leave : ways)
    {
        scene->removeAllChildren();
        const Ref<EditBox> box = Place(scene, make<EditBox>(Size{200, 50}, ""), {300, 300});
        box->setDelegate(this);
        box->setMaxLength(3);
        changes = 0;
        box->setText("a");
        driver.Tap(box);
        EXPECT_FALSE(director().isFrameLoopRunning());
        // Up to the limit of three characters, not bytes: the first two fit after "a", the third
        // is refused, the backspace removes the second and the last one fits again. That is four
        // changes; neither the refused character nor setText counts.
        driver.Type("霜原精\b灵");
        EXPECT_EQ(box->getText(), "a霜灵");
        EXPECT_EQ(changes, 4);
        leave(box);
        driver.Step();
        EXPECT_TRUE(director().isFrameLoopRunning());
    }
}

TEST_F(Widgets, TheWebViewKeepsAHistoryOfWebAddressesOnly)
{
    auto* web = PlaceCentred(scene, make<WebView>(Size{600, 600}));
    EXPECT_TRUE(web->loadUrl("https://a.example/"));
    EXPECT_FALSE(web->loadUrl("file:///etc/passwd"));
    EXPECT_FALSE(web->canGoBack());
    web->loadUrl("http://b.example/");
    web->goBack();
    EXPECT_TRUE(driver.Shows("https://a.example/"));
}
