// The box in which the player changes the nickname, after a question about its price.
#pragma once

#include "shell/account/FormBox.h"
#include "shell/login/NickForm.h"
#include "ui/boxes/LabelTips.h"

class CChangeNick : public CFormBox, public CNickForm, public CLabelTipsDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_CHANGE_NICK;
    static CChangeNick* Create() { return CreateBox<CChangeNick>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void Show() override;

    void OnFirstButtonClick() override { SendNick(NICKNAME_CHANGE); }

private:
    void OnAddButtonClick();
    void OnEvent(stEventArg* arg) { ShowAnswer(*arg, "修改昵称成功！"); }
};
