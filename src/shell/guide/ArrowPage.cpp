/*
 * Builds the finger's page and decides which touches it swallows.
 */
#include "shell/guide/ArrowPage.h"

#include "platform/engine/input/Input.h"

CArrowPage* CArrowPage::Create(const std::string& timeline, const Rect& target, Size size)
{
    auto* page = make<CArrowPage>();
    page->target = target;
    page->setContentSize(size);
    page->setHonoursAnchor(true);
    playLayout(page, "tutorial_finger.ccbi", timeline, target.centre());
    page->enableTouch(Swallow::Yes);
    return page;
}

bool CArrowPage::Blocks(Vec2 world) const
{
    // The open strip starts at 0, not at the target's lower edge: a target at y 300 with height 74
    // leaves 0 to 374 open across its width.
    return isVisible() && !Rect(target.x, 0, target.width, target.maxY()).contains(toLocal(world));
}

void CArrowPage::onEnter()
{
    Layer::onEnter();
    engine::input::touchCancelled();
}
