#include "server/Server.h"

#include "platform/host/Disk.h"
#include "server/chat/ChatService.h"
#include "server/gateway/Gateway.h"
#include "server/portal/WebServer.h"
#include "server/world/Accounts.h"

namespace server
{

Server::Server(Options options)
{
    if (options.servedFolder.empty())
        options.servedFolder = host::installFolder() / "served";
    game = std::make_unique<Game>(std::move(options));
    gateway = std::make_unique<Gateway>(*game);
    chat = std::make_unique<ChatService>(*game);
    web = std::make_unique<WebServer>(*game, gateway->Port());

    const std::filesystem::path& folder = game->options.dataFolder;
    if (folder.empty())
        return;
    host::removeCutShortWrites(folder / kClientSettingsName);
    if (!host::saveSettings(folder / kClientSettingsName, ClientSettings()))
        throw std::runtime_error("cannot write " + (folder / kClientSettingsName).string());
}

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

std::vector<ReceivedRequest> Server::Requests(const std::string& command) const
{
    const std::scoped_lock lock(game->mutex);
    std::vector<ReceivedRequest> requests = gateway->received;
    std::erase_if(requests, [&](const auto& request) { return !command.empty() && request.command != command; });
    return requests;
}

} // namespace server
