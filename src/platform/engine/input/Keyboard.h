// Text input. One widget at a time has the keyboard.
#pragma once

#include "platform/engine/scene/Geometry.h"

#include <string_view>

namespace engine
{
class KeyboardClient
{
public:
    // The return key arrives as "\n".
    virtual void insertText(std::string_view piece) = 0;
    virtual void deleteBackward() = 0;
    // However it came about.
    virtual void keyboardClosed() = 0;
    // A client that can no longer be seen loses the keyboard.
    virtual bool isOnScreen() const = 0;
    // Asked before the touch goes to the scene.
    virtual bool closesOnTouchAt(Vec2 /*world*/) const { return false; }

protected:
    ~KeyboardClient();
};

namespace keyboard
{
// The previous client loses it first.
void open(KeyboardClient& client);
void close();
bool isOpen();
bool isOpenFor(const KeyboardClient& client);

// --- For the window, the director and the tests.

void type(std::string_view piece);
void backspace();
void screenTouched(Vec2 world);
void dropHiddenClient();
} // namespace keyboard
} // namespace engine
