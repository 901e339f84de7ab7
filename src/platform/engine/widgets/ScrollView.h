// A window onto a larger container. The view's own content size is the window's; what scrolls is added to
// getContainer() and sized with setContainerSize. Like any layer it is placed by its lower left corner.
#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine
{
class ScrollView;

class ScrollViewDelegate
{
public:
    virtual void scrollViewDidScroll(ScrollView*) {}

protected:
    ~ScrollViewDelegate() = default;
};

class ScrollView : public Layer
{
public:
    enum class Direction
    {
        Horizontal,
        Vertical,
        Both
    };

    // Without a container it makes an empty one.
    explicit ScrollView(Size viewSize, Direction direction = Direction::Vertical, Node* content = nullptr);

    Node* getContainer() const { return container; }
    void setContainerSize(Size size) { container->setContentSize(size); }
    Size getViewSize() const { return getContentSize(); }
    Direction getDirection() const { return direction; }
    void setDelegate(ScrollViewDelegate* value) { delegate = value; }
    // On at first: the content can be pulled past its ends and springs back.
    void setBounces(bool value) { bounces = value; }
    // On at first. The view does not swallow the touches that it takes.
    void setTouchEnabled(bool enabled);

    // The container's position: y 0 shows the bottom, and minContainerOffset().y the top.
    Vec2 getContentOffset() const { return container->getPosition(); }
    // Tells the delegate at once. Kept within the limits only when bouncing is off.
    void setContentOffset(Vec2 offset);
    void animateContentOffset(Vec2 offset, float seconds = kScrollSeconds);
    // The view's size less the container's, so positive for short content.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {}; }
    bool isDragging() const { return dragging; }
    // Whether the present touch has gone far enough to scroll.
    bool isTouchMoved() const { return touchMoved; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

protected:
    // After every change of the offset; tells the delegate.
    virtual void didScroll();
    void drawClipped(Canvas& canvas, const Transform& toWorld, const std::function<void()>& drawTree) override;

private:
    static constexpr float kScrollSeconds = 0.15f;

    // The nearest offset within the limits; short content rests at the top and at the left.
    Vec2 restingOffset(Vec2 offset) const;
    Vec2 alongDirection(Vec2 distance) const;
    void moveContainer(Vec2 offset);
    void stopScrolling();
    void coast(float seconds);
    void settle();

    Ref<Node> container;
    Direction direction;
    ScrollViewDelegate* delegate = nullptr;
    bool bounces = true;
    bool dragging = false;
    bool touchMoved = false;
    // In points per second.
    Vec2 speed;
    Vec2 draggedThisFrame;
};

// A vertical list of nodes, from the top down and aligned left.
class ListView : public ScrollView
{
public:
    explicit ListView(Size viewSize, float itemMargin = 0) : ScrollView(viewSize), itemMargin(itemMargin) {}

    void pushBack(Node* item) { insertItem(items.size(), item); }
    void insertItem(size_t index, Node* item);
    void removeItem(size_t index);
    void removeAllItems();
    const std::vector<Ref<Node>>& getItems() const { return items; }
    void scrollToTop(float seconds) { animateContentOffset({0, minContainerOffset().y}, seconds); }
    void scrollToBottom(float seconds) { animateContentOffset({}, seconds); }

private:
    void layOut();

    std::vector<Ref<Node>> items;
    float itemMargin;
};
} // namespace engine
