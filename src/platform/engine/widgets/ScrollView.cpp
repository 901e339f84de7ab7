/*
 * Moves a container behind a clipped view by drag, coast and glide, and stacks list items from the
 * top down. A touch starts measuring speed, its moves shift the container, and its end hands over
 * to coast, which calls settle once it is slow or past an end; settle glides back into range. The
 * offset is the container's bottom left corner in the view, so content larger than the view rests
 * at zero or below.
 */
#include "platform/engine/widgets/ScrollView.h"

#include "platform/engine/render/Canvas.h"

#include <algorithm>

namespace engine
{
namespace
{
// Dragging, coasting and gliding share one timer, so that each ends the others.
constexpr const char* kMotionTimer = "scrollMotion";
constexpr float kDragThreshold = 10;
// How much of a pull past the ends the content follows.
constexpr float kOverpull = 0.5f;
// The share of the speed that is left after a second of coasting.
constexpr float kCoastDecay = 0.05f;
constexpr float kSlowestCoast = 30;
constexpr float kFastestCoast = 4000;
} // namespace

ScrollView::ScrollView(Size viewSize, Direction direction, Node* content)
    : container(content ? content : make<Node>()), direction(direction)
{
    Node::setContentSize(viewSize);
    // Makes the container's position its bottom left corner whatever its anchor, as the offset
    // arithmetic expects.
    container->setHonoursAnchor(false);
    addChild(container);
    setTouchEnabled(true);
}

void ScrollView::setTouchEnabled(bool enabled)
{
    if (enabled && !getTouchListener())
        enableTouch(Swallow::No);
    if (enabled)
        return;
    disableTouch();
    if (dragging)
        onTouchCancelled({});
}

Vec2 ScrollView::minContainerOffset() const
{
    return {width() - container->width() * container->getScaleX(),
            height() - container->height() * container->getScaleY()};
}

Vec2 ScrollView::restingOffset(Vec2 offset) const
{
    const Vec2 least = minContainerOffset();
    // Content 300 high in a view of 100 rests between -200 and 0. The order of min and max matters
    // when content is smaller than the view: at 60 the least is 40, and x ends at 0, the left
    // edge, while y ends at 40, the top.
    const Vec2 limited{std::min(std::max(offset.x, least.x), 0.f), std::max(std::min(offset.y, 0.f), least.y)};
    return {direction == Direction::Vertical ? offset.x : limited.x,
            direction == Direction::Horizontal ? offset.y : limited.y};
}

Vec2 ScrollView::alongDirection(Vec2 distance) const
{
    return {direction == Direction::Vertical ? 0 : distance.x, direction == Direction::Horizontal ? 0 : distance.y};
}

void ScrollView::setContentOffset(Vec2 offset)
{
    // During a drag the motion timer measures the finger's speed and must go on.
    if (!dragging)
        stopScrolling();
    moveContainer(offset);
}

void ScrollView::moveContainer(Vec2 offset)
{
    container->setPosition(bounces ? offset : restingOffset(offset));
    didScroll();
}

void ScrollView::didScroll()
{
    if (delegate)
        delegate->scrollViewDidScroll(this);
}

void ScrollView::animateContentOffset(Vec2 offset, float seconds)
{
    schedule(kMotionTimer, 0, [this, from = getContentOffset(), offset, seconds, elapsed = 0.f](float step) mutable {
        elapsed += step;
        // Stopped before the last move, as the delegate told of that move may start a new glide.
        if (elapsed >= seconds)
            stopScrolling();
        moveContainer(elapsed >= seconds ? offset : from + (offset - from) * (elapsed / seconds));
    });
}

void ScrollView::stopScrolling()
{
    unschedule(kMotionTimer);
}

bool ScrollView::onTouchBegan(const Touch& touch)
{
    if (!isVisibleInTree() || !containsWorldPoint(touch.location))
        return false;
    dragging = true;
    touchMoved = false;
    speed = draggedThisFrame = {};
    // A smoothed speed, which dies away when the finger rests before it lifts.
    schedule(kMotionTimer, 0, [this](float seconds) {
        // Half old, half new: 10 units in 1/60 s are 600 a second, so the speed goes from 0 to
        // 300, then 450.
        if (seconds > 0)
            speed = (speed + std::exchange(draggedThisFrame, {}) * (1 / seconds)) * 0.5f;
    });
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch)
{
    if (!dragging)
        return;
    // The first move past the threshold counts from the start of the touch, so the distance held
    // back is not lost.
    const Vec2 from = touchMoved ? touch.previous : touch.start;
    const Vec2 distance = alongDirection(toLocal(touch.location) - toLocal(from));
    if (!touchMoved && distance.length() < kDragThreshold)
        return;
    touchMoved = true;
    draggedThisFrame = draggedThisFrame + distance;
    const Vec2 offset = getContentOffset();
    moveContainer(offset + distance * (restingOffset(offset) == offset ? 1 : kOverpull));
}

void ScrollView::onTouchEnded(const Touch&)
{
    if (!std::exchange(dragging, false))
        return;
    // A plain tap may have stopped a glide outside the range, so it is finished here.
    if (!std::exchange(touchMoved, false))
        return settle();
    if (speed.length() > kFastestCoast)
        speed = speed * (kFastestCoast / speed.length());
    schedule(kMotionTimer, 0, [this](float seconds) { coast(seconds); });
}

void ScrollView::onTouchCancelled(const Touch&)
{
    dragging = touchMoved = false;
    settle();
}

void ScrollView::onExit()
{
    if (dragging)
        onTouchCancelled({});
    Layer::onExit();
}

void ScrollView::coast(float seconds)
{
    const Vec2 offset = getContentOffset();
    if (speed.length() < kSlowestCoast || restingOffset(offset) != offset)
        return settle();
    moveContainer(offset + speed * seconds);
    // The power makes the decay independent of the frame rate: 1000 falls to 50 in a second, in
    // one step or sixty.
    speed = speed * std::pow(kCoastDecay, seconds);
}

void ScrollView::settle()
{
    stopScrolling();
    if (const Vec2 resting = restingOffset(getContentOffset()); resting != getContentOffset())
        animateContentOffset(resting);
}

void ScrollView::drawClipped(Canvas& canvas, const Transform& toWorld, const std::function<void()>& drawTree)
{
    canvas.clipToRect(toWorld.apply(Rect({}, getViewSize())), drawTree);
}

void ListView::insertItem(size_t index, Node* item)
{
    items.insert(items.begin() + std::min(index, items.size()), item);
    getContainer()->addChild(item);
    layOut();
}

void ListView::removeItem(size_t index)
{
    if (index >= items.size())
        return;
    items[index]->removeFromParent();
    items.erase(items.begin() + index);
    layOut();
}

void ListView::removeAllItems()
{
    getContainer()->removeAllChildren();
    items.clear();
    layOut();
}

void ListView::layOut()
{
    // Starts one margin short, since there is none after the last item: three of 50 with margin 10
    // make 170.
    float total = -itemMargin;
    for (const Node* item : items)
        total += item->getBoundingBox().height + itemMargin;
    // The distance from the top is kept across the resize. In a view of 100, content of 300 at
    // -150 is 50 down; grown to 360 it goes to -210.
    const float scrolledDown = getContentOffset().y - minContainerOffset().y;
    setContainerSize({width(), std::max(total, height())});

    float top = getContainer()->height();
    for (Node* item : items)
    {
        const Rect box = item->getBoundingBox();
        // Moving by the difference puts the box's left edge at 0 and its upper edge at top,
        // whatever the anchor.
        item->setPosition(item->getPosition() + Vec2{-box.x, top - box.maxY()});
        top -= box.height + itemMargin;
    }
    const float topOffset = minContainerOffset().y;
    getContainer()->setPosition({0, std::clamp(topOffset + scrolledDown, topOffset, 0.f)});
}
} // namespace engine
