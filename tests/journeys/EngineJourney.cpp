// Every kind of node and widget on one page, worked by touch on both screen shapes.
#include "platform/engine/widgets/EditBox.h"
#include "platform/engine/widgets/TableView.h"
#include "platform/engine/widgets/TextField.h"
#include "platform/engine/widgets/WebView.h"
#include "support/Driver.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

namespace
{
// The page under test, which is also data source and delegate of its own table. Touches on it lead
// to results that the test can read: the start button runs pet and bar, a touched row adds a line
// to the list, and the inputs keep what is typed.
class Sampler : public Layer, public TableViewDataSource, public TableViewDelegate
{
public:
    Sampler()
    {
        setContentSize(director().getVisibleRect().size());
        PlaceCentred(this, MakeSprite("backdrop_night.png"));
        AddPictures();
        AddTexts();
        AddLists();
        AddInputs();
    }

    // Kept for the page's callbacks and the test. The nodes belong to the page's tree, so these
    // pointers are good only as long as the page.
    Progress* bar;
    Layout pet;
    ListView* list;
    EditBox* editBox;
    TextField* field;

private:
    void AddPictures()
    {
        Place(this, Rotated(MakeSprite("icon_object_01.png"), 30), {50, 900});
        Place(this, MakeNumber("12:34/;5=", "16x26.png"), {170, 900});
        bar = Place(this, make<Progress>("case_currency_02.png"), {360, 900});
        Place(this, Scaled(make<Progress>("icon_menu_07.png", Progress::Fill::Clockwise), 1.2f), {540, 900})
            ->setPercentage(70);
        Node* clip =
            Place(this, make<ClipNode>(make<Polygon>(std::vector<Vec2>{{20, 50}, {60, 90}, {100, 50}, {60, 10}}), true),
                  {20, 750});
        clip->addChild(make<ColorLayer>(kYellow, 200, Size{120, 100}));
        pet = playLayout(this, "pet_1600012.ccbi", "idle_01", {170, 720});
        const auto start = [this] {
            pet.run("attack_01");
            // share runs from 0 to 1 within half a second, so the bar ends at 80 and not at 100.
            bar->runAction(animate(0.5f, [this](float share) { bar->setPercentage(80 * share); }));
        };
        Place(this, MakeButton("button_normal_l_orange.png", "text_zh_start.png", start), {400, 790});
    }

    void AddTexts()
    {
        Node* panel = PlacePanel(this, "base_02.png", {20, 570, 600, 140});
        Place(panel, MakeLabel("霜原上住着许多宠物，它们的故事会在框里自动换行。\nSecond line", 22, kBlack, {280, 0}),
              {16, 124}, kTopLeft);
        auto* rich = Place(panel, make<RichText>(Size{270, 30}), {310, 124}, kTopLeft);
        rich->append("[世界] ", kYellow, 24);
        rich->append("不同颜色的文字也会一起换行。", kWhite, 24);
    }

    void AddLists()
    {
        PlacePanel(this, "base_02.png", {20, 320, 600, 240});
        auto* table = Place(
            this, make<TableView>(this, Size{260, 210}, ScrollView::Direction::Vertical, TableView::FillOrder::TopDown),
            {40, 335});
        table->setDelegate(this);
        table->reloadData();
        list = Place(this, make<ListView>(Size{260, 210}, 4), {340, 335});
    }

    void AddInputs()
    {
        editBox = Place(this, make<EditBox>(Size{280, 50}, "base_02_inside.png"), {170, 275});
        editBox->setPlaceholder("输入名字");
        editBox->setFontColor(kBlack);
        field = Place(this, make<TextField>("点我输入", 26), {470, 275});
        // The field opens the keyboard only through this listener: a touch that begins outside it
        // is declined, and the keyboard is attached when the finger lifts.
        field->setTouchListener(
            {.began = [this](const Touch& touch) { return field->containsWorldPoint(touch.location); },
             .ended = [this](const Touch&) { field->attachToKeyboard(); }});
        Place(this, make<WebView>(Size{600, 220}), {320, 120})->loadUrl("https://frostmoor.example/");
    }

    // 40 rows of 50 make 2000, against a view of 210, so about four rows show and the rest need
    // scrolling.
    int numberOfCellsInTableView(TableView*) override { return 40; }
    Size tableCellSizeForIndex(TableView*, int) override { return {260, 50}; }
    TableViewCell* tableCellAtIndex(TableView*, int index) override
    {
        auto* cell = make<TableViewCell>();
        Place(cell, MakeLabel(format("第%d行", index), 26), {130, 25});
        return cell;
    }
    // Adds a line for each touch, even on the same row again, and scrolls down so that the newest
    // one is in view.
    void tableCellTouched(TableView*, TableViewCell* cell) override
    {
        list->pushBack(MakeLabel(format("选中了 %d", cell->getIndex()), 26, kYellow));
        list->scrollToBottom(0.1f);
    }
};

class EngineJourney : public testing::TestWithParam<Size>
{
};
} // namespace

TEST_P(EngineJourney, EveryWidgetAnswersToTouches)
{
    Driver driver(GetParam());
    Scene* scene = driver.HostScene();
    auto* page = PlaceCentred(scene, make<Sampler>());

    driver.Tap("text_zh_start.png");
    EXPECT_EQ(page->pet.timeline(), "attack_01");
    // Longer than the bar's half second, so its final value can be compared exactly.
    driver.Wait(1);
    EXPECT_EQ(page->bar->getPercentage(), 80);

    const Vec2 row = Driver::CentreOf(driver.Find("第3行"));
    // The drag of 170 moves the rows up by more than three. Row 0, from 0 to 50, leaves the view,
    // and row 6, from 300 to 350, comes into the 210 that show.
    driver.Drag(row, row + Vec2{0, 170});
    EXPECT_FALSE(driver.Shows("第0行"));
    driver.Tap("第6行");
    driver.WaitFor("选中了 6");

    driver.Tap("输入名字");
    // The line break ends the input and is not part of the text.
    driver.Type("霜羽鸮\n");
    driver.Tap("点我输入");
    // The backspace takes away the last character only, so two of the three remain.
    driver.Type("你好啊\b");
    EXPECT_EQ(page->editBox->getText(), "霜羽鸮");
    EXPECT_EQ(page->field->getText(), "你好");
    driver.Screenshot(format("%.0f", GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Shapes, EngineJourney, testing::Values(Size{640, 960}, Size{720, 1280}),
                         [](const auto& shape) { return format("%.0fx%.0f", shape.param.width, shape.param.height); });
