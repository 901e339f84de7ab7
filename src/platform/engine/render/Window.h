// The desktop's window: the mouse is the finger, Esc is the back key, and minimising is going to the background.
#pragma once

#include "platform/engine/scene/Director.h"

#include <optional>

namespace engine
{
// Runs the application until it ends or the window is closed. Without a size the window is 2:3 and fits the screen.
// Returns what went wrong, or an empty text.
std::string runInWindow(Application& application, const std::string& title, std::optional<Size> size);
// The window starts a copy of the program to learn which renderer SDL would choose. The program calls this first:
// in that copy it answers, and ends the process.
void answerRendererProbe();
} // namespace engine
