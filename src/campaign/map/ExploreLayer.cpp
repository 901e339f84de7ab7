/*
 * Builds the box that shows the rules of exploring as a layout inside a vertical scroll view,
 * under a title strip that carries the close button.
 */
#include "campaign/map/ExploreLayer.h"

#include "platform/engine/layout/Layout.h"
#include "platform/engine/widgets/ScrollView.h"

bool CExploreLayer::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({490, 650});
    // The strip's y is counted down from the top edge: 650 - 15 - 42 = 593.
    Node* strip = AddTitleStrip({460, 42}, {245, height() - 15 - 42});

    // The close button is as large as the strip, but its cross keeps its own size.
    Button* close = MakeButton("button_room_01.png", [this] { Close(); });
    close->setContentSize(strip->getContentSize());
    close->setZoomsOnTouch(false);
    Place(strip, close, {strip->width() + 10, -10}, kBottomRight);
    Place(close, MakeSprite("button_close_01.png"), {close->width() - 34, 31});

    const Layout rules = loadLayout("rules_04.ccbi");
    auto* view =
        Place(this, make<ScrollView>(Size{500, 560}, ScrollView::Direction::Vertical, rules.root()), {-10, 20});
    // Heights count upwards from the bottom, so an offset of 0 would show the end of the rules.
    // The smallest offset brings their top into view.
    view->setContentOffset({0, view->minContainerOffset().y});
    return true;
}
