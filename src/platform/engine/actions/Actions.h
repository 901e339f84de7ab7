// The kinds of action: `node->runAction(sequence({delay(1), call([this] { Close(); })}))`. Times are in seconds.
#pragma once

#include "platform/engine/actions/Action.h"

namespace engine
{
// One after the other. Calls that follow each other all happen in the same frame, even if one stops the action.
Action* sequence(const std::vector<Action*>& steps);
// All at once, until the longest ends.
Action* parallel(const std::vector<Action*>& parts);
Action* repeatForever(Action* action);

Tween* delay(float seconds);
Action* call(std::function<void()> function);
// Holds the target until the call, for a function that uses a node other than the one that runs the action.
Action* call(Object* target, std::function<void()> function);
Action* removeSelf();

// Moves that overlap add up.
Tween* moveTo(float seconds, Vec2 position);
Tween* moveBy(float seconds, Vec2 distance);
Tween* scaleTo(float seconds, float scale);
Tween* scaleTo(float seconds, float x, float y);
Tween* scaleBy(float seconds, float factor);
// From the present opacity.
Tween* fadeTo(float seconds, uint8_t opacity);
inline Tween* fadeIn(float seconds)
{
    return fadeTo(seconds, 255);
}
inline Tween* fadeOut(float seconds)
{
    return fadeTo(seconds, 0);
}
// Calls the function with the progress from 0 to 1.
Tween* animate(float seconds, std::function<void(float progress)> function);

// Overshoots and swings into place.
Tween* easeElasticOut(Tween* tween);
} // namespace engine
