// What the forms for accounts, passwords and nicknames share: their text fields, and the red message line in which
// they say what is wrong. The frame loop stands still while a field is being edited.
#pragma once

#include "platform/engine/widgets/EditBox.h"
#include "ui/Widgets.h"

class CForm : public EditBoxDelegate
{
public:
    void editBoxEditingDidBegin(EditBox*) override { director().stopFrameLoop(); }
    // Every way out of an edit ends here.
    void editBoxReturn(EditBox*) override { director().startFrameLoop(); }

    // For a platform whose keyboard covers the form, and which reports it: moves the form out of the way and back.
    static void OnTextFieldEvent(Node* panel, bool keyboardAttached);

protected:
    enum class eMessageLine
    {
        UnderOneField,
        UnderNameField,
        BesideButton, // the forms with three fields have less room
    };

    ~CForm() = default;

    // An edit box in a frame of the same picture.
    EditBox* AddField(Node* panel, const char* picture, Vec2 position, Anchor anchor, const char* placeholder,
                      float fontSize = 18);
    void AddMessageLine(Node* panel, const char* iconPicture, eMessageLine place);

    void ShowMessage(const std::string& text);
    void ShowMessageIcon() { messageIcon->setVisible(true); }
    void ClearMessage();

private:
    Ref<Node> messageIcon;
    Ref<Node> messagePlate;
    Ref<Label> messageLabel;
    float messageRoom = 0;
};

// Digits, letters, and the signs between them in ASCII.
constexpr bool IsPlainCharacter(char byte)
{
    return byte >= '0' && byte <= 'z';
}
