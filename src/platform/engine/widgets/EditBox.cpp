/*
 * Keeps the typed text and redraws a label and a caret from it. The keyboard delivers typing
 * through insertText and deleteBackward, which end in reportChange, while setText only refreshes.
 * refresh rebuilds what is shown from the fields and the keyboard's state, so it must follow a
 * change to either.
 */
#include "platform/engine/widgets/EditBox.h"

#include "platform/engine/scene/Layer.h"
#include "platform/host/Text.h"

#include <algorithm>

namespace engine
{
namespace
{
constexpr float kPadding = 10;
constexpr float kSmallestFont = 20;
constexpr Color kPlaceholderColor{140, 140, 150};
} // namespace

EditBox::EditBox(Size size, std::string_view backgroundPicture)
    : Button(backgroundPicture, [this] { beginEditing(); }), label(make<Label>("", kSmallestFont)),
      caret(make<ColorLayer>(kWhite, 255, Size{2, size.height * 0.6f}))
{
    Button::setContentSize(size);
    setZoomsOnTouch(false);
    label->setAnchorPoint({0, 0.5});
    label->setPosition({kPadding, size.height / 2});
    addChild(label);
    addChild(caret);
    refresh();
}

void EditBox::setText(std::string_view value)
{
    // The length limit and the input mode apply to typing alone.
    text = value;
    refresh();
}

void EditBox::setPlaceholder(std::string_view value)
{
    placeholder = value;
    refresh();
}

void EditBox::setFontSize(float size)
{
    label->setFontSize(std::max(size, kSmallestFont));
    refresh();
}

void EditBox::setFontColor(Color value)
{
    fontColor = value;
    refresh();
}

void EditBox::setPassword(bool hidden)
{
    password = hidden;
    refresh();
}

void EditBox::refresh()
{
    const std::string whole = text.empty() ? placeholder
                              : password   ? std::string(host::characterCount(text), '*')
                                           : text;
    // A long text shows its end, where the typing goes on.
    std::string_view shown = whole;
    // Drops whole characters from the front until the label fits between the paddings; a box 200
    // wide leaves 180. The label must be set before each measurement.
    for (label->setString(shown); !shown.empty() && label->width() > width() - 2 * kPadding; label->setString(shown))
        shown.remove_prefix(host::firstCharacterLength(shown));
    label->setColor(text.empty() ? kPlaceholderColor : fontColor);

    caret->setVisible(keyboard::isOpenFor(*this));
    caret->setColor(fontColor);
    caret->setPosition({kPadding + (text.empty() ? -2 : label->width()), (height() - caret->height()) / 2});
}

void EditBox::beginEditing()
{
    if (keyboard::isOpenFor(*this))
        return;
    // Opened before refresh, which asks the keyboard whether to show the caret.
    keyboard::open(*this);
    refresh();
    if (delegate)
        delegate->editBoxEditingDidBegin(this);
}

void EditBox::insertText(std::string_view piece)
{
    // A line break ends the input: "12", a break and "34" add "12", drop the rest and close the
    // keyboard.
    const size_t lineEnd = piece.find('\n');
    std::string typed(piece.substr(0, lineEnd));
    std::erase_if(typed, [this](unsigned char byte) {
        return byte < ' ' ||
               (mode == InputMode::PhoneNumber && !std::isdigit(byte) && byte != '+' && byte != '-' && byte != ' ');
    });
    // setText may have exceeded the limit; without the min, 5 - 8 would wrap to a huge room
    // instead of giving 0.
    const size_t room = maxLength == 0 ? typed.size() : maxLength - std::min(maxLength, host::characterCount(text));
    if (const std::string_view taken = host::firstCharacters(typed, room); !taken.empty())
    {
        text += taken;
        reportChange();
    }
    if (lineEnd != std::string_view::npos)
        keyboard::close();
}

void EditBox::deleteBackward()
{
    if (text.empty())
        return;
    text.resize(text.size() - host::lastCharacterLength(text));
    reportChange();
}

void EditBox::reportChange()
{
    refresh();
    // A copy, because the handler may call setText while it still reads its argument.
    if (delegate)
        delegate->editBoxTextChanged(this, std::string(text));
}

void EditBox::keyboardClosed()
{
    refresh();
    if (delegate)
        delegate->editBoxEditingDidEnd(this);
    // Asked again, because the first call may have cleared the delegate.
    if (delegate)
        delegate->editBoxReturn(this);
}

void EditBox::onExit()
{
    if (keyboard::isOpenFor(*this))
        keyboard::close();
    Button::onExit();
}
} // namespace engine
