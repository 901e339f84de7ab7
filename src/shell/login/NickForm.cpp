/*
 * Carries a nickname from the field through the check and the request to the server's answer. The
 * form that uses it has to call both AddNickWidgets and AddMessageLine before it checks a name or
 * shows an answer, since both outcomes are written to the message line.
 */
#include "shell/login/NickForm.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/Tips.h"
#include "shell/login/RandomNameConfig.h"
#include "shell/login/Splash.h"

namespace
{
bool IsAllowedNick(const std::string& nick)
{
    // Bytes from 0x80 up are parts of multi-byte UTF-8 characters, so Chinese names pass, while a
    // space or a hyphen lies below '0' and fails. The cast is needed where char is signed, as such
    // bytes would be negative there.
    const auto isAllowed = [](char byte) { return IsPlainCharacter(byte) || static_cast<unsigned char>(byte) >= 0x80; };
    return std::ranges::all_of(nick, isAllowed) && nick != "钓鱼岛" && nick != "尖阁列岛";
}
} // namespace

void CNickForm::AddNickWidgets(Node* panel, const char* fieldPicture, std::function<void()> onConfirm)
{
    nickField = AddField(panel, fieldPicture, {93, 100}, kBottomLeft, "昵称");
    confirmButton = MakeTickButton("button_normal_s_green.png", "icon_button_03.png", std::move(onConfirm));
    Place(panel, confirmButton.get(), {354, 76}, kBottomLeft);
    Node* dice = Place(panel, MakeButton("button_choose_00.png", [this] { OnRandomButtonClick(); }), {240, 190});
    Place(dice, MakeSprite("icon_random.png"), dice->centre() + Vec2{0, 5}, 1);
    // The field opens with a suggestion instead of empty.
    OnRandomButtonClick();
}

void CNickForm::OnRandomButtonClick()
{
    nickField->setText(CRandomNameConfig::ShareInstance()->GetRandomName());
}

bool CNickForm::CheckNick(const char* whenEmpty)
{
    const std::string& nick = nickField->getText();
    // An empty name would pass IsAllowedNick, as all_of holds for no bytes, so it is tested apart.
    if (!nick.empty() && IsAllowedNick(nick))
        return true;
    ShowMessage(nick.empty() ? whenEmpty : "昵称存在非法字符！");
    return false;
}

void CNickForm::SendNick(eNicknameRequest type)
{
    CLoginData::ShareLoginData()->nicknamePending = true;
    SendRequest(kCmdSetNickname, {{"nick", nickField->getText()}, {"type", sfs::Int(type)}});
}

bool CNickForm::ShowAnswer(const stEventArg& answer, const char* whenAccepted)
{
    const int status = answer.word1;
    ShowMessageIcon();
    if (status == kStatusOk)
        ShowMessage(whenAccepted);
    else if (IsGenericError(status))
        ShowMessage(SystemErrorText(status));
    else if (status == kStatusNotEnoughDiamonds)
        SendEvent(EVENT_NOT_ENOUGH_DIAMONDS);
    else if (status == kStatusInvalidNickname)
        ShowMessage("存在非法字符：" + answer.word5.Text());
    else if (status == kStatusNicknameTaken)
        ShowMessage("昵称重复！");
    else if (status == kStatusNicknameAlreadySet)
        ShowMessage("昵称已经设置!");
    // An accepted name cannot be sent a second time. After any other status the player may try
    // again.
    confirmButton->setEnabled(status != kStatusOk);
    return status == kStatusOk;
}
