// The panel on which a player without a nickname chooses one. It opens the main page once the server accepts.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "shell/login/NickForm.h"

class CCreateNick : public Node, public CNickForm
{
public:
    static CCreateNick* Create();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch&) override { return isVisible(); }

private:
    void Init();
    void OnConfirmClick();
    void OnEvent(stEventArg* arg);

    EventSubscriptions subscriptions;
};
