// Delivers the finger and the back key to the running scene. The window and the tests call these; the game listens
// through Node, and cancels a touch in progress where one begun earlier must not end.
#pragma once

#include "platform/engine/scene/Geometry.h"

namespace engine::input
{
// In world coordinates.
void touchBegan(Vec2 location);
void touchMoved(Vec2 location);
void touchEnded(Vec2 location);
void touchCancelled();
// Closes the keyboard if it is open, and otherwise goes to the scene.
void backKeyReleased();
} // namespace engine::input
