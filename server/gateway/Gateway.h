// The game server's socket: it greets connections, logs them in, and carries requests to the game and its answers
// back. Callers hold the game's mutex, except to destroy it.
#pragma once

#include "platform/sfs/Envelope.h"
#include "platform/sfs/Link.h"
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
    struct Connection
    {
        void Send(const sfs::Message& message) const { link->Send(sfs::Wrap(message)); }
        void Close();

        std::shared_ptr<sfs::Link> link;
        int uid = 0; // 0 unless logged in
        int failedLogins = 0;
    };

    sfs::LinkHandlers Accept(const std::shared_ptr<sfs::Link>& link);
    void OnMessage(Connection& connection, const sfs::Message& message);
    void OnLogin(Connection& connection, const sfs::LoginRequest& request);
    void OnRequest(Connection& connection, const sfs::Extension& request);
    std::optional<Script> Receive(const ReceivedRequest& request);
    void Drop(int uid);
    void SendTo(int uid, const sfs::Message& message);
    void SendVariables(const Outbox& outbox);
    void SendPushes(const Outbox& outbox);

    Game& game;
    std::list<Connection> connections;
    sfs::Listener listener; // last, so that it stops before the rest goes
};

} // namespace server
