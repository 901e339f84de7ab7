// The base of the full-screen pages that the main page opens. A page is made once and then only shown and hidden;
// its content exists only while it is shown.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/Widgets.h"

// The main page's header, which stays in view above a room's page.
constexpr float kMainHeaderHeight = 83;

class CCTabPage : public Layer
{
public:
    // The page starts hidden.
    virtual bool init();
    virtual void LoadView() {}
    // Builds the content, and swallows the touches on the page.
    virtual void OnShow();
    // Removes every child. The main page also calls it on pages that are hidden already.
    virtual void OnHide();
    // After OnShow, when a page jump opened the page: one with tabs goes to the tab that the jump names.
    virtual void OnJump(int /*pageId*/) {}

    bool onTouchBegan(const Touch& touch) override;

protected:
    // These end when the page is hidden.
    EventSubscriptions whileShown;
};

// For a page's Create.
template <class Page, class... Arguments>
Page* CreatePage(Arguments&&... arguments)
{
    Page* page = make<Page>(std::forward<Arguments>(arguments)...);
    return page->init() ? page : nullptr;
}
