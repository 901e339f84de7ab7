/*
 * Makes the fields for a login or a registration and checks what was typed into them. TakeLogin
 * and TakeRegistration do their own tests first and then share TakeFilledFields, which writes to
 * the login data once its last check has passed. Every failure goes through Refuse, so the player
 * sees the first fault alone. The matching Add method must have run before, since the checks read
 * the fields it made.
 */
#include "shell/account/CredentialsForm.h"

#include "core/net/LoginData.h"

bool IsPlainText(std::string_view text)
{
    // An empty text passes, so callers test for emptiness first.
    return std::ranges::all_of(text, IsPlainCharacter);
}

void CCredentialsForm::AddLoginFields(Node* panel, const char* picture)
{
    accountField = AddField(panel, picture, {240, 140}, kBottom, "账号", 9);
    passwordField = AddField(panel, picture, {240, 75}, kBottom, "密码", 9);
    passwordField->setPassword(true);
}

void CCredentialsForm::AddRegistrationFields(Node* panel, const char* picture)
{
    // The login form has no repeatField, so TakeRegistration depends on this method.
    accountField = AddField(panel, picture, {240, 167}, kBottom, "账号");
    passwordField = AddField(panel, picture, {240, 105}, kBottom, "密码");
    repeatField = AddField(panel, picture, {240, 42}, kBottom, "重复密码");
    passwordField->setPassword(true);
    repeatField->setPassword(true);
}

bool CCredentialsForm::TakeLogin()
{
    if (accountField->getText().empty() || passwordField->getText().empty())
        return Refuse("账号名或密码不能为空！");
    return TakeFilledFields();
}

bool CCredentialsForm::TakeRegistration(const char* whenPasswordsDiffer)
{
    if (accountField->getText().empty() || passwordField->getText().empty() || repeatField->getText().empty())
        return Refuse("账号和密码不能为空！");
    if (passwordField->getText() != repeatField->getText())
        return Refuse(whenPasswordsDiffer);
    return TakeFilledFields();
}

bool CCredentialsForm::TakeFilledFields()
{
    if (!IsPlainText(accountField->getText()))
        return Refuse("账号存在非法字符！");
    if (!IsPlainText(passwordField->getText()))
        return Refuse("密码存在非法字符！");
    // Six pass, whatever the message says: accounts with such passwords exist.
    if (passwordField->getText().size() < kShortestPassword)
        return Refuse("密码长度必须大于六位！");

    CLoginData* const login = CLoginData::ShareLoginData();
    login->typedAccount = accountField->getText();
    login->typedPassword = passwordField->getText();
    return true;
}

bool CCredentialsForm::Refuse(const char* message)
{
    // The constant result lets a check show its message and fail in one return statement.
    ShowMessage(message);
    return false;
}
