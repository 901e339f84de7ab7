// A bare label that can take the keyboard, and shows a placeholder while empty. It handles no touches: its owner
// attaches and detaches it. A subclass can take the typing over through the hooks.
#pragma once

#include "platform/engine/input/Keyboard.h"
#include "platform/engine/scene/Label.h"

namespace engine
{
// Where an on-screen keyboard slides from and to. The desktop has none, so the rectangles are empty there.
struct KeyboardNotification
{
    Rect begin;
    Rect end;
    float duration = 0.2f;
};

class TextField : public Label, private KeyboardClient
{
public:
    TextField(std::string_view placeholder, float fontSize, std::string_view fontName = {});

    void setText(std::string_view value) { setText(value, value); }
    // Holds one text and shows another, such as a row of stars.
    void setText(std::string_view value, std::string_view shown);
    const std::string& getText() const { return text; }
    void setPlaceholder(std::string_view value);
    // Grey unless set.
    void setPlaceholderColor(Color value);
    // Of the typed text.
    void setColor(Color value) override;

    void attachToKeyboard();
    void detachFromKeyboard();
    bool isAttached() const { return keyboard::isOpenFor(*this); }
    void onExit() override;

protected:
    // Each answers true when it has dealt with the key itself. A "\n" that is not dealt with detaches the field.
    virtual bool onInsertText(std::string_view /*piece*/) { return false; }
    virtual bool onDeleteBackward(size_t /*bytes*/) { return false; }
    virtual void keyboardWillShow(const KeyboardNotification&) {}
    virtual void keyboardWillHide(const KeyboardNotification&) {}

private:
    void refresh();
    void insertText(std::string_view piece) override;
    void deleteBackward() override;
    void keyboardClosed() override { keyboardWillHide({}); }
    bool isOnScreen() const override { return isRunning() && isVisibleInTree(); }

    std::string text;
    std::string display;
    std::string placeholder;
    Color textColor;
    Color placeholderColor{127, 127, 127};
};
} // namespace engine
