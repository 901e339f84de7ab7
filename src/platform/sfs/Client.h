// The client of the game server. The network thread only queues what arrives: the client's state changes, and its
// listeners run, inside ProcessEvents, on the caller's thread.
#pragma once

#include "platform/sfs/Envelope.h"
#include "platform/sfs/User.h"

#include <functional>
#include <map>

namespace sfs
{

class Link;

// The comments name each event's parameters.
enum class Event
{
    Connection,     // "success"
    ConnectionLost, // "reason": one of the texts below
    // For a transport that can resume a broken connection by itself; TCP never reports them.
    ConnectionRetry,
    ConnectionResume,
    Login,               // "data"
    LoginError,          // "errorMessage", "errorCode"
    ExtensionResponse,   // "cmd", "params"
    UserVariablesUpdate, // the changed variables themselves
};

constexpr const char* kReasonKick = "kick";
constexpr const char* kReasonBan = "ban";
constexpr const char* kReasonManual = "manual";
constexpr const char* kReasonUnknown = "unknown";

class Client
{
public:
    using Listener = std::function<void(const Object& params)>;

    // With `debug` the names of commands are logged, never what they carry.
    explicit Client(bool debug = false) : logsCommands(debug) {}
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() { Reset(); }

    void AddEventListener(Event event, Listener listener) { listeners[event] = std::move(listener); }
    // A listener may disconnect or retire the client, but must not destroy it.
    void ProcessEvents();

    void Connect(const std::string& address, int port);
    // Drops what is still queued. An established connection reports its loss as "manual".
    void Disconnect();
    // Disconnects for good: no listener is called again.
    void Retire();

    // Does nothing unless connected. Throws WireError for a message that the wire cannot hold.
    void Send(const Message& message);

    bool IsConnecting() const { return link && !connected; }
    bool IsConnected() const { return connected; }
    const std::string& SessionToken() const { return sessionToken; }
    // Empty, and null, until a login succeeds.
    const std::string& CurrentZone() const { return zone; }
    const User* MySelf() const { return zone.empty() ? nullptr : &user; }

private:
    class Inbox;

    void Handle(const Message& message);
    void OnLogin(const LoginAccepted& login);
    void OnVariables(const VariablesChanged& change);
    void OnEnded(const char* reason);
    void Reset();
    void Dispatch(Event event, const Object& params);

    const bool logsCommands;
    std::map<Event, Listener> listeners;
    std::shared_ptr<Link> link;
    std::shared_ptr<Inbox> inbox; // one per connection
    bool connected = false;
    bool ownDisconnectToReport = false;
    std::string sessionToken;
    std::string zone;
    User user;
};

} // namespace sfs
