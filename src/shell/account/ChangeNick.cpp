/*
 * Checks the typed name, has a tip box ask for confirmation, and sends the name from
 * OnFirstButtonClick.
 */
#include "shell/account/ChangeNick.h"

namespace
{
constexpr int kTipConfirmRename = 16320010;
}

bool CChangeNick::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    AddFrame("舰长的姓名");
    AddNickWidgets(this, "base_02_inside.png", [this] { OnAddButtonClick(); });
    AddMessageLine(this, "icon_button_message.png", eMessageLine::UnderNameField);
    return true;
}

void CChangeNick::RefreshContent()
{
    ClearMessage();
    confirmButton->setEnabled(true);
    nickField->setText("");
}

void CChangeNick::Show()
{
    IMessageBox::Show();
    whileShown.Add({EVENT_NICKNAME_ANSWERED}, this, &CChangeNick::OnEvent);
}

void CChangeNick::OnAddButtonClick()
{
    // Passing this makes the box the tip's delegate, which is how the answer gets back here. A
    // name that fails the check raises no question.
    if (CheckNick("昵称不能为空！"))
        ShowTipBox(kTipConfirmRename, this);
}
