// The scene graph's node: a place in a tree, a transform, a tint, and its own actions, timers and touch listener.
// Make one with `make<T>(...)`; its parent then owns it.
#pragma once

#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Geometry.h"
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/host/Fresh.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Action;
class Canvas;

constexpr int kNoTag = -1;

class Node : public Object
{
public:
    Node();
    // For leak tests.
    static int liveCount();

    // --- The tree. Children draw by z, then by order of adding; negative z is behind the parent.

    // A child that has a parent is first taken from it, without clean-up. Without z or tag it keeps its own.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // Clean-up stops the actions and timers of the whole subtree. Anything but a child, null too, is ignored.
    void removeChild(Node* child, bool cleanUp = true);
    void removeChildByTag(int childTag, bool cleanUp = true) { removeChild(getChildByTag(childTag), cleanUp); }
    void removeAllChildren(bool cleanUp = true);
    void removeFromParent(bool cleanUp = true);
    void cleanup();

    Node* getParent() const { return parent; }
    // In drawing order. Walk a copy if the walk may add or remove children.
    const std::vector<Ref<Node>>& getChildren() const { return children; }
    // The first with that tag; null when there is none, or when it is not a T.
    template <class T = Node>
    T* getChildByTag(int childTag) const
    {
        return dynamic_cast<T*>(findChild(childTag));
    }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    int getZOrder() const { return zOrder; }
    void setZOrder(int z);

    // Whether the node is in the running scene.
    bool isRunning() const { return running; }
    // An override calls these too: they pass the news on to the children.
    virtual void onEnter();
    virtual void onExit();

    // --- Placement. Rotation is clockwise, in degrees.

    Vec2 getPosition() const { return position; }
    void setPosition(Vec2 value);
    void setPositionX(float x) { setPosition({x, position.y}); }
    void setPositionY(float y) { setPosition({position.x, y}); }
    Size getContentSize() const { return contentSize; }
    virtual void setContentSize(Size size);
    // Of the content, unscaled, in the node's own space.
    float width() const { return contentSize.width; }
    float height() const { return contentSize.height; }
    Vec2 centre() const { return contentSize.centre(); }
    Vec2 getAnchorPoint() const { return anchor; }
    virtual void setAnchorPoint(Vec2 point);
    // When false, as for a new layer, the position is that of the lower left corner whatever the anchor.
    void setHonoursAnchor(bool honours);
    float getScaleX() const { return scale.x; }
    float getScaleY() const { return scale.y; }
    void setScale(float both) { setScale(both, both); }
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, scale.y); }
    void setScaleY(float y) { setScale(scale.x, y); }
    float getRotation() const { return rotation; }
    virtual void setRotation(float degrees);

    const Transform& nodeToParent() const;
    Transform nodeToWorld() const;
    Vec2 toWorld(Vec2 local) const { return nodeToWorld().apply(local); }
    Vec2 toLocal(Vec2 world) const { return nodeToWorld().inverse().apply(world); }
    // The content's rectangle in the parent's space, and in the world's.
    Rect getBoundingBox() const { return nodeToParent().apply(Rect({}, contentSize)); }
    Rect getWorldBox() const { return nodeToWorld().apply(Rect({}, contentSize)); }
    bool containsWorldPoint(Vec2 world) const { return Rect({}, contentSize).contains(toLocal(world)); }

    // --- Looks. Neither tint nor opacity reaches the children, unless opacity is told to.

    bool isVisible() const { return visible; }
    void setVisible(bool value);
    // Visible, and so is every ancestor.
    bool isVisibleInTree() const;
    Color getColor() const { return color; }
    virtual void setColor(Color value) { color = value; }
    uint8_t getOpacity() const { return opacity; }
    virtual void setOpacity(uint8_t value) { opacity = value; }
    void setOpacityReachesChildren(bool reaches) { opacityReachesChildren = reaches; }
    bool getOpacityReachesChildren() const { return opacityReachesChildren; }
    // While its scale is not 1, the node and the children in front of it are drawn as one picture, which is scaled:
    // a popping box costs about one picture, not all of its own. Those behind it, such as a box's mask, are drawn as
    // they are.
    void setDrawnAsOneWhileScaled(bool asOne) { drawnAsOneWhileScaled = asOne; }

    // What the player reads or sees here; tests find things on the screen by these.
    virtual std::string_view shownText() const { return {}; }
    virtual std::string_view shownPicture() const { return {}; }

    // --- Actions (see Actions.h). They wait while the node is out of the scene.

    virtual Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    // Stops every action with that tag.
    void stopActionsByTag(int actionTag);
    Action* getActionByTag(int actionTag) const;
    bool hasActions() const { return !actions.empty(); }

    // --- Timers, by name. They wait from the node's leaving the scene until it is back.

    // First fires after one interval (0: every frame). Scheduling a name again replaces its timer.
    void schedule(std::string_view name, float interval, Timer::Callback callback);
    void scheduleOnce(std::string_view name, float delay, Timer::Callback callback);
    void unschedule(std::string_view name);
    void unscheduleAll();
    bool isScheduled(std::string_view name) const;

    // --- Input. A node hears nothing while out of the scene, so it can listen from its constructor on, and clean-up
    // leaves the listener in place. An invisible node is still asked.

    // Listens through the four onTouch members.
    void enableTouch(Swallow swallow, int priority = kSceneGraphPriority);
    // Listens through the given functions instead.
    void setTouchListener(TouchListener listener);
    void disableTouch() { touchListener.reset(); }
    virtual bool onTouchBegan(const Touch&) { return true; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    // Every node in the scene hears the keys, topmost first.
    virtual void onKeyReleased(Key) {}

    // --- For the engine.

    void visit(Canvas& canvas, const Transform& parentToWorld, bool parentMoved, uint8_t parentOpacity);
    const std::shared_ptr<TouchListener>& getTouchListener() const { return touchListener; }
    // Orders listeners of equal fixed priority.
    uint64_t getEntryNumber() const { return entryNumber; }

protected:
    ~Node() override;

    // Draws the node itself.
    virtual void draw(Canvas&, const Transform& /*toWorld*/, uint8_t /*shownOpacity*/) {}
    // Clipping nodes override this to put their clip around `drawTree`.
    virtual void drawClipped(Canvas& canvas, const Transform& toWorld, const std::function<void()>& drawTree);

private:
    struct NamedTimer
    {
        std::string name;
        Timer timer;
    };

    Node* findChild(int childTag) const;
    void insertByZ(Ref<Node> child);
    void invalidate() { localIsStale = worldIsStale = true; }
    Transform placedAt(Vec2 withScale) const;
    Timer& timerNamed(std::string_view name);
    void setTimersPaused(bool paused);

    Node* parent = nullptr;
    std::vector<Ref<Node>> children;
    std::vector<Ref<Action>> actions;
    std::vector<NamedTimer> timers;
    std::shared_ptr<TouchListener> touchListener;
    uint64_t entryNumber = 0;
    int tag = kNoTag;
    int zOrder = 0;

    Vec2 position;
    Vec2 anchor;
    Vec2 scale{1, 1};
    Size contentSize;
    float rotation = 0;
    mutable Transform local;
    Transform world;

    Color color;
    uint8_t opacity = 255;
    bool opacityReachesChildren = false;
    bool drawnAsOneWhileScaled = false;
    bool honoursAnchor = true;
    bool visible = true;
    bool running = false;
    bool timersPaused = false;
    mutable bool localIsStale = true;
    bool worldIsStale = true;
};

// An overlay that a game keeps from its first use on, as keepForever keeps it, until a fresh start
// (platform/host/Fresh.h) lets it go; the next use makes another.
//
//     static engine::KeptUntilReset<CBoxLayer> shared([] { return new CBoxLayer; });
//     return shared.Get();
template <class T>
class KeptUntilReset
{
public:
    explicit KeptUntilReset(T* (*make)()) : make(make)
    {
        fresh::OnReset([this] {
            if (!kept)
                return;
            kept->removeFromParent();
            std::exchange(kept, nullptr)->release();
        });
    }
    KeptUntilReset(const KeptUntilReset&) = delete;
    KeptUntilReset& operator=(const KeptUntilReset&) = delete;

    T* Get()
    {
        if (!kept)
            kept = keepForever(make());
        return kept;
    }

private:
    T* (*const make)();
    T* kept = nullptr;
};
} // namespace engine
