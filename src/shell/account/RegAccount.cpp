/*
 * Binds a name and a password to the account that is already logged in, by sending them with its
 * user id.
 */
#include "shell/account/RegAccount.h"

#include "core/net/LoginData.h"

bool CRegAccount::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    AddFrame("补充注册");
    AddRegistrationFields(this, "base_02_inside.png");
    confirmButton = AddConfirmButton([this] { OnConfirmClick(); });
    AddMessageLine(this, "icon_button_message.png", eMessageLine::BesideButton);
    return true;
}

void CRegAccount::RefreshContent()
{
    // What was typed stays in the fields.
    ClearMessage();
    confirmButton->setEnabled(true);
}

void CRegAccount::Show()
{
    IMessageBox::Show();
    // Listens for refusals alone, whose text comes with the event.
    whileShown.Add({EVENT_ACCOUNT_BIND_REFUSED}, [this](stEventArg* arg) { ShowRefusal(*arg); });
}

void CRegAccount::OnConfirmClick()
{
    // The form has already shown the reason, so there is nothing to add here.
    if (!TakeRegistration("密码确认错误！"))
        return;
    CLoginData* const login = CLoginData::ShareLoginData();
    login->SendPendingRegisterHTTPRequest(login->GetUserData()->userId, accountField->getText(),
                                          passwordField->getText());
}
