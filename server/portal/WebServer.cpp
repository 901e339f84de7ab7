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

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>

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
constexpr int kTooManyRequests = 429;
constexpr std::size_t kLargestHead = 16384;
constexpr std::string_view kEndOfHead = "\r\n\r\n";

using Clock = std::chrono::steady_clock;

// Whether the socket is ready for `events` within `wait`.
bool Ready(socket_t socket, short events, std::chrono::microseconds wait)
{
    pollfd polled{socket, events, 0};
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    int result = 0;
    while ((result = poll(&polled, 1, static_cast<int>(std::max<std::int64_t>(milliseconds, 0)))) < 0 && errno == EINTR)
        ;
    return result > 0;
}

std::pair<std::string, int> Address(socket_t socket, int (*name)(int, sockaddr*, socklen_t*))
{
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    std::array<char, INET_ADDRSTRLEN> text{};
    if (name(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        !inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()))
        return {"", 0};
    return {text.data(), ntohs(address.sin_port)};
}

// A connection's bytes for the library to parse: the head that was read already, and then the socket.
class HeadFirst : public httplib::Stream
{
public:
    HeadFirst(socket_t itsSocket, std::string itsHead, std::chrono::microseconds readWait,
              std::chrono::microseconds writeWait)
        : connection(itsSocket), head(std::move(itsHead)), readTimeout(readWait), writeTimeout(writeWait)
    {
    }

    bool is_readable() const override { return taken < head.size() || Ready(connection, POLLIN, readTimeout); }
    bool is_writable() const override { return Ready(connection, POLLOUT, writeTimeout); }

    ssize_t read(char* bytes, size_t size) override
    {
        if (taken < head.size())
        {
            const std::size_t count = head.copy(bytes, size, taken);
            taken += count;
            return static_cast<ssize_t>(count);
        }
        return is_readable() ? recv(connection, bytes, size, 0) : -1;
    }

    ssize_t write(const char* bytes, size_t size) override
    {
        return is_writable() ? send(connection, bytes, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        std::tie(ip, port) = Address(connection, getpeername);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        std::tie(ip, port) = Address(connection, getsockname);
    }

    socket_t socket() const override { return connection; }

private:
    socket_t connection;
    std::string head;
    std::size_t taken = 0;
    std::chrono::microseconds readTimeout;
    std::chrono::microseconds writeTimeout;
};

// Reads the head of each request itself, within a deadline, so that clients that send it a byte at a time cannot hold
// the few workers for long.
class HeadDeadlineServer : public httplib::Server
{
public:
    explicit HeadDeadlineServer(std::chrono::milliseconds deadline) : headWithin(deadline) {}

private:
    bool process_and_close_socket(socket_t socket) override
    {
        const auto seconds = [](time_t whole, time_t micros) {
            return std::chrono::seconds(whole) + std::chrono::microseconds(micros);
        };
        std::optional<std::string> head = ReadHead(socket);
        bool closed = false;
        if (head)
        {
            HeadFirst stream(socket, std::move(*head), seconds(read_timeout_sec_, read_timeout_usec_),
                             seconds(write_timeout_sec_, write_timeout_usec_));
            process_request(stream, true, closed, nullptr);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return head.has_value();
    }

    // Nothing when it is not all there in time.
    std::optional<std::string> ReadHead(socket_t socket) const
    {
        const auto deadline = Clock::now() + headWithin;
        std::string head;
        std::array<char, 4096> chunk;
        while (head.find(kEndOfHead) == std::string::npos)
        {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (head.size() > kLargestHead || left.count() <= 0 || !Ready(socket, POLLIN, left))
                return std::nullopt;
            const ssize_t count = recv(socket, chunk.data(), chunk.size(), 0);
            if (count <= 0)
                return std::nullopt;
            head.append(chunk.data(), count);
        }
        return head;
    }

    std::chrono::milliseconds headWithin;
};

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
try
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
    const PortalCaller caller{game, request.remote_addr};
    game.Transact([&](World& world) { reply = AnswerPortal(world, caller, request.path, *json, area); });
    if (reply.isNull())
        response.status = kNotFound;
    else
        response.set_content(Json::FastWriter().write(reply), "application/json");
}
catch (const TooOften&)
{
    response.status = kTooManyRequests;
}

} // namespace

WebServer::WebServer(Game& game, int gamePort)
    : http(std::make_unique<HeadDeadlineServer>(game.options.requestHeadWithin))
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
