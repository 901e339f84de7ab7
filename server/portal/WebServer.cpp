#include "server/portal/WebServer.h"

#include "core/config/ConfigTables.h"
#include "core/config/PetTables.h"
#include "economy/shop/WebPaths.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "platform/host/Json.h"
#include "platform/host/Log.h"
#include "platform/host/Text.h"
#include "platform/sfs/Network.h"
#include "server/portal/Portal.h"
#include "server/world/Game.h"

#include <algorithm>
#include <array>
#include <future>
#include <tuple>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

namespace server
{
namespace
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;
using Error = boost::system::error_code;
using Request = http::request<http::string_body>;
using Reply = http::response<http::string_body>;

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::string_view kBodyPrefix = "key=";
constexpr std::size_t kLargestBody = 8192;
constexpr std::size_t kLargestHead = 16384;
// After a failed accept, such as when the process has no descriptor left, trying again at once would only fail again,
// as fast as it can.
constexpr auto kAcceptAgainAfter = std::chrono::milliseconds(100);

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

// Names are taken as they stand, never unescaped, so that no escape can lead out of the folder.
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

void Fill(Reply& reply, std::string body, const char* type)
{
    reply.result(http::status::ok);
    reply.set(http::field::content_type, type);
    reply.body() = std::move(body);
}

// A request that waits for a password's hash is not answered yet, and false: `made` is called once the hash is, on the
// hashing thread, for the request to be answered again, and `waiting` is told what the hash is for.
bool ServePortal(Game& game, const Json::Value& area, const std::string& path, std::string_view body, Reply& reply,
                 const std::shared_ptr<Hashed>& hashed, const std::function<void()>& made, Game::HashWait& waiting)
try
{
    const auto json = host::parseJson(body.starts_with(kBodyPrefix) ? body.substr(kBodyPrefix.size()) : "");
    if (!json || !json->isObject())
        return reply.result(http::status::bad_request), true;
    Json::Value answer;
    const std::scoped_lock lock(game.mutex);
    const auto work = [&] {
        game.Transact([&](World& world) { answer = AnswerPortal(world, game, path, *json, area); });
    };
    if (!game.RunHashed(hashed, work, made, &waiting))
        return false;
    if (!answer.isNull())
        Fill(reply, Json::FastWriter().write(answer), "application/json");
    return true;
}
catch (const TooOften&)
{
    reply.result(http::status::too_many_requests);
    return true;
}

// The file name of "/res/VERSION/NAME", where VERSION is digits or nothing: every version of the game gets the same
// files.
std::optional<std::string> ResourceName(std::string_view path)
{
    constexpr std::string_view kResources = "/res/";
    if (!path.starts_with(kResources))
        return std::nullopt;
    path.remove_prefix(kResources.size());
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos ||
        !std::all_of(path.begin(), path.begin() + slash, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    return std::string(name);
}

// A POST goes to the portal, a GET to the pet museum or a resource; anything else is not found. Nothing while the
// request waits for a hash.
std::optional<Reply> Respond(Game& game, const Json::Value& area, const Request& request,
                             const std::shared_ptr<Hashed>& hashed, const std::function<void()>& made,
                             Game::HashWait& waiting)
{
    const std::string target(request.target());
    const std::string path = target.substr(0, target.find('?'));
    Reply reply(http::status::not_found, request.version());
    if (request.method() == http::verb::post)
    {
        if (!ServePortal(game, area, path, request.body(), reply, hashed, made, waiting))
            return std::nullopt;
    }
    else if (request.method() == http::verb::get && path == kPetMuseumPath)
        Fill(reply, PetMuseum(game), "text/plain; charset=utf-8");
    else if (const auto name = ResourceName(path); request.method() == http::verb::get && name)
    {
        if (auto bytes = Resource(game.options.servedFolder, *name))
            Fill(reply, std::move(*bytes), "application/octet-stream");
    }
    return reply;
}

class Exchange;

} // namespace

// Takes the connections, and keeps count of those still open, so that idle ones cannot use up the descriptors. When the
// count is full, an old connection makes room for the new one.
class WebServer::Doorway : public std::enable_shared_from_this<Doorway>
{
public:
    // Gives nothing while the request waits for a password's hash, which is made into `hashed`; `made` is called once
    // it is, on the hashing thread, for the request to be given to it again. Meanwhile the last argument tells what
    // that hash is for.
    using Responder = std::function<std::optional<Reply>(const Request&, const std::shared_ptr<Hashed>&,
                                                         const std::function<void()>&, Game::HashWait&)>;
    // How many hashes an account's requests have cost lately, on any thread.
    using Costs = std::function<int(int uid)>;

    Doorway(int port, const PortalLimits& itsLimits);

    int Port() const { return acceptor.local_endpoint().port(); }
    // Starts accepting, on the network thread.
    void Open(Responder itsResponder, Costs itsCosts);
    // Closes every connection. Only on the network thread.
    void Stop();

    std::optional<Reply> Respond(const Request& request, const std::shared_ptr<Hashed>& hashed,
                                 const std::function<void()>& made, Game::HashWait& waiting) const
    {
        return responder(request, hashed, made, waiting);
    }
    int HashesLately(int uid) const { return costs(uid); }
    void Left() { --open; }

    const PortalLimits limits;

private:
    void AcceptNext();
    void Adopt(Tcp::socket connected);
    void MakeRoom();

    Tcp::acceptor acceptor;
    asio::steady_timer pause{sfs::Network()};
    Responder responder;
    Costs costs;
    std::vector<std::weak_ptr<Exchange>> exchanges;
    std::size_t open = 0;
    bool stopped = false;
};

namespace
{

// One connection and the one request that it carries. The time for the request runs from the connection's start to
// the end of its body, however its bytes are spread.
class Exchange : public std::enable_shared_from_this<Exchange>
{
public:
    Exchange(Tcp::socket connected, std::shared_ptr<WebServer::Doorway> itsDoorway)
        : stream(std::move(connected)), doorway(std::move(itsDoorway))
    {
        Error ignored;
        stream.socket().set_option(Tcp::no_delay(true), ignored);
        parser.header_limit(kLargestHead);
        parser.body_limit(kLargestBody);
    }

    void Start()
    {
        stream.expires_after(doorway->limits.requestWithin);
        http::async_read_header(stream, buffer, parser,
                                [self = shared_from_this()](Error error, std::size_t) { self->OnHead(error); });
    }

    bool Finished() const { return finished; }
    // Whether all of its head has come.
    bool HasHead() const { return parser.is_header_done(); }
    // Whether all of its request has come, and waits for a password's hash to be answered.
    bool WaitsForHash() const { return parser.is_done() && !answered; }
    // While it waits so, how many hashes the account of that hash has cost lately by its owner's doing (see
    // Hasher::Lately), this one among them unless it is a guess.
    int HashesLately() const { return doorway->HashesLately(waiting.uid); }
    // While it waits so, whether it checks a password as a stranger's guess would.
    bool WaitsForAGuess() const { return WaitsForHash() && waiting.guess; }
    // Whether its reply is on its way.
    bool Answered() const { return answered; }

    void Finish()
    {
        if (std::exchange(finished, true))
            return;
        Error ignored;
        stream.socket().shutdown(Tcp::socket::shutdown_both, ignored);
        stream.close();
        doorway->Left();
    }

private:
    void OnHead(Error error)
    {
        if (finished)
            return;
        if (error == http::error::body_limit)
            return Send(http::status::payload_too_large);
        if (error)
            return Finish();
        // The client waits a while for this before it sends a longer body.
        if (beast::iequals(parser.get()[http::field::expect], "100-continue"))
        {
            goOn = {http::status::continue_, parser.get().version()};
            http::async_write(stream, goOn, [self = shared_from_this()](Error error, std::size_t) {
                if (error)
                    self->Finish();
                else if (!self->finished)
                    self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    void ReadBody()
    {
        http::async_read(stream, buffer, parser,
                         [self = shared_from_this()](Error error, std::size_t) { self->OnRequest(error); });
    }

    void OnRequest(Error error)
    {
        if (finished)
            return;
        if (error == http::error::body_limit) // a body in chunks
            return Send(http::status::payload_too_large);
        if (error)
            return Finish();
        Respond();
    }

    // Again once a password's hash that it waits for is made, unless the connection has been closed meanwhile.
    void Respond()
    {
        const auto made = [weak = weak_from_this()] {
            asio::post(sfs::Network(), [weak] {
                if (const auto self = weak.lock(); self && !self->finished)
                    self->Respond();
            });
        };
        try
        {
            auto answer = doorway->Respond(parser.get(), hashed, made, waiting);
            if (!answer)
                return WatchForHangUp();
            reply = std::move(*answer);
        }
        catch (const std::exception& failure)
        {
            host::logError("portal", std::string("a request failed: ") + failure.what());
            reply = {http::status::internal_server_error, parser.get().version()};
        }
        Send();
    }

    // While its request waits for a hash, a caller that hangs up is noticed, and its connection closed: the hash is
    // then not made, and the request does nothing. Whatever else it sends is not read as a request. This read keeps the
    // exchange meanwhile, and has no deadline, since the caller has sent all its request in time.
    void WatchForHangUp()
    {
        if (std::exchange(watching, true))
            return;
        stream.socket().async_read_some(asio::buffer(ignored), [self = shared_from_this()](Error error, std::size_t) {
            self->watching = false;
            if (self->finished || self->answered)
                return;
            if (error)
                return self->Finish();
            self->WatchForHangUp();
        });
    }

    void Send(http::status status)
    {
        reply = {status, parser.get().version()};
        Send();
    }

    void Send()
    {
        answered = true;
        reply.keep_alive(false);
        reply.prepare_payload();
        stream.expires_after(doorway->limits.requestWithin);
        http::async_write(stream, reply, [self = shared_from_this()](Error, std::size_t) { self->Finish(); });
    }

    beast::tcp_stream stream;
    beast::flat_buffer buffer{kLargestHead + kLargestBody};
    http::request_parser<http::string_body> parser;
    http::response<http::empty_body> goOn;
    Reply reply;
    const std::shared_ptr<Hashed> hashed = std::make_shared<Hashed>();
    Game::HashWait waiting; // what it waits for the hash of
    std::array<char, 512> ignored{};
    bool watching = false;
    const std::shared_ptr<WebServer::Doorway> doorway;
    bool answered = false;
    bool finished = false;
};

} // namespace

WebServer::Doorway::Doorway(int port, const PortalLimits& itsLimits)
try : limits(itsLimits), acceptor(sfs::Network(), {asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)})
{
}
catch (const boost::system::system_error&)
{
    throw std::runtime_error("the portal cannot listen on port " + std::to_string(port));
}

void WebServer::Doorway::Open(Responder itsResponder, Costs itsCosts)
{
    responder = std::move(itsResponder);
    costs = std::move(itsCosts);
    asio::post(sfs::Network(), [self = shared_from_this()] { self->AcceptNext(); });
}

void WebServer::Doorway::Stop()
{
    stopped = true;
    Error ignored;
    acceptor.close(ignored);
    pause.cancel();
    for (const auto& weak : exchanges)
        if (const auto exchange = weak.lock())
            exchange->Finish();
}

void WebServer::Doorway::AcceptNext()
{
    acceptor.async_accept([self = shared_from_this()](Error error, Tcp::socket connected) {
        if (self->stopped)
            return;
        if (!error)
        {
            self->Adopt(std::move(connected));
            return self->AcceptNext();
        }
        host::logError("portal", "cannot accept a connection: " + error.message());
        self->pause.expires_after(kAcceptAgainAfter);
        self->pause.async_wait([self](Error) {
            if (!self->stopped)
                self->AcceptNext();
        });
    });
}

void WebServer::Doorway::Adopt(Tcp::socket connected)
{
    std::erase_if(exchanges, [](const auto& weak) { return weak.expired(); });
    if (open >= limits.connections)
        MakeRoom();
    ++open;
    const auto exchange = std::make_shared<Exchange>(std::move(connected), shared_from_this());
    exchanges.push_back(exchange);
    exchange->Start();
}

// Turning the newcomer away would let a cap's worth of idle sockets, opened again as they are dropped, shut out every
// honest request. An honest client sends its head at once, so of the connections still waiting for their request, the
// oldest whose head is unfinished goes, however many bytes of it have come: an idle socket, or a large head held
// unfinished, before a request whose body is on its way. A request that has come whole and waits for its password's
// hash is past what a slow sender can fake, since each is a password sent for an account; of those, the one whose
// account's requests have cost the hashing thread the most lately goes first, right passwords and wrong alike, and of
// even ones the one that has waited longest, since a newcomer has had no time yet. A stranger's guess does not count
// for the account unless it is found right: counted, one guess at each of 60 names closed 56 of their owners' next
// logins before requests on their way, for as long as the guess counted. When that account has cost more
// than a player's start of the game does, it goes before a request whose body is on its way: counted by right
// passwords alone, 128 callers on 600 accounts, each logging in once from a new device and then guessing wrong from
// it, closed 71 of 80 honest logins whose bodies were on their way. Next goes a stranger's guess, as far as can be told
// before its hash: a password not found right lately, from a device that has never logged in to the account. Each of a
// stranger's guesses at 600 names cost only its own hash, and they closed 11 of 79 honest logins whose bodies were on
// their way. Of those the newest goes, whose hash is the furthest off: an honest player's first login from a new
// device is one of them until its hash is made, and it keeps its place as it comes nearer to its turn. Otherwise the
// oldest whose body is still to come goes first: closing the oldest of them all, or the newest, closed an honest login
// that waited its turn for its hash while 130 callers logged in to 128 accounts again and again. A reply on its way may
// answer a request that changed the player's state, so it is cut off only when every open connection is taking one,
// which keeps clients that take their replies slowly from shutting out the others. Connections are kept in the order in
// which they came.
void WebServer::Doorway::MakeRoom()
{
    std::shared_ptr<Exchange> oldestWithHead;
    std::shared_ptr<Exchange> mostHashed;
    int most = 0;
    std::shared_ptr<Exchange> newestGuess;
    std::shared_ptr<Exchange> oldestAnswered;
    for (const auto& weak : exchanges)
    {
        const auto exchange = weak.lock();
        if (!exchange || exchange->Finished())
            continue;
        if (!exchange->HasHead())
            return exchange->Finish();
        if (exchange->Answered())
        {
            if (!oldestAnswered)
                oldestAnswered = exchange;
        }
        else if (exchange->WaitsForHash())
        {
            if (const int cost = exchange->HashesLately(); !mostHashed || cost > most)
                std::tie(mostHashed, most) = std::pair(exchange, cost);
            if (exchange->WaitsForAGuess())
                newestGuess = exchange;
        }
        else if (!oldestWithHead)
            oldestWithHead = exchange;
    }
    if (mostHashed && most >= limits.manyHashes)
        return mostHashed->Finish();
    for (const auto& going : {newestGuess, oldestWithHead, mostHashed, oldestAnswered})
        if (going)
            return going->Finish();
}

WebServer::WebServer(Game& game, int gamePort)
    : doorway(std::make_shared<Doorway>(game.options.portalPort, game.options.portal))
{
    address = host::format("http://%s:%d", kLoopback, doorway->Port());
    doorway->Open([&game, area = DescribeArea(gamePort, address + "/res/")](
                      const Request& request, const std::shared_ptr<Hashed>& hashed, const std::function<void()>& made,
                      Game::HashWait& waiting) { return Respond(game, area, request, hashed, made, waiting); },
                  [&game](int uid) { return game.HashesLately(uid); });
}

WebServer::~WebServer()
{
    std::promise<void> stopped;
    auto done = stopped.get_future();
    asio::post(sfs::Network(), [this, &stopped] {
        doorway->Stop();
        stopped.set_value();
    });
    done.wait();
}

} // namespace server
