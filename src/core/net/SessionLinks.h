// What the session needs from the screens and models above it, which it may not include. The shell ties each link at
// start-up; a link that is not tied does nothing. The session decides when, and in which order, they are used.
#pragma once

#include "platform/host/Fresh.h"

#include <functional>
#include <string>

class CSpecialTipsDelegate;

struct stSessionLinks
{
    // The system alert box (type 7). A notice has no buttons and is not modal.
    std::function<void(const std::string& text)> showNotice = [](const std::string&) {};
    // A question is modal and has "是" and "否". When an alert is on screen, that one becomes the question.
    std::function<void(const std::string& text, CSpecialTipsDelegate* delegate)> showQuestion =
        [](const std::string&, CSpecialTipsDelegate*) {};
    std::function<bool()> isAlertShown = [] { return false; };
    std::function<void()> closeAlert = [] {};

    // Before the publisher's login shows: takes the touch-swallowing overlay and its spinner down.
    std::function<void()> hideSwallowLayer = [] {};

    // The resource update: start its check again; forget that its list was accepted.
    std::function<void()> checkUpdate = [] {};
    std::function<void()> forgetUpdateList = [] {};

    // After a silent re-login: ask for the daily sign-in list again, in full.
    std::function<void()> refreshSignIn = [] {};

    // On the way back to the login page.
    std::function<void()> leaveChat = [] {}; // logs out, and clears the chat's data
    std::function<void()> clearShopLists = [] {};
    std::function<void()> showLoginPage = [] {};
};

inline stSessionLinks& SessionLinks()
{
    static fresh::Fresh<stSessionLinks> links;
    return links.value;
}
