/*
 * Keeps the real text apart from what is displayed, and passes both through refresh, which picks
 * the string and colour for the label. Keys arrive in insertText and deleteBackward, where a hook
 * may take them over before the text changes.
 */
#include "platform/engine/widgets/TextField.h"

#include "platform/host/Text.h"

namespace engine
{
TextField::TextField(std::string_view placeholder, float fontSize, std::string_view fontName)
    : Label("", fontSize, fontName), placeholder(placeholder)
{
    refresh();
}

void TextField::setText(std::string_view value, std::string_view shown)
{
    // Either may point into the present texts.
    std::string newDisplay(shown);
    text = std::string(value);
    display = std::move(newDisplay);
    refresh();
}

void TextField::setPlaceholder(std::string_view value)
{
    placeholder = value;
    refresh();
}

void TextField::setPlaceholderColor(Color value)
{
    placeholderColor = value;
    refresh();
}

void TextField::setColor(Color value)
{
    textColor = value;
    refresh();
}

void TextField::refresh()
{
    setString(text.empty() ? placeholder : display);
    // Called on Label by name: this class's own setColor would store the colour as the text's and
    // call refresh again without end.
    Label::setColor(text.empty() ? placeholderColor : textColor);
}

void TextField::attachToKeyboard()
{
    if (isAttached())
        return;
    keyboard::open(*this);
    keyboardWillShow({});
}

void TextField::detachFromKeyboard()
{
    if (isAttached())
        keyboard::close();
}

void TextField::onExit()
{
    detachFromKeyboard();
    Label::onExit();
}

void TextField::insertText(std::string_view piece)
{
    // "ab\ncd" inserts "ab" and then handles the line end; "cd" is dropped. Plain typing also
    // resets display to the text, so a field showing stars has to answer true in the hook.
    const size_t lineEnd = piece.find('\n');
    if (const std::string_view typed = piece.substr(0, lineEnd); !typed.empty() && !onInsertText(typed))
        setText(text + std::string(typed));
    if (lineEnd != std::string_view::npos && !onInsertText("\n"))
        detachFromKeyboard();
}

void TextField::deleteBackward()
{
    const size_t bytes = host::lastCharacterLength(text);
    if (bytes > 0 && !onDeleteBackward(bytes))
        setText(text.substr(0, text.size() - bytes));
}
} // namespace engine
