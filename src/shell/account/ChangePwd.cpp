/*
 * Takes the old password once and the new one twice, checks them on the spot and sends digests of
 * both to the server. A click on the confirm button runs FindFault, and the first fault found
 * becomes the message and stops the request. Otherwise the new password is left with the login
 * data and the request goes out. Show subscribes to the answer, which OnEvent turns into a
 * message.
 */
#include "shell/account/ChangePwd.h"

#include "core/net/AccountProtocol.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Tips.h"
#include "shell/account/CredentialsForm.h"

namespace
{
constexpr Size kFieldSize{261, 53};
constexpr int kLongestPassword = 18;
} // namespace

bool CChangePwd::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    AddFrame("修改密码");
    oldField = AddPasswordField("旧密码", 167);
    newField = AddPasswordField("新密码", 105);
    repeatField = AddPasswordField("密码确认 ", 42);
    confirmButton = AddConfirmButton([this] { OnAddButtonClick(); });
    AddMessageLine(this, "icon_button_message.png", eMessageLine::BesideButton);
    return true;
}

DTCursorTextField* CChangePwd::AddPasswordField(const char* placeholder, float y)
{
    // The parameter y places the frame. The field sits in the middle of it, at about half of 261
    // by 53.
    Node* frame = Place(this, MakePanel("base_02_inside.png", kFieldSize), {240, y}, kBottom);
    auto* field = DTCursorTextField::textFieldWithPlaceHolder(placeholder, "Thonburi", 22);
    field->setColor(kBlack);
    field->setPlaceholderColor(kBlack);
    field->setIsPsw(true);
    field->setDesignedSize(kFieldSize);
    field->setLimitNum(kLongestPassword);
    field->delegate = this;
    return Place(frame, field, {130, 26});
}

void CChangePwd::RefreshContent()
{
    ClearMessage();
    confirmButton->setEnabled(true);
    for (DTCursorTextField* field : {oldField, newField, repeatField})
        field->SetString("", "");
}

void CChangePwd::Show()
{
    IMessageBox::Show();
    whileShown.Add({EVENT_PASSWORD_CHANGE_ANSWERED}, this, &CChangePwd::OnEvent);
}

void CChangePwd::SlideTo(float y, float seconds)
{
    // Without a parent the box is not on the screen, and there is nothing to slide.
    if (!getParent())
        return;
    // The keyboard may hide while the box is still sliding up. Two moves at once would pull it
    // both ways.
    stopAllActions();
    runAction(moveTo(seconds, {320, y}));
}

const char* CChangePwd::FindFault() const
{
    const std::string& password = newField->getText();
    if (oldField->getText().empty() || password.empty() || repeatField->getText().empty())
        return "密码不能为空！";
    // Compared with the password held in the login data, so a mistyped one is caught without a
    // request.
    if (oldField->getText() != CLoginData::ShareLoginData()->GetUserData()->GetPasswd())
        return "原密码错误！";
    if (password != repeatField->getText())
        return "两次密码输入不一致！";
    if (!IsPlainText(password))
        return "新密码存在非法字符！";
    // A password of exactly kShortestPassword characters passes.
    return password.size() < kShortestPassword ? "新密码长度必须大于六位！" : nullptr;
}

void CChangePwd::OnAddButtonClick()
{
    if (const char* fault = FindFault())
        return ShowMessage(fault);
    // Stored before the request goes out, so it is in place when the answer comes. OnEvent does
    // not set it.
    CLoginData::ShareLoginData()->requestedPassword = newField->getText();
    // The server expects plain digests.
    SendRequest(kCmdChangePassword, {{"oldpass", CNetworkMgr::GetMd5(oldField->getText())},
                                     {"newpass", CNetworkMgr::GetMd5(newField->getText())}});
}

void CChangePwd::OnEvent(stEventArg* arg)
{
    const int status = arg->word1;
    ShowMessageIcon();
    if (status == kStatusOk)
    {
        ShowMessage("修改密码成功！");
        // Keeps the same change from being sent twice. RefreshContent enables the button again.
        confirmButton->setEnabled(false);
    }
    else if (IsGenericError(status) || status == kStatusBadRequest)
        ShowMessage(SystemErrorText(status));
    else if (status == kLoginWrongPassword)
        ShowMessage("旧密码不正确！");
    else if (status == kLoginTooManyFailures)
        ShowMessage("登录失败次数过多，请稍后再试！");
}
