// Tells a tap on a node from a drag of the finger or a scroll of the list under it.
#pragma once

#include "platform/engine/scene/Node.h"

class CTapTracker
{
public:
    static constexpr float kTapLimit = 20;

    void Begin(const engine::Node& node, const engine::Touch& touch)
    {
        fingerInNode = node.toLocal(touch.location);
        nodeInWorld = node.toWorld({});
    }

    // Whether the node on the screen, and the finger on the node, each moved less than the limit along both axes.
    bool IsTap(const engine::Node& node, const engine::Touch& touch, float limit = kTapLimit) const
    {
        return IsNear(node.toLocal(touch.location), fingerInNode, limit) &&
               IsNear(node.toWorld({}), nodeInWorld, limit);
    }

    // The same, for a finger that must also lift inside the node.
    bool IsTapInside(const engine::Node& node, const engine::Touch& touch) const
    {
        return node.containsWorldPoint(touch.location) && IsTap(node, touch);
    }

    static bool IsNear(engine::Vec2 first, engine::Vec2 second, float limit = kTapLimit)
    {
        return std::abs(first.x - second.x) < limit && std::abs(first.y - second.y) < limit;
    }

private:
    engine::Vec2 fingerInNode;
    engine::Vec2 nodeInWorld;
};
