// Something that a node does over time. Actions.h has the kinds.
#pragma once

#include "platform/engine/scene/Node.h"

#include <optional>

namespace engine
{
class Action : public Object
{
public:
    int getTag() const { return tag; }
    // Returns the action, so that it can be tagged where it is made.
    Action* setTag(int value);
    // The node that runs it; null for a stopped action and for a part of another.
    Node* getNode() const { return node; }

    // Begins, or begins again.
    virtual void start(Node&) {}
    // Once finished, answers how many of the seconds it did not need.
    virtual std::optional<float> advance(Node& target, float seconds) = 0;

    // --- For the engine.

    void attach(Node& target);
    void detach() { node = nullptr; }
    // Actions started meanwhile wait for the next frame.
    static void advanceAll(float scaledSeconds);

private:
    Node* node = nullptr;
    int tag = kNoTag;
    bool listed = false;
};

// An action of fixed length, which sees its progress go from 0 to 1.
class Tween : public Action
{
public:
    using Easing = float (*)(float progress);

    explicit Tween(float duration) : duration(duration) {}

    Tween* setEasing(Easing curve);
    void start(Node& target) final;
    std::optional<float> advance(Node& target, float seconds) final;

protected:
    virtual void begin(Node&) {}
    virtual void update(Node&, float /*progress*/) {}

private:
    float duration;
    double elapsed = 0;
    Easing easing = nullptr;
};

// Calls back when its turn comes, and holds its target until then. Subclasses override execute.
class Call : public Action
{
public:
    explicit Call(Object* target = nullptr, std::function<void()> function = {})
        : target(target), function(std::move(function))
    {
    }

    virtual void execute();
    std::optional<float> advance(Node&, float seconds) final;

protected:
    Object* getTarget() const { return target; }
    void setTarget(Object* value) { target = value; }

private:
    Ref<Object> target;
    std::function<void()> function;
};
} // namespace engine
