// Counts the requests that wait for the game server, and blocks touches meanwhile. After ten seconds without all the
// answers it reconnects silently, three times at most, and then offers to return to the login page. The pages that
// need it add it to themselves.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "core/net/SpecialTipsDelegate.h"
#include "core/net/Spinner.h"
#include "platform/engine/scene/Layer.h"

class CWaitingLayer : public engine::ColorLayer, public CSpecialTipsDelegate
{
public:
    static CWaitingLayer* SharedWaitingLayer();

    void StartWaiting();
    void EndWaiting();
    void EndAllWaits();
    int GetMsgCount() const { return requestCount; }
    void SetMsgCount(int count) { requestCount = count; }
    // While set, a time-out starts the resource update's check again instead of reconnecting.
    void SetDownloading(bool value) { downloading = value; }
    void ReturnLoginPage();
    // Lets touches through and asks whether to return to the login page.
    void OfferReturn();

    // "是" of the offer to return to the login page. After "否" nothing happens until the next request.
    void OnFirstButtonClick() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const engine::Touch&) override { return isVisible(); }

private:
    CWaitingLayer();

    void CountTime();
    void OnEvent(stEventArg* arg);

    engine::Ref<CSpinner> spinner;
    EventSubscriptions subscriptions;
    int tickCount = 0;
    int reconnectCount = 0; // since the waits last ended
    int requestCount = 0;
    bool downloading = false;
};
