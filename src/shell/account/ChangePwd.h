// The box that changes the portal password. No button leads to it yet: see CAccountMsg::OnPwdButtonClick.
#pragma once

#include "shell/account/FormBox.h"
#include "shell/login/Form.h"
#include "ui/text/CursorTextField.h"

class CChangePwd : public CFormBox, public CForm, public DTCursorTextFieldDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_CHANGE_PASSWORD;
    static CChangePwd* Create() { return CreateBox<CChangePwd>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void Show() override;

    void keyboardWillShowDelegate(const KeyboardNotification& info) override { SlideTo(630, info.duration); }
    void keyboardWillHideDelegate(const KeyboardNotification& info) override { SlideTo(480, info.duration); }

private:
    DTCursorTextField* AddPasswordField(const char* placeholder, float y);
    void SlideTo(float y, float seconds);
    // Null when the three fields make a request.
    const char* FindFault() const;
    void OnAddButtonClick();
    void OnEvent(stEventArg* arg);

    Ref<DTCursorTextField> oldField;
    Ref<DTCursorTextField> newField;
    Ref<DTCursorTextField> repeatField;
    Ref<Button> confirmButton;
};
