/*
 * Keeps the one client that has the keyboard and passes text, deletions and touches to it; with no
 * client, these calls do nothing.
 */
#include "platform/engine/input/Keyboard.h"
#include "platform/host/Fresh.h"

#include <utility>

namespace engine
{
namespace
{
KeyboardClient* current = nullptr;
const fresh::Forget forgetClient([] { current = nullptr; });
} // namespace

KeyboardClient::~KeyboardClient()
{
    // No keyboardClosed here, since the derived class that implements it is already destroyed.
    if (current == this)
        current = nullptr;
}

namespace keyboard
{
void open(KeyboardClient& client)
{
    if (current != &client)
        close();
    current = &client;
}

void close()
{
    // Cleared before the call, so that a client asking isOpen from keyboardClosed hears false, and
    // one that opens the keyboard again is not undone afterwards.
    if (current)
        std::exchange(current, nullptr)->keyboardClosed();
}

bool isOpen()
{
    return current != nullptr;
}

bool isOpenFor(const KeyboardClient& client)
{
    return current == &client;
}

void type(std::string_view piece)
{
    if (current && !piece.empty())
        current->insertText(piece);
}

void backspace()
{
    if (current)
        current->deleteBackward();
}

void screenTouched(Vec2 world)
{
    if (current && current->closesOnTouchAt(world))
        close();
}

void dropHiddenClient()
{
    if (current && !current->isOnScreen())
        close();
}
} // namespace keyboard
} // namespace engine
