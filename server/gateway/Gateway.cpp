#include "server/gateway/Gateway.h"

#include "core/net/Status.h"
#include "platform/host/Log.h"
#include "platform/sfs/Codec.h"
#include "platform/sfs/Network.h"
#include "server/gateway/Login.h"
#include "server/world/Secrets.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string_view>

#include <boost/asio/post.hpp>

namespace server
{
namespace
{

// The protocol's own code for a refusal; the game's code leads the message.
constexpr int kGenericLoginError = 28;
// A client sends nothing after its login until it is answered, and at most a few small requests while a change of its
// password waits. What a connection sends meanwhile waits, in order, up to this much; a connection that sends more is
// closed. A message may inflate to megabytes, so the bytes count too.
constexpr std::size_t kHeldWhileHashing = 4;
constexpr std::size_t kHeldBytesWhileHashing = 16 << 10;

// Stops the weighing of a message once it is known to be too large.
struct TooLarge
{
};

// The bytes of the message as it came, when they are no more than `room`. Counted in the pieces that the encoder hands
// on, and no further than the first piece past `room`: made whole again only to be weighed, a message that had inflated
// to 4 MiB was held twice over for a moment.
std::optional<std::size_t> WeighUpTo(const Object& envelope, std::size_t room)
{
    std::size_t bytes = 0;
    try
    {
        sfs::EncodeObject(envelope, [&](std::string_view piece) {
            bytes += piece.size();
            if (bytes > room)
                throw TooLarge{};
        });
    }
    catch (const TooLarge&)
    {
        return std::nullopt;
    }
    return bytes;
}

sfs::LoginRefused Refused(int status)
{
    return {kGenericLoginError, std::to_string(status) + "|login refused"};
}

bool Applies(Fault fault)
{
    return fault == Fault::WithholdReply || fault == Fault::ApplyThenDrop;
}

bool Drops(Fault fault)
{
    return fault == Fault::Drop || fault == Fault::ApplyThenDrop;
}

} // namespace

void Gateway::Connection::Close()
{
    uid = 0;
    closed = true;
    link->Close();
}

Gateway::Gateway(Game& itsGame)
    : game(itsGame), listener(
                         game.options.gamePort, [this](const auto& link) { return Accept(link); }, game.options.links)
{
    const std::scoped_lock lock(game.mutex);
    game.registry.isOnline = [this](int uid) { return IsOnline(uid); };
}

Gateway::~Gateway()
{
    std::promise<void> gone;
    auto done = gone.get_future();
    boost::asio::post(sfs::Network(), [this, &gone] {
        self.reset();
        gone.set_value();
    });
    done.wait();
}

sfs::LinkHandlers Gateway::Accept(const std::shared_ptr<sfs::Link>& link)
{
    const std::scoped_lock accepting(game.mutex);
    const auto connection = connections.insert(connections.end(), {link});
    sfs::LinkHandlers handlers;
    handlers.received = [this, connection](const Object& envelope) {
        const std::scoped_lock lock(game.mutex);
        if (silent)
            return;
        if (connection->hashing)
            Hold(*connection, envelope);
        else
            OnMessage(*connection, sfs::Unwrap(envelope));
    };
    handlers.closed = [this, connection] {
        const std::scoped_lock lock(game.mutex);
        connections.erase(connection);
    };
    return handlers;
}

void Gateway::OnMessage(Connection& connection, sfs::Message message)
{
    if (std::holds_alternative<sfs::Handshake>(message))
        connection.Send(sfs::Handshake{RandomToken()});
    else if (const auto* login = std::get_if<sfs::LoginRequest>(&message))
        OnLogin(connection, *login);
    else if (auto* request = std::get_if<sfs::Extension>(&message))
        OnRequest(connection, std::move(*request));
    else if (std::holds_alternative<sfs::Logout>(message))
    {
        connection.uid = 0;
        connection.Send(sfs::Logout{});
        connection.link->Revoke();
    }
}

void Gateway::OnLogin(Connection& connection, const sfs::LoginRequest& request)
try
{
    const auto script = Receive(0, kLoginCommand, request.params);
    const Fault* fault = script ? std::get_if<Fault>(&*script) : nullptr;
    if (script && !fault)
        throw Refusal{std::get<Object>(*script).GetInt("status")};
    if (fault)
    {
        if (Applies(*fault))
            Admit(game, request);
        if (Drops(*fault))
            connection.Close();
        return;
    }

    Answer(
        connection, [this, request](Connection& each) { Enter(each, request); }, std::make_shared<Hashed>());
    if (connection.hashing)
        Reserve(connection, request.userName);
}
catch (const Refusal& refusal)
{
    Refuse(connection, refusal.status);
}
catch (const std::exception& error)
{
    host::logError("server", std::string("a login failed: ") + error.what());
    connection.Send(Refused(kStatusSystemError));
}

void Gateway::Enter(Connection& connection, const sfs::LoginRequest& request)
try
{
    const Admission admission = Admit(game, request);
    const int uid = admission.reply.userId;
    // Before anybody is kicked out, so that a login that finds the server full changes nothing of who is in. A player
    // who is in already moves to this connection, and needs no room of its own.
    const auto earlier = std::ranges::find_if(
        connections, [&](const Connection& other) { return &other != &connection && other.uid == uid; });
    if (!(earlier == connections.end() ? connection.link->Admit() : connection.link->AdmitInPlaceOf(*earlier->link)))
        throw Refusal{kStatusSystemError};
    connection.uid = 0;
    if (admission.isSilent)
        Drop(uid);
    else
        Dismiss(uid, sfs::Dismissal::Kick);

    connection.uid = uid;
    connection.Send(sfs::VariablesChanged{uid, admission.variables});
    connection.Send(admission.reply);
    Deliver(admission.outbox);
}
catch (const Refusal& refusal)
{
    Refuse(connection, refusal.status);
}
catch (const std::exception& error)
{
    host::logError("server", std::string("a login failed: ") + error.what());
    connection.Send(Refused(kStatusSystemError));
}

void Gateway::Refuse(Connection& connection, int status)
{
    connection.Send(Refused(status));
    if (++connection.failedLogins >= game.options.failedLoginsByConnection)
        connection.Close();
}

// The network thread serves the other connections while the hash is made, and this one's later messages wait for the
// answer. A connection that has gone by then gets nothing, and nothing is done for it.
void Gateway::Answer(Connection& connection, const Serving& serve, std::shared_ptr<Hashed> hashed)
{
    connection.hashing = nullptr;
    const auto made = [gateway = std::weak_ptr(self), serve, key = hashed.get()] {
        boost::asio::post(sfs::Network(), [gateway, serve, key] {
            const auto alive = gateway.lock();
            if (!alive)
                return;
            Gateway& itself = **alive;
            const std::scoped_lock lock(itself.game.mutex);
            const auto waiting = std::ranges::find_if(itself.connections, [key](const Connection& each) {
                return each.hashing.get() == key && !each.closed;
            });
            if (waiting == itself.connections.end())
                return;
            itself.Answer(*waiting, serve, waiting->hashing);
            while (!waiting->hashing && !waiting->closed && !waiting->held.empty())
            {
                Held next = std::move(waiting->held.front());
                waiting->held.pop_front();
                itself.OnMessage(*waiting, std::move(next.message));
            }
            if (!waiting->hashing)
                waiting->answerOwed.reset();
        });
    };
    if (game.RunHashed(
            hashed, [&] { serve(connection); }, made))
    {
        // A refused login gives its place back; an admitted one has taken it.
        if (!std::exchange(connection.reservedFor, {}).empty())
            connection.link->Release();
        return;
    }
    connection.hashing = std::move(hashed);
    if (!connection.answerOwed)
        connection.answerOwed = std::make_unique<sfs::traffic::Pending>();
}

// A login that waits for its hash is no idle stranger: it holds a place among the logged-in connections meanwhile, so
// that newcomers do not close it, and the places bound how many wait so. Only one login of each account holds one,
// so that no account takes many: the others wait as strangers do, and make room for newcomers as they do.
void Gateway::Reserve(Connection& connection, const std::string& account)
{
    const bool taken = std::ranges::any_of(
        connections, [&](const Connection& other) { return !other.closed && other.reservedFor == account; });
    if (!taken && connection.link->Reserve())
        connection.reservedFor = account;
}

void Gateway::Hold(Connection& connection, const Object& envelope)
{
    std::size_t holding = 0;
    for (const Held& each : connection.held)
        holding += each.bytes;
    const auto bytes = connection.held.size() < kHeldWhileHashing && holding <= kHeldBytesWhileHashing
                           ? WeighUpTo(envelope, kHeldBytesWhileHashing - holding)
                           : std::nullopt;
    if (!bytes)
        return connection.Close();
    connection.held.push_back({sfs::Unwrap(envelope), *bytes});
}

// A request may inflate to megabytes, and copying it is much of what serving it costs: it is moved here, and shared by
// the serving that may wait for a hash. Copied four times more on its way to its command, a request of 3.8 MB was held
// six times over while the command ran, and the copies took the network thread some 10 ms on a busy machine.
void Gateway::OnRequest(Connection& connection, sfs::Extension request)
{
    const int uid = connection.uid;
    if (uid == 0)
        return connection.Send(sfs::Extension{request.command, {{"status", kStatusSystemError}}});

    const auto script = Receive(uid, request.command, request.params);
    if (!script)
    {
        const auto serve = [this, uid,
                            shared = std::make_shared<const sfs::Extension>(std::move(request))](Connection& each) {
            const Game::Answer answer = game.Serve(uid, shared->command, shared->params);
            SendVariables(answer.outbox);
            each.Send(sfs::Extension{shared->command, answer.reply});
            SendPushes(answer.outbox);
        };
        Answer(connection, serve, std::make_shared<Hashed>());
    }
    else if (const Fault* fault = std::get_if<Fault>(&*script))
    {
        if (Applies(*fault))
            game.Serve(uid, request.command, request.params);
        if (Drops(*fault))
            connection.Close();
    }
    else
        connection.Send(sfs::Extension{request.command, std::get<Object>(*script)});
}

// Records a request when asked to, and takes the script that waits for it.
std::optional<Gateway::Script> Gateway::Receive(int uid, const std::string& command, const Object& params)
{
    if (game.options.recordRequests)
        received.push_back({uid, command, params});
    auto& waiting = scripts[scripts.contains(command) && !scripts[command].empty() ? command : kAnyCommand];
    if (waiting.empty())
        return std::nullopt;
    Script script = std::move(waiting.front());
    waiting.pop_front();
    return script;
}

bool Gateway::IsOnline(int uid) const
{
    return uid != 0 && std::ranges::count(connections, uid, &Connection::uid) > 0;
}

void Gateway::Deliver(const Outbox& outbox)
{
    SendVariables(outbox);
    SendPushes(outbox);
}

void Gateway::Dismiss(int uid, sfs::Dismissal::Reason reason)
{
    SendTo(uid, sfs::Dismissal{reason});
    Drop(uid);
}

void Gateway::Drop(int uid)
{
    for (Connection& connection : connections)
        if (connection.uid == uid)
            connection.Close();
}

void Gateway::DropAll()
{
    for (Connection& connection : connections)
        connection.Close();
}

void Gateway::SendTo(int uid, const sfs::Message& message)
{
    for (const Connection& connection : connections)
        if (connection.uid == uid)
            connection.Send(message);
}

void Gateway::SendVariables(const Outbox& outbox)
{
    for (const auto& [uid, variables] : outbox.changedVariables)
        SendTo(uid, sfs::VariablesChanged{uid, variables});
}

void Gateway::SendPushes(const Outbox& outbox)
{
    for (const Outbox::Push& push : outbox.pushes)
        SendTo(push.uid, sfs::Extension{push.command, push.params});
}

} // namespace server
