// A one-line input on a background, anchored at the centre. A tap starts editing; the return key, the back key,
// a touch elsewhere or the box's disappearance end it, and each of these reports editBoxReturn.
#pragma once

#include "platform/engine/input/Keyboard.h"
#include "platform/engine/scene/Label.h"
#include "platform/engine/widgets/Button.h"

namespace engine
{
class EditBox;

class EditBoxDelegate
{
public:
    virtual void editBoxEditingDidBegin(EditBox*) {}
    // For typing only, not for setText.
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxReturn(EditBox*) {}

protected:
    ~EditBoxDelegate() = default;
};

class EditBox : public Button, private KeyboardClient
{
public:
    enum class InputMode
    {
        Any,
        PhoneNumber
    };

    EditBox(Size size, std::string_view backgroundPicture);

    void setDelegate(EditBoxDelegate* value) { delegate = value; }
    void setText(std::string_view value);
    const std::string& getText() const { return text; }
    void setPlaceholder(std::string_view value);
    // Of the text and the placeholder. There is no separate input dialog here, so tiny sizes are drawn readable.
    void setFontSize(float size);
    void setFontColor(Color value);
    // In characters; 0 is no limit.
    void setMaxLength(size_t characters) { maxLength = characters; }
    void setInputMode(InputMode value) { mode = value; }
    void setPassword(bool hidden);

    void onExit() override;

private:
    void beginEditing();
    void refresh();
    void reportChange();
    void insertText(std::string_view piece) override;
    void deleteBackward() override;
    void keyboardClosed() override;
    bool isOnScreen() const override { return isRunning() && isVisibleInTree(); }
    bool closesOnTouchAt(Vec2 world) const override { return !containsWorldPoint(world); }

    EditBoxDelegate* delegate = nullptr;
    Ref<Label> label;
    Ref<Node> caret;
    std::string text;
    std::string placeholder;
    Color fontColor;
    size_t maxLength = 0;
    InputMode mode = InputMode::Any;
    bool password = false;
};
} // namespace engine
