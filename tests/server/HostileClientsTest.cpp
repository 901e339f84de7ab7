// What a client that means harm can do to the local server over loopback, and what it can no longer do.
#include "campaign/progress/Protocol.h"
#include "core/net/AccountProtocol.h"
#include "core/net/PortalProtocol.h"
#include "core/net/Signature.h"
#include "core/net/Status.h"
#include "platform/host/Clock.h"
#include "platform/host/Digest.h"
#include "platform/host/Disk.h"
#include "platform/host/Json.h"
#include "platform/host/Log.h"
#include "platform/host/Text.h"
#include "platform/sfs/Codec.h"
#include "platform/sfs/Envelope.h"
#include "pvp/cup/Protocol.h"
#include "pvp/division/Protocol.h"
#include "server/chat/WorldRoom.h"
#include "server/player/Mail.h"
#include "server/world/Accounts.h"
#include "server/world/Game.h"
#include "social/SocialProtocol.h"
#include "support/ChatPeer.h"
#include "support/DearFrames.h"
#include "support/Growth.h"
#include "support/Peer.h"
#include "support/TempFolder.h"
#include "support/WideObject.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gmock/gmock.h>
#include <httplib.h>
#include <malloc.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, std::size_t),
                                                         void (*freed)(const volatile void*));
#endif

namespace
{

using namespace server;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the program holds on its heap, whatever its allocator keeps back for later.
std::size_t HeldBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

std::atomic<bool> countingLargeBlocks = false;
std::atomic<std::size_t> largeBlockBytes = 0;

// The bytes that the program allocates in blocks of 256 KiB or more, on any thread, while `work` runs. Nothing where
// the allocator tells nobody of its blocks.
std::optional<std::size_t> LargeBlocksAllocatedWhile(const std::function<void()>& work)
{
#if defined(__SANITIZE_ADDRESS__)
    static const bool told = __sanitizer_install_malloc_and_free_hooks(
                                 [](const volatile void*, std::size_t size) {
                                     if (countingLargeBlocks && size >= (256 << 10))
                                         largeBlockBytes += size;
                                 },
                                 [](const volatile void*) {}) != 0;
#else
    const bool told = false;
#endif
    largeBlockBytes = 0;
    countingLargeBlocks = true;
    work();
    countingLargeBlocks = false;
    return told ? std::optional(largeBlockBytes.load()) : std::nullopt;
}

// A socket to a port on loopback, that gives up reading after a while. A receive buffer, when given, is fixed at that
// size, so that what the socket is sent and does not read soon fills it.
int Connect(int port, int receiveBuffer = 0)
{
    const int raw = socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
        setsockopt(raw, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    EXPECT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const timeval patience{30, 0};
    setsockopt(raw, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    return raw;
}

void Send(int raw, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t sent = send(raw, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(sent);
    }
}

// What the server sends until it hangs up.
std::string ReadToEnd(int raw)
{
    std::string received;
    std::array<char, 4096> chunk{};
    for (ssize_t count = 0; (count = recv(raw, chunk.data(), chunk.size(), 0)) > 0;)
        received.append(chunk.data(), static_cast<std::size_t>(count));
    return received;
}

// Whether the server has hung up, within the socket's patience or, when it may not wait, by now.
bool IsHungUp(int raw, bool wait = true)
{
    char byte = 0;
    const ssize_t count = recv(raw, &byte, 1, wait ? 0 : MSG_DONTWAIT);
    return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Looks again and again until the condition holds, for at most that long, giving the server's threads the core in
// between. True when it came to hold.
bool Eventually(const std::function<bool()>& condition, Clock::duration patience = 30s)
{
    for (const auto giveUp = Clock::now() + patience; !condition();)
    {
        if (Clock::now() > giveUp)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// The messages that arrive on a socket, one at a time, within the socket's patience; nothing once it hangs up.
class FrameSocket
{
public:
    explicit FrameSocket(int port) : raw(Connect(port)) {}
    FrameSocket(const FrameSocket&) = delete;
    FrameSocket& operator=(const FrameSocket&) = delete;
    ~FrameSocket() { close(raw); }

    void Send(std::string_view bytes) const { ::Send(raw, bytes); }

    std::optional<sfs::Object> Next()
    {
        std::array<char, 16384> chunk{};
        for (;;)
        {
            if (auto message = frames.Next())
                return message;
            const ssize_t count = recv(raw, chunk.data(), chunk.size(), 0);
            if (count <= 0)
                return std::nullopt;
            frames.Feed({chunk.data(), static_cast<std::size_t>(count)});
        }
    }

    // Whether the server hangs up, whatever it sends before, within the socket's patience.
    bool HangsUp()
    {
        while (Next())
            continue;
        return IsHungUp(raw, false);
    }

    // Whether a message of that kind came before the socket ran dry or hung up.
    template <typename Kind>
    bool Hears()
    {
        while (const auto envelope = Next())
            if (std::holds_alternative<Kind>(sfs::Unwrap(*envelope)))
                return true;
        return false;
    }

    // The game server answers a greeting whenever it comes, so once its answer is in, so are the answers to all that
    // was sent before it, unless that held a greeting still unanswered.
    bool Greets()
    {
        Send(sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{})));
        return Hears<sfs::Handshake>();
    }

    const int raw;

private:
    sfs::FrameReader frames;
};

std::string GameLogin(Server& server, const std::string& publisherUser);

// A greeting with `count` more keys of 1900 bytes that differ only at their ends: almost 4 MiB once inflated, and
// what a linear look-up of each new key costs most for.
sfs::Object WideGreetingObject(int count)
{
    sfs::Object envelope = sfs::Wrap(sfs::Handshake{});
    std::vector<sfs::Object::Entry> entries(envelope.GetSFSObject("p").begin(), envelope.GetSFSObject("p").end());
    for (int i = 0; i < count; ++i)
        entries.push_back({std::string(1890, 'k') + std::to_string(1'000'000'000 + i), sfs::Value()});
    envelope.Put("p", sfs::Object::FromEntries(std::move(entries)));
    return envelope;
}

std::string WideGreeting(int count)
{
    return sfs::EncodeFrame(WideGreetingObject(count));
}

// The processor time of sending the frame, logged in, and hearing its answer, for each frame: a stranger's frame may
// not inflate so far. A thread still running has not had its last few milliseconds counted yet, so a narrow frame is
// sent eight times over for one reading, as much as the wide one weighs.
double MillisecondsToAnswer(Server& server, const std::string& frame, int times)
{
    FrameSocket socket(server.GamePort());
    socket.Send(GameLogin(server, "wide"));
    EXPECT_TRUE(socket.Hears<sfs::LoginAccepted>());
    EXPECT_TRUE(socket.Greets());
    const double milliseconds = test::ProcessorMillisecondsOf([&] {
        for (int i = 0; i < times; ++i)
        {
            socket.Send(frame);
            EXPECT_TRUE(socket.Hears<sfs::Handshake>());
        }
    });
    return milliseconds / times;
}

TEST(HostileClients, AWideGreetingIsAnsweredInTimeThatGrowsWithItsSize)
{
    Server server;
    const std::map<int, std::string> frames = {{255, WideGreeting(255)}, {2040, WideGreeting(2040)}};
    // A look-up of every key among the others would make eight times the keys cost sixty-four times as much.
    const auto growth = test::QuickestOfEach(
        [&](int keys) { return MillisecondsToAnswer(server, frames.at(keys), keys == 255 ? 8 : 1); }, 255);
    EXPECT_TRUE(test::GrowsInProportion(growth));
    std::cout << "answered 255 keys in " << growth.narrow << " ms, 2040 keys in " << growth.wide << " ms\n";
}

// A change of so many user variables, then a greeting.
std::string WideChangeThenGreeting(int count)
{
    return sfs::EncodeFrame(sfs::Wrap(sfs::VariablesChanged{1, test::WideObject(count)})) +
           sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{}));
}

TEST(HostileClients, AWideChangeOfVariablesIsReadInTimeThatGrowsWithItsSize)
{
    Server server;
    const std::map<int, std::string> frames = {{500, WideChangeThenGreeting(500)},
                                               {4000, WideChangeThenGreeting(4000)}};
    EXPECT_TRUE(test::GrowsInProportion(test::QuickestOfEach(
        [&](int names) { return MillisecondsToAnswer(server, frames.at(names), names == 500 ? 8 : 1); }, 500)));
}

TEST(HostileClients, IdleAndHalfSentConnectionsAreDroppedAndTheirMemoryComesBack)
{
    constexpr int kAttackers = 200;
    constexpr std::size_t kStrangers = 64;
    Server server({.links = {.strangers = kStrangers, .admitWithin = 300ms, .frameWithin = 300ms}});
    test::Peer before(server);
    ASSERT_EQ(before.LogInAs("ann"), kStatusOk);
    const std::size_t held = HeldBytes();

    // Half of them stop in the middle of a frame of 60,000 bytes, almost as large as a stranger's may be, and the
    // others say nothing.
    const std::string halfFrame = std::string("\x80\xea\x60", 3) + std::string(30'000, 'x');
    std::vector<int> attackers;
    for (int i = 0; i < kAttackers; ++i)
    {
        attackers.push_back(Connect(server.GamePort()));
        if (i % 2 == 0)
            Send(attackers.back(), halfFrame);
    }
    // A logged-in player goes on playing throughout.
    EXPECT_EQ(before.Send("get_user_info", before.Signed({})).GetInt("status"), 1001);
    // The most that the server holds until it has hung up on every one of them.
    std::size_t attacked = HeldBytes();
    EXPECT_TRUE(Eventually([&] {
        attacked = std::max(attacked, HeldBytes());
        return std::ranges::all_of(attackers, [](int raw) { return IsHungUp(raw, false); });
    }));
    for (const int raw : attackers)
        close(raw);
    EXPECT_TRUE(Eventually([&] { return HeldBytes() < held + (4 << 20); }));
    const std::size_t after = HeldBytes();
    std::cout << "held " << (held >> 10) << " KiB, " << (attacked >> 10) << " KiB under attack, " << (after >> 10)
              << " KiB after\n";
    EXPECT_LT(attacked, held + kStrangers * (halfFrame.size() * 2 + (64 << 10)));
    EXPECT_LT(after, held + (4 << 20));

    test::Peer later(server);
    EXPECT_EQ(later.LogInAs("bob"), kStatusOk);
    EXPECT_TRUE(server.IsOnline(before.client.MySelf()->id));
}

// A socket that has room for next to nothing of what it is sent.
int NonReader(int port)
{
    const int raw = socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    setsockopt(raw, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    EXPECT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    return raw;
}

struct Flood
{
    bool hungUp = false;
    std::size_t mostHeld = 0;
};

// Sends the bytes again and again for a while, reading none of the answers, until the server hangs up.
Flood FloodUntilHungUp(int raw, const std::string& bytes, Clock::duration patience)
{
    Flood flood;
    const auto end = Clock::now() + patience;
    std::string_view rest = bytes;
    while (!flood.hungUp && Clock::now() < end)
    {
        flood.mostHeld = std::max(flood.mostHeld, HeldBytes());
        const ssize_t count = send(raw, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        flood.hungUp = count < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
        if (count < 0)
            std::this_thread::sleep_for(1ms);
        else
            rest = rest.size() > static_cast<std::size_t>(count) ? rest.substr(count) : std::string_view(bytes);
    }
    return flood;
}

// Text that compresses badly, so that every answer that repeats it costs its whole size.
std::string Noise(std::size_t size)
{
    std::mt19937 dice(7);
    std::string text(size, ' ');
    for (char& letter : text)
        letter = static_cast<char>('0' + dice() % 64);
    return text;
}

std::string GameLogin(Server& server, const std::string& publisherUser)
{
    int uid = 0;
    server.Transact([&](World& world) { uid = Accounts(world).AdmitPublisherUser(publisherUser, "token"); });
    const std::string salt = server.ClientSettings().signingSalt;
    const sfs::Object params{{"cli_ver", 1},
                             {"type", LOGIN_TYPE_THIRD_PLATFORM},
                             {"ud", "raw"},
                             {"ts", 1000},
                             {"third_id", uid},
                             {"third_token", "token"},
                             {"tsh", LoginSignature("", 1, LOGIN_TYPE_THIRD_PLATFORM, "raw", 1000, salt)}};
    return sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{})) +
           sfs::EncodeFrame(sfs::Wrap(sfs::LoginRequest{kGameZone, "", "", params}));
}

std::string ChatLogin(Server& server, int uid)
{
    std::string password;
    server.WithPlayer(uid, [&](Player& player) { password = WorldRoom(player.world).PasswordOf(uid); });
    return sfs::EncodeFrame({{"op", chat::kOpLogin}, {"account", std::to_string(uid)}, {"password", password}});
}

TEST(HostileClients, AClientThatDoesNotReadIsHungUpOnBeforeWhatItIsSentPilesUp)
{
    Server server({.links = {.unsentBytes = 1 << 20}});
    // Fifty long lines, which every "listen" sends again.
    server.Transact([](World& world) {
        for (int line = 0; line < 50; ++line)
            WorldRoom(world).Say(0, "0:系统:" + Noise(1000));
    });
    test::Peer honest(server);
    ASSERT_EQ(honest.LogInAs("ann"), kStatusOk);
    // The game server names the command of every request in its answer, even before the login.
    const std::string echoed = sfs::EncodeFrame(sfs::Wrap(sfs::Extension{Noise(60'000), {}}));
    const std::string listen = sfs::EncodeFrame({{"op", chat::kOpListen}, {"room", kWorldRoomId}});
    const struct
    {
        const char* name;
        int port;
        std::string first;
        std::string flood;
    } cases[] = {
        {"game, not logged in", server.GamePort(), "", echoed},
        {"game, logged in", server.GamePort(), GameLogin(server, "bob"), echoed},
        {"chat, listening", server.ClientSettings().chatPort, ChatLogin(server, kFirstOtherUid), listen},
    };
    for (const auto& each : cases)
    {
        const std::size_t held = HeldBytes();
        const int raw = NonReader(each.port);
        Send(raw, each.first);
        const Flood flood = FloodUntilHungUp(raw, each.flood, 30s);
        close(raw);
        std::cout << each.name << ": held " << (held >> 10) << " KiB before, at most " << (flood.mostHeld >> 10)
                  << " KiB during the flood\n";
        EXPECT_TRUE(flood.hungUp) << each.name;
        EXPECT_LT(flood.mostHeld, held + (16 << 20)) << each.name;
        EXPECT_EQ(honest.Send("do_nothing", honest.Signed({})).GetInt("status"), kStatusOk) << each.name;
    }
}

TEST(HostileClients, AConnectionThatWaitsToLogInMakesRoomForTheNewest)
{
    constexpr int kStrangers = 4;
    Server server({.links = {.strangers = kStrangers}});
    for (const int port : {server.GamePort(), server.ClientSettings().chatPort})
    {
        std::vector<int> idle;
        for (int i = 0; i < kStrangers; ++i)
            idle.push_back(Connect(port));
        // The server takes connections in the order they were made, so the login comes after the four.
        if (port == server.GamePort())
            EXPECT_EQ(test::Peer(server).LogInAs("ann"), kStatusOk);
        else
            EXPECT_EQ(test::ChatPeer(server, kFirstOtherUid).loginCode, chat::kCodeOk);
        EXPECT_TRUE(IsHungUp(idle.front())) << port;
        for (const int raw : idle)
            close(raw);
    }
}

// The descriptor of the socket that listens on that port in this process.
int ListeningSocket(int port)
{
    for (int descriptor = 0; descriptor < 4096; ++descriptor)
    {
        sockaddr_in address{};
        socklen_t size = sizeof(address);
        int listening = 0;
        socklen_t flagSize = sizeof(listening);
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
            getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) == 0 && listening)
            return descriptor;
    }
    return -1;
}

double BusyMilliseconds(std::chrono::milliseconds wait)
{
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    std::this_thread::sleep_for(wait);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

// Accepting fails at once and again and again, as it does when the process has no descriptor left (which the
// sanitizers cannot be tested under, since they need descriptors of their own).
TEST(HostileClients, TheAcceptLoopWaitsAfterAFailedAccept)
{
    Server server({.links = {.acceptAgainAfter = 100ms}});
    const int listening = ListeningSocket(server.GamePort());
    ASSERT_GE(listening, 0);
    ASSERT_EQ(shutdown(listening, SHUT_RD), 0);
    const double busy = BusyMilliseconds(500ms);
    std::cout << "busy for " << busy << " ms of 500 while every accept fails\n";
    EXPECT_LT(busy, 150);
}

TEST(HostileClients, ClientsThatTrickleTheirRequestHeadsDoNotHoldUpThePortal)
{
    constexpr int kTricklers = 4;
    Server server({.portal = {.requestWithin = 300ms}});
    const std::string portal = server.ClientSettings().portalHost;
    const int port = std::stoi(portal.substr(portal.rfind(':') + 1));

    std::vector<std::jthread> tricklers;
    std::atomic<int> begun = 0;
    std::atomic<int> hungUp = 0;
    for (int i = 0; i < kTricklers; ++i)
        tricklers.emplace_back([&, port] {
            const int raw = Connect(port);
            const std::string head = "POST /login.action HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\n";
            bool first = true;
            for (const char byte : head)
            {
                if (send(raw, &byte, 1, MSG_NOSIGNAL) != 1)
                    break;
                begun += std::exchange(first, false);
                std::this_thread::sleep_for(50ms);
            }
            hungUp += IsHungUp(raw);
            close(raw);
        });
    ASSERT_TRUE(Eventually([&] { return begun == kTricklers; }));

    const auto start = Clock::now();
    httplib::Client client(portal);
    const auto answer = client.Post("/login.action", "key={}", "text/plain");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The tricklers would take three seconds to finish their heads.
    EXPECT_LT(Clock::now() - start, 1500ms);
    tricklers.clear();
    EXPECT_EQ(hungUp, kTricklers);
}

// Sockets that close when it goes, even after a failed assertion.
struct Sockets : std::vector<int>
{
    Sockets() = default;
    Sockets(const Sockets&) = delete;
    Sockets& operator=(const Sockets&) = delete;
    ~Sockets()
    {
        for (const int raw : *this)
            close(raw);
    }
};

int PortalPort(const Server& server)
{
    const std::string portal = server.ClientSettings().portalHost;
    return std::stoi(portal.substr(portal.rfind(':') + 1));
}

// Sends the server-list request in pieces, `gap` apart, and reads until the server hangs up.
struct Exchange
{
    bool answered = false;
    Clock::duration took = {};
};

Exchange SendInPieces(int port, int headPieces, int bodyPieces, std::chrono::milliseconds gap)
{
    const std::string body = "key={}" + std::string(54, ' ');
    const std::string head =
        "POST /ipay/dogm HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    std::vector<std::string> pieces;
    const auto split = [&](const std::string& bytes, int count) {
        for (int i = 0; i < count; ++i)
            pieces.push_back(
                bytes.substr(bytes.size() * i / count, bytes.size() * (i + 1) / count - bytes.size() * i / count));
    };
    split(head, headPieces);
    split(body, bodyPieces);

    const int raw = Connect(port);
    const auto start = Clock::now();
    std::jthread sender([&, raw](const std::stop_token& stop) {
        for (std::size_t i = 0; i < pieces.size() && !stop.stop_requested(); ++i)
        {
            if (i > 0)
                std::this_thread::sleep_for(gap);
            if (send(raw, pieces[i].data(), pieces[i].size(), MSG_NOSIGNAL) <= 0)
                return;
        }
    });
    const std::string reply = ReadToEnd(raw);
    Exchange exchange{reply.starts_with("HTTP/1.1 200"), Clock::now() - start};
    sender.request_stop();
    sender.join();
    close(raw);
    return exchange;
}

TEST(HostileClients, APortalRequestHasOneDeadlineForItsHeadAndBody)
{
    constexpr auto kDeadline = 500ms;
    Server server({.portal = {.requestWithin = kDeadline}});
    struct Case
    {
        const char* what;
        int headPieces;
        int bodyPieces;
        std::chrono::milliseconds gap;
        bool answered;
    };
    const Case cases[] = {
        {"both in time", 2, 2, 50ms, true},
        {"head and body each in time, but not together", 4, 4, 100ms, false},
        {"a body that would take three seconds", 1, 60, 50ms, false},
    };
    std::vector<std::future<Exchange>> exchanges;
    for (const Case& each : cases)
        exchanges.push_back(std::async(std::launch::async, SendInPieces, PortalPort(server), each.headPieces,
                                       each.bodyPieces, each.gap));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Exchange exchange = exchanges[i].get();
        EXPECT_EQ(exchange.answered, cases[i].answered) << cases[i].what;
        EXPECT_LT(exchange.took, kDeadline + 500ms) << cases[i].what;
    }
}

TEST(HostileClients, AnHonestPortalRequestIsAnsweredAtOnceBesideSlowAndSilentClients)
{
    constexpr int kHeadTricklers = 16;
    constexpr int kBodyTricklers = 4;
    constexpr int kSilent = 40;
    // Longer than the honest player waits, so that none of them has been dropped yet.
    Server server({.portal = {.requestWithin = 2s}});
    const int port = PortalPort(server);
    const std::string head = "POST /login.action HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n\r\n";

    Sockets silent;
    for (int i = 0; i < kSilent; ++i)
        silent.push_back(Connect(port));
    std::vector<std::jthread> tricklers;
    std::atomic<int> begun = 0;
    for (int i = 0; i < kHeadTricklers + kBodyTricklers; ++i)
        tricklers.emplace_back([&, port, trickleBody = i >= kHeadTricklers](const std::stop_token& stop) {
            const int raw = Connect(port);
            if (trickleBody)
                Send(raw, head);
            bool first = true;
            for (const char byte : trickleBody ? std::string(40, ' ') : head)
            {
                if (stop.stop_requested() || send(raw, &byte, 1, MSG_NOSIGNAL) != 1)
                    break;
                begun += std::exchange(first, false);
                std::this_thread::sleep_for(50ms);
            }
            close(raw);
        });
    ASSERT_TRUE(Eventually([&] { return begun == kHeadTricklers + kBodyTricklers; }));

    httplib::Client client(server.ClientSettings().portalHost);
    client.set_read_timeout(3s);
    for (int request = 0; request < 5; ++request)
    {
        const auto start = Clock::now();
        const auto answer = client.Post("/ipay/dogm", "key={}", "text/plain");
        ASSERT_TRUE(answer) << "request " << request;
        EXPECT_EQ(answer->status, 200);
        EXPECT_LT(Clock::now() - start, 500ms) << "request " << request;
        std::this_thread::sleep_for(100ms);
    }
}

std::size_t OpenDescriptors()
{
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// Whether the server still holds the socket open and has sent nothing, without waiting.
bool IsOpenAndQuiet(int raw)
{
    char byte = 0;
    return recv(raw, &byte, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

std::size_t ReadUntilHungUp(int raw)
{
    std::array<char, 65536> chunk{};
    std::size_t total = 0;
    ssize_t count = 0;
    while ((count = recv(raw, chunk.data(), chunk.size(), 0)) > 0)
        total += static_cast<std::size_t>(count);
    return total;
}

// Turning the newcomer away would let a cap's worth of idle sockets, opened again as they are dropped, keep every
// player from logging in, since the login goes through the portal first.
TEST(HostileClients, AFullPortalClosesItsOldestConnectionForTheNewestAndTakesNoMoreDescriptors)
{
    constexpr std::size_t kCap = 16;
    constexpr std::size_t kMore = 300;
    Server server({.portal = {.connections = kCap}});
    const int port = PortalPort(server);
    // Connections are accepted in the order in which they were made.
    Sockets idle;
    for (std::size_t i = 0; i < kCap; ++i)
        idle.push_back(Connect(port));

    httplib::Client client(server.ClientSettings().portalHost);
    const auto start = Clock::now();
    const auto answer = client.Post("/ipay/dogm", "key={}", "text/plain");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(Clock::now() - start, 500ms);
    EXPECT_TRUE(IsHungUp(idle.front()));
    for (std::size_t i = 1; i < kCap; ++i)
        EXPECT_TRUE(IsOpenAndQuiet(idle[i])) << i;

    const std::size_t before = OpenDescriptors();
    Sockets more;
    for (std::size_t i = 0; i < kMore; ++i)
        more.push_back(Connect(port));
    // The last to be closed, once the newest is in.
    ASSERT_TRUE(IsHungUp(more[kMore - kCap - 1]));
    // The test's own ends of the sockets are in this process too.
    ASSERT_LT(OpenDescriptors(), before + kMore + 10);
    for (const int raw : idle)
        EXPECT_FALSE(IsOpenAndQuiet(raw));
    for (std::size_t i = 0; i < kMore; ++i)
        EXPECT_EQ(IsOpenAndQuiet(more[i]), i >= kMore - kCap) << i;
    test::Peer player(server);
    EXPECT_EQ(player.LogInAs("ann"), kStatusOk);
}

// A reply on its way may answer a request that changed the player's state, so it is left to finish while a connection
// still waiting for its request can go instead.
TEST(HostileClients, AFullPortalClosesAReplyOnItsWayOnlyWhenNoOtherConnectionIsLeftToClose)
{
    const TempFolder folder;
    std::filesystem::copy(host::installFolder() / "served", folder / "served");
    // More than the kernel holds for a reader that does not read.
    const std::size_t kLarge = 16 << 20;
    ASSERT_TRUE(host::writeFile(folder / "served/large.bin", std::string(kLarge, 'x')));
    Server server({.servedFolder = folder / "served", .portal = {.connections = 2}});
    const int port = PortalPort(server);
    const auto download = [&] {
        const int raw = Connect(port, 4096);
        Send(raw, "GET /res/1/large.bin HTTP/1.1\r\nHost: x\r\n\r\n");
        // Until the reply has begun to come.
        char byte = 0;
        EXPECT_EQ(recv(raw, &byte, 1, MSG_PEEK), 1);
        return raw;
    };
    httplib::Client client(server.ClientSettings().portalHost);
    const auto honest = [&] {
        const auto answer = client.Post("/ipay/dogm", "key={}", "text/plain");
        return answer ? answer->status : 0;
    };

    Sockets sockets;
    const int kept = download();
    const int idle = Connect(port);
    sockets.insert(sockets.end(), {kept, idle});
    // The portal takes connections in the order they were made, so the honest one comes after the idle one.
    EXPECT_EQ(honest(), 200);
    EXPECT_TRUE(IsHungUp(idle));
    EXPECT_GT(ReadUntilHungUp(kept), kLarge);

    const int older = download();
    const int newer = download();
    sockets.insert(sockets.end(), {older, newer});
    EXPECT_EQ(honest(), 200);
    EXPECT_LT(ReadUntilHungUp(older), kLarge);
    EXPECT_GT(ReadUntilHungUp(newer), kLarge);
}

// What the portal answers a request sent from a given address of this machine: the HTTP status and the message.
std::pair<int, std::string> PostFrom(int port, const std::string& source, const std::string& path,
                                     const std::string& json)
{
    const int raw = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{AF_INET, 0, {inet_addr(source.c_str())}, {}};
    EXPECT_EQ(bind(raw, reinterpret_cast<const sockaddr*>(&from), sizeof(from)), 0) << source;
    const sockaddr_in to{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    EXPECT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&to), sizeof(to)), 0);
    const std::string body = "key=" + json;
    Send(raw,
         host::format("POST %s HTTP/1.1\r\nHost: x\r\nContent-Length: %zu\r\n\r\n", path.c_str(), body.size()) + body);
    const std::string reply = ReadToEnd(raw);
    close(raw);
    const auto answer = host::parseJson(reply.substr(std::min(reply.size(), reply.find("\r\n\r\n") + 4)));
    return {std::atoi(reply.substr(std::min<std::size_t>(reply.size(), 9)).c_str()),
            answer ? answer->get("message", "").asString() : ""};
}

// The portal listens on loopback only, so every caller is a program on this machine, which may send from any of its
// addresses: each must not count as a client of its own.
TEST(HostileClients, ThePortalsLimitsHoldForEveryAddressOfThisMachine)
{
    Server server({.failedLoginsByClient = {2, 60}, .guestsByClient = {2, 60}, .registrationsByClient = {2, 60}});
    // Only failures for names that an account has count for every caller together, and while they are too many, a
    // name is refused only if it has failed lately too.
    server.Transact([](World& world) { Accounts(world).Register("u8", "other1", false); });
    const struct
    {
        const char* path;
        std::pair<int, std::string> refusal;
    } cases[] = {
        {"/regist.action", {200, "注册过于频繁，请稍后再试！"}},
        {"/temp.action", {429, ""}},
        {"/login.action", {200, "登录失败次数过多，请稍后再试！"}},
    };
    int address = 1;
    for (const auto& each : cases)
    {
        std::vector<std::pair<int, std::string>> replies;
        for (int request = 0; request < 3; ++request)
        {
            ++address;
            const int name = std::string_view(each.path) == "/login.action" ? 8 : address;
            const std::string credentials = host::format(R"({"username":"u%d","password":"secret1"})", name);
            replies.push_back(
                PostFrom(PortalPort(server), host::format("127.0.0.%d", address), each.path, credentials));
        }
        EXPECT_NE(replies[1], each.refusal) << each.path;
        EXPECT_EQ(replies[2], each.refusal) << each.path;
    }
}

TEST(HostileClients, LoginsThatKeepFailingAreCutOff)
{
    host::freezeClock(1772416800);
    Server server({.failedLoginsByAccount = {3, 600}, .failedLoginsByConnection = 4});
    server.Transact([](World& world) { Accounts(world).Register("cat", "secret1", false); });
    test::Peer guesser(server);
    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(guesser.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "guess"}}, "cat"), kLoginWrongPassword);
    // The account stays closed to the right password too, on any connection, and says so: a wrong password would make
    // the owner's client forget the account.
    EXPECT_EQ(guesser.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kLoginTooManyFailures);
    guesser.Drain();
    EXPECT_THAT(guesser.heard, testing::Contains("unknown"));
    test::Peer owner(server);
    EXPECT_EQ(owner.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kLoginTooManyFailures);
    EXPECT_EQ(test::Peer(server).LogInAs("ann"), kStatusOk);
    host::advanceClock(600);
    EXPECT_EQ(test::Peer(server).LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kStatusOk);
}

// A session must not guess at its own password without end.
TEST(HostileClients, WrongOldPasswordsCountAsFailedLogins)
{
    host::freezeClock(1772416800);
    Server server({.failedLoginsByAccount = {3, 600}});
    server.Transact([](World& world) { Accounts(world).Register("cat", "secret1", false); });
    test::Peer session(server);
    ASSERT_EQ(session.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kStatusOk);
    const auto change = [&](const char* from) {
        const Object request{{"oldpass", host::md5Hex(from)}, {"newpass", host::md5Hex("taken1")}};
        return session.Send(kCmdChangePassword, session.Signed(request)).GetInt("status");
    };
    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(change("guess"), kLoginWrongPassword);
    EXPECT_EQ(change("secret1"), kLoginTooManyFailures);
    EXPECT_EQ(test::Peer(server).LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kLoginTooManyFailures);

    // A publisher's player has no password, and its wrong guesses lock no account that has its name.
    test::Peer namesake(server);
    ASSERT_EQ(namesake.LogInAs("cat"), kStatusOk);
    host::advanceClock(600);
    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(
            namesake.Send(kCmdChangePassword, namesake.Signed({{"oldpass", host::md5Hex("guess")}})).GetInt("status"),
            kLoginWrongPassword);
    EXPECT_EQ(change("secret1"), kStatusOk);
}

TEST(HostileClients, TheChatToldOfItsLastFailedLoginBeforeItHangsUp)
{
    Server server({.failedLoginsByConnection = 1});
    const test::ChatPeer guesser(server, kFirstOtherUid, "a guess");
    EXPECT_EQ(guesser.loginCode, chat::kCodeLoginFailed);
}

TEST(HostileClients, OnlyAnOfferedAssistantOfAWonBattleIsPaid)
{
    Server server({.profile = Profile::Veteran, .randomSeed = 1});
    test::Peer player(server);
    ASSERT_EQ(player.LogInAs("ann"), kStatusOk);
    const auto mails = [&](int uid) {
        std::size_t count = 0;
        server.WithPlayer(uid, [&](Player& each) { count = MailedGifts(each).size(); });
        return count;
    };
    const auto result = [&](int assistant, int isWin) {
        const Object request{{"stage_id", 5000201},     {"is_win", isWin},        {"user_int", 1}, {"get_star", 0},
                             {"assist_uid", assistant}, {"ts_sec", sfs::Long(1)}, {"ts_nano", 2}};
        return player.Send(kCmdPveResult, player.Signed(request, host::format("5000201&%d&1&2&0", isWin)));
    };
    const sfs::Array offered = player.Send(kCmdGetAssistants, player.Signed({})).GetSFSArray("list");
    const int helper = offered.GetSFSObject(0).GetInt("uid");
    int stranger = kFirstOtherUid;
    while (
        std::ranges::any_of(offered, [&](const sfs::Value& each) { return each.AsObject().GetInt("uid") == stranger; }))
        ++stranger;
    const std::size_t helperMails = mails(helper);
    const std::size_t strangerMails = mails(stranger);

    const Object named = result(stranger, 1);
    EXPECT_EQ(named.GetInt("status"), kStatusOk);
    EXPECT_EQ(named.GetInt("assist_uid"), 0);
    EXPECT_EQ(result(helper, 0).GetInt("assist_uid"), helper);
    EXPECT_EQ(mails(stranger), strangerMails);
    EXPECT_EQ(mails(helper), helperMails);
    result(helper, 1);
    EXPECT_EQ(mails(helper), helperMails + 1);
}

// What one process on this machine can do with connections alone: hold them after a logout, make a stranger's frame
// costly, open one player's chat again and again, and churn the portal.

const std::string kLogout = sfs::EncodeFrame(sfs::Wrap(sfs::Logout{}));

// Log in, log out, keep the socket, and again: each such socket would otherwise keep its admission, and one player held
// every descriptor of the server.
TEST(HostileConnections, ALoggedOutConnectionIsAStrangerAgain)
{
    constexpr int kStrangers = 4;
    constexpr int kLoggedOut = 8;
    // Ample room for what waits to be sent, once logged in.
    Server server({.links = {.strangers = kStrangers, .admitWithin = 1s, .unsentBytes = 256 << 20}});
    const std::string login = GameLogin(server, "cat");
    std::vector<std::unique_ptr<FrameSocket>> loggedOut;
    for (int i = 0; i < kLoggedOut; ++i)
    {
        loggedOut.push_back(std::make_unique<FrameSocket>(server.GamePort()));
        loggedOut.back()->Send(login + kLogout);
        ASSERT_TRUE(loggedOut.back()->Hears<sfs::Logout>()) << i;
    }

    const auto start = Clock::now();
    EXPECT_EQ(test::Peer(server).LogInAs("ann"), kStatusOk);
    EXPECT_LT(Clock::now() - start, 1s);
    // The oldest make room for the newer, and the rest have as long to log in again as a stranger has.
    for (int i = 0; i < kLoggedOut; ++i)
        ASSERT_TRUE(IsHungUp(loggedOut[i]->raw)) << i;

    // What waits for a logged-out connection is held to a stranger's limit again: requests whose answers it does not
    // read, each naming its long command, soon close it.
    const std::size_t held = HeldBytes();
    const int raw = NonReader(server.GamePort());
    Send(raw, login + kLogout);
    const Flood flood = FloodUntilHungUp(raw, sfs::EncodeFrame(sfs::Wrap(sfs::Extension{Noise(60'000), {}})), 3s);
    close(raw);
    EXPECT_TRUE(flood.hungUp);
    EXPECT_LT(flood.mostHeld, held + (16 << 20));
}

// That many players logged in to the game, "wide0" on; fewer where a login was refused.
std::vector<std::unique_ptr<FrameSocket>> LoggedInPeers(Server& server, int count)
{
    std::vector<std::unique_ptr<FrameSocket>> peers;
    for (int peer = 0; peer < count; ++peer)
    {
        auto socket = std::make_unique<FrameSocket>(server.GamePort());
        socket->Send(GameLogin(server, host::format("wide%d", peer)));
        if (!socket->Hears<sfs::LoginAccepted>())
            break;
        peers.push_back(std::move(socket));
    }
    return peers;
}

// A command, "hold", that holds the network thread until it is let go, so that what comes meanwhile waits at once.
// Declared before the server, which serves it.
class HoldCommand
{
public:
    void Add(Registry& registry)
    {
        registry.Command("hold", [this](Player&, const Object&) -> Object {
            holding = true;
            released.wait_for(30s);
            return {};
        });
    }
    bool Holding() const { return holding; }
    void LetGo() { letGo.set_value(); }

private:
    std::promise<void> letGo;
    const std::shared_future<void> released = letGo.get_future().share();
    std::atomic<bool> holding = false;
};

// Sends "hold" from a player logged in on that socket, with a request that inflates to megabytes: after its turn, the
// network thread goes a round of its other work for each 64 KiB of it, taking connections and reading them, before the
// next turn. True once the thread is held.
bool HoldTheNetworkThread(Server& server, HoldCommand& hold, FrameSocket& holder)
{
    const std::string salt = server.ClientSettings().signingSalt;
    holder.Send(GameLogin(server, "holder"));
    if (!holder.Hears<sfs::LoginAccepted>())
        return false;
    std::vector<sfs::Object::Entry> entries{
        {"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", 1}};
    for (int i = 0; i < 1500; ++i)
        entries.push_back({std::string(1890, 'k') + std::to_string(1'000'000'000 + i), sfs::Value()});
    holder.Send(sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"hold", sfs::Object::FromEntries(std::move(entries))})));
    return Eventually([&] { return hold.Holding(); });
}

// A login sent whole waits for the network thread's turn before it is judged. Taken for an idle stranger meanwhile, a
// login that needed no hash was closed for newcomers before its turn came: beside 64 clients logging in and out again
// and again, 8 of 18 honest game logins. Such a stranger goes only when every one's frames wait for their turns, so
// that the cap still bounds them.
TEST(HostileConnections, ALoginThatWaitsForItsTurnIsNotClosedForNewcomers)
{
    constexpr int kStrangers = 4;
    HoldCommand hold;
    Server server(
        {.links = {.strangers = kStrangers}, .extraFeature = [&](Registry& registry) { hold.Add(registry); }});
    const std::string login = GameLogin(server, "honest");
    FrameSocket holder(server.GamePort());
    const bool held = HoldTheNetworkThread(server, hold, holder);

    // Meanwhile the login comes whole, and then sockets that say nothing, up to the cap with it.
    FrameSocket honest(server.GamePort());
    honest.Send(login);
    Sockets idle;
    for (int i = 0; i < kStrangers; ++i)
        idle.push_back(Connect(server.GamePort()));
    hold.LetGo();
    ASSERT_TRUE(held);
    EXPECT_TRUE(honest.Hears<sfs::LoginAccepted>());
    EXPECT_TRUE(IsHungUp(idle[0]));
    for (int i = 1; i < kStrangers; ++i)
        EXPECT_FALSE(IsHungUp(idle[i], false)) << i;
}

// A login takes a greeting and then the login, each in a turn of its own, and so it outlived strangers that send one
// frame and connect again: when every stranger's frames waited for their turn, the oldest went, and 70 such strangers
// closed 3 to 10 fresh logins of 13. The stranger that has had the fewest frames handled goes first, and before it one
// that has had as many as a login takes, which a chat client's login is alone; of those even, the one that has sent
// the most. The game's own client sends its login once its greeting is answered, other clients send both at once.
TEST(HostileConnections, AFullPortClosesTheStrangerFurthestFromItsLoginFirst)
{
    constexpr int kStrangers = 4;
    HoldCommand hold;
    Server server(
        {.links = {.strangers = kStrangers}, .extraFeature = [&](Registry& registry) { hold.Add(registry); }});
    const int chatPort = server.ClientSettings().chatPort;
    const std::string greeting = sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{}));
    const std::string login = GameLogin(server, "honest").substr(greeting.size());
    const std::string loginWhole = GameLogin(server, "whole");
    sfs::Object padded = sfs::Wrap(sfs::Handshake{});
    padded.Put("pad", Noise(2000));
    const std::string largeGreeting = sfs::EncodeFrame(padded);
    ASSERT_GT(largeGreeting.size(), loginWhole.size());
    const std::string chatGuess =
        sfs::EncodeFrame({{"op", chat::kOpLogin}, {"account", std::to_string(kFirstOtherUid)}, {"password", "guess"}});
    // Greeted, and then a request that a stranger is refused, as a login is when it fails.
    FrameSocket pastItsLogin(server.GamePort());
    pastItsLogin.Send(greeting + sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"do_nothing", {}})));
    ASSERT_TRUE(pastItsLogin.Hears<sfs::Extension>());
    FrameSocket honest(server.GamePort());
    ASSERT_TRUE(honest.Greets());
    FrameSocket failedChat(chatPort);
    failedChat.Send(chatGuess);
    ASSERT_TRUE(failedChat.Next());
    FrameSocket holder(server.GamePort());
    const bool held = HoldTheNetworkThread(server, hold, holder);

    // Meanwhile the login comes, a login sent whole, and then newcomers that each send a larger frame, past the cap
    // with them on each port.
    honest.Send(login);
    FrameSocket whole(server.GamePort());
    whole.Send(loginWhole);
    std::vector<std::unique_ptr<FrameSocket>> newcomers;
    for (const int port : {server.GamePort(), chatPort})
        for (int i = 0; i < kStrangers; ++i)
        {
            newcomers.push_back(std::make_unique<FrameSocket>(port));
            newcomers.back()->Send(port == chatPort ? chatGuess : largeGreeting);
        }
    hold.LetGo();
    ASSERT_TRUE(held);
    EXPECT_TRUE(honest.Hears<sfs::LoginAccepted>());
    EXPECT_TRUE(whole.Hears<sfs::LoginAccepted>());
    // On the game's port, two newcomers made room for the last two. Once each is answered or closed, so are those
    // that went before.
    std::size_t answered = 0;
    for (const auto& newcomer : newcomers)
        answered += newcomer->Next().has_value();
    EXPECT_EQ(answered, newcomers.size() - 2);
    EXPECT_TRUE(IsHungUp(pastItsLogin.raw, false));
    EXPECT_TRUE(IsHungUp(failedChat.raw, false));
}

// Strangers that greeted and then sat idle, renewed as they were closed, outlasted every newcomer whose greeting was
// still to be handled, since they had had more frames handled: the one idle longest goes first.
TEST(HostileConnections, AFullPortClosesGreetedStrangersThatSitIdleBeforeANewcomer)
{
    constexpr int kStrangers = 4;
    HoldCommand hold;
    Server server(
        {.links = {.strangers = kStrangers}, .extraFeature = [&](Registry& registry) { hold.Add(registry); }});
    std::vector<std::unique_ptr<FrameSocket>> idle;
    for (int i = 0; i < kStrangers; ++i)
    {
        idle.push_back(std::make_unique<FrameSocket>(server.GamePort()));
        ASSERT_TRUE(idle.back()->Greets()) << i;
    }
    FrameSocket holder(server.GamePort());
    const bool held = HoldTheNetworkThread(server, hold, holder);
    // Meanwhile a newcomer greets, and then two more strangers come, each past the cap.
    FrameSocket honest(server.GamePort());
    honest.Send(sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{})));
    std::vector<std::unique_ptr<FrameSocket>> later;
    for (int i = 0; i < 2; ++i)
    {
        later.push_back(std::make_unique<FrameSocket>(server.GamePort()));
        later.back()->Send(sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{})));
    }
    hold.LetGo();
    ASSERT_TRUE(held);
    ASSERT_TRUE(honest.Hears<sfs::Handshake>());
    honest.Send(GameLogin(server, "honest").substr(sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{})).size()));
    EXPECT_TRUE(honest.Hears<sfs::LoginAccepted>());
    std::size_t closed = 0;
    for (const auto& each : idle)
        closed += IsHungUp(each->raw, false) ? 1 : 0;
    EXPECT_EQ(closed, 3u) << "the newcomers made room by closing strangers that sat idle";
}

// That many players logged in to the chat, one after another from the first other uid on.
std::vector<std::unique_ptr<test::ChatPeer>> FillChatPort(Server& server, int count)
{
    std::vector<std::unique_ptr<test::ChatPeer>> chatters;
    for (int i = 0; i < count; ++i)
    {
        chatters.push_back(std::make_unique<test::ChatPeer>(server, kFirstOtherUid + i));
        EXPECT_EQ(chatters.back()->loginCode, chat::kCodeOk) << i;
    }
    return chatters;
}

TEST(HostileConnections, LoggedInConnectionsHaveACapToo)
{
    constexpr int kAdmitted = 3;
    Server server({.links = {.admitted = kAdmitted}});
    std::vector<std::unique_ptr<test::Peer>> players;
    for (const char* name : {"ann", "bob", "cat"})
    {
        players.push_back(std::make_unique<test::Peer>(server));
        ASSERT_EQ(players.back()->LogInAs(name), kStatusOk) << name;
    }
    // A refused login kicks nobody out.
    EXPECT_EQ(test::Peer(server).LogInAs("dan"), kStatusSystemError);
    EXPECT_EQ(players[1]->Send("do_nothing", players[1]->Signed({})).GetInt("status"), kStatusOk);
    EXPECT_EQ(players.front()->LogInAs("ann"), kStatusOk);
    players.pop_back();
    EXPECT_EQ(test::Peer(server).LogInAs("dan"), kStatusOk);

    auto chatters = FillChatPort(server, kAdmitted);
    EXPECT_EQ(test::ChatPeer(server, kFirstOtherUid + kAdmitted).loginCode, chat::kCodeRefused);
    chatters.pop_back();
    EXPECT_EQ(test::ChatPeer(server, kFirstOtherUid + kAdmitted).loginCode, chat::kCodeOk);
}

// The cap was checked before a player's earlier connection was dropped: while it was full, a player who was in could
// not log in again, not even by token.
TEST(HostileConnections, APlayerWhoIsInLogsInAgainWhileTheCapIsFull)
{
    constexpr int kAdmitted = 2;
    Server server({.links = {.admitted = kAdmitted}});
    test::Peer ann(server);
    ASSERT_EQ(ann.LogInAs("ann"), kStatusOk);
    test::Peer bob(server);
    ASSERT_EQ(bob.LogInAs("bob"), kStatusOk);
    ASSERT_EQ(test::Peer(server).LogInAs("cat"), kStatusSystemError);
    // From a new connection, by the server's token and then by the publisher's, each taking the place of the last.
    test::Peer silently(server);
    EXPECT_EQ(silently.LogIn(LOGIN_TYPE_TOKEN, {{"our_token", ann.loginData.GetUtfString("our_token")}}), kStatusOk);
    EXPECT_EQ(silently.Send("do_nothing", silently.Signed({})).GetInt("status"), kStatusOk);
    test::Peer again(server);
    EXPECT_EQ(again.LogInAs("ann"), kStatusOk);
    EXPECT_EQ(again.Send("do_nothing", again.Signed({})).GetInt("status"), kStatusOk);
    EXPECT_EQ(bob.Send("do_nothing", bob.Signed({})).GetInt("status"), kStatusOk);
    EXPECT_EQ(test::Peer(server).LogInAs("cat"), kStatusSystemError);

    const auto chatters = FillChatPort(server, kAdmitted);
    EXPECT_EQ(test::ChatPeer(server, kFirstOtherUid + kAdmitted).loginCode, chat::kCodeRefused);
    const test::ChatPeer chatsAgain(server, kFirstOtherUid);
    EXPECT_EQ(chatsAgain.loginCode, chat::kCodeOk);
    EXPECT_EQ(test::ChatPeer(server, kFirstOtherUid + kAdmitted).loginCode, chat::kCodeRefused);
}

// A frame of a few KiB can inflate to almost 4 MiB, which takes the server a while to read: sixty strangers sending
// such frames again and again stalled the other players.
// Plain, such a frame could hold 200,000 values, which take some 25 ms to read.
TEST(HostileConnections, AStrangersFrameInflatesOnlyToWhatALoginNeeds)
{
    Server server;
    const std::string compressed = WideGreeting(64); // 120 KiB once inflated
    ASSERT_LT(compressed.size(), 8u << 10);
    const std::string plain = test::PlainFrame(WideGreetingObject(64));
    const std::string login = GameLogin(server, "cat");
    const struct
    {
        const char* who;
        std::string first;
        bool answered;
    } cases[] = {
        {"a stranger", "", false},
        {"a logged-in player", login, true},
        {"a logged-out player", login + kLogout, false},
    };
    for (const auto& each : cases)
        for (const std::string& wide : {compressed, plain})
        {
            const bool isPlain = wide == plain;
            FrameSocket socket(server.GamePort());
            socket.Send(each.first);
            ASSERT_TRUE(each.first.empty() || socket.Hears<sfs::LoginAccepted>()) << each.who << isPlain;
            ASSERT_TRUE(socket.Greets()) << each.who << isPlain;
            socket.Send(wide);
            EXPECT_EQ(socket.Hears<sfs::Handshake>(), each.answered) << each.who << ", plain: " << isPlain;
            EXPECT_TRUE(each.answered || IsHungUp(socket.raw)) << each.who << ", plain: " << isPlain;
        }
}

// A logged-in player's request, the `stamp`-th, whose keys of 1890 bytes take it to 470 KiB once inflated.
std::string WideRequest(const std::string& salt, int stamp)
{
    std::vector<sfs::Object::Entry> entries{
        {"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", stamp}};
    for (int i = 0; i < 250; ++i)
        entries.push_back({std::string(1890, 'k') + std::to_string(1'000'000'000 + i), sfs::Value()});
    return sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"wide", sfs::Object::FromEntries(std::move(entries))}));
}

// A logged-in link may send frames that inflate to 4 MiB, and each takes a while to read and to serve. Taking turns a
// frame each, a player's small request waited for a large frame of each such peer, and its answer about as long again:
// a hundred peers that kept two frames of almost 4 MiB on their way held the player 1.5 s. And with a large frame
// between any two steps of whatever else the network thread does, such as the portal's, 120 portal callers logging in
// beside those peers kept an honest portal login waiting 3 s.
TEST(HostileConnections, OthersWaitForOneLargeFrameNotForOneOfEachPeer)
{
    constexpr int kPeers = 48;
    constexpr int kFramesEach = 6;
    constexpr int kOnTheirWay = 2;
    constexpr int kPortalCallers = 30;
    std::atomic<int> wideServed = 0;
    Server server({.extraFeature = [&](Registry& registry) {
        registry.Command("wide", [&](Player&, const Object&) -> Object {
            ++wideServed;
            return {};
        });
    }});
    const std::string salt = server.ClientSettings().signingSalt;
    FrameSocket player(server.GamePort());
    player.Send(GameLogin(server, "player"));
    ASSERT_TRUE(player.Hears<sfs::LoginAccepted>());
    std::vector<std::string> wide;
    for (int stamp = 1; stamp <= kFramesEach; ++stamp)
        wide.push_back(WideRequest(salt, stamp));
    const auto peers = LoggedInPeers(server, kPeers);
    ASSERT_EQ(peers.size(), static_cast<std::size_t>(kPeers));
    std::vector<std::jthread> sending;
    for (const auto& peer : peers)
        sending.emplace_back([&wide, &socket = *peer] {
            for (std::size_t sent = 0; sent < wide.size(); ++sent)
                if (sent < kOnTheirWay || socket.Hears<sfs::Extension>())
                    socket.Send(wide[sent]);
        });

    // Once every peer has had its turns, each has more frames on their way. What is served after an answer has left,
    // until it is read here, counts too, so a busy machine can only make the counts larger.
    ASSERT_TRUE(Eventually([&] { return wideServed >= kOnTheirWay * kPeers; }));
    const sfs::Object small{{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", 1}};
    player.Send(sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"do_nothing", small})));
    int servedBefore = wideServed;
    ASSERT_TRUE(player.Hears<sfs::Extension>());
    const int servedForTheRequest = wideServed - servedBefore;

    // Portal callers that come at once, each with a request whose reply needs no game.
    servedBefore = wideServed;
    Sockets callers;
    for (int caller = 0; caller < kPortalCallers; ++caller)
    {
        callers.push_back(Connect(PortalPort(server)));
        Send(callers.back(), "GET /res/0/verControl.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    }
    for (const int caller : callers)
        ASSERT_TRUE(ReadToEnd(caller).starts_with("HTTP/1.1 200"));
    const int servedForThePortal = wideServed - servedBefore;

    std::cout << "large frames served while a small request was answered: " << servedForTheRequest << ", while "
              << kPortalCallers << " portal callers were: " << servedForThePortal << ", of " << kPeers * kFramesEach
              << "\n";
    EXPECT_LE(servedForTheRequest, 3);
    EXPECT_LE(servedForThePortal, kPortalCallers / 3);
}

// A logged-in player's request, the `stamp`-th, of a few hundred bytes that inflate to `strings` times 60,000.
std::string SmallFrameOfLargeRequest(const std::string& salt, int stamp, int strings)
{
    sfs::Object params{{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", stamp}};
    for (int i = 0; i < strings; ++i)
        params.Put(host::format("pad%d", i), std::string(60'000, 'k'));
    return sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"wide", params}));
}

// Turns were ordered by the bytes that each link had buffered, compressed, and what a frame cost was counted only
// once it had been read: 38 peers whose frames of 12 KB inflated to 3.8 MB, all waiting at once, were served one after
// another before a player's request, and held it 1.2 s. So were frames that inflate to little and cost much to read,
// as a turn counted only what they inflated to: a few KiB of empty deflate blocks, or a byte array of 60,000 values,
// each made one by one (38 peers sending those held a player 0.2 s, and 60 strangers 1 s). Which requests are served
// first does not hang on how busy the machine is, since the network thread is held until every frame waits.
TEST(HostileConnections, ASmallRequestGoesBeforeFramesThatInflateFarWhenAllWaitAtOnce)
{
    constexpr int kPeers = 12;
    const auto servedBefore = [](const std::function<std::string(const std::string& salt)>& request) {
        std::mutex serving;
        std::vector<std::string> served;
        HoldCommand hold;
        Server server({.extraFeature = [&](Registry& registry) {
            for (const char* command : {"wide", "small"})
                registry.Command(command, [&, command](Player&, const Object&) -> Object {
                    const std::scoped_lock lock(serving);
                    served.push_back(command);
                    return {};
                });
            hold.Add(registry);
        }});
        const std::string salt = server.ClientSettings().signingSalt;
        const sfs::Object stamped{{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", 1}};
        FrameSocket holder(server.GamePort());
        FrameSocket player(server.GamePort());
        holder.Send(GameLogin(server, "holder"));
        player.Send(GameLogin(server, "player"));
        EXPECT_TRUE(holder.Hears<sfs::LoginAccepted>() && player.Hears<sfs::LoginAccepted>());
        const auto peers = LoggedInPeers(server, kPeers);
        EXPECT_EQ(peers.size(), static_cast<std::size_t>(kPeers));
        const std::string wide = request(salt);
        sfs::Object padded = stamped;
        padded.Put("note", Noise(4000));
        const std::string small = sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"small", padded}));
        EXPECT_LT(wide.size(), small.size());

        // Loopback hands each frame to the server's socket as it is sent, so all of them wait once the thread is let
        // go.
        holder.Send(sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"hold", stamped})));
        EXPECT_TRUE(Eventually([&] { return hold.Holding(); }));
        for (const auto& peer : peers)
            peer->Send(wide);
        player.Send(small);
        hold.LetGo();
        EXPECT_TRUE(player.Hears<sfs::Extension>());
        for (const auto& peer : peers)
            EXPECT_TRUE(peer->Hears<sfs::Extension>());
        const std::scoped_lock lock(serving);
        return std::ranges::find(served, "small") - served.begin();
    };
    sfs::Array bytes;
    for (int i = 0; i < 60'000; ++i)
        bytes.Add(sfs::Byte(i));
    const auto stamped = [](const std::string& salt) {
        return sfs::Object{{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", 1}};
    };
    const struct
    {
        const char* what;
        std::function<std::string(const std::string& salt)> request;
    } cases[] = {
        {"inflating to 480 KB", [](const std::string& salt) { return SmallFrameOfLargeRequest(salt, 1, 8); }},
        {"a byte array of 60,000 values",
         [&](const std::string& salt) {
             sfs::Object params = stamped(salt);
             params.Put("b", sfs::Value::TypedArray(sfs::Type::ByteArray, bytes));
             return sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"wide", params}));
         }},
        {"250 empty deflate blocks",
         [&](const std::string& salt) {
             return test::FrameOfEmptyBlocks(sfs::Wrap(sfs::Extension{"wide", stamped(salt)}), 250);
         }},
    };
    for (const auto& each : cases)
    {
        const auto before = servedBefore(each.request);
        std::cout << "frames " << each.what << " served before a small request: " << before << " of " << kPeers << "\n";
        EXPECT_EQ(before, 0) << each.what;
    }
}

// A logged-in request may inflate to 4 MiB, and serving it must cost not much more than reading it: copied four times
// more on its way to its command, and made whole again and copied behind its name for its digest, such a request held
// the network thread seven times as long as it took to read, and beside 38 peers sending them in step a player waited
// for eight of them in a row, 0.48 s. Counted here by what the server holds while the command runs: the request as
// read, and once as the command's, nothing more.
TEST(HostileConnections, AWideRequestIsHeldNoMoreThanTwiceWhileItIsServed)
{
    std::atomic<std::size_t> whileServed = 0;
    Server server({.extraFeature = [&](Registry& registry) {
        registry.Command("weigh", [&](Player&, const Object&) -> Object {
            whileServed = HeldBytes();
            return {};
        });
    }});
    const std::string salt = server.ClientSettings().signingSalt;
    FrameSocket player(server.GamePort());
    player.Send(GameLogin(server, "player"));
    ASSERT_TRUE(player.Hears<sfs::LoginAccepted>());
    std::size_t inflated = 0;
    const std::string frame = [&] {
        std::vector<sfs::Object::Entry> entries{
            {"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", 1}};
        for (int i = 0; i < 2000; ++i)
            entries.push_back({std::string(1890, 'k') + std::to_string(1'000'000'000 + i), sfs::Value()});
        const Object request = sfs::Wrap(sfs::Extension{"weigh", sfs::Object::FromEntries(std::move(entries))});
        inflated = sfs::EncodeObject(request).size();
        return sfs::EncodeFrame(request);
    }();
    const std::size_t held = HeldBytes();
    player.Send(frame);
    ASSERT_TRUE(player.Hears<sfs::Extension>());
    std::cout << "held " << (held >> 10) << " KiB, " << (whileServed >> 10) << " KiB while a request of "
              << (inflated >> 10) << " KiB was served\n";
    EXPECT_GT(whileServed, held + inflated);
    EXPECT_LT(whileServed, held + 3 * inflated);
}

// Each new connection starts its turns where the turns stand, and they moved on only to where the last turn taken
// began: while new connections kept coming, a link that was charged for a large frame waited for every one of them,
// and got one answer and then none for 10 s.
TEST(HostileConnections, ALinkOfLargeFramesIsAnsweredWhileNewConnectionsFlood)
{
    constexpr int kFlooders = 24;
    constexpr int kLargeRequests = 4;
    Server server({.extraFeature = [&](Registry& registry) {
        registry.Command("wide", [&](Player&, const Object&) -> Object { return {}; });
    }});
    const std::string salt = server.ClientSettings().signingSalt;
    FrameSocket large(server.GamePort());
    large.Send(GameLogin(server, "large"));
    ASSERT_TRUE(large.Hears<sfs::LoginAccepted>());
    // Strangers greeted, or closed at once for a frame larger than a stranger's may be, which cost nothing before.
    const std::string tooLarge = test::PlainFrame(WideGreetingObject(64));
    int stamp = 0;
    for (const bool greets : {true, false})
    {
        std::atomic<bool> done = false;
        std::atomic<int> strangers = 0;
        std::vector<std::jthread> flooding;
        const std::string greeting = sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{}));
        for (int flooder = 0; flooder < kFlooders; ++flooder)
            flooding.emplace_back([&] {
                while (!done)
                {
                    FrameSocket stranger(server.GamePort());
                    stranger.Send(greets ? greeting : tooLarge);
                    strangers += greets ? stranger.Hears<sfs::Handshake>() : IsHungUp(stranger.raw);
                }
            });
        ASSERT_TRUE(Eventually([&] { return strangers > 100; }));
        int answered = 0;
        for (int request = 0; request < kLargeRequests; ++request)
        {
            large.Send(SmallFrameOfLargeRequest(salt, ++stamp, 16));
            if (!large.Hears<sfs::Extension>())
                break;
            ++answered;
        }
        const int strangersMeanwhile = strangers;
        done = true;
        flooding.clear();
        std::cout << "large requests answered: " << answered << " of " << kLargeRequests << ", strangers "
                  << (greets ? "greeted" : "closed") << " meanwhile " << strangersMeanwhile << "\n";
        EXPECT_EQ(answered, kLargeRequests) << greets;
        if (answered != kLargeRequests)
            return;
    }
}

// A frame that inflates past its first slice is held, half inflated, until its turns are done. Forty peers that each
// send one frame of 18 KB that inflates to 3.8 MB would have the server hold 3.8 MB for every one of them at once.
TEST(HostileConnections, FramesHalfInflatedTakeNoMoreThanTheRoomForAFew)
{
    constexpr int kPeers = 40;
    HoldCommand hold;
    std::atomic<std::size_t> mostHeld = 0;
    Server server({.extraFeature = [&](Registry& registry) {
        registry.Command("wide", [&](Player&, const Object&) -> Object {
            mostHeld = std::max(mostHeld.load(), HeldBytes());
            return {};
        });
        hold.Add(registry);
    }});
    const std::string salt = server.ClientSettings().signingSalt;
    FrameSocket holder(server.GamePort());
    holder.Send(GameLogin(server, "holder"));
    ASSERT_TRUE(holder.Hears<sfs::LoginAccepted>());
    const auto peers = LoggedInPeers(server, kPeers);
    ASSERT_EQ(peers.size(), static_cast<std::size_t>(kPeers));
    const std::string wide = SmallFrameOfLargeRequest(salt, 1, 64);
    const std::size_t held = HeldBytes();

    const sfs::Object stamped{{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", 1}};
    holder.Send(sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"hold", stamped})));
    ASSERT_TRUE(Eventually([&] { return hold.Holding(); }));
    for (const auto& peer : peers)
        peer->Send(wide);
    hold.LetGo();
    for (const auto& peer : peers)
        ASSERT_TRUE(peer->Hears<sfs::Extension>());
    const std::size_t inflated = 64 * 60'000;
    std::cout << kPeers << " frames of " << wide.size() << " bytes inflating to " << inflated << ": held "
              << ((mostHeld - held) >> 20) << " MiB more at most\n";
    // Room for a few frames, and what serving one holds.
    EXPECT_LT(mostHeld - held, 16 * inflated);
}

// A link's buffer kept the room of the largest frame that it had read: 300 links that had each sent one frame of 960 KB
// and then sat idle held 300 MiB.
TEST(HostileConnections, AnIdleLinkKeepsNoRoomForTheLargeFrameItSentLast)
{
    constexpr int kPeers = 16;
    Server server({.extraFeature = [&](Registry& registry) {
        registry.Command("wide", [&](Player&, const Object&) -> Object { return {}; });
    }});
    const std::string salt = server.ClientSettings().signingSalt;
    const auto peers = LoggedInPeers(server, kPeers);
    ASSERT_EQ(peers.size(), static_cast<std::size_t>(kPeers));
    sfs::Object params{{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", 1}};
    for (int i = 0; i < 16; ++i)
        params.Put(host::format("t%d", i), Noise(60'000));
    const std::string large = sfs::EncodeFrame(sfs::Wrap(sfs::Extension{"wide", params}));
    ASSERT_GT(large.size(), 512u << 10);
    const std::size_t held = HeldBytes();
    for (const auto& peer : peers)
    {
        peer->Send(large);
        ASSERT_TRUE(peer->Hears<sfs::Extension>());
    }
    // Each idle link keeps its own few KiB, and no more.
    std::size_t after = HeldBytes();
    EXPECT_TRUE(Eventually([&] { return (after = HeldBytes()) < held + kPeers * (64 << 10); }));
    std::cout << kPeers << " idle links after a frame of " << (large.size() >> 10) << " KiB each: held "
              << (static_cast<long long>(after) - static_cast<long long>(held)) / 1024 << " KiB more\n";
}

// Every stranger closed for a bad compressed frame wrote a line of the log: 17,094 in 45 s.
TEST(HostileConnections, ConnectionsClosedForOneReasonAreCountedNotEachLogged)
{
    constexpr int kStrangers = 60;
    std::mutex lines;
    std::vector<std::string> logged;
    host::setLogSink([&](host::LogLevel, std::string_view line) {
        const std::scoped_lock lock(lines);
        if (line.starts_with("link:"))
            logged.emplace_back(line);
    });
    {
        Server server;
        const std::string bad = "\xa8" + std::string("\x00\x00\x00\x04", 4) + "junk";
        for (int stranger = 0; stranger < kStrangers; ++stranger)
        {
            FrameSocket socket(server.GamePort());
            socket.Send(bad);
            ASSERT_TRUE(socket.HangsUp()) << stranger;
        }
        // A reason told in the last few seconds, by a test before, is counted from the first.
        const auto counted = [&] {
            const std::scoped_lock lock(lines);
            return std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
                unsigned more = 0;
                return std::sscanf(line.c_str(), "link: closed %u more", &more) == 1 && more >= kStrangers - 1 &&
                       line.ends_with("bad compressed frame");
            });
        };
        EXPECT_TRUE(Eventually(counted));
    }
    host::setLogSink(nullptr);
    for (const auto& line : logged)
        std::cout << line << "\n";
    EXPECT_LE(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& line) { return line.ends_with("bad compressed frame"); }),
              2);
}

// A second chat login kept the first: one player on 200 chat connections that read nothing had every line sent 200
// times, and held the kernel's memory with them.
TEST(HostileConnections, AChatLoginClosesThePlayersEarlierChatConnections)
{
    Server server;
    const int chatPort = server.ClientSettings().chatPort;
    const std::string listen = sfs::EncodeFrame({{"op", chat::kOpListen}, {"room", kWorldRoomId}});
    const auto answered = [](FrameSocket& socket, const char* op) {
        while (const auto message = socket.Next())
            if (message->GetUtfString("op") == op)
                return message->GetInt("code") == chat::kCodeOk;
        return false;
    };
    FrameSocket other(chatPort);
    other.Send(ChatLogin(server, kFirstOtherUid + 1));
    ASSERT_TRUE(answered(other, chat::kOpLogin));
    std::vector<std::unique_ptr<FrameSocket>> same;
    for (int i = 0; i < 3; ++i)
    {
        same.push_back(std::make_unique<FrameSocket>(chatPort));
        same.back()->Send(ChatLogin(server, kFirstOtherUid) + listen);
        ASSERT_TRUE(answered(*same.back(), chat::kOpListen)) << i;
    }
    for (int i = 0; i + 1 < std::ssize(same); ++i)
        EXPECT_TRUE(IsHungUp(same[i]->raw)) << i;
    same.back()->Send(listen);
    EXPECT_TRUE(answered(*same.back(), chat::kOpListen));
    other.Send(listen);
    EXPECT_TRUE(answered(other, chat::kOpListen));
}

// A portal request whose head the portal has read, as it says by asking for the body, which is still to come; -1
// where it did not ask.
int HeadReadBeforeItsBody(int port, std::size_t bodySize, Sockets& sockets)
{
    const int connection = Connect(port);
    sockets.push_back(connection);
    Send(connection,
         host::format("POST /ipay/dogm HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: %zu\r\n\r\n",
                      bodySize));
    constexpr std::string_view kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";
    std::array<char, kGoOn.size()> goOn{};
    const bool asked = recv(connection, goOn.data(), goOn.size(), MSG_WAITALL) == static_cast<ssize_t>(goOn.size()) &&
                       std::string_view(goOn.data(), goOn.size()) == kGoOn;
    return asked ? connection : -1;
}

// A portal of four places, and in one of them an honest request whose head the portal has read, its body still to come.
struct PortalWithARequestOnItsWay
{
    static constexpr std::size_t kCap = 4;
    const std::string body = "key={}";
    Server server{{.portal = {.connections = kCap}}};
    const int port = PortalPort(server);
    Sockets sockets;
    const int honest = HeadReadBeforeItsBody(port, body.size(), sockets);

    // Sends the honest request's body, and gives all of the reply.
    std::string Finish() const
    {
        Send(honest, body);
        return ReadToEnd(honest);
    }
};

// Under a churn of new connections, the full portal closed an honest login whose body was on its way: it had waited
// longest. One that has sent its head goes after every idle socket, however new.
TEST(HostileConnections, AFullPortalClosesTheConnectionThatHasSentTheLeastFirst)
{
    PortalWithARequestOnItsWay portal;
    ASSERT_GE(portal.honest, 0);
    constexpr std::size_t kIdle = 2 * portal.kCap;
    for (std::size_t i = 0; i < kIdle; ++i)
        portal.sockets.push_back(Connect(portal.port));
    // Closed whichever way the portal chooses, once the last of them is in.
    EXPECT_TRUE(IsHungUp(portal.sockets[kIdle - portal.kCap]));
    const std::string reply = portal.Finish();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
}

// What one client can do to other players' accounts: guess at their passwords, make users without end, look through
// every player, hash passwords while the game waits, and send a request again after a new login.
constexpr std::time_t kAccountsClock = 1772416800;

// The portal's reply to a request of one JSON object; null when there is none.
Json::Value PostToPortal(const Server& server, const std::string& path, const Json::Value& body)
{
    httplib::Client portal("127.0.0.1", PortalPort(server));
    const auto reply = portal.Post(path, "key=" + Json::FastWriter().write(body), "text/plain");
    if (!reply || reply->status != 200)
        return reply ? Json::Value(reply->status) : Json::Value();
    return host::parseJson(reply->body).value_or(Json::Value());
}

// A guest that the portal made for a device, as the client asks for one at its first start.
struct Guest
{
    Json::Value uid;
    std::string name, password;
};
Guest MakeGuest(const Server& server, const std::string& device)
{
    Json::Value asked;
    asked["ud"] = device;
    const Json::Value made = PostToPortal(server, "/temp.action", asked);
    return {made["uid"], made["username"].asString(), made["password"].asString()};
}

Json::Value Credentials(const std::string& name, const std::string& password, const std::string& device = "")
{
    Json::Value body;
    body["username"] = name;
    body["password"] = password;
    if (!device.empty())
        body["ud"] = device;
    return body;
}

// The message of a portal login's refusal, or "accepted".
std::string PortalLogIn(const Server& server, const std::string& name, const std::string& password,
                        const std::string& device = "")
{
    const Json::Value reply = PostToPortal(server, "/login.action", Credentials(name, password, device));
    return reply["result"] == kResultAccepted ? "accepted" : reply.get("message", "").asString();
}

constexpr const char* kTooManyFailures = "登录失败次数过多，请稍后再试！";
constexpr const char* kWrongPassword = "账号或密码错误！";

TEST(HostileAccounts, AStrangersGuessesKeepNoDeviceOutThatLoggedInBefore)
{
    host::freezeClock(kAccountsClock);
    Server server({.failedLoginsByAccount = {3, 600}});
    // Guests are named in sequence, so a stranger knows whom to guess at. The device that made one is known at once.
    const Guest guest = MakeGuest(server, "maker");
    const std::string& name = guest.name;
    const std::string& password = guest.password;
    ASSERT_FALSE(name.empty());
    const auto logIn = [&](const char* device, const std::string& guess) {
        return test::Peer(server).LogIn(LOGIN_TYPE_ACCOUNT, {{"data", guess}, {"ud", device}}, name);
    };
    ASSERT_EQ(logIn("phone", password), kStatusOk);

    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(logIn("stranger", "guess"), kLoginWrongPassword);
    // Every device that the account does not know shares the guesser's count, the right password refused too.
    EXPECT_EQ(logIn("stranger", password), kLoginTooManyFailures);
    EXPECT_EQ(logIn("another", password), kLoginTooManyFailures);
    EXPECT_EQ(PortalLogIn(server, name, password, "another"), kTooManyFailures);
    EXPECT_EQ(PortalLogIn(server, name, password), kTooManyFailures);
    // The devices that have logged in before are let in, at the portal too.
    for (const char* device : {"maker", "phone"})
    {
        EXPECT_EQ(PortalLogIn(server, name, password, device), "accepted") << device;
        EXPECT_EQ(logIn(device, password), kStatusOk) << device;
    }
    // They have counts of their own: the phone's failures lock out the phone, and nothing else.
    for (int guess = 0; guess < 3; ++guess)
        EXPECT_EQ(PortalLogIn(server, name, "guess", "phone"), kWrongPassword);
    EXPECT_EQ(logIn("phone", password), kLoginTooManyFailures);
    EXPECT_EQ(logIn("maker", password), kStatusOk);

    host::advanceClock(600);
    EXPECT_EQ(logIn("another", password), kStatusOk);
}

// Guests' uids come in sequence, and a bind names the guest by uid alone: any process could bind a guest that was
// online to a name and password of its own, and the owner was then refused.
TEST(HostileAccounts, OnlyTheDeviceThatIsLoggedInAsAGuestBindsIt)
{
    Server server;
    const Guest guest = MakeGuest(server, "maker");
    const std::string& name = guest.name;
    const std::string& password = guest.password;
    test::Peer owner(server);
    ASSERT_EQ(owner.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", password}, {"ud", "phone"}}, name), kStatusOk);
    const auto bind = [&](const char* device, const std::string& newName) {
        Json::Value body = Credentials(newName, "stranger1", device);
        body["uid"] = guest.uid;
        const Json::Value reply = PostToPortal(server, "/bind.action", body);
        return reply["result"] == kResultAccepted ? "accepted" : reply.get("message", "").asString();
    };
    // Not even a device that the account knows, unless the guest is logged in with it now.
    for (const char* device : {"", "stranger", "maker"})
        EXPECT_EQ(bind(device, "stolen"), kWrongPassword) << device;
    EXPECT_EQ(PortalLogIn(server, name, password, "phone"), "accepted");
    EXPECT_EQ(bind("phone", "mine"), "accepted");
    EXPECT_EQ(PortalLogIn(server, "mine", "stranger1", "phone"), "accepted");
}

TEST(HostileAccounts, FailuresAtOtherNamesRefuseNoPortalLoginOfAnHonestOne)
{
    Server server({.failedLoginsByClient = {2, 60}});
    server.Transact([](World& world) {
        for (const char* name : {"ann", "bob"})
            Accounts(world).Register(name, "secret1", false);
    });
    // Made-up names cost no hash, and fill nothing.
    for (int name = 0; name < 5; ++name)
        EXPECT_EQ(PortalLogIn(server, host::format("nobody%d", name), "guess"), kWrongPassword);
    EXPECT_EQ(PortalLogIn(server, "bob", "guess"), kWrongPassword);
    EXPECT_EQ(PortalLogIn(server, "bob", "guess"), kWrongPassword);
    // Every caller together has now failed too often: a name that has failed lately is refused, the right password too,
    // and one that has not is still checked.
    EXPECT_EQ(PortalLogIn(server, "bob", "secret1"), kTooManyFailures);
    EXPECT_EQ(PortalLogIn(server, "ann", "secret1"), "accepted");
    EXPECT_EQ(PortalLogIn(server, "ann", "guess"), kWrongPassword);
    EXPECT_EQ(PortalLogIn(server, "ann", "secret1"), kTooManyFailures);
}

TEST(HostileAccounts, NewPublisherUsersAreMadeNoFasterThanGuests)
{
    Server server({.guestsByClient = {2, 60}});
    const auto list = [&](const std::string& user) {
        Json::Value request;
        request["type"] = PORTAL_SERVER_LIST;
        request["uid_str"] = user;
        request["third_token"] = "token of " + user;
        const Json::Value reply = PostToPortal(server, "/ipay/dogm", request);
        return reply.isObject() ? reply["result"].asInt() : reply.asInt();
    };
    EXPECT_EQ(list("p1"), kStatusOk);
    EXPECT_EQ(list("p2"), kStatusOk);
    EXPECT_EQ(list("p3"), 429);
    // Those seen before are always let in, and guests have a count of their own.
    EXPECT_EQ(list("p1"), kStatusOk);
    EXPECT_TRUE(PostToPortal(server, "/temp.action", Json::objectValue)["username"].isString());
}

// Searches for opponents and assistants, and the check that a nickname is free, look players up through indexes:
// what each reads does not grow with the number of players.
TEST(HostileAccounts, LookupsOfPlayersReadNoMoreAmongManyThanAmongFew)
{
    const auto documentsRead = [](int players) {
        Server server({.profile = Profile::Veteran, .randomSeed = 1});
        server.Transact([&](World& world) {
            for (int player = 0; player < players; ++player)
                world.CreatePlayer(Accounts(world).NewUid(), Profile::Veteran);
        });
        const int asker = server.CreatePlayer(Profile::Veteran);
        std::map<std::string, std::size_t> read;
        const std::pair<std::string, Object> lookups[] = {
            {kCmdGetAssistants, {}},
            {kCmdGetPvpOpponent, {}},
            {kCmdGetCupOpponent, {{"type", CUP_SEARCH_WITH_DIAMONDS}}},
            {kCmdSetNickname, {{"type", NICKNAME_CHANGE}, {"nick", "老舰长2"}}},
        };
        for (const auto& [command, request] : lookups)
        {
            const std::size_t before = server.DocumentsRead();
            const int status = server.Execute(asker, command, request).GetInt("status");
            EXPECT_EQ(status, command == kCmdSetNickname ? kStatusNicknameTaken : kStatusOk) << command;
            read[command] = server.DocumentsRead() - before;
        }
        return read;
    };
    const auto few = documentsRead(40);
    const auto many = documentsRead(640);
    for (const auto& [command, count] : few)
    {
        EXPECT_LE(many.at(command), count + count / 2) << command << " read " << count << " among 40";
        std::cout << command << " read " << count << " documents among 40 players, " << many.at(command)
                  << " among 640\n";
    }
}

// The hashes are made one at a time, so right passwords count too, far beyond what a player uses: accounts that log
// in with their own passwords without end would keep every other login waiting for its hash.
TEST(HostileAccounts, EveryRightPasswordCountsForItsAccount)
{
    host::freezeClock(kAccountsClock);
    Server server({.passwordsByAccount = {5, 600}});
    server.Transact([](World& world) { Accounts(world).Register("cat", "secret1", false); });
    test::Peer session(server);
    ASSERT_EQ(session.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kStatusOk); // one
    ASSERT_EQ(PortalLogIn(server, "cat", "secret1"), "accepted");                          // two
    const auto change = [&] {
        const Object request{{"oldpass", host::md5Hex("secret1")}, {"newpass", host::md5Hex("secret1")}};
        return session.Send(kCmdChangePassword, session.Signed(request)).GetInt("status");
    };
    ASSERT_EQ(change(), kStatusOk);                               // three and four
    ASSERT_EQ(PortalLogIn(server, "cat", "secret1"), "accepted"); // five
    EXPECT_EQ(change(), kLoginTooManyFailures);
    EXPECT_EQ(test::Peer(server).LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kLoginTooManyFailures);
    EXPECT_EQ(PortalLogIn(server, "cat", "secret1"), kTooManyFailures);
    // Other accounts have counts of their own.
    server.Transact([](World& world) { Accounts(world).Register("dog", "secret1", false); });
    EXPECT_EQ(PortalLogIn(server, "dog", "secret1"), "accepted");
    // A device becomes the account's own with one right password, after which it has failures of its own: its wrong
    // passwords count too, so that devices made one after another cannot hash guesses without end. A stranger's do not,
    // so that the stranger cannot use up the owner's count.
    server.Transact([](World& world) { Accounts(world).Register("eel", "secret1", false); });
    ASSERT_EQ(PortalLogIn(server, "eel", "secret1", "phone"), "accepted"); // one
    for (int guess = 0; guess < 4; ++guess)
        ASSERT_EQ(PortalLogIn(server, "eel", "guess", "stranger"), kWrongPassword);
    ASSERT_EQ(PortalLogIn(server, "eel", "secret1", "phone"), "accepted"); // two
    for (int guess = 0; guess < 3; ++guess)                                // three to five
        ASSERT_EQ(PortalLogIn(server, "eel", "guess", "phone"), kWrongPassword);
    EXPECT_EQ(PortalLogIn(server, "eel", "secret1", "phone"), kTooManyFailures);

    host::advanceClock(600);
    EXPECT_EQ(test::Peer(server).LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}}, "cat"), kStatusOk);
}

// A command that counts how often it was applied.
void AddTally(Registry& registry)
{
    registry.Command("tally", [](Player& player, const Object&) -> Object {
        return {{"tally", Add(player.State("tally")["count"], 1)}};
    });
}

// A client's clock runs on across its logins, so a request that it sent before a new password login is known after it.
TEST(HostileAccounts, ARequestSeenBeforeANewLoginIsNotAppliedAgainAfterIt)
{
    Server server({.extraFeature = AddTally});
    server.Transact([](World& world) { Accounts(world).Register("cat", "secret1", false); });
    const auto logIn = [&](test::Peer& peer, const char* device) {
        return peer.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", "secret1"}, {"ud", device}}, "cat");
    };
    const auto stamped = [&](int seconds, int micros) {
        return Object{{"ts", seconds},
                      {"tsh", RequestSignature("", seconds, server.ClientSettings().signingSalt)},
                      {"tsNano_for_reconnect", micros}};
    };
    test::Peer first(server);
    ASSERT_EQ(logIn(first, "phone"), kStatusOk);
    const Object spent = stamped(1000, 1);
    ASSERT_EQ(first.Send("tally", spent).GetInt("tally"), 1);
    // So many more that its reply is let go of.
    for (int request = 2; request < 258; ++request)
        first.Send("tally", stamped(1000, request));
    ASSERT_EQ(first.Send("tally", spent).GetInt("status"), kStatusBadSignature);

    test::Peer again(server);
    ASSERT_EQ(logIn(again, "phone"), kStatusOk);
    EXPECT_EQ(again.Send("tally", spent).GetInt("status"), kStatusBadSignature);
    EXPECT_EQ(again.Send("tally", stamped(1000, 300)).GetInt("tally"), 258);

    // Another device has a clock of its own, which may be behind, and takes up the first one's nothing.
    test::Peer other(server);
    ASSERT_EQ(logIn(other, "tablet"), kStatusOk);
    EXPECT_EQ(other.Send("tally", stamped(1000, 2)).GetInt("tally"), 259);
    // The first device takes its own up again where it left off.
    test::Peer back(server);
    ASSERT_EQ(logIn(back, "phone"), kStatusOk);
    EXPECT_EQ(back.Send("tally", spent).GetInt("status"), kStatusBadSignature);
    EXPECT_EQ(back.Send("tally", stamped(1000, 301)).GetInt("tally"), 260);
}

// What one process on this machine can do to the places of others: hold the portal's with heads that it never
// finishes, and the logged-in ones with accounts made at every rate that the portal allows.

// The first of the sockets that the server has hung up on or sent something, within that long; none by then.
std::optional<std::size_t> FirstToHear(const std::vector<int>& sockets, Clock::duration patience)
{
    std::vector<pollfd> polled;
    for (const int raw : sockets)
        polled.push_back({raw, POLLIN | POLLRDHUP, 0});
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(patience).count();
    if (poll(polled.data(), polled.size(), static_cast<int>(milliseconds)) <= 0)
        return std::nullopt;
    return std::ranges::find_if(polled, [](const pollfd& each) { return each.revents != 0; }) - polled.begin();
}

// Heads larger than an honest one, sent at once and never finished, and opened again as they were closed, kept their
// places while the portal closed the connection that had sent the fewest bytes: an honest login whose body followed
// its head went instead, every time.
TEST(HostilePlaces, AFullPortalClosesUnfinishedHeadsBeforeARequestWhoseBodyIsOnItsWay)
{
    PortalWithARequestOnItsWay portal;
    ASSERT_GE(portal.honest, 0);
    constexpr int kReopened = 4 * portal.kCap;
    const std::string fat = "POST /login.action HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(2000, 'a');
    std::vector<int> watched{portal.honest};
    const auto openFat = [&] {
        watched.push_back(Connect(portal.port));
        portal.sockets.push_back(watched.back());
        Send(watched.back(), fat);
    };
    for (std::size_t i = 1; i < portal.kCap; ++i)
        openFat();
    // Each newcomer closes one of those before it.
    for (int round = 0; round < kReopened; ++round)
    {
        openFat();
        const auto closed = FirstToHear(watched, 30s);
        ASSERT_TRUE(closed) << round;
        ASSERT_NE(*closed, 0u) << "the honest request was closed in round " << round;
        watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(*closed));
    }
    const std::string reply = portal.Finish();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
}

// The local server on its own, in a process that may open that many descriptors, though it starts with fewer.
class ServerProcess
{
public:
    ServerProcess(const std::filesystem::path& folder, rlim_t soft, rlim_t hard)
    {
        const std::string binary = (host::installFolder() / "bin/frostmoor-server").string();
        const std::string output = (folder / "started.txt").string();
        std::vector<std::string> arguments = {
            binary, "--data-dir", folder.string(), "--portal-port", "0", "--game-port", "0", "--chat-port", "0"};
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        const rlimit limit{soft, hard};
        // Only what a child of a process with threads may call before it runs another program.
        child = fork();
        if (child == 0)
        {
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // None of this process's own descriptors count for the server's.
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || out < 0 || dup2(out, STDOUT_FILENO) < 0 ||
                close_range(STDERR_FILENO + 1, ~0U, 0) != 0)
                _exit(EXIT_FAILURE);
            execv(pointers.front(), pointers.data());
            _exit(EXIT_FAILURE);
        }
        // It says where it listens once it does.
        std::string said;
        EXPECT_TRUE(Eventually([&] {
            said = host::readFile(output).value_or("");
            return said.find('\n') != std::string::npos;
        }));
        const std::size_t game = said.find("game server on port ");
        gamePort = game == std::string::npos ? 0 : std::atoi(said.c_str() + game + 20);
        std::string error;
        settings = host::loadSettings(folder / kClientSettingsName, error).value_or(host::Settings{});
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess()
    {
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
    }

    pid_t child = -1;
    int gamePort = 0;
    host::Settings settings;
};

// Whether a login on that socket was let in, by the game (its login reply) or by the chat (its answer's code).
bool LoggedIn(FrameSocket& socket, bool chat)
{
    while (const auto message = socket.Next())
    {
        if (chat)
            return message->GetInt("code") == chat::kCodeOk;
        const sfs::Message unwrapped = sfs::Unwrap(*message);
        if (std::holds_alternative<sfs::LoginAccepted>(unwrapped) ||
            std::holds_alternative<sfs::LoginRefused>(unwrapped))
            return std::holds_alternative<sfs::LoginAccepted>(unwrapped);
    }
    return false;
}

// Accounts made at every rate the portal allows filled the 256 logged-in places of each port in nine minutes, which a
// process started with 1,024 descriptors needed, with the portal and the strangers, for more than it had: no new player
// got in, and the portal answered nobody. The server takes the descriptors that it may have, and admits only as many
// logins as they hold beside the others.
TEST(HostilePlaces, LoggedInConnectionsLeaveTheDescriptorsThatThePortalAndTheStrangersNeed)
{
    constexpr rlim_t kDescriptors = 700;
    constexpr int kPlayers = 300;
    const std::size_t kStrangers = sfs::LinkLimits().strangers;
    const std::size_t kPortal = PortalLimits().connections;
    const TempFolder folder;
    std::vector<std::string> gameLogins;
    std::vector<std::string> chatLogins;
    {
        Server server({.dataFolder = folder.Path()});
        std::vector<int> uids;
        server.Transact([&](World& world) {
            for (int player = 0; player < kPlayers; ++player)
                uids.push_back(world.CreatePlayer(Accounts(world).NewUid(), Profile::New).uid);
        });
        for (int player = 0; player < kPlayers; ++player)
        {
            gameLogins.push_back(GameLogin(server, host::format("player%d", player)));
            chatLogins.push_back(ChatLogin(server, uids[player]));
        }
    }
    std::filesystem::remove(folder / kClientSettingsName);
    const ServerProcess process(folder.Path(), kDescriptors / 2, kDescriptors);
    ASSERT_NE(process.gamePort, 0);
    const int chatPort = process.settings.chatPort;

    std::vector<std::unique_ptr<FrameSocket>> held;
    for (const int port : {process.gamePort, chatPort})
    {
        int admitted = 0;
        for (const std::string& login : port == chatPort ? chatLogins : gameLogins)
        {
            held.push_back(std::make_unique<FrameSocket>(port));
            held.back()->Send(login);
            if (!LoggedIn(*held.back(), port == chatPort))
                break;
            ++admitted;
        }
        std::cout << admitted << " logged in on port " << port << "\n";
        EXPECT_LT(admitted, kPlayers) << port;
        for (std::size_t stranger = 0; stranger < kStrangers; ++stranger)
            held.push_back(std::make_unique<FrameSocket>(port));
    }
    Sockets idle;
    const std::string portal = process.settings.portalHost;
    for (std::size_t i = 0; i < kPortal; ++i)
        idle.push_back(Connect(std::stoi(portal.substr(portal.rfind(':') + 1))));

    httplib::Client client(portal);
    client.set_read_timeout(10s);
    const auto answer = client.Post("/ipay/dogm", "key={}", "text/plain");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

// Each password's hash is slow on purpose, and it was made while the whole game waited. It is made on a thread of its
// own now, so that nobody waits for another's, and right passwords are not counted: counted, they refused an honest
// player around the tenth start of the game in ten minutes.

// A password login as the client sends it, after its greeting.
std::string PasswordLogin(Server& server, const std::string& name, const std::string& password,
                          const std::string& device)
{
    const std::string salt = server.ClientSettings().signingSalt;
    const sfs::Object params{
        {"cli_ver", 1},     {"type", LOGIN_TYPE_ACCOUNT},
        {"ud", device},     {"ts", 1000},
        {"data", password}, {"tsh", LoginSignature(name, 1, LOGIN_TYPE_ACCOUNT, device, 1000, salt)}};
    return sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{})) +
           sfs::EncodeFrame(sfs::Wrap(sfs::LoginRequest{kGameZone, name, password, params}));
}

TEST(HostileAccounts, AnHonestPlayerWhoStartsTheGameAgainAndAgainIsNeverRefused)
{
    host::freezeClock(kAccountsClock);
    Server server;
    const Guest guest = MakeGuest(server, "phone");
    const std::string& name = guest.name;
    const std::string& password = guest.password;
    ASSERT_FALSE(name.empty());
    // Each start of the game logs in at the portal and then at the game server, all within ten minutes.
    for (int start = 0; start < 30; ++start)
    {
        ASSERT_EQ(PortalLogIn(server, name, password, "phone"), "accepted") << start;
        test::Peer game(server);
        ASSERT_EQ(game.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", password}, {"ud", "phone"}}, name), kStatusOk) << start;
        const Object change{{"oldpass", host::md5Hex(password)}, {"newpass", host::md5Hex(password)}};
        ASSERT_EQ(game.Send(kCmdChangePassword, game.Signed(change)).GetInt("status"), kStatusOk) << start;
    }
}

// A client on a socket of its own, which waits for its own answers only, whatever the others are doing.
class OwnClient
{
public:
    explicit OwnClient(Server& server) : socket(server.GamePort()), salt(server.ClientSettings().signingSalt) {}

    // 1000 or the code of the refusal; 0 when the socket hung up.
    int LogIn(const std::string& frames)
    {
        socket.Send(frames);
        while (const auto envelope = socket.Next())
        {
            const sfs::Message message = sfs::Unwrap(*envelope);
            if (std::holds_alternative<sfs::LoginAccepted>(message))
                return kStatusOk;
            if (const auto* refused = std::get_if<sfs::LoginRefused>(&message))
                return std::stoi(refused->message);
        }
        return 0;
    }

    // The reply's status, each request with a stamp of its own; 0 when the socket hung up.
    int Ask(const std::string& command, sfs::Object request)
    {
        request.PutAll({{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", ++asked}});
        socket.Send(sfs::EncodeFrame(sfs::Wrap(sfs::Extension{command, request})));
        while (const auto envelope = socket.Next())
        {
            const sfs::Message message = sfs::Unwrap(*envelope);
            if (const auto* reply = std::get_if<sfs::Extension>(&message); reply && reply->command == command)
                return reply->params.GetInt("status");
        }
        return 0;
    }

private:
    FrameSocket socket;
    const std::string salt;
    int asked = 0;
};

// Clients that hash their own right passwords again and again, as fast as they are answered, until told to stop.
struct Hashers
{
    std::atomic<bool> stop = false;
    std::atomic<int> hashes = 0;
    std::vector<std::jthread> threads;

    ~Hashers() { stop = true; }
    void Add(std::function<int()> hashOnce)
    {
        threads.emplace_back([this, hashOnce = std::move(hashOnce)] {
            while (!stop)
                hashes += hashOnce();
        });
    }
};

TEST(HostileAccounts, HashesOfRightPasswordsKeepNoOtherPlayerWaiting)
{
    constexpr int kAccounts = 9;
    constexpr int kHashes = 100;
    Server server;
    server.Transact([](World& world) {
        for (int account = 0; account < kAccounts; ++account)
            Accounts(world).Register(host::format("cat%d", account), "secret1", false);
        Accounts(world).Register("honest", "secret1", false);
    });
    const auto logIn = [&](int account) {
        return PasswordLogin(server, host::format("cat%d", account), "secret1", "hasher");
    };
    const struct
    {
        const char* attack;
        int clients;
        std::function<std::function<int()>(int client)> hasher;
        bool hashesEach; // whether each request makes a hash
    } attacks[] = {
        {"logins", 8,
         [&](int client) {
             return [&, client] { return OwnClient(server).LogIn(logIn(client)) == kStatusOk ? 1 : 0; };
         },
         false},
        {"changes of password to itself", kAccounts,
         [&](int client) {
             auto own = std::make_shared<OwnClient>(server);
             EXPECT_EQ(own->LogIn(logIn(client)), kStatusOk);
             return [own] {
                 const Object same{{"oldpass", host::md5Hex("secret1")}, {"newpass", host::md5Hex("secret1")}};
                 return own->Ask(kCmdChangePassword, same) == kStatusOk ? 2 : 0;
             };
         },
         true},
        // Fewer than the portal's 128 connections, each of which it holds while its hash is made: with all of them
        // taken, each new connection closes one that has sent the least, such as the honest one that has only just
        // come.
        {"portal logins", 120,
         [&](int client) {
             return [&, client] {
                 return PortalLogIn(server, host::format("cat%d", client % 8), "secret1", "hasher") == "accepted";
             };
         },
         false},
    };
    OwnClient honest(server);
    ASSERT_EQ(honest.LogIn(GameLogin(server, "ann")), kStatusOk);
    const auto ms = [](Clock::duration wait) { return std::chrono::duration<double, std::milli>(wait).count(); };
    for (const auto& each : attacks)
    {
        std::vector<Clock::duration> waits;
        Clock::duration worstPortal{};
        {
            Hashers hashers;
            for (int client = 0; client < each.clients; ++client)
                hashers.Add(each.hasher(client));
            // The honest player plays on, and logs in at the portal now and then, until the hashers have had their
            // fill. Its first portal login waits for a hash of its own, made before those of the accounts that hash
            // without end, and the later ones find its password known; a busy machine can make any hash slow, so only
            // its being let in is checked.
            for (int request = 0; request < 5 || hashers.hashes < kHashes; ++request)
            {
                ASSERT_LT(request, 1'000'000) << each.attack;
                const auto start = Clock::now();
                ASSERT_EQ(honest.Ask("do_nothing", {}), kStatusOk) << each.attack;
                waits.push_back(Clock::now() - start);
                if (request % 50 == 0)
                {
                    const auto portalStart = Clock::now();
                    ASSERT_EQ(PortalLogIn(server, "honest", "secret1", "phone"), "accepted") << each.attack;
                    worstPortal = std::max(worstPortal, Clock::now() - portalStart);
                }
            }
        }
        std::ranges::sort(waits);
        const auto atMost = [&](double share) { return waits[static_cast<std::size_t>(share * (waits.size() - 1))]; };
        std::cout << each.attack << ": the honest player waited " << ms(atMost(0.5)) << " ms at the median, "
                  << ms(atMost(0.9)) << " ms at the 90th percentile, at most " << ms(waits.back()) << " ms in "
                  << waits.size() << " requests; its portal login " << ms(worstPortal) << " ms\n";
        // A busy machine can hold any one request for a while, so the bound is on most of them, and only where each
        // request of the attack makes a hash: a right password is known for a while once found right, so logins that
        // come again and again make few, and what the honest player waits beside them is the game's own turns, which
        // a loaded machine stretches (a median of 117 ms at a load of 40). Beside changes of password, with the
        // hashes made where the network thread serves, the median was 302 ms and the 90th percentile 387 ms; made on
        // their own thread, 2 to 6 ms and 7 to 14 ms, also with every core busy at a load of 40.
        if (each.hashesEach)
        {
            EXPECT_LT(atMost(0.5), 60ms) << each.attack;
            EXPECT_LT(atMost(0.9), 150ms) << each.attack;
        }
    }
}

// Each of many accounts that hash without end has one hash waiting at a time, as a caller that waits for its answer
// does: taking turns by account, a player who logs in now and then waited for all of them, over a second beside 120.
TEST(HostileAccounts, AnAccountWithFewHashesLatelyIsHashedBeforeThoseWithMany)
{
    constexpr int kBusyAccounts = 8;
    constexpr int kHonest = kBusyAccounts + 1;
    constexpr int kBlocker = kHonest + 1;
    Hasher hasher;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> order;
    std::vector<std::shared_ptr<Hashed>> requests;
    const auto hash = [&](int uid, std::function<void()> then = {}) {
        requests.push_back(std::make_shared<Hashed>());
        hasher.Make({uid, "secret"}, requests.back(), [&, uid, then] {
            if (then)
                then();
            const std::scoped_lock lock(mutex);
            order.push_back(uid);
            changed.notify_all();
        });
    };
    const auto awaitMade = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 60s, [&] { return order.size() >= count; });
    };
    for (int round = 0; round < 3; ++round)
        for (int uid = 1; uid <= kBusyAccounts; ++uid)
            hash(uid);
    hash(kHonest);
    ASSERT_TRUE(awaitMade(3 * kBusyAccounts + 1));

    // The thread is held while every account asks for one more, the honest player last.
    std::promise<void> release;
    std::promise<void> held;
    hash(kBlocker, [&, free = release.get_future().share()] {
        held.set_value();
        free.wait();
    });
    ASSERT_EQ(held.get_future().wait_for(60s), std::future_status::ready);
    for (int uid = 1; uid <= kBusyAccounts; ++uid)
        hash(uid);
    hash(kHonest);
    release.set_value();
    ASSERT_TRUE(awaitMade(4 * kBusyAccounts + 3));
    const std::vector<int> after(order.end() - (kBusyAccounts + 1), order.end());
    EXPECT_EQ(after.front(), kHonest);
}

// A client sends nothing after its login until it is answered, but what a connection sends meanwhile is answered after
// it, in order. A connection that goes away before its hash is made gets nothing, and its login does nothing: the
// player who is in stays in.
TEST(HostileAccounts, ALoginThatWaitsForItsHashKeepsItsConnectionsOrderAndIsDroppedWithIt)
{
    constexpr int kAhead = 8;
    host::freezeClock(kAccountsClock);
    Server server;
    server.Transact([](World& world) {
        for (int account = 0; account <= kAhead; ++account)
            Accounts(world).Register(host::format("cat%d", account), "secret1", false);
    });
    FrameSocket ordered(server.GamePort());
    ordered.Send(PasswordLogin(server, "cat0", "secret1", "phone") + sfs::EncodeFrame(sfs::Wrap(sfs::Handshake{})));
    std::vector<std::size_t> heard;
    for (int message = 0; message < 4; ++message)
    {
        const auto envelope = ordered.Next();
        ASSERT_TRUE(envelope) << message;
        heard.push_back(sfs::Unwrap(*envelope).index());
    }
    const auto kind = [](const sfs::Message& message) { return message.index(); };
    EXPECT_THAT(heard, testing::ElementsAre(kind(sfs::Handshake{}), kind(sfs::VariablesChanged{}),
                                            kind(sfs::LoginAccepted{}), kind(sfs::Handshake{})));

    // Hashes for other accounts come first, so that the connection is gone before its own is made. The password
    // found right a moment ago is known for a few minutes, and needs no hash meanwhile.
    host::advanceClock(300);
    std::vector<std::unique_ptr<FrameSocket>> ahead;
    for (int account = 1; account < kAhead; ++account)
    {
        ahead.push_back(std::make_unique<FrameSocket>(server.GamePort()));
        ahead.back()->Send(PasswordLogin(server, host::format("cat%d", account), "secret1", "phone"));
    }
    {
        FrameSocket gone(server.GamePort());
        gone.Send(PasswordLogin(server, "cat0", "secret1", "gone"));
    }
    // The last to be hashed.
    FrameSocket after(server.GamePort());
    after.Send(PasswordLogin(server, host::format("cat%d", kAhead), "secret1", "phone"));
    EXPECT_TRUE(after.Hears<sfs::LoginAccepted>());
    for (const auto& each : ahead)
        EXPECT_TRUE(each->Hears<sfs::LoginAccepted>());
    EXPECT_TRUE(ordered.Greets());
    server.Transact([](World& world) {
        Accounts accounts(world);
        EXPECT_TRUE(accounts.DeviceOf(accounts.FindByName("cat0"), "gone").empty());
    });
}

// Requests held in hashing: their hashes are made, and they wait to be served again until the test lets them go. What
// a process can do with logins, portal requests and changes of password that wait for their hashes.
class HeldHashes
{
public:
    // For Options::hashMade. It outlives the server.
    std::function<void(std::function<void()>)> Hook()
    {
        return [this](std::function<void()> serveAgain) {
            const std::scoped_lock lock(mutex);
            held.push_back(std::move(serveAgain));
            ++made;
            changed.notify_all();
        };
    }

    // Whether that many hashes have been made so far, within the deadline.
    bool Made(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 30s, [&] { return made >= count; });
    }

    // Serves again the requests whose hashes have been made; those made later are held again.
    void Release()
    {
        std::vector<std::function<void()>> going;
        {
            const std::scoped_lock lock(mutex);
            going.swap(held);
        }
        for (const auto& serveAgain : going)
            serveAgain();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> held;
    int made = 0;
};

// Each with its owner's phone known, and no password known yet.
void RegisterCats(Server& server, int count)
{
    server.Transact([count](World& world) {
        Accounts accounts(world);
        for (int account = 0; account < count; ++account)
            accounts.RememberDevice(accounts.Register(host::format("cat%d", account), "secret1", false), "phone");
    });
}

// Hashes that many wrong portal logins of the account, from its owner's phone, one after another.
void HashWrongPasswords(const Server& server, HeldHashes& hashes, int& made, const char* name, int times)
{
    for (int each = 0; each < times; ++each)
    {
        auto answered = std::async(std::launch::async, [&] { return PortalLogIn(server, name, "guess", "phone"); });
        EXPECT_TRUE(hashes.Made(++made)) << name;
        hashes.Release();
        EXPECT_EQ(answered.get(), kWrongPassword) << name;
    }
}

// Seventy accounts logging in with their own passwords again and again closed every fresh honest login: each waited for
// its hash as a stranger, and newcomers past the cap of strangers closed the one that had waited longest. A login that
// waits for its hash holds a logged-in place meanwhile, one login of each account, so that the places still bound the
// descriptors that such logins take; the others wait as strangers.
TEST(HostileHashes, ALoginWaitingForItsHashHoldsAPlaceAndIsNotClosedForNewcomers)
{
    constexpr int kStrangers = 4;
    constexpr int kAdmitted = 3;
    HeldHashes hashes;
    Server server({.links = {.strangers = kStrangers, .admitted = kAdmitted}, .hashMade = hashes.Hook()});
    RegisterCats(server, 4);
    std::vector<std::unique_ptr<FrameSocket>> logins;
    const auto logIn = [&](const char* name, const char* device) {
        logins.push_back(std::make_unique<FrameSocket>(server.GamePort()));
        logins.back()->Send(PasswordLogin(server, name, "secret1", device));
        return hashes.Made(static_cast<int>(logins.size()));
    };
    // The honest login, and two more that take the other places.
    for (const char* name : {"cat0", "cat1", "cat2"})
        ASSERT_TRUE(logIn(name, "phone")) << name;
    // No place is left, and the account of the second has one already.
    ASSERT_TRUE(logIn("cat3", "phone"));
    ASSERT_TRUE(logIn("cat0", "tablet"));

    // Sockets that say nothing, up to the cap: the strangers that have waited longest make room for them.
    Sockets idle;
    for (int i = 0; i < kStrangers; ++i)
        idle.push_back(Connect(server.GamePort()));
    EXPECT_TRUE(logins[3]->HangsUp());
    EXPECT_TRUE(logins[4]->HangsUp());
    hashes.Release();
    for (int i = 0; i < kAdmitted; ++i)
        EXPECT_TRUE(logins[i]->Hears<sfs::LoginAccepted>()) << i;
}

// A whole portal request, sent at once and left unread; the socket.
int PostAtOnce(int port, const std::string& path, const Json::Value& body, Sockets& sockets)
{
    const int raw = Connect(port);
    sockets.push_back(raw);
    const std::string key = "key=" + Json::FastWriter().write(body);
    Send(raw,
         host::format("POST %s HTTP/1.1\r\nHost: x\r\nContent-Length: %zu\r\n\r\n", path.c_str(), key.size()) + key);
    return raw;
}

// The result of the portal's reply on that socket, read to its end; -1 when there is none.
int PortalResult(int raw)
{
    const std::string reply = ReadToEnd(raw);
    const auto answer = host::parseJson(reply.substr(std::min(reply.size(), reply.find("\r\n\r\n") + 4)));
    EXPECT_TRUE(answer) << reply;
    return answer ? (*answer).get("result", -1).asInt() : -1;
}

// A portal login that had come whole and waited for its hash was closed as one whose body was on its way, the oldest
// first: 130 callers logging in to 128 accounts again and again closed an honest portal login every time. Such a
// request goes after every one still on its way, unless its account has cost many hashes lately, and first that of
// the account that has cost the most, the oldest of those.
TEST(HostileHashes, AFullPortalClosesTheRequestWaitingForTheMostHashedAccountAfterThoseOnTheirWay)
{
    constexpr std::size_t kCap = 4;
    HeldHashes hashes;
    // No request runs out of time meanwhile, and no account has cost many hashes.
    Server server(
        {.portal = {.connections = kCap, .requestWithin = 60s, .manyHashes = 100}, .hashMade = hashes.Hook()});
    RegisterCats(server, 4);
    int made = 0;
    // Every account but the honest one has been hashed lately.
    for (const char* name : {"cat1", "cat2", "cat3"})
        HashWrongPasswords(server, hashes, made, name, 1);
    const int port = PortalPort(server);
    Sockets sockets;
    const auto logIn = [&](const char* name) {
        const int raw = PostAtOnce(port, "/login.action", Credentials(name, "secret1", "phone"), sockets);
        EXPECT_TRUE(hashes.Made(++made)) << name;
        return raw;
    };
    const int older = logIn("cat1");
    const int honest = logIn("cat0");
    const int firstOnItsWay = HeadReadBeforeItsBody(port, 10, sockets);
    const int newer = logIn("cat2");
    // Requests whose bodies are still to come go first.
    const int secondOnItsWay = HeadReadBeforeItsBody(port, 10, sockets);
    EXPECT_TRUE(IsHungUp(firstOnItsWay));
    const int third = logIn("cat3");
    EXPECT_TRUE(IsHungUp(secondOnItsWay));
    // Then those of the accounts that have cost the most, two hashes each by now, the oldest first.
    logIn("cat3");
    EXPECT_TRUE(IsHungUp(older));
    // The account of two waiting requests has cost three.
    logIn("cat2");
    EXPECT_TRUE(IsHungUp(third));
    EXPECT_FALSE(IsHungUp(newer, false));

    hashes.Release();
    EXPECT_EQ(PortalResult(honest), kResultAccepted);
}

// With the requests waiting for a hash going after every one on its way, 128 callers logging in to 600 accounts again
// and again closed 71 of 79 honest portal logins whose bodies were on their way; counting right passwords alone, so
// did 128 callers that logged in once to each of 600 accounts from a new device and then guessed wrong from it, 71 of
// 80. The request of an account that has cost many hashes lately, right passwords or wrong, goes before them; one of
// fewer goes after them.
TEST(HostileHashes, AFullPortalClosesTheRequestOfAnAccountThatHashesMuchBeforeOneOnItsWay)
{
    constexpr std::size_t kCap = 4;
    constexpr int kMany = 3;
    HeldHashes hashes;
    Server server(
        {.portal = {.connections = kCap, .requestWithin = 60s, .manyHashes = kMany}, .hashMade = hashes.Hook()});
    RegisterCats(server, 3);
    int made = 0;
    // With the requests below, one account has cost that many, one fewer.
    HashWrongPasswords(server, hashes, made, "cat1", kMany - 1);
    HashWrongPasswords(server, hashes, made, "cat2", kMany - 2);
    const int port = PortalPort(server);
    Sockets sockets;
    const auto logIn = [&](const char* name) {
        const int raw = PostAtOnce(port, "/login.action", Credentials(name, "secret1", "phone"), sockets);
        EXPECT_TRUE(hashes.Made(++made)) << name;
        return raw;
    };
    const std::string body = "key={}";
    const int onItsWay = HeadReadBeforeItsBody(port, body.size(), sockets);
    ASSERT_GE(onItsWay, 0);
    const int busy = logIn("cat1");
    logIn("cat2");
    logIn("cat0");
    // Full: the newcomer takes the place of the busy account's request.
    const int newcomer = HeadReadBeforeItsBody(port, body.size(), sockets);
    EXPECT_TRUE(IsHungUp(busy));
    // Then the oldest on its way goes before the requests of fewer.
    logIn("cat2");
    EXPECT_TRUE(IsHungUp(onItsWay));
    Send(newcomer, body);
    EXPECT_TRUE(ReadToEnd(newcomer).starts_with("HTTP/1.1 200"));
    hashes.Release();
}

// A stranger's guesses at 600 names, one each, closed 11 of 79 honest portal logins whose bodies were on their way,
// since each name had cost only that one hash. A check of a password not found right lately, from a device that has
// never logged in to the account, goes before them, the newest first; one from the owner's device goes after them.
TEST(HostileHashes, AFullPortalClosesAStrangersGuessBeforeARequestOnItsWay)
{
    constexpr std::size_t kCap = 4;
    HeldHashes hashes;
    Server server({.portal = {.connections = kCap, .requestWithin = 60s}, .hashMade = hashes.Hook()});
    RegisterCats(server, 3);
    const int port = PortalPort(server);
    Sockets sockets;
    int made = 0;
    const auto logIn = [&](const char* name, const char* password, const char* device) {
        const int raw = PostAtOnce(port, "/login.action", Credentials(name, password, device), sockets);
        EXPECT_TRUE(hashes.Made(++made)) << name;
        return raw;
    };
    const std::string body = "key={}";
    const int onItsWay = HeadReadBeforeItsBody(port, body.size(), sockets);
    ASSERT_GE(onItsWay, 0);
    const int owner = logIn("cat0", "secret1", "phone");
    const int olderGuess = logIn("cat1", "guess", "");
    const int newerGuess = logIn("cat2", "guess", "");
    // Full, and no account has cost many hashes.
    const int first = HeadReadBeforeItsBody(port, body.size(), sockets);
    EXPECT_TRUE(IsHungUp(newerGuess));
    HeadReadBeforeItsBody(port, body.size(), sockets);
    EXPECT_TRUE(IsHungUp(olderGuess));
    HeadReadBeforeItsBody(port, body.size(), sockets);
    EXPECT_TRUE(IsHungUp(onItsWay));
    EXPECT_FALSE(IsHungUp(owner, false));
    Send(first, body);
    EXPECT_TRUE(ReadToEnd(first).starts_with("HTTP/1.1 200"));
    hashes.Release();
    EXPECT_EQ(PortalResult(owner), kResultAccepted);
}

// A stranger's one wrong guess at a name, with the owner's login after it, made two hashes of the account, and a full
// portal closed that login first, before requests on their way: one guess at each of 60 names, and 4 of their 60
// owners' next logins were answered. A stranger's guess counts for the account only once it is found right; a wrong
// password from the owner's own device counts as before.
TEST(HostileHashes, AStrangersGuessAtANameDoesNotPutItsOwnersLoginFirstToBeClosed)
{
    host::freezeClock(kAccountsClock);
    const struct
    {
        const char* before;
        const char* password;
        const char* device;
        bool ownerGoes;
    } cases[] = {
        {"a stranger's wrong guess", "guess", "", false},
        {"a wrong password from the owner's phone", "guess", "phone", true},
        {"the right password from a new device", "secret1", "tablet", true},
    };
    for (const auto& each : cases)
    {
        HeldHashes hashes;
        Server server({.portal = {.connections = 2, .requestWithin = 60s}, .hashMade = hashes.Hook()});
        RegisterCats(server, 1);
        auto answered =
            std::async(std::launch::async, [&] { return PortalLogIn(server, "cat0", each.password, each.device); });
        ASSERT_TRUE(hashes.Made(1)) << each.before;
        hashes.Release();
        answered.get();
        // A right password is known for a while, and the owner's login would take no hash.
        host::advanceClock(300);

        const int port = PortalPort(server);
        Sockets sockets;
        const std::string body = "key={}";
        const int onItsWay = HeadReadBeforeItsBody(port, body.size(), sockets);
        ASSERT_GE(onItsWay, 0) << each.before;
        const int owner = PostAtOnce(port, "/login.action", Credentials("cat0", "secret1", "phone"), sockets);
        ASSERT_TRUE(hashes.Made(2)) << each.before;
        // Full.
        HeadReadBeforeItsBody(port, body.size(), sockets);
        EXPECT_TRUE(IsHungUp(each.ownerGoes ? owner : onItsWay)) << each.before;
        EXPECT_FALSE(IsHungUp(each.ownerGoes ? onItsWay : owner, false)) << each.before;
        hashes.Release();
        if (!each.ownerGoes)
        {
            EXPECT_EQ(PortalResult(owner), kResultAccepted) << each.before;
        }
    }
}

// Six hundred accounts logging in for the first time each, all at once, held the game login of an honest start, which
// follows its portal login, 4.5 s, and a new guest's 3.5 to 5.3 s: each waited for every account that had had no hash
// yet. A password found right lately, or given at an account's making, is known for a few minutes, and the login that
// follows takes no hash of its own; a guess takes one as before, and so does a password changed since.
TEST(HostileHashes, ALoginSoonAfterItsPasswordWasFoundRightTakesNoHashAndAGuessStillDoes)
{
    host::freezeClock(kAccountsClock);
    std::atomic<int> made = 0;
    Server server({.hashMade = [&made](std::function<void()> serveAgain) {
        ++made;
        serveAgain();
    }});
    const auto logIn = [&](const std::string& name, const std::string& password) {
        return test::Peer(server).LogIn(LOGIN_TYPE_ACCOUNT, {{"data", password}, {"ud", "phone"}}, name);
    };
    const Guest guest = MakeGuest(server, "phone");
    ASSERT_FALSE(guest.name.empty());
    EXPECT_EQ(logIn(guest.name, guest.password), kStatusOk);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(logIn(guest.name, "guess1"), kLoginWrongPassword);
    EXPECT_EQ(made, 1);

    // A start of the game after a while: its portal login takes a hash, its game login none.
    host::advanceClock(300);
    EXPECT_EQ(PortalLogIn(server, guest.name, guest.password, "phone"), "accepted");
    EXPECT_EQ(made, 2);
    test::Peer game(server);
    ASSERT_EQ(game.LogIn(LOGIN_TYPE_ACCOUNT, {{"data", guest.password}, {"ud", "phone"}}, guest.name), kStatusOk);
    EXPECT_EQ(made, 2);

    // A change of password hashes the new one, and neither is known then.
    const Object change{{"oldpass", host::md5Hex(guest.password)}, {"newpass", host::md5Hex("secret2")}};
    ASSERT_EQ(game.Send(kCmdChangePassword, game.Signed(change)).GetInt("status"), kStatusOk);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(logIn(guest.name, guest.password), kLoginWrongPassword);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(logIn(guest.name, "secret2"), kStatusOk);
    EXPECT_EQ(logIn(guest.name, "secret2"), kStatusOk);
    EXPECT_EQ(made, 5);

    // An account registered at the portal.
    Json::Value registering = Credentials("ann", "secret1", "phone");
    ASSERT_EQ(PostToPortal(server, "/regist.action", registering)["result"], kResultAccepted);
    EXPECT_EQ(logIn("ann", "secret1"), kStatusOk);
    EXPECT_EQ(made, 5);
}

// A server whose hashes wait until they are let go, and its one registered cat, cat0.
struct CatWithHeldHashes
{
    CatWithHeldHashes() { RegisterCats(server, 1); }

    // A request signed as the client signs one at time 1000, in its frame.
    std::string Request(const std::string& command, sfs::Object params, int stamp) const
    {
        params.PutAll({{"ts", 1000}, {"tsh", RequestSignature("", 1000, salt)}, {"tsNano_for_reconnect", stamp}});
        return sfs::EncodeFrame(sfs::Wrap(sfs::Extension{command, params}));
    }

    HeldHashes hashes;
    Server server{{.hashMade = hashes.Hook()}};
    const std::string salt = server.ClientSettings().signingSalt;
};

// While a change of password waited for its hash, four messages of its connection were held whatever their size:
// twenty connections sending requests that inflated to almost 4 MiB grew the server from 49 to 330 MiB.
TEST(HostileHashes, AConnectionWaitingForItsHashHoldsOnlyAFewSmallMessages)
{
    host::freezeClock(kAccountsClock);
    CatWithHeldHashes cat;
    HeldHashes& hashes = cat.hashes;
    Server& server = cat.server;
    int stamp = 0;
    const auto request = [&](const std::string& command, sfs::Object params) {
        return cat.Request(command, std::move(params), ++stamp);
    };
    const Object same{{"oldpass", host::md5Hex("secret1")}, {"newpass", host::md5Hex("secret1")}};
    const std::string small = request("do_nothing", {});
    const struct
    {
        const char* what;
        std::string sent;
        bool kept;
    } cases[] = {
        {"four small requests", small + small + small + small, true},
        {"five", small + small + small + small + small, false},
        {"one of 20 KiB", request("do_nothing", {{"pad", Noise(20 << 10)}}), false},
    };
    int made = 0;
    for (const auto& each : cases)
    {
        FrameSocket socket(server.GamePort());
        socket.Send(PasswordLogin(server, "cat0", "secret1", "phone"));
        ASSERT_TRUE(hashes.Made(++made)) << each.what;
        hashes.Release();
        ASSERT_TRUE(socket.Hears<sfs::LoginAccepted>()) << each.what;
        // The old password's hash, then the new one's, once the password found right at the login is forgotten.
        host::advanceClock(300);
        socket.Send(request(kCmdChangePassword, same));
        ASSERT_TRUE(hashes.Made(++made)) << each.what;
        socket.Send(each.sent);
        if (!each.kept)
        {
            EXPECT_TRUE(socket.HangsUp()) << each.what;
            continue;
        }
        hashes.Release();
        ASSERT_TRUE(hashes.Made(++made)) << each.what;
        hashes.Release();
        std::vector<std::string> replies;
        while (replies.size() < 5)
        {
            const auto envelope = socket.Next();
            ASSERT_TRUE(envelope) << each.what;
            const sfs::Message message = sfs::Unwrap(*envelope);
            if (const auto* reply = std::get_if<sfs::Extension>(&message))
                replies.push_back(reply->command);
        }
        EXPECT_THAT(replies,
                    testing::ElementsAre(kCmdChangePassword, "do_nothing", "do_nothing", "do_nothing", "do_nothing"));
    }
}

// While a change of password waited for its hash, each message that its connection sent was made whole again only to
// be weighed: one that had inflated to 4 MiB was held twice over for a moment, 6 MiB of the server's peak beside a
// storm of hashes. Counted by what the server allocates in large blocks for such a message, against what it takes to
// read and serve the same message on a connection that waits for nothing.
TEST(HostileHashes, AMessageSentWhileAHashIsMadeIsWeighedWithoutBeingMadeWholeAgain)
{
    host::freezeClock(kAccountsClock);
    CatWithHeldHashes cat;
    HeldHashes& hashes = cat.hashes;
    Server& server = cat.server;
    const auto request = [&](const std::string& command, sfs::Object params, int stamp) {
        return cat.Request(command, std::move(params), stamp);
    };
    std::vector<sfs::Object::Entry> texts;
    for (int i = 0; i < 64; ++i)
        texts.push_back({host::format("text%d", i), std::string(16 << 10, 'x')});
    const sfs::Object wide{{"pad", sfs::Object::FromEntries(std::move(texts))}};
    const std::size_t inflated = 64 * (16 << 10);

    FrameSocket player(server.GamePort());
    player.Send(GameLogin(server, "player"));
    ASSERT_TRUE(player.Hears<sfs::LoginAccepted>());
    const std::string first = request("do_nothing", wide, 1);
    const auto served = LargeBlocksAllocatedWhile([&] {
        player.Send(first);
        EXPECT_TRUE(player.Hears<sfs::Extension>());
    });

    FrameSocket changing(server.GamePort());
    changing.Send(PasswordLogin(server, "cat0", "secret1", "phone"));
    ASSERT_TRUE(hashes.Made(1));
    hashes.Release();
    ASSERT_TRUE(changing.Hears<sfs::LoginAccepted>());
    // Once the password found right at the login is forgotten, its change waits for a hash.
    host::advanceClock(300);
    const Object same{{"oldpass", host::md5Hex("secret1")}, {"newpass", host::md5Hex("secret1")}};
    changing.Send(request(kCmdChangePassword, same, 1));
    ASSERT_TRUE(hashes.Made(2));
    const std::string second = request("do_nothing", wide, 2);
    const auto weighed = LargeBlocksAllocatedWhile([&] {
        changing.Send(second);
        EXPECT_TRUE(changing.HangsUp());
    });
    hashes.Release();
    if (!served || !weighed)
        GTEST_SKIP() << "this build's allocator tells nobody of its blocks";
    std::cout << "large blocks: " << (*served >> 10) << " KiB to read and serve a message of " << (inflated >> 10)
              << " KiB, " << (*weighed >> 10) << " KiB to read and weigh it\n";
    EXPECT_LT(*weighed, *served + inflated / 2);
}

// A commit adds to the store's log, which starts again from its beginning only once commits have stopped for as long as
// copying it into the file takes. One player writing back to back kept them coming until the log was so long that a
// commit waited for the disk, and as every commit is made on the network thread, all the players waited with it: beside
// such a player and every other attack, an honest player waited 1 s. Now the player who wrote much of a long log waits
// for it apart, and the others' commits go on; counted here by the commits that waited, with the log still bounded.
TEST(HostileWrites, APlayerWhoWritesMuchWaitsForTheDiskAndTheOthersDoNot)
{
    constexpr int kWrites = 1600;
    const std::string scribble = Noise(40'000);
    const TempFolder folder;
    Server server({.dataFolder = folder.Path(), .extraFeature = [&](Registry& registry) {
                       registry.Command("scribble", [&](Player& player, const Object&) -> Object {
                           Json::Value& kept = player.State("scribbles");
                           kept = scribble + std::to_string(kept.asString().size() % 7 + 1);
                           return {};
                       });
                   }});
    test::Peer writer(server);
    test::Peer honest(server);
    ASSERT_EQ(writer.LogInAs("ann"), kStatusOk);
    ASSERT_EQ(honest.LogInAs("bob"), kStatusOk);

    std::atomic<int> written = 0;
    std::atomic<int> refused = 0;
    std::uintmax_t longestLog = 0;
    auto writing = std::async(std::launch::async, [&] {
        for (int each = 0; each < kWrites; ++each, ++written)
            if (writer.Send("scribble", writer.Signed({})).GetInt("status") != kStatusOk)
                ++refused;
    });
    // The honest player sends a request for every twenty of the writer's, whatever the machine's speed.
    int asked = 0;
    while (written < kWrites)
    {
        if (written < asked * 20)
        {
            writing.wait_for(1ms);
            continue;
        }
        ++asked;
        EXPECT_EQ(honest.Send("do_nothing", honest.Signed({})).GetInt("status"), kStatusOk);
        std::error_code missing;
        if (const std::uintmax_t size = std::filesystem::file_size(folder / "server.sqlite-wal", missing); !missing)
            longestLog = std::max(longestLog, size);
    }
    writing.get();
    EXPECT_EQ(refused, 0);
    std::cout << asked << " honest requests beside " << kWrites
              << " of 40 KB; commits that waited for the disk: " << server.CommitsThatWaited() << ", the log at most "
              << (longestLog >> 10) << " KiB\n";
    EXPECT_EQ(server.CommitsThatWaited(), 0u);
    // 64 MB went through the log, which was copied and started again long before it held them.
    EXPECT_LT(longestLog, 20u << 20);
}

} // namespace
