#include "server/portal/WebServer.h"

#include "core/config/ConfigTables.h"
#include "core/config/PetTables.h"
#include "economy/shop/WebPaths.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "platform/host/Json.h"
#include "platform/host/Text.h"
#include "server/portal/Portal.h"
#include "server/world/Game.h"

#include <httplib.h>

namespace server
{
namespace
{

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::string_view kBodyPrefix = "key=";
constexpr std::size_t kLargestBody = 8192;
constexpr int kWorkers = 4;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

// A file's version is the start of its digest, so clients fetch it again exactly when it has changed.
std::string UpdateList(const std::filesystem::path& folder)
{
    constexpr int kVersionDigits = 7;
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(entry.path());

    std::string list;
    for (const auto& file : files)
    {
        const std::string digest = host::md5Hex(host::readFile(file).value_or(""));
        const int version = std::stoi(digest.substr(0, kVersionDigits), nullptr, 16);
        list += file.filename().string() + '|' + std::to_string(version) + '\n';
    }
    return list;
}

std::optional<std::string> Resource(const std::filesystem::path& folder, const std::string& name)
{
    if (name == "updateFileList.txt")
        return UpdateList(folder);
    if (name == "verControl.txt")
        return ""; // no version of the game is asked to update
    return host::isBareFileName(name) ? host::readFile(folder / name) : std::nullopt;
}

// Plain text, so that no name in the table can be taken for markup.
std::string PetMuseum(Game& game)
{
    std::string page = "宠物图鉴\n\n";
    const std::scoped_lock lock(game.mutex);
    game.Transact([&](World& world) {
        for (const CComposeConfig& row : world.tables.Rows<CComposeConfig>())
            if (const auto* pet = world.tables.Find<CPetDataConfig>(row.petUid))
                page += host::format("%s  %d星\n", pet->petName.c_str(), static_cast<int>(pet->petStar));
    });
    return page;
}

void ServePortal(Game& game, const Json::Value& area, const httplib::Request& request, httplib::Response& response)
{
    const std::string_view body = request.body;
    const auto json = host::parseJson(body.starts_with(kBodyPrefix) ? body.substr(kBodyPrefix.size()) : "");
    if (!json || !json->isObject())
    {
        response.status = kBadRequest;
        return;
    }
    Json::Value reply;
    const std::scoped_lock lock(game.mutex);
    game.Transact([&](World& world) { reply = AnswerPortal(world, request.path, *json, area); });
    if (reply.isNull())
        response.status = kNotFound;
    else
        response.set_content(Json::FastWriter().write(reply), "application/json");
}

} // namespace

WebServer::WebServer(Game& game, int gamePort) : http(std::make_unique<httplib::Server>())
{
    http->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http->set_keep_alive_max_count(1); // an idle connection would hold a worker, and hold up the end of the server
    http->set_payload_max_length(kLargestBody);
    http->set_tcp_nodelay(true);
    Bind(game.options.portalPort);

    http->Post(".*", [&game, area = DescribeArea(gamePort, address + "/res/")](const auto& request, auto& response) {
        ServePortal(game, area, request, response);
    });
    http->Get(kPetMuseumPath, [&game](const httplib::Request&, httplib::Response& response) {
        response.set_content(PetMuseum(game), "text/plain; charset=utf-8");
    });
    // Every version of the game gets the same files.
    http->Get(R"(/res/\d*/([^/]+))", [&game](const httplib::Request& request, httplib::Response& response) {
        if (const auto bytes = Resource(game.options.servedFolder, request.matches[1]))
            response.set_content(*bytes, "application/octet-stream");
        else
            response.status = kNotFound;
    });

    thread = std::thread([this] { http->listen_after_bind(); });
    while (!http->is_running()) // a stop before that would be lost
        std::this_thread::yield();
}

WebServer::~WebServer()
{
    http->stop();
    thread.join();
}

void WebServer::Bind(int port)
{
    const auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    http->set_socket_options([listening](socket_t socket) {
        // The library's default would let a second server share the port.
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        *listening = socket;
    });
    const int bound = port == 0 ? http->bind_to_any_port(kLoopback) : http->bind_to_port(kLoopback, port) ? port : -1;
    if (bound < 0)
        throw std::runtime_error("the portal cannot listen on port " + std::to_string(port));
    // The library queues five connections; an update opens dozens at once, and the rest would wait for seconds.
    ::listen(*listening, SOMAXCONN);
    address = host::format("http://%s:%d", kLoopback, bound);
}

} // namespace server
