#include "support/Driver.h"
#include "support/HostPage.h"
#include "ui/boxes/SelectBox.h"

#include <gtest/gtest.h>

namespace
{
class BoxMask : public testing::TestWithParam<Size>
{
protected:
    Driver driver{GetParam()};
};
} // namespace

// The mask is made for a 2:3 screen around a centred box; taller and wider screens must be dimmed to their edges too.
TEST_P(BoxMask, DimsTheWholeScreen)
{
    Node* page = test::HostPage::AddTo(driver.HostScene());
    const Rect screen = director().getVisibleRect();
    // A white ground over the page's own, larger than any screen.
    PlaceCentred(page, make<ColorLayer>(kWhite, 255, Size{4000, 4000}), -1);
    OpenSelectBox(SELECT_FRIEND_SORT, nullptr);
    driver.Wait(0.5f);
    constexpr float kInset = 2;
    for (const Vec2 corner :
         {Vec2{screen.x + kInset, screen.y + kInset}, Vec2{screen.maxX() - kInset, screen.maxY() - kInset},
          Vec2{screen.x + kInset, screen.maxY() - kInset}})
        EXPECT_LT(driver.ColorAt(corner).r, 128) << corner.x << "," << corner.y;
    driver.Screenshot(format("%.0f", GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoxMask, testing::Values(Size{640, 960}, Size{540, 1170}, Size{768, 1024}),
                         [](const auto& shape) { return format("%.0fx%.0f", shape.param.width, shape.param.height); });
