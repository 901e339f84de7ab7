// The event bus: models tell screens what changed, and screens tell each other what to do next. A send calls its
// handlers at once, in the order in which they registered. Game thread only.
#pragma once

#include "core/events/EventArg.h"

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// One registration: a handler, and the (target, member function) pair that identifies it.
class CEventInvocation
{
public:
    using Function = std::function<void(stEventArg*)>;

    template <class Target, class Owner>
    CEventInvocation(Target* object, void (Owner::*handler)(stEventArg*))
        : target(static_cast<Owner*>(object)),
          function([owner = static_cast<Owner*>(object), handler](stEventArg* arg) { (owner->*handler)(arg); })
    {
        static_assert(sizeof(handler) <= sizeof(identity));
        std::memcpy(identity.data(), &handler, sizeof(handler));
    }

    // A callable has no identity of its own: it is told apart by its owner and a number.
    CEventInvocation(const void* owner, std::size_t serial, Function callable)
        : target(owner), identity{serial, 0}, function(std::move(callable))
    {
    }

    void Invoke(stEventArg* arg) const { function(arg); }
    bool IsEqual(const CEventInvocation& other) const { return target == other.target && identity == other.identity; }

private:
    const void* target;
    std::array<std::size_t, 2> identity{};
    Function function;
};

class CEventHandleQueue
{
public:
    static CEventHandleQueue* SharedEventHandleQueue();

    // Each takes the event and a pair, as in RegisterEventHandle(EVENT_TEAMS_CHANGED, {this, &CUserInfo::OnEvent}).
    // Registering a pair twice, or removing one that is not there, does nothing.
    void RegisterEventHandle(eEventType type, const CEventInvocation& invocation);
    void RemoveEventHandle(eEventType type, const CEventInvocation& invocation);
    bool IsHasEventHandle(eEventType type, const CEventInvocation& invocation) const;

    // A handler registered during the send is reached by it; one removed during the send is not.
    void SendEvent(eEventType type, stEventArg* arg, bool firstOnly = false);
    void ClearAllEvent();

private:
    struct Registration
    {
        std::size_t serial; // rises along a list, so a send can find its place again after any change
        std::shared_ptr<const CEventInvocation> invocation;
    };

    const Registration* FindAfter(eEventType type, std::size_t serial) const;

    std::map<eEventType, std::vector<Registration>> lists;
    std::size_t lastSerial = 0;
};

// Send on the shared bus. The three events that are meant for their first handler only are sent that way.
void SendEvent(eEventType type, int word1 = 0, int word2 = 0, int word3 = 0);
void SendEvent(eEventType type, stEventArg arg);
void SendEvent(eEventType type, stEventArg_fun arg);

// The registrations of one object. Keep it as a member: they end with Clear, or at the latest with the object.
class EventSubscriptions
{
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { Clear(); }

    // Adding the same member function again changes nothing, so this is safe to call at every show.
    template <class Target, class Owner>
    void Add(std::initializer_list<eEventType> types, Target* target, void (Owner::*handler)(stEventArg*))
    {
        AddInvocation(types, CEventInvocation(target, handler));
    }

    // Every call adds another handler.
    void Add(std::initializer_list<eEventType> types, CEventInvocation::Function handler);

    void Remove(eEventType type);
    void Clear();

private:
    void AddInvocation(std::initializer_list<eEventType> types, const CEventInvocation& invocation);

    std::vector<std::pair<eEventType, CEventInvocation>> entries;
    std::size_t lastSerial = 0;
};
