// The game server's socket: it greets connections, logs them in, and carries requests to the game and its answers
// back. Callers hold the game's mutex, except to destroy it.
#pragma once

#include "platform/sfs/Envelope.h"
#include "platform/sfs/Link.h"
#include "platform/sfs/Traffic.h"
#include "server/gateway/Controls.h"
#include "server/world/Game.h"

#include <deque>
#include <list>

namespace server
{

class Gateway
{
public:
    explicit Gateway(Game& itsGame);
    // Waits until no hash made for a connection can reach it any more. Not for the network thread.
    ~Gateway();

    int Port() const { return listener.Port(); }
    bool IsOnline(int uid) const;

    void Deliver(const Outbox& outbox);
    void Dismiss(int uid, sfs::Dismissal::Reason reason);
    void DropAll();

    // For tests: what to do with the next requests of a command, instead of answering them truly.
    using Script = std::variant<Fault, Object>;
    std::map<std::string, std::deque<Script>> scripts;
    bool silent = false;
    std::vector<ReceivedRequest> received;

private:
    struct Held
    {
        sfs::Message message;
        std::size_t bytes; // as it came, before it was unwrapped
    };
    struct Connection
    {
        void Send(const sfs::Message& message) const { link->Send(sfs::Wrap(message)); }
        void Close();

        std::shared_ptr<sfs::Link> link;
        int uid = 0; // 0 unless logged in
        int failedLogins = 0;
        bool closed = false;
        // While a request of the connection waits for a password's hash: the hashes made for it so far, and what the
        // connection has sent since, to be handled once that request is answered. A login that waits so may hold a
        // place among the logged-in connections for its account meanwhile.
        std::shared_ptr<Hashed> hashing = {};
        std::deque<Held> held = {};
        std::unique_ptr<sfs::traffic::Pending> answerOwed = {};
        std::string reservedFor = {};
    };
    using Serving = std::function<void(Connection&)>;

    sfs::LinkHandlers Accept(const std::shared_ptr<sfs::Link>& link);
    void OnMessage(Connection& connection, sfs::Message message);
    void OnLogin(Connection& connection, const sfs::LoginRequest& request);
    void Enter(Connection& connection, const sfs::LoginRequest& request);
    void Refuse(Connection& connection, int status);
    void Answer(Connection& connection, const Serving& serve, std::shared_ptr<Hashed> hashed);
    void Reserve(Connection& connection, const std::string& account);
    void Hold(Connection& connection, const Object& envelope);
    void OnRequest(Connection& connection, sfs::Extension request);
    std::optional<Script> Receive(int uid, const std::string& command, const Object& params);
    void Drop(int uid);
    void SendTo(int uid, const sfs::Message& message);
    void SendVariables(const Outbox& outbox);
    void SendPushes(const Outbox& outbox);

    Game& game;
    std::list<Connection> connections;
    // What the hashing thread's answers find the gateway by, on the network thread, for as long as it is there.
    std::shared_ptr<Gateway*> self = std::make_shared<Gateway*>(this);
    sfs::Listener listener; // last, so that it stops before the rest goes
};

} // namespace server
