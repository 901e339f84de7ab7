// Two boxes with one text field each: for a gift code, and for the phone number that gets the phone credit. The
// answer shows in a red line under the field.
#pragma once

#include "platform/engine/widgets/EditBox.h"
#include "ui/boxes/MessageBox.h"
#include "ui/text/TextNode.h"

class CCodeBox : public IMessageBox, public EditBoxDelegate
{
public:
    void Show() override;
    // Empties the field and the answer.
    void Close() override;

    // The frame loop rests while the keyboard is up.
    void editBoxEditingDidBegin(EditBox*) override { director().stopFrameLoop(); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override { box->setText(std::string(text)); }
    void editBoxReturn(EditBox*) override { director().startFrameLoop(); }

protected:
    struct stField
    {
        const char* prompt;
        Size frameSize;
        Size editSize;
        float fontSize;
        const char* placeholder;
        size_t maxLength;
        EditBox::InputMode mode;
    };

    explicit CCodeBox(eEventType answer) : answerEvent(answer) {}
    // Gives the title bar.
    Node* LayOut(const stField& field);
    // Null keeps the text that is there.
    void ShowResult(const char* text);

    virtual void OnComfirmClick() = 0;
    // Word 1 is the reply's status.
    virtual void OnEvent(stEventArg* arg) = 0;

    Ref<EditBox> editBox;
    Ref<Button> confirmButton;

private:
    const eEventType answerEvent;
    Ref<Sprite> resultIcon;
    Ref<TextNode> resultLabel;
};

class CExchangePage : public CCodeBox
{
public:
    static constexpr eMessageBoxType kType = BOX_EXCHANGE;
    static CExchangePage* Create() { return CreateBox<CExchangePage>("base_02.png"); }

    CExchangePage() : CCodeBox(EVENT_GIFT_CODE_ANSWERED) {}
    bool init(const char* background) override;

private:
    void OnComfirmClick() override;
    void OnEvent(stEventArg* arg) override;
};

class CPhonePage : public CCodeBox
{
public:
    static constexpr eMessageBoxType kType = BOX_PHONE;
    static CPhonePage* Create() { return CreateBox<CPhonePage>("base_02.png"); }

    CPhonePage() : CCodeBox(EVENT_PHONE_CREDIT_ANSWERED) {}
    bool init(const char* background) override;

private:
    void OnComfirmClick() override;
    void OnEvent(stEventArg* arg) override;
};
