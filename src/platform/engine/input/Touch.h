// The finger, and what a node hears of it.
#pragma once

#include "platform/engine/scene/Geometry.h"

#include <functional>

namespace engine
{
// All three points are in world coordinates.
struct Touch
{
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
    Vec2 travel() const { return location - start; }
};

// Whether listeners further down still hear of a touch that this one claimed.
enum class Swallow
{
    No,
    Yes
};

// Listeners with any other priority are asked before the scene graph's, lowest first.
constexpr int kSceneGraphPriority = 0;

struct TouchListener
{
    // Answers whether it claims the touch; only then do the others get called.
    std::function<bool(const Touch&)> began = {};
    std::function<void(const Touch&)> moved = {};
    std::function<void(const Touch&)> ended = {};
    std::function<void(const Touch&)> cancelled = {};
    Swallow swallow = Swallow::Yes;
    int priority = kSceneGraphPriority;
};

enum class Key
{
    Back
};
} // namespace engine
