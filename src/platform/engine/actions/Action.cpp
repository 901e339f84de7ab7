/*
 * Steps the attached actions whose node is running, through one shared list that attach adds to
 * and advanceAll walks and prunes. An action that ends returns the seconds it did not use, and its
 * node is then told to stop it; while it goes on it returns nothing.
 */
#include "platform/engine/actions/Action.h"

#include <algorithm>

namespace engine
{
namespace
{
// Sixty frames of 1/60 s must make a second, whatever the rounding.
constexpr double kTolerance = 1e-5;

std::vector<Ref<Action>>& attachedActions()
{
    static auto* actions = new std::vector<Ref<Action>>;
    return *actions;
}
} // namespace

Action* Action::setTag(int value)
{
    tag = value;
    return this;
}

void Action::attach(Node& target)
{
    node = &target;
    if (!std::exchange(listed, true))
        attachedActions().emplace_back(this);
    start(target);
}

void Action::advanceAll(float scaledSeconds)
{
    auto& actions = attachedActions();
    // The count is taken first, so actions attached during the loop wait for the next call;
    // indexing survives the list growing.
    for (size_t i = 0, count = actions.size(); i < count; ++i)
    {
        Action* action = actions[i];
        Node* target = action->node;
        if (target && target->isRunning() && action->advance(*target, scaledSeconds))
            target->stopAction(action);
    }
    std::erase_if(actions, [](Action* action) {
        action->listed = action->node != nullptr;
        return !action->listed;
    });
}

Tween* Tween::setEasing(Easing curve)
{
    easing = curve;
    return this;
}

void Tween::start(Node& target)
{
    elapsed = 0;
    begin(target);
}

std::optional<float> Tween::advance(Node& target, float seconds)
{
    elapsed += seconds;
    if (elapsed + kTolerance >= duration)
    {
        update(target, 1);
        // With a duration of 1 and 1.25 elapsed, 0.25 is left over; the clamp turns an end reached
        // just early, within the tolerance, into 0.
        return std::clamp(static_cast<float>(elapsed - duration), 0.f, seconds);
    }
    const auto progress = static_cast<float>(elapsed / duration);
    update(target, easing ? easing(progress) : progress);
    return std::nullopt;
}

void Call::execute()
{
    if (function)
        function();
}

std::optional<float> Call::advance(Node&, float seconds)
{
    execute();
    return seconds;
}
} // namespace engine
