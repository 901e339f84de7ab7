// A TCP connection that carries typed objects, for clients and servers alike. One network thread serves them all.
#pragma once

#include "platform/sfs/Object.h"

#include <chrono>
#include <functional>
#include <optional>

namespace sfs
{

// Safe on any thread. Neither call runs a handler before it returns.
class Link
{
public:
    virtual ~Link() = default;

    // Throws WireError for an object that the format cannot hold. Does nothing once the link is closed. An accepted
    // link that this would take over its limit of unsent bytes is closed instead, dropping what it had not sent.
    virtual void Send(const Object& message) = 0;
    // What was sent before still goes out; nothing more is received. A link stays open until it is closed.
    virtual void Close() = 0;
    // The peer of an accepted link has shown who it is: the listener's limits for strangers no longer hold for it.
    // False, and the link stays a stranger, when the listener has as many admitted links as it allows and none of
    // their places is this link's own (see Reserve).
    virtual bool Admit() = 0;
    // As Admit, for a peer that takes over from `earlier`, an admitted link of the same listener that is closed next:
    // this one takes its place, so that the peer is let in again while the listener is full.
    virtual bool AdmitInPlaceOf(Link& earlier) = 0;
    // The peer has logged out: it is a stranger again, as if it had just connected, and has as long to log in again.
    virtual void Revoke() = 0;
    // The peer of an accepted link has asked to log in, and waits for the server to judge it: until it is admitted or
    // released, it holds one of the places of the listener's admitted links, and is not closed to make room for
    // another stranger. It is still a stranger to every other limit, its time to log in among them. False, and it
    // stays a stranger that may be closed, when no place is free.
    virtual bool Reserve() = 0;
    // Gives back the place that Reserve took, for a login that was refused. Nothing once the link is admitted.
    virtual void Release() = 0;
};

// What a listener allows its links, so that idle, half-sent or unread connections cannot pile up.
struct LinkLimits
{
    using Milliseconds = std::chrono::milliseconds;

    // When this many links wait to be admitted, one is closed to make room for the next: first one that has had as
    // many frames handled as a login takes and is still not admitted, then of those whose frames do not wait for the
    // network thread's turn the one idle longest, and only then one whose do: the one that has had the fewest handled,
    // the one that has sent the most, the one that has waited longest. Those that hold a place while their login is
    // judged are not among them.
    std::size_t strangers = 64;
    // What a client sends up to its login, the login among them: a greeting and the login on the game's port.
    std::size_t framesToLogIn = 2;
    // No more links are admitted while this many are. The local server lowers it to what its descriptors hold; at
    // most, each admitted link holds some 20 KiB of memory.
    std::size_t admitted = 8192;
    // A link not admitted by then is closed.
    Milliseconds admitWithin = std::chrono::seconds(30);
    // A link whose frame has begun and is not whole by then is closed, admitted or not.
    Milliseconds frameWithin = std::chrono::seconds(30);
    // After a failed accept, such as when the process has no file descriptor left.
    Milliseconds acceptAgainAfter = Milliseconds(100);
    // A link that has more than this waiting to be sent is closed at once, with what it had not yet been sent: its peer
    // does not read. Several of the largest frames fit; a stranger is told only a little.
    std::size_t unsentBytes = 4 << 20;
    std::size_t strangerUnsentBytes = 64 << 10;
    // What a stranger's frame may inflate to. Reading a large object takes a while, and a compressed frame of a few KiB
    // can hold one; what a client sends before its login is far smaller.
    std::size_t strangerInflatedBytes = 64 << 10;
};

// They run on the network thread, and each may be left empty.
struct LinkHandlers
{
    std::function<void(Link&)> opened;
    std::function<void(const Object&)> received;
    // Once, whoever closed it and also after a bad frame. Without `opened` before it, the connection was not made.
    std::function<void()> closed;
};

// The first IPv4 address of a host in dotted form; nothing when the name does not resolve.
std::optional<std::string> ResolveHost(const std::string& name);

std::shared_ptr<Link> Connect(const std::string& address, int port, LinkHandlers handlers);

// Accepts connections on loopback.
class Listener
{
public:
    using Acceptor = std::function<LinkHandlers(const std::shared_ptr<Link>&)>;

    // Port 0 takes any free one. Throws when the port cannot be had.
    Listener(int port, Acceptor accept, LinkLimits limits = {});
    // Closes its links and waits for that: no handler runs afterwards. Not for the network thread.
    ~Listener();

    int Port() const { return boundPort; }

private:
    class Socket;

    std::shared_ptr<Socket> socket;
    int boundPort;
};

} // namespace sfs
