/*
 * Keeps a tree of nodes and passes entering, leaving, clean-up and drawing down through it. A
 * parent holds references to its children, sorted by z, and a child has a plain pointer back.
 * Changes of placement only mark transforms as stale: nodeToParent rebuilds the local one when
 * asked, and visit rebuilds the world one while drawing, so subtrees that stay still keep theirs.
 * Entering and leaving the scene also resume and pause a node's timers.
 */
#include "platform/engine/scene/Node.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/render/Canvas.h"

#include <algorithm>
#include <numbers>

namespace engine
{
namespace
{
int liveNodes = 0;
// Counts entries into the scene. Numbers start at 1, and a node that comes back gets a new, higher
// one.
uint64_t entries = 0;
} // namespace

Node::Node()
{
    ++liveNodes;
}

Node::~Node()
{
    stopAllActions();
    // A child that something else still holds outlives its parent, and must not keep a pointer to
    // it.
    for (Node* child : children)
        child->parent = nullptr;
    --liveNodes;
}

int Node::liveCount()
{
    return liveNodes;
}

void Node::addChild(Node* child)
{
    if (child)
        addChild(child, child->zOrder, child->tag);
}

void Node::addChild(Node* child, int z)
{
    if (child)
        addChild(child, z, child->tag);
}

void Node::addChild(Node* child, int z, int childTag)
{
    if (!child)
        return;
    // Without clean-up, so that a node's actions and timers survive the move to another parent.
    // Adding it again to the same parent puts it after the others of its z.
    child->removeFromParent(false);
    child->parent = this;
    child->zOrder = z;
    child->tag = childTag;
    child->worldIsStale = true;
    insertByZ(child);
    // Comes last, so that an onEnter override finds its parent and its place among the children
    // already set.
    if (running && !child->running)
        child->onEnter();
}

void Node::insertByZ(Ref<Node> child)
{
    // Finds the place after all children of equal z, which keeps them in order of adding: a new 0
    // among 0, 0, 1 goes third. The list must be sorted already.
    const auto place = std::upper_bound(children.begin(), children.end(), child->zOrder,
                                        [](int z, const Ref<Node>& other) { return z < other->zOrder; });
    children.insert(place, std::move(child));
}

void Node::removeChild(Node* child, bool cleanUp)
{
    if (!child || child->parent != this)
        return;
    // Taken off the list first, so that an exit handler which removes the node again finds nothing to do.
    if (std::erase(children, child) == 0)
        return;
    if (child->running)
        child->onExit();
    if (cleanUp)
        child->cleanup();
    // The exit handler may have added the child again, here or elsewhere. Its parent is cleared
    // only if it still names this node and the child is not back on the list.
    if (child->parent == this && std::find(children.begin(), children.end(), child) == children.end())
        child->parent = nullptr;
}

void Node::removeAllChildren(bool cleanUp)
{
    // Walks a copy, as each removal changes the list. A child that a handler has removed meanwhile
    // no longer has this parent and is ignored.
    for (Node* child : std::vector(children))
        removeChild(child, cleanUp);
}

void Node::removeFromParent(bool cleanUp)
{
    if (parent)
        parent->removeChild(this, cleanUp);
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    for (Node* child : children)
        child->cleanup();
}

Node* Node::findChild(int childTag) const
{
    for (Node* child : children)
        if (child->tag == childTag)
            return child;
    return nullptr;
}

void Node::setZOrder(int z)
{
    // A changed z puts the node after its new equals; setting the same z leaves its place alone.
    // Without a parent the value is just stored.
    if (std::exchange(zOrder, z) != z && parent && std::erase(parent->children, this) > 0)
        parent->insertByZ(this);
}

void Node::onEnter()
{
    running = true;
    entryNumber = ++entries;
    setTimersPaused(false);
    // A child's handler may change the tree, so this walks a copy and checks again each time: this
    // node may have left the scene, the child may have moved away, or addChild may have entered it
    // already.
    for (Node* child : std::vector(children))
        if (running && child->parent == this && !child->running)
            child->onEnter();
}

void Node::onExit()
{
    running = false;
    setTimersPaused(true);
    // A copy again, with checks that skip children which have moved away or already left.
    for (Node* child : std::vector(children))
        if (child->parent == this && child->running)
            child->onExit();
}

void Node::setPosition(Vec2 value)
{
    position = value;
    invalidate();
}

void Node::setContentSize(Size size)
{
    contentSize = size;
    invalidate();
}

void Node::setAnchorPoint(Vec2 point)
{
    anchor = point;
    invalidate();
}

void Node::setHonoursAnchor(bool honours)
{
    honoursAnchor = honours;
    invalidate();
}

void Node::setScale(float x, float y)
{
    scale = {x, y};
    invalidate();
}

void Node::setRotation(float degrees)
{
    rotation = degrees;
    invalidate();
}

const Transform& Node::nodeToParent() const
{
    if (!localIsStale)
        return local;
    local = placedAt(scale);
    // Only the local flag is cleared. The world flag stays set until visit, so reading the
    // transform between two frames does not hide the move from the next one.
    localIsStale = false;
    return local;
}

// Takes the scale as a parameter, so that visit can also ask where the node would lie at another
// scale.
Transform Node::placedAt(Vec2 withScale) const
{
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const float cosine = rotation == 0 ? 1 : std::cos(radians);
    const float sine = rotation == 0 ? 0 : std::sin(radians);
    // Clockwise with y pointing up: at 90 degrees (1, 0) goes to (0, -1). The offset stays 0 until
    // the pivot has been mapped below.
    Transform placed{cosine * withScale.x, -sine * withScale.x, sine * withScale.y, cosine * withScale.y, 0, 0};

    // Scaling and rotation turn about the anchor, also when the position ignores it.
    const Vec2 pivot{anchor.x * contentSize.width, anchor.y * contentSize.height};
    // Moves the mapped pivot to where it belongs. For a size of 100 by 50, anchor (0.5, 0.5),
    // scale 2 and position (200, 200), the pivot (50, 25) maps to (100, 50), so the shift is (100,
    // 150) and the centre lands on the position. With the anchor ignored the shift is (150, 175).
    const Vec2 shift = (honoursAnchor ? position : position + pivot) - placed.apply(pivot);
    placed.tx = shift.x;
    placed.ty = shift.y;
    return placed;
}

Transform Node::nodeToWorld() const
{
    Transform result = nodeToParent();
    // Climbs the ancestors instead of using the stored world transform, which is only as recent as
    // the last visit.
    for (const Node* above = parent; above; above = above->parent)
        result = result.then(above->nodeToParent());
    return result;
}

void Node::setVisible(bool value)
{
    // A hidden node is not visited, so it missed the moves of its ancestors.
    worldIsStale |= value && !visible;
    visible = value;
}

bool Node::isVisibleInTree() const
{
    return visible && (!parent || parent->isVisibleInTree());
}

Action* Node::runAction(Action* action)
{
    // An action runs on one node at a time, so it is first stopped on the node it had.
    if (Node* previous = action->getNode())
        previous->stopAction(action);
    actions.emplace_back(action);
    action->attach(*this);
    return action;
}

void Node::stopAction(Action* action)
{
    if (std::erase(actions, action) > 0)
        action->detach();
}

void Node::stopAllActions()
{
    for (Action* action : actions)
        action->detach();
    actions.clear();
}

void Node::stopActionsByTag(int actionTag)
{
    // Searches from the start each time, as stopping an action changes the list.
    while (Action* action = getActionByTag(actionTag))
        stopAction(action);
}

Action* Node::getActionByTag(int actionTag) const
{
    for (Action* action : actions)
        if (action->getTag() == actionTag)
            return action;
    return nullptr;
}

Timer& Node::timerNamed(std::string_view name)
{
    for (NamedTimer& entry : timers)
        if (entry.name == name)
            return entry.timer;
    // The reference holds only until the list of timers next changes.
    return timers.emplace_back(NamedTimer{std::string(name), {}}).timer;
}

void Node::schedule(std::string_view name, float interval, Timer::Callback callback)
{
    Timer& timer = timerNamed(name);
    timer.start(interval, std::move(callback));
    // A timer set after the node has left the scene waits for its return. Before the first entry
    // the flag is still false, so such a timer is not paused.
    timer.setPaused(timersPaused);
}

void Node::scheduleOnce(std::string_view name, float delay, Timer::Callback callback)
{
    Timer& timer = timerNamed(name);
    timer.startOnce(delay, std::move(callback));
    timer.setPaused(timersPaused);
}

void Node::unschedule(std::string_view name)
{
    std::erase_if(timers, [name](const NamedTimer& entry) { return entry.name == name; });
}

void Node::unscheduleAll()
{
    timers.clear();
}

bool Node::isScheduled(std::string_view name) const
{
    // A timer can be on the list and no longer active, so the name alone is not enough.
    return std::any_of(timers.begin(), timers.end(),
                       [name](const NamedTimer& entry) { return entry.name == name && entry.timer.isActive(); });
}

void Node::setTimersPaused(bool paused)
{
    timersPaused = paused;
    for (NamedTimer& entry : timers)
        entry.timer.setPaused(paused);
}

void Node::enableTouch(Swallow swallow, int priority)
{
    // The functions call virtual members, so the overrides of a derived class hear the touches.
    setTouchListener({[this](const Touch& touch) { return onTouchBegan(touch); },
                      [this](const Touch& touch) { onTouchMoved(touch); },
                      [this](const Touch& touch) { onTouchEnded(touch); },
                      [this](const Touch& touch) { onTouchCancelled(touch); }, swallow, priority});
}

void Node::setTouchListener(TouchListener listener)
{
    touchListener = std::make_shared<TouchListener>(std::move(listener));
}

void Node::visit(Canvas& canvas, const Transform& parentToWorld, bool parentMoved, uint8_t parentOpacity)
{
    if (!visible)
        return;
    // The exchange stands first so that the flag is cleared even when the parent moved; the other
    // way round it would stay set and cost another update in the next frame.
    const bool moved = std::exchange(worldIsStale, false) || parentMoved;
    if (moved)
        world = nodeToParent().then(parentToWorld);

    const auto shownOpacity = static_cast<uint8_t>(opacity * parentOpacity / 255);
    // Unless opacity is told to reach the children, they get the parent's and not this node's, so
    // they still show under a node of opacity 0.
    const uint8_t passedOn = opacityReachesChildren ? shownOpacity : parentOpacity;
    const auto drawTree = [&] {
        size_t i = 0;
        // Children of negative z come first, behind the node; the index then marks where the front
        // ones begin.
        for (; i < children.size() && children[i]->zOrder < 0; ++i)
            children[i]->visit(canvas, world, moved, passedOn);
        const auto drawFront = [&] {
            if (shownOpacity > 0)
                draw(canvas, world, shownOpacity);
            for (size_t front = i; front < children.size(); ++front)
                children[front]->visit(canvas, world, moved, passedOn);
        };
        if (drawnAsOneWhileScaled && (scale.x != 1 || scale.y != 1))
        {
            // Drawn at a quarter of its size, at half or at three quarters, the least that is not smaller than it is
            // now, so that a small node costs a small picture; the last steps to its own size are drawn a little
            // larger than that.
            const float largest = std::max(scale.x, scale.y);
            // A scale of 0.4 is drawn at 0.5, and 0.9 at 0.75 and then enlarged 1.2 times. Above 1
            // the picture is made at full size.
            const float size = largest <= 0.25f ? 0.25f : largest <= 0.5f ? 0.5f : largest <= 1 ? 0.75f : 1;
            canvas.drawAsOne(this, world, placedAt({size, size}).then(parentToWorld), std::cref(drawFront));
        }
        else
            drawFront();
    };
    // By reference, so that the function object allocates nothing.
    drawClipped(canvas, world, std::cref(drawTree));
}

void Node::drawClipped(Canvas&, const Transform&, const std::function<void()>& drawTree)
{
    // The node and its children are drawn only through this call; an override that leaves it out
    // shows none of them.
    drawTree();
}
} // namespace engine
