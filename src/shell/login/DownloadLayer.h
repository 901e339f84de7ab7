// The progress bar of the resource update, on the login page. It asks for one queued file each frame, and has the page
// enter the game when the last has arrived.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/Widgets.h"

#include <set>

class CDownloadLayer : public Layer
{
public:
    static CDownloadLayer* Create();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch&) override { return isVisible(); }

private:
    void Init();
    void OnEvent(stEventArg* arg);

    Ref<Progress> bar;
    std::size_t requested = 0;
    std::set<std::string> arrived;
    EventSubscriptions subscriptions;
};
