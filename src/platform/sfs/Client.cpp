/*
 * Carries messages from the link's callbacks to the game's listeners. The callbacks put unwrapped
 * messages, and the end of the connection, into an Inbox that they share with the client;
 * ProcessEvents empties it, and Handle updates the login state and dispatches events. Each
 * connection has its own inbox, so comparing inbox pointers tells whether a listener has ended or
 * replaced the connection. Send drops messages until the peer's handshake has been handled.
 */
#include "platform/sfs/Client.h"

#include "platform/host/Log.h"
#include "platform/sfs/Link.h"

#include <mutex>
#include <utility>

namespace sfs
{

// What the network thread leaves for the next drain.
class Client::Inbox
{
public:
    struct Content
    {
        std::vector<Message> messages;
        bool closed = false;
    };

    void Add(Message message)
    {
        const std::scoped_lock lock(mutex);
        content.messages.push_back(std::move(message));
    }

    void MarkClosed()
    {
        const std::scoped_lock lock(mutex);
        content.closed = true;
    }

    // Swaps in an empty Content under the lock, so that listeners run without holding it and the
    // callbacks can go on adding.
    Content Take()
    {
        const std::scoped_lock lock(mutex);
        return std::exchange(content, {});
    }

private:
    std::mutex mutex;
    Content content;
};

void Client::Connect(const std::string& address, int port)
{
    // A link that is still waiting for its handshake counts too: changing the address takes a
    // Disconnect first.
    if (link)
        return;
    // The callbacks hold the queue and not the client, so one that runs after Reset writes to an
    // inbox that is no longer drained.
    const auto queue = std::make_shared<Inbox>();
    link = sfs::Connect(address, port,
                        {.opened = [](Link& opened) { opened.Send(Wrap(Handshake{})); },
                         .received = [queue](const Object& envelope) { queue->Add(Unwrap(envelope)); },
                         .closed = [queue] { queue->MarkClosed(); }});
    inbox = queue;
}

void Client::Disconnect()
{
    // Read before Reset clears `connected`, and ORed so that a second Disconnect does not lose the
    // report of the first.
    ownDisconnectToReport |= connected;
    Reset();
}

void Client::Retire()
{
    Reset();
    listeners.clear();
}

void Client::Send(const Message& message)
{
    if (!connected)
        return;
    if (const auto* request = std::get_if<Extension>(&message); request && logsCommands)
        host::logDebug("session", "sending " + request->command);
    link->Send(Wrap(message));
}

void Client::ProcessEvents()
{
    // Comes before the inbox, so that after Disconnect and Connect the old connection's loss is
    // told ahead of the new one's success.
    if (std::exchange(ownDisconnectToReport, false))
        Dispatch(Event::ConnectionLost, {{"reason", kReasonManual}});

    // Held here so that the old inbox outlives a reconnect in a listener: a new one cannot then
    // have the same address.
    const auto draining = inbox;
    if (!draining)
        return;
    const Inbox::Content content = draining->Take();
    for (const Message& message : content.messages)
    {
        Handle(message);
        if (inbox != draining)
            return; // that connection is over, and the rest belongs to it
    }
    // A dismissal queued before the close has already replaced or dropped the inbox, so a kick is
    // reported once, as "kick", and not again as "unknown".
    if (content.closed)
        OnEnded(kReasonUnknown);
}

void Client::Handle(const Message& message)
{
    if (const auto* greeting = std::get_if<Handshake>(&message); greeting && !connected)
    {
        connected = true;
        sessionToken = greeting->sessionToken;
        Dispatch(Event::Connection, {{"success", true}});
    }
    else if (const auto* login = std::get_if<LoginAccepted>(&message))
        OnLogin(*login);
    else if (const auto* refusal = std::get_if<LoginRefused>(&message))
        Dispatch(Event::LoginError, {{"errorMessage", refusal->message}, {"errorCode", Short(refusal->code)}});
    else if (const auto* change = std::get_if<VariablesChanged>(&message))
        OnVariables(*change);
    else if (const auto* response = std::get_if<Extension>(&message))
        Dispatch(Event::ExtensionResponse, {{"cmd", response->command}, {"params", response->params}});
    else if (const auto* dismissal = std::get_if<Dismissal>(&message))
        OnEnded(dismissal->reason == Dismissal::Kick  ? kReasonKick
                : dismissal->reason == Dismissal::Ban ? kReasonBan
                                                      : kReasonUnknown);
    else if (std::holds_alternative<Logout>(message))
    {
        // The connection and its token stay; the empty zone makes MySelf null again.
        zone.clear();
        user = {};
    }
}

void Client::OnLogin(const LoginAccepted& login)
{
    zone = login.zone;
    user.id = login.userId;
    user.name = login.userName;
    // The zone and user are set by now, so the listener can use MySelf. It may also disconnect,
    // hence the new check below.
    Dispatch(Event::Login, {{"data", login.data}});
    // Variables that came ahead of the login are announced now that they have a user.
    if (MySelf() && !user.variables.Empty())
        Dispatch(Event::UserVariablesUpdate, Object(user.variables));
}

void Client::OnVariables(const VariablesChanged& change)
{
    // Before a login there is no id to compare with, so the change is stored and left for OnLogin
    // to announce.
    if (!MySelf() || change.userId == user.id)
        user.variables.PutAll(change.variables);
    if (MySelf())
        Dispatch(Event::UserVariablesUpdate, change.variables);
}

void Client::OnEnded(const char* reason)
{
    // Kept because Reset clears it. Resetting before the event lets a listener call Connect at
    // once.
    const bool wasConnected = connected;
    Reset();
    if (wasConnected)
        Dispatch(Event::ConnectionLost, {{"reason", reason}});
    else
        Dispatch(Event::Connection, {{"success", false}});
}

void Client::Reset()
{
    if (link)
        link->Close();
    link.reset();
    inbox.reset();
    connected = false;
    sessionToken.clear();
    zone.clear();
    user = {};
}

void Client::Dispatch(Event event, const Object& params)
{
    const auto found = listeners.find(event);
    if (found == listeners.end())
        return;
    const Listener listener = found->second; // it may retire the client
    listener(params);
}

} // namespace sfs
