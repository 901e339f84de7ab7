/*
 * Builds the game state, then the gateway, the chat and the portal on top of it, and gives callers
 * a direct way into them. Calls that read or change running state hold the Game's mutex, taken
 * either by themselves or through Transact, while ports and client settings are read without it.
 * Transact and Execute hand the outbox of their transaction to the gateway before they let go of
 * the mutex, so deliveries go out in the order of the transactions. When there is a data folder,
 * construction ends by writing the settings for clients there.
 */
#include "server/Server.h"

#include "platform/host/Disk.h"
#include "server/chat/ChatService.h"
#include "server/gateway/Gateway.h"
#include "server/portal/WebServer.h"
#include "server/world/Accounts.h"

#include <algorithm>
#include <limits>

#include <sys/resource.h>

namespace server
{
namespace
{

// Descriptors that are not the connections': the store and its log, a file being served, and those of a program that
// embeds the server.
constexpr std::size_t kKeptForFiles = 128;

// The descriptors that the process may open, its soft limit raised to the hard one first: a process is often started
// with 1,024 of a hard limit many times larger.
std::size_t DescriptorLimit()
{
    rlimit limit{};
    // A limit that cannot be read counts as none, which leaves the options' own bound on logins in
    // force.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::numeric_limits<std::size_t>::max();
    if (limit.rlim_cur < limit.rlim_max)
    {
        // A process needs no privilege to raise its soft limit as far as the hard one. If that
        // fails all the same, `limit` keeps the old value, and that is what gets shared out.
        const rlimit raised{limit.rlim_max, limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<std::size_t>::max()
                                           : static_cast<std::size_t>(limit.rlim_cur);
}

// As many logged-in connections for each of the game and chat ports as the descriptors hold beside the files, the
// portal's connections and the strangers of both ports, so that none of those can find the descriptors all taken.
std::size_t AdmittedWithin(std::size_t descriptors, const Options& options)
{
    // With 1,024 descriptors, 128 portal connections and 100 strangers a port, 128 + 128 + 200 =
    // 456 are set aside and each port may admit (1024 - 456) / 2 = 284.
    const std::size_t others = kKeptForFiles + options.portal.connections + 2 * options.links.strangers;
    // Compared before subtracting, because the unsigned difference would wrap to a huge number. At
    // least one login is admitted however few descriptors there are.
    return std::max<std::size_t>(1, descriptors > others ? (descriptors - others) / 2 : 0);
}

} // namespace

Server::Server(Options options)
{
    if (options.servedFolder.empty())
        options.servedFolder = host::installFolder() / "served";
    // Only ever lowers what the options ask for, and has to come before they are moved into the
    // Game.
    options.links.admitted = std::min(options.links.admitted, AdmittedWithin(DescriptorLimit(), options));
    game = std::make_unique<Game>(std::move(options));
    gateway = std::make_unique<Gateway>(*game);
    chat = std::make_unique<ChatService>(*game);
    // Needs the gateway's port, which is not known before the gateway exists when the options ask
    // for any free one.
    web = std::make_unique<WebServer>(*game, gateway->Port());

    // Read from the Game, since `options` has been moved from.
    const std::filesystem::path& folder = game->options.dataFolder;
    if (folder.empty())
        return;
    host::removeCutShortWrites(folder / kClientSettingsName);
    // Comes last because ClientSettings asks the chat and the portal for the addresses they really
    // got.
    if (!host::saveSettings(folder / kClientSettingsName, ClientSettings()))
        throw std::runtime_error("cannot write " + (folder / kClientSettingsName).string());
}

// Defined here, where the classes behind the unique_ptrs are complete. They go in reverse order,
// so the services are gone before the Game they refer to.
Server::~Server() = default;

host::Settings Server::ClientSettings() const
{
    host::Settings settings;
    settings.portalHost = web->Address();
    settings.webHost = web->Address();
    settings.chatHost = "127.0.0.1";
    settings.chatPort = chat->Port();
    settings.signingSalt = game->Salt();
    return settings;
}

int Server::GamePort() const
{
    return gateway->Port();
}

void Server::Transact(const std::function<void(World&)>& work)
{
    const std::scoped_lock lock(game->mutex);
    gateway->Deliver(game->Transact(work));
}

void Server::WithPlayer(int uid, const std::function<void(Player&)>& work)
{
    Transact([&](World& world) { work(world.GetPlayer(uid)); });
}

int Server::CreatePlayer(Profile profile)
{
    int uid = 0;
    Transact([&](World& world) { uid = world.CreatePlayer(Accounts(world).NewUid(), profile).uid; });
    return uid;
}

Object Server::Execute(int uid, const std::string& command, const Object& request)
{
    const std::scoped_lock lock(game->mutex);
    const Game::Answer answer = game->Execute(uid, command, request);
    gateway->Deliver(answer.outbox);
    return answer.reply;
}

void Server::FailNext(const std::string& command, Fault fault)
{
    const std::scoped_lock lock(game->mutex);
    // Faults and replies for one command share a list and keep the order in which they were asked
    // for.
    gateway->scripts[command].emplace_back(fault);
}

void Server::AnswerNext(const std::string& command, Object reply)
{
    const std::scoped_lock lock(game->mutex);
    gateway->scripts[command].emplace_back(std::move(reply));
}

void Server::SetSilent(bool silent)
{
    const std::scoped_lock lock(game->mutex);
    gateway->silent = silent;
}

void Server::DropConnections()
{
    const std::scoped_lock lock(game->mutex);
    gateway->DropAll();
    chat->DropAll();
}

void Server::Push(int uid, const std::string& command, const Object& params)
{
    WithPlayer(uid, [&](Player& player) { player.Push(command, params); });
}

void Server::Kick(int uid)
{
    const std::scoped_lock lock(game->mutex);
    // Tokens go before the connection does, under one lock, so no other holder of the mutex finds
    // the player dismissed with tokens still valid.
    game->Transact([uid](World& world) { Accounts(world).RevokeTokens(uid); });
    gateway->Dismiss(uid, sfs::Dismissal::Kick);
}

void Server::Ban(int uid)
{
    const std::scoped_lock lock(game->mutex);
    game->Transact([uid](World& world) { Accounts(world).Ban(uid); });
    gateway->Dismiss(uid, sfs::Dismissal::Ban);
}

bool Server::IsOnline(int uid) const
{
    const std::scoped_lock lock(game->mutex);
    return gateway->IsOnline(uid);
}

std::size_t Server::RequestCount() const
{
    const std::scoped_lock lock(game->mutex);
    return gateway->received.size();
}

std::size_t Server::DocumentsRead() const
{
    const std::scoped_lock lock(game->mutex);
    return game->DocumentsRead();
}

std::size_t Server::CommitsThatWaited() const
{
    const std::scoped_lock lock(game->mutex);
    return game->CommitsThatWaited();
}

std::vector<ReceivedRequest> Server::Requests(const std::string& command) const
{
    const std::scoped_lock lock(game->mutex);
    // A copy is filtered, so the gateway's record stays whole.
    std::vector<ReceivedRequest> requests = gateway->received;
    std::erase_if(requests, [&](const auto& request) { return !command.empty() && request.command != command; });
    return requests;
}

} // namespace server
