// A form that takes a portal account's name and password, and for a new account the password once more.
#pragma once

#include "core/events/EventArg.h"
#include "core/net/AccountProtocol.h"
#include "shell/login/Form.h"

bool IsPlainText(std::string_view text);

class CCredentialsForm : public CForm
{
protected:
    ~CCredentialsForm() = default;

    void AddLoginFields(Node* panel, const char* picture);
    void AddRegistrationFields(Node* panel, const char* picture);

    // These check the fields. What passes is handed to the login data, to be saved once the portal accepts it; what
    // does not gets a message.
    bool TakeLogin();
    bool TakeRegistration(const char* whenPasswordsDiffer);

    void ShowRefusal(const stEventArg& refusal) { ShowMessage(refusal.word5.Text()); }

    Ref<EditBox> accountField;
    Ref<EditBox> passwordField;
    Ref<EditBox> repeatField;

private:
    bool TakeFilledFields();
    bool Refuse(const char* message);
};
