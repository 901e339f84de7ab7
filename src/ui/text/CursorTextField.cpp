/*
 * Turns taps and keyboard input into the field's text. A touch is judged when the finger lifts: a
 * short one opens or closes the keyboard, a drag does neither. Typing and deleting both end in
 * ShowTyped, which hands on the real value together with what is shown for it.
 */
#include "ui/text/CursorTextField.h"

namespace
{
// Whole points, and unlike elsewhere the limit itself still counts as a tap.
constexpr int kLongestTapTravel = 20;
} // namespace

DTCursorTextField* DTCursorTextField::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                               float fontSize)
{
    return textFieldWithPlaceHolder(placeholder, {}, HAlign::Left, fontName, fontSize);
}

DTCursorTextField* DTCursorTextField::textFieldWithPlaceHolder(const char* placeholder, Size dimensions,
                                                               HAlign alignment, const char* fontName, float fontSize)
{
    auto* field = make<DTCursorTextField>(placeholder ? placeholder : "", fontSize, fontName ? fontName : "");
    field->setBox(dimensions);
    field->setAlignment(alignment);
    // The field also acts on taps outside itself, so it must not keep them from what lies there.
    field->enableTouch(Swallow::No);
    return field;
}

Rect DTCursorTextField::getRect() const
{
    const Size size = designedSize == Size() ? getContentSize() : designedSize;
    // A 200 by 40 area with its anchor in the middle starts at -100, -20.
    return {{-size.width * getAnchorPoint().x, -size.height * getAnchorPoint().y}, size};
}

bool DTCursorTextField::isInTextField(const Touch& touch) const
{
    // getRect counts from the anchor point, so the touch is moved to the same origin. The anchor
    // comes from the content size, even when a designed size sets the area.
    const Vec2 anchor{width() * getAnchorPoint().x, height() * getAnchorPoint().y};
    return getRect().contains(toLocal(touch.location) - anchor);
}

void DTCursorTextField::onTouchEnded(const Touch& touch)
{
    // The cast drops the fraction, so 20.9 still counts as a tap and 21 does not.
    const auto isFar = [](float travel) { return std::abs(static_cast<int>(travel)) > kLongestTapTravel; };
    if (isFar(touch.travel().x) || isFar(touch.travel().y))
        return;
    if (isInTextField(touch))
        openIME();
    else
        closeIME();
}

bool DTCursorTextField::onInsertText(std::string_view piece)
{
    if (piece.starts_with('\n'))
        return false;
    // With 28 bytes present and a limit of 30, a three-byte character is dropped. The comparison
    // respects signs, so a negative limit admits nothing.
    if (std::cmp_less_equal(getText().size() + piece.size(), limit))
        ShowTyped(getText() + std::string(piece));
    return true;
}

bool DTCursorTextField::onDeleteBackward(size_t bytes)
{
    // The smaller of the two counts keeps the subtraction from wrapping below zero.
    ShowTyped(getText().substr(0, getText().size() - std::min(bytes, getText().size())));
    return true;
}

void DTCursorTextField::ShowTyped(const std::string& value)
{
    SetString(password ? std::string(value.size(), '*') : value, value);
}

void DTCursorTextField::keyboardWillShow(const KeyboardNotification& info)
{
    if (delegate)
        delegate->keyboardWillShowDelegate(info);
}

void DTCursorTextField::keyboardWillHide(const KeyboardNotification& info)
{
    if (delegate)
        delegate->keyboardWillHideDelegate(info);
}
