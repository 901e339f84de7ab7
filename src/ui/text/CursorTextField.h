// A one-line text input with a limit in bytes and a password mode. A tap on it opens the keyboard, and a tap
// anywhere else closes it.
#pragma once

#include "platform/engine/widgets/TextField.h"
#include "ui/Widgets.h"

// Lets the owning box move out of the keyboard's way.
class DTCursorTextFieldDelegate
{
public:
    virtual void keyboardWillShowDelegate(const KeyboardNotification&) {}
    virtual void keyboardWillHideDelegate(const KeyboardNotification&) {}

protected:
    ~DTCursorTextFieldDelegate() = default;
};

class DTCursorTextField : public TextField
{
public:
    using TextField::TextField;

    static DTCursorTextField* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);
    static DTCursorTextField* textFieldWithPlaceHolder(const char* placeholder, Size dimensions, HAlign alignment,
                                                       const char* fontName, float fontSize);

    // One star a byte.
    void setIsPsw(bool value) { password = value; }
    bool getIsPsw() const { return password; }
    // A piece that would pass the limit is dropped whole.
    void setLimitNum(int bytes) { limit = bytes; }
    int getLimitNum() const { return limit; }
    // The touch area; zero stands for the content size.
    void setDesignedSize(Size size) { designedSize = size; }
    Size getDesignedSize() const { return designedSize; }
    // The touch area, measured from the anchor point.
    Rect getRect() const;
    bool isInTextField(const Touch& touch) const;
    void openIME() { attachToKeyboard(); }
    void closeIME() { detachFromKeyboard(); }
    void SetString(std::string_view shown, std::string_view value) { setText(value, shown); }

    void onTouchEnded(const Touch& touch) override;

    DTCursorTextFieldDelegate* delegate = nullptr;

private:
    bool onInsertText(std::string_view piece) override;
    bool onDeleteBackward(size_t bytes) override;
    void keyboardWillShow(const KeyboardNotification& info) override;
    void keyboardWillHide(const KeyboardNotification& info) override;
    void ShowTyped(const std::string& value);

    bool password = false;
    int limit = 30;
    Size designedSize;
};
