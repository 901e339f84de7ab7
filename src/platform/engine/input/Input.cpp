/*
 * Turns the movements of one finger, and the back key, into calls on the nodes of the running
 * scene. When a touch begins, listeners are asked in order and those that accept it become its
 * claims; later events go to the claims alone. Callbacks may change the scene or the gesture, so
 * the code works on copies and checks each listener again just before calling it.
 */
#include "platform/engine/input/Input.h"

#include "platform/engine/input/Keyboard.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/Fresh.h"

#include <algorithm>

namespace engine::input
{
namespace
{
// Holds both the node and the listener, so neither is destroyed while callbacks run.
struct Listening
{
    Ref<Node> node;
    std::shared_ptr<TouchListener> listener;

    // A callback may have removed the node or replaced its listener.
    bool stillListens() const { return node->isRunning() && node->getTouchListener() == listener; }
};

struct Gesture
{
    Touch touch;
    std::vector<Listening> claims;
};

Gesture& gesture()
{
    static fresh::Renewable<Gesture> current([](void* at) { return new (at) Gesture; });
    return *current.Get();
}

// Expects the children in ascending z order. Those at 0 or above lie over their parent, the
// negative ones under it: children at -1, 0 and 2 give 2, 0, the node, then -1.
void collectTopmostFirst(Node& node, std::vector<Node*>& nodes)
{
    const auto& children = node.getChildren();
    auto child = children.rbegin();
    for (; child != children.rend() && (*child)->getZOrder() >= 0; ++child)
        collectTopmostFirst(**child, nodes);
    nodes.push_back(&node);
    for (; child != children.rend(); ++child)
        collectTopmostFirst(**child, nodes);
}

std::vector<Node*> nodesTopmostFirst()
{
    std::vector<Node*> nodes;
    if (Scene* scene = director().getRunningScene())
        collectTopmostFirst(*scene, nodes);
    return nodes;
}

std::vector<Listening> listenersInOrder()
{
    std::vector<Listening> listeners;
    for (Node* node : nodesTopmostFirst())
        if (node->getTouchListener())
            listeners.push_back({node, node->getTouchListener()});
    const auto rank = [](const Listening& entry) {
        const bool byScene = entry.listener->priority == kSceneGraphPriority;
        // Listeners with a priority of their own come first, lowest number first, and then by
        // entry number. Scene listeners all rank equal, so the stable sort keeps them topmost
        // first.
        return std::tuple(byScene, entry.listener->priority, byScene ? 0 : entry.node->getEntryNumber());
    };
    std::stable_sort(listeners.begin(), listeners.end(),
                     [&](const Listening& first, const Listening& second) { return rank(first) < rank(second); });
    return listeners;
}

// The claims must not be the gesture's own list, which a callback may change during the loop.
void tell(const std::vector<Listening>& claims, std::function<void(const Touch&)> TouchListener::*callback)
{
    const Touch touch = gesture().touch;
    for (const Listening& claim : claims)
        if (claim.stillListens() && (*claim.listener).*callback)
            ((*claim.listener).*callback)(touch);
}

void moveFinger(Vec2 location)
{
    Touch& touch = gesture().touch;
    // Going from 10 to 14 leaves 10 as previous and 14 as location.
    touch.previous = std::exchange(touch.location, location);
}
} // namespace

void touchBegan(Vec2 location)
{
    // A touch that never got its end is cancelled before its claims are replaced.
    touchCancelled();
    keyboard::screenTouched(location);
    const Touch touch = gesture().touch = {location, location, location};
    for (const Listening& entry : listenersInOrder())
    {
        if (!entry.stillListens() || !entry.listener->began || !entry.listener->began(touch))
            continue;
        gesture().claims.push_back(entry);
        // Swallowing stops the search, but listeners that accepted earlier keep their claims.
        if (entry.listener->swallow == Swallow::Yes)
            break;
    }
}

void touchMoved(Vec2 location)
{
    moveFinger(location);
    tell(std::vector(gesture().claims), &TouchListener::moved);
}

void touchEnded(Vec2 location)
{
    moveFinger(location);
    // The list is emptied before the calls, so a callback that cancels or begins a touch does not
    // reach these claims again.
    tell(std::exchange(gesture().claims, {}), &TouchListener::ended);
}

void touchCancelled()
{
    tell(std::exchange(gesture().claims, {}), &TouchListener::cancelled);
}

void backKeyReleased()
{
    // An open keyboard uses up the key, and the nodes do not hear of it.
    if (keyboard::isOpen())
        return keyboard::close();
    for (Node* node : nodesTopmostFirst())
        if (node->isRunning())
            node->onKeyReleased(Key::Back);
}
} // namespace engine::input
