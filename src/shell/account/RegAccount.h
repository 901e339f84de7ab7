// The bind box: gives a quick-play account a name and a password. The main page closes it when the portal accepts.
#pragma once

#include "shell/account/CredentialsForm.h"
#include "shell/account/FormBox.h"

class CRegAccount : public CFormBox, public CCredentialsForm
{
public:
    static constexpr eMessageBoxType kType = BOX_REG_ACCOUNT;
    static CRegAccount* Create() { return CreateBox<CRegAccount>("base_02.png"); }

    bool init(const char* background) override;
    void RefreshContent() override;
    void Show() override;

private:
    void OnConfirmClick();

    Ref<Button> confirmButton;
};
