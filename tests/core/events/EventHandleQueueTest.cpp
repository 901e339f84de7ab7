/*
 * Checks in what order the one shared event queue calls its handlers, which it skips, and how
 * registration changes while a send is under way. A handler is known by its object and method
 * together, and an EventSubscriptions object takes its entries out again when it ends. The queue
 * outlives each case, so within one process the mail case needs an event type that no earlier case
 * has registered.
 */
#include "core/events/EventHandleQueue.h"

#include <gtest/gtest.h>

namespace
{

CEventHandleQueue& Bus()
{
    return *CEventHandleQueue::SharedEventHandleQueue();
}

struct Page
{
    void OnEvent(stEventArg*) { calls += 'e'; }
    void OnOther(stEventArg*) { calls += 'o'; }

    std::string calls;
};

TEST(EventBus, CallsEachPairOnceInOrderOfRegistration)
{
    Page page;
    Page twin;
    Bus().RegisterEventHandle(EVENT_TEAMS_CHANGED, {&page, &Page::OnOther});
    Bus().RegisterEventHandle(EVENT_TEAMS_CHANGED, {&page, &Page::OnEvent});
    // A repeat of a registered pair adds nothing and moves nothing, so the log reads "oe", not
    // "oeo" or "eo".
    Bus().RegisterEventHandle(EVENT_TEAMS_CHANGED, {&page, &Page::OnOther});
    Bus().RegisterEventHandle(EVENT_TEAMS_CHANGED, {&twin, &Page::OnEvent});
    // Same object but another method: this matches no entry, and the twin's OnEvent stays.
    Bus().RemoveEventHandle(EVENT_TEAMS_CHANGED, {&twin, &Page::OnOther});
    SendEvent(EVENT_TEAMS_CHANGED);
    Bus().ClearAllEvent();
    SendEvent(EVENT_TEAMS_CHANGED);
    EXPECT_EQ(page.calls, "oe");
    EXPECT_EQ(twin.calls, "e");
}

TEST(EventBus, WritesTheNumberOnlyWhenTheEventWasEverRegistered)
{
    stEventArg arg;
    Bus().SendEvent(EVENT_MAIL_DELETED, &arg);
    EXPECT_EQ(arg.word4, 0);

    Page page;
    // The temporary dies at the semicolon, so no handler is left, yet the type now counts as
    // registered and the next send fills in word4.
    EventSubscriptions().Add({EVENT_MAIL_DELETED}, &page, &Page::OnEvent); // ends at once
    Bus().SendEvent(EVENT_MAIL_DELETED, &arg);
    EXPECT_EQ(arg.word4, 50);
    EXPECT_EQ(page.calls, "");
}

TEST(EventBus, ThreeEventsReachOnlyTheirFirstHandler)
{
    for (int number = 1; number <= EVENT_PLATFORM_LOGOUT; ++number)
    {
        const auto type = static_cast<eEventType>(number);
        Page page;
        EventSubscriptions subscriptions;
        subscriptions.Add({type}, &page, &Page::OnEvent);
        subscriptions.Add({type}, &page, &Page::OnOther);
        SendEvent(type);
        // These three types stop after the first handler, "e"; the others go on to the second,
        // "eo".
        EXPECT_EQ(page.calls, number == 13 || number == 68 || number == 185 ? "e" : "eo") << number;
    }
}

TEST(EventBus, ASendSkipsWhatIsRemovedAndReachesWhatIsAdded)
{
    Page page;
    auto doomed = std::make_unique<EventSubscriptions>();
    EventSubscriptions later;
    doomed->Add({EVENT_BATTLE_CLOSED}, [&](stEventArg*) {
        // The running handler removes itself and the OnEvent entry after it. Its captures are
        // still used below, so the callable has to outlive its own removal.
        doomed.reset();
        later.Add({EVENT_BATTLE_CLOSED}, &page, &Page::OnOther);
        later.Add({EVENT_BATTLE_CLOSED}, [](stEventArg*) { Bus().ClearAllEvent(); });
        // Added behind the handler that clears the queue, so the same send never gets this far and
        // the log holds just "o".
        later.Add({EVENT_BATTLE_CLOSED}, &page, &Page::OnEvent);
    });
    doomed->Add({EVENT_BATTLE_CLOSED}, &page, &Page::OnEvent);
    SendEvent(EVENT_BATTLE_CLOSED);
    EXPECT_EQ(page.calls, "o");
}

} // namespace
