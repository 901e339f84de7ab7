/*
 * Keeps a list of handlers for each event type and calls them one after another before a send
 * returns. A send finds its next handler by serial number rather than by iterator, which is why
 * handlers may change the lists meanwhile. The free SendEvent functions put their argument on the
 * stack and use the shared bus. EventSubscriptions keeps a copy of each registration, because the
 * bus needs an equal one to remove it.
 */
#include "core/events/EventHandleQueue.h"

#include <algorithm>

namespace
{

bool IsForFirstHandlerOnly(eEventType type)
{
    return type == EVENT_GAME_LOGIN_DONE || type == EVENT_NICKNAME_ANSWERED || type == EVENT_PLATFORM_LOGOUT;
}

CEventHandleQueue& Bus()
{
    return *CEventHandleQueue::SharedEventHandleQueue();
}

} // namespace

CEventHandleQueue* CEventHandleQueue::SharedEventHandleQueue()
{
    // Never freed: other singletons still end their subscriptions while the program exits.
    static auto* const bus = new CEventHandleQueue;
    return bus;
}

void CEventHandleQueue::RegisterEventHandle(eEventType type, const CEventInvocation& invocation)
{
    // Appending with a rising serial keeps the list sorted, which the binary search in FindAfter
    // relies on.
    if (!IsHasEventHandle(type, invocation))
        lists[type].push_back({++lastSerial, std::make_shared<CEventInvocation>(invocation)});
}

void CEventHandleQueue::RemoveEventHandle(eEventType type, const CEventInvocation& invocation)
{
    if (const auto list = lists.find(type); list != lists.end())
        std::erase_if(list->second, [&](const Registration& entry) { return entry.invocation->IsEqual(invocation); });
}

bool CEventHandleQueue::IsHasEventHandle(eEventType type, const CEventInvocation& invocation) const
{
    const auto list = lists.find(type);
    return list != lists.end() && std::ranges::any_of(list->second, [&](const Registration& entry) {
               return entry.invocation->IsEqual(invocation);
           });
}

void CEventHandleQueue::SendEvent(eEventType type, stEventArg* arg, bool firstOnly)
{
    if (!lists.contains(type))
        return;
    arg->word4 = type;
    std::size_t reached = 0;
    // With serials 3, 5 and 9, a handler 5 that removes itself does no harm: the search for a
    // serial above 5 still finds 9.
    while (const Registration* next = FindAfter(type, reached))
    {
        // `next` points into a vector that the handler may reallocate or shrink, so it must not be
        // used after Invoke.
        reached = next->serial;
        const auto invocation = next->invocation; // the handler may remove itself
        invocation->Invoke(arg);
        if (firstOnly)
            return;
    }
}

void CEventHandleQueue::ClearAllEvent()
{
    // The serial counter is not reset, so a handler registered later in a running send still lies
    // above `reached` and is found.
    lists.clear();
}

const CEventHandleQueue::Registration* CEventHandleQueue::FindAfter(eEventType type, std::size_t serial) const
{
    const auto list = lists.find(type);
    if (list == lists.end())
        return nullptr;
    const auto next = std::ranges::upper_bound(list->second, serial, {}, &Registration::serial);
    return next != list->second.end() ? &*next : nullptr;
}

void SendEvent(eEventType type, int word1, int word2, int word3)
{
    SendEvent(type, stEventArg(word1, word2, word3));
}

void SendEvent(eEventType type, stEventArg arg)
{
    Bus().SendEvent(type, &arg, IsForFirstHandlerOnly(type));
}

void SendEvent(eEventType type, stEventArg_fun arg)
{
    // This overload exists because passing the argument as a plain stEventArg by value would slice
    // off `fun`.
    Bus().SendEvent(type, &arg);
}

void EventSubscriptions::Add(std::initializer_list<eEventType> types, CEventInvocation::Function handler)
{
    // The new number makes this invocation differ from those of earlier calls, so it is not
    // dropped as a duplicate.
    AddInvocation(types, CEventInvocation(this, ++lastSerial, std::move(handler)));
}

void EventSubscriptions::AddInvocation(std::initializer_list<eEventType> types, const CEventInvocation& invocation)
{
    for (const eEventType type : types)
    {
        Bus().RegisterEventHandle(type, invocation);
        // Checked apart from the bus: after ClearAllEvent the bus takes the pair anew, while
        // `entries` still holds it and must not grow.
        const auto isSame = [&](const auto& entry) { return entry.first == type && entry.second.IsEqual(invocation); };
        if (std::ranges::none_of(entries, isSame))
            entries.emplace_back(type, invocation);
    }
}

void EventSubscriptions::Remove(eEventType type)
{
    for (const auto& [subscribed, invocation] : entries)
        if (subscribed == type)
            Bus().RemoveEventHandle(type, invocation);
    // Erased last, since the loop above needs the stored invocations to find the registrations on
    // the bus.
    std::erase_if(entries, [type](const auto& entry) { return entry.first == type; });
}

void EventSubscriptions::Clear()
{
    for (const auto& [type, invocation] : entries)
        Bus().RemoveEventHandle(type, invocation);
    entries.clear();
}
