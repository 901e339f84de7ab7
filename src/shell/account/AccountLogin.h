// The login page's two panels for portal accounts: one logs in or starts a quick play, the other registers. The page
// removes them when the portal accepts.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "shell/account/CredentialsForm.h"

// Covers the page, and shows the portal's refusal.
class CAccountPanel : public Node, public CCredentialsForm
{
public:
    using CCredentialsForm::ShowRefusal;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch&) override { return isVisible(); }

protected:
    explicit CAccountPanel(eEventType refusal);
    void ReplaceWith(Node* other, int otherTag);

private:
    const eEventType refusalEvent;
    EventSubscriptions subscriptions;
};

class CAccountLogin : public CAccountPanel
{
public:
    static CAccountLogin* Create() { return make<CAccountLogin>(); }
    CAccountLogin();

    void editBoxTextChanged(EditBox* box, const std::string& text) override;

private:
    void OnLoginClick();
};

class CRegisterTarvoAccount : public CAccountPanel
{
public:
    static CRegisterTarvoAccount* Create() { return make<CRegisterTarvoAccount>(); }
    CRegisterTarvoAccount();

private:
    void OnRegisterClick();
};
