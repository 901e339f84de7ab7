// The part that choosing a first nickname and changing it have in common: the field with its dice, the checks, the
// request and the server's refusals.
#pragma once

#include "core/events/EventArg.h"
#include "core/net/AccountProtocol.h"
#include "shell/login/Form.h"

class CNickForm : public CForm
{
protected:
    ~CNickForm() = default;

    // The field starts with a random name.
    void AddNickWidgets(Node* panel, const char* fieldPicture, std::function<void()> onConfirm);
    void OnRandomButtonClick();

    // False, with a message, for a name that is not worth sending.
    bool CheckNick(const char* whenEmpty);
    void SendNick(eNicknameRequest type);
    // Says what an EVENT_NICKNAME_ANSWERED means. True when the name was accepted, which disables the button.
    bool ShowAnswer(const stEventArg& answer, const char* whenAccepted);

    Ref<EditBox> nickField;
    Ref<Button> confirmButton;
};
