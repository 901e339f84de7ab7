#include "platform/sfs/Link.h"

#include "platform/host/Log.h"
#include "platform/host/Text.h"
#include "platform/sfs/Codec.h"
#include "platform/sfs/Network.h"
#include "platform/sfs/Traffic.h"

#include <array>
#include <atomic>
#include <deque>
#include <future>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

namespace sfs
{

namespace asio = boost::asio;

asio::io_context& Network()
{
    static asio::io_context* const context = [] {
        auto* const created = new asio::io_context(1);
        std::thread([created, keepRunning = asio::make_work_guard(*created)] { created->run(); }).detach();
        return created;
    }();
    return *context;
}

namespace
{

using Tcp = asio::ip::tcp;
using Error = boost::system::error_code;
using Time = std::chrono::steady_clock::time_point;

// How many of a listener's links are admitted.
using Places = std::atomic<std::size_t>;

class TcpLink;

// Why connections were closed for what their peers did, told once for each reason and then, every few seconds, how
// many more were closed for it: every stranger closed for a bad compressed frame had a line of its own, 17,094 in 45 s,
// and a program that opens connections without end could make writing them the cost. Network thread only.
class Closings
{
public:
    void Closed(const std::string& why)
    {
        const auto [reason, isNew] = counts.try_emplace(counts.size() < kReasons ? why : "other reasons", 0);
        if (!isNew)
            return void(++reason->second);
        host::logError("link", "closing a connection: " + reason->first);
        if (!std::exchange(timing, true))
            Wait();
    }

    static constexpr std::chrono::seconds kEvery{5};

private:
    static constexpr std::size_t kReasons = 16;

    void Wait()
    {
        timer.expires_after(kEvery);
        timer.async_wait([this](Error) {
            // A reason with none more is forgotten, so that the next one is told at once.
            std::erase_if(counts, [](const auto& count) { return count.second == 0; });
            for (auto& [reason, more] : counts)
                host::logError("link", host::format("closed %zu more connections in %lld s: ", std::exchange(more, 0),
                                                    static_cast<long long>(kEvery.count())) +
                                           reason);
            timing = !counts.empty();
            if (timing)
                Wait();
        });
    }

    std::map<std::string, std::size_t> counts; // how many more since the last count was told
    asio::steady_timer timer{Network()};
    bool timing = false;
};

// Never destroyed, as the network thread is never stopped.
Closings& NetworkClosings()
{
    static Closings* const closings = new Closings;
    return *closings;
}

// The links that have bytes to handle take turns on the network thread. A turn handles one frame, inflates a slice
// of a compressed one, or reads and handles a frame once inflated, and counts what that costs as the frame reader
// does: by bytes, values made and deflate blocks, so that the count grows with the time whatever the frame's shape.
// What a turn may cost is known before it is taken, and it
// goes by that: a compressed frame of 12 KB may inflate to 3.8 MB, and 38 peers whose frames were ordered by their
// compressed bytes, and counted only once read, held every player 1.2 s. Each link's turns follow on from where its
// last one ended, and where the turns stand moves on by what every turn taken cost, an idle link's as well as a busy
// one's; a link that has been idle, or is new, starts there, so that it cannot save up turns. Of the links waiting,
// the one whose turn would end first goes next. So a player's small request waits for about a slice of each peer that
// sends large frames, and a link whose frames inflate to megabytes gets its next slice once the others have had about
// a slice's worth, however many new connections keep coming: while the turns stood where the last one taken began,
// new connections held them still, and such a link waited for as long as they came.
class Turns
{
public:
    // What a turn inflates at most.
    static constexpr std::size_t kSlice = 64 << 10;
    // What serving a frame costs besides its bytes, as much as inflating a few KiB does: counted by its bytes alone, a
    // greeting of 40 bytes was almost free, and a link whose frame inflated to 960 KB waited for some 3,000 greetings
    // of new connections; with this, for some 400.
    static constexpr std::size_t kEachTurn = 4 << 10;

    // Network thread only.
    void Wait(std::shared_ptr<TcpLink> link);
    // A link whose frame goes on inflating past its first slice holds that much of the room for such frames, at most
    // the frame's limit, until it is read; false, and it waits its turn for the room, when there is none. So links
    // that each send a frame of a few KiB that inflates to 4 MiB do not make the server hold 4 MiB for each.
    bool MayInflate(std::shared_ptr<TcpLink> link, std::size_t bytes);
    void Inflated(std::size_t bytes);

private:
    struct Turn
    {
        std::uint64_t ends; // at most
        std::uint64_t queued;
        std::uint64_t starts;
        std::shared_ptr<TcpLink> link;

        bool operator<(const Turn& other) const { return std::tie(ends, queued) < std::tie(other.ends, other.queued); }
    };

    static constexpr std::size_t kInflatingRoom = 8 * kMaxInflatedSize;

    void TakeOne();
    // Lets the network thread do that many rounds of whatever else it has to do, then takes the next turn.
    void GoRound(std::uint64_t rounds);

    std::set<Turn> waiting;
    std::uint64_t now = 0; // what the turns taken have cost
    std::uint64_t queued = 0;
    bool posted = false;
    std::size_t inflating = 0; // of the room
    std::deque<std::pair<std::weak_ptr<TcpLink>, std::size_t>> awaitingRoom;
};

// Never destroyed, as the network thread is never stopped.
Turns& NetworkTurns()
{
    static Turns* const turns = new Turns;
    return *turns;
}

// Only Send, Close and ConnectTo may be called off the network thread.
class TcpLink : public Link, public std::enable_shared_from_this<TcpLink>
{
public:
    // Limits are for the links that a listener accepts, and so are the places of its admitted links.
    TcpLink(Tcp::socket connected, traffic::End::Side ownSide, std::optional<LinkLimits> ownLimits = std::nullopt,
            std::shared_ptr<Places> listenersPlaces = nullptr)
        : socket(std::move(connected)), side(ownSide), end(side), limits(ownLimits), places(std::move(listenersPlaces))
    {
    }

    void Send(const Object& message) override
    {
        std::string frame = EncodeFrame(message);
        // Counted here rather than once queued, so that a flood of requests is cut off before it is all answered.
        if (!MayHoldAnother(frame.size()))
            return Abandon();
        end.Sent();
        asio::post(Network(),
                   [self = shared_from_this(), frame = std::move(frame)]() mutable { self->Queue(std::move(frame)); });
    }

    void Close() override
    {
        closeAsked = true;
        end.Closing();
        asio::post(Network(), [self = shared_from_this()] {
            self->closeWhenSent = true;
            if (!self->open || self->outbox.empty())
                self->Finish();
        });
    }

    bool Admit() override
    {
        if (admitted)
            return true;
        if (!reserved.exchange(false) && places && !TakePlace())
            return false;
        // At once, since what is sent next is held to an admitted link's limit.
        if (admitted.exchange(true))
            LeavePlace();
        asio::post(Network(), [self = shared_from_this()] { self->admission.cancel(); });
        return true;
    }

    bool AdmitInPlaceOf(Link& earlier) override
    {
        if (admitted)
            return true;
        auto* other = dynamic_cast<TcpLink*>(&earlier);
        // Once its place is taken, the earlier link is a stranger that does not count for the cap when it closes.
        if (!places || other == nullptr || other == this || other->places != places || !other->admitted.exchange(false))
            return Admit();
        Release();
        if (admitted.exchange(true))
            LeavePlace();
        asio::post(Network(), [self = shared_from_this()] { self->admission.cancel(); });
        return true;
    }

    void Revoke() override
    {
        if (!admitted.exchange(false))
            return;
        LeavePlace();
        asio::post(Network(), [self = shared_from_this()] {
            if (!self->finished && !self->admitted)
                self->AwaitAdmission();
        });
    }

    bool Reserve() override
    {
        if (admitted || reserved)
            return true;
        if (finished || !places || !TakePlace())
            return false;
        if (reserved.exchange(true))
            LeavePlace();
        return true;
    }

    void Release() override
    {
        if (reserved.exchange(false))
            LeavePlace();
    }

    bool IsStranger() const { return limits && !admitted && !finished; }
    bool Finished() const { return finished; }
    // Whether it counts for the cap of strangers: one that holds a place while the server judges its login does not.
    bool IsCountedStranger() const { return IsStranger() && !reserved; }
    // Whether what it has sent waits for the network thread's turn, as a login sent whole does until it is judged.
    bool WaitsForTurn() const { return awaitingTurn; }
    // Since it connected or was last revoked.
    Time StrangerSince() const { return strangerSince; }
    // What it has sent since then, and how many frames of it were handled.
    std::size_t BytesAsStranger() const { return bytesAsStranger; }
    std::size_t FramesHandledAsStranger() const { return handledAsStranger; }
    // Since its last frame was handled, or it became a stranger if none has been since.
    Time IdleSince() const { return lastHandled; }

    void ConnectTo(const Tcp::endpoint& target)
    {
        asio::post(Network(), [self = shared_from_this(), target] {
            self->socket.async_connect(target, [self](Error error) { error ? self->Finish() : self->Open(); });
        });
    }

    void Open()
    {
        if (finished)
            return;
        Error ignored;
        socket.set_option(Tcp::no_delay(true), ignored);
        int callerPort = socket.local_endpoint(ignored).port();
        int acceptorPort = socket.remote_endpoint(ignored).port();
        if (side == traffic::End::Acceptor)
            std::swap(callerPort, acceptorPort);
        end.Pair(callerPort, acceptorPort);

        open = true;
        if (limits && !admitted)
            AwaitAdmission();
        if (!outbox.empty())
            Write();
        if (handlers.opened)
            handlers.opened(*this);
        end.Opened();
        Read();
    }

    void Finish()
    {
        if (std::exchange(finished, true))
            return;
        if (admitted.exchange(false))
            LeavePlace();
        Release();
        Error ignored;
        socket.close(ignored);
        admission.cancel();
        frameDeadline.cancel();
        if (inflatingHeld > 0)
            NetworkTurns().Inflated(std::exchange(inflatingHeld, 0));
        if (const auto closed = std::exchange(handlers, {}).closed)
            closed();
        end.Closed();
    }

    // What its next turn costs at most: a frame, or a slice of one that is compressed, and no more than it has
    // buffered.
    std::size_t NextCost() const { return Turns::kEachTurn + frames.NextCost(Turns::kSlice); }

    // A frame at a time, each in a turn of its own, so that a peer that sends many at once does not keep the other
    // links waiting; and of a compressed frame, a slice at a time. Reading goes on once all that has arrived is
    // handled. `starts` is where the turns stood for it.
    void TakeTurn(std::uint64_t starts)
    try
    {
        // A turn that ends in a bad frame costs its round too: counted as nothing, strangers closed for their frames
        // as fast as they came held the turns where they stood, and went before every other link's turn.
        turnsEnd = starts + Turns::kEachTurn;
        awaitingTurn = false;
        if (finished)
            return;
        const bool begins = !frames.Inflating();
        const std::size_t largest = IsStranger() ? limits->strangerInflatedBytes : kMaxInflatedSize;
        const auto message = frames.Next(largest, Turns::kSlice);
        turnsEnd += frames.LastCost();
        if (message)
        {
            if (inflatingHeld > 0)
                NetworkTurns().Inflated(std::exchange(inflatingHeld, 0));
            ++handledAsStranger;
            lastHandled = std::chrono::steady_clock::now();
            if (handlers.received && !closeAsked)
                handlers.received(*message);
            end.Handled();
            return AwaitTurn(true);
        }
        if (frames.Inflating())
        {
            // The frame is all there: the time it takes from here is the server's.
            WatchFrame(begins);
            if (inflatingHeld == 0 && !NetworkTurns().MayInflate(shared_from_this(), largest))
                return;
            inflatingHeld = largest;
            return AwaitTurn(false);
        }
        WatchFrame(frameEnded);
        Read();
    }
    catch (const std::exception& error)
    {
        NetworkClosings().Closed(error.what());
        Finish();
    }

    // Room was made for its frame to go on inflating.
    void MayInflate(std::size_t held)
    {
        inflatingHeld = held;
        AwaitTurn(false);
    }

    // Where its last turn ended.
    std::uint64_t TurnsEnd() const { return turnsEnd; }

    LinkHandlers handlers;

private:
    void Read()
    {
        socket.async_read_some(asio::buffer(chunk), [self = shared_from_this()](Error error, std::size_t size) {
            if (error)
                return self->Finish();
            self->bytesAsStranger += size;
            self->frames.Feed({self->chunk.data(), size});
            self->AwaitTurn(false);
        });
    }

    void AwaitTurn(bool afterFrame)
    {
        if (finished)
            return;
        frameEnded = afterFrame;
        awaitingTurn = true;
        NetworkTurns().Wait(shared_from_this());
    }

    void AwaitAdmission()
    {
        strangerSince = std::chrono::steady_clock::now();
        lastHandled = strangerSince;
        bytesAsStranger = 0;
        handledAsStranger = 0;
        admission.expires_after(limits->admitWithin);
        admission.async_wait([self = shared_from_this()](Error error) {
            if (!error && !self->admitted)
                self->Finish();
        });
    }

    bool TakePlace()
    {
        std::size_t taken = *places;
        while (taken < limits->admitted)
            if (places->compare_exchange_weak(taken, taken + 1))
                return true;
        return false;
    }

    void LeavePlace()
    {
        if (places)
            --*places;
    }

    // Counts a frame among those waiting to be sent, unless that would take an accepted link over its limit.
    bool MayHoldAnother(std::size_t size)
    {
        const std::size_t limit = !limits ? std::numeric_limits<std::size_t>::max()
                                          : (admitted ? limits->unsentBytes : limits->strangerUnsentBytes);
        if (unsent.fetch_add(size) + size <= limit)
            return true;
        unsent -= size;
        return false;
    }

    // The peer does not read what it is sent: what waits for it is dropped, and nothing more of it is handled.
    void Abandon()
    {
        closeAsked = true;
        if (abandoned.exchange(true))
            return;
        end.Closing();
        asio::post(Network(), [self = shared_from_this()] {
            NetworkClosings().Closed("it leaves what it is sent unread");
            self->Finish();
        });
    }

    void Queue(std::string frame)
    {
        if (finished || closeWhenSent)
        {
            unsent -= frame.size();
            return;
        }
        outbox.push_back(std::move(frame));
        if (open && outbox.size() == 1)
            Write();
    }

    void Write()
    {
        asio::async_write(socket, asio::buffer(outbox.front()),
                          [self = shared_from_this()](Error error, std::size_t) { self->OnWritten(error); });
    }

    void OnWritten(Error error)
    {
        unsent -= outbox.front().size();
        outbox.pop_front();
        // The reader reports a broken connection, once it has delivered the peer's last words.
        for (; error && !outbox.empty(); outbox.pop_front())
            unsent -= outbox.front().size();
        if (!outbox.empty())
            Write();
        else if (closeWhenSent)
            Finish();
    }

    // A frame's time runs from the first of its bytes to arrive.
    void WatchFrame(bool frameEnded)
    {
        if (!limits || finished)
            return;
        if (frameEnded || !frames.Pending())
        {
            frameDeadline.cancel();
            ++frameWatch; // a deadline that has already passed no longer counts
            frameWatched = false;
        }
        if (!frames.Pending() || std::exchange(frameWatched, true))
            return;
        frameDeadline.expires_after(limits->frameWithin);
        frameDeadline.async_wait([self = shared_from_this(), watch = frameWatch](Error error) {
            if (!error && watch == self->frameWatch)
            {
                NetworkClosings().Closed("its frame stalled");
                self->Finish();
            }
        });
    }

    Tcp::socket socket;
    const traffic::End::Side side;
    traffic::End end;
    const std::optional<LinkLimits> limits;
    const std::shared_ptr<Places> places;
    asio::steady_timer admission{Network()};
    Time strangerSince;
    std::size_t bytesAsStranger = 0;   // since strangerSince
    std::size_t handledAsStranger = 0; // frames, since strangerSince
    Time lastHandled;
    asio::steady_timer frameDeadline{Network()};
    std::atomic<bool> admitted = false;
    std::atomic<bool> reserved = false; // holds a place while its login is judged, and is not admitted yet
    bool frameWatched = false;
    unsigned frameWatch = 0;
    bool frameEnded = false; // whether the turn awaited comes after a frame
    bool awaitingTurn = false;
    std::uint64_t turnsEnd = 0;
    std::size_t inflatingHeld = 0; // of the room for frames that inflate past a slice
    FrameReader frames;
    std::array<char, 16384> chunk;
    std::deque<std::string> outbox;
    std::atomic<std::size_t> unsent = 0; // bytes given to Send and not yet written, in the outbox or on their way to it
    std::atomic<bool> closeAsked = false;
    std::atomic<bool> abandoned = false;
    bool open = false;
    bool closeWhenSent = false;
    bool finished = false;
};

void Turns::Wait(std::shared_ptr<TcpLink> link)
{
    const std::uint64_t starts = std::max(now, link->TurnsEnd());
    waiting.insert({starts + link->NextCost(), ++queued, starts, std::move(link)});
    if (!std::exchange(posted, true))
        GoRound(0);
}

bool Turns::MayInflate(std::shared_ptr<TcpLink> link, std::size_t bytes)
{
    if (awaitingRoom.empty() && inflating + bytes <= kInflatingRoom)
    {
        inflating += bytes;
        return true;
    }
    awaitingRoom.emplace_back(std::move(link), bytes);
    return false;
}

void Turns::Inflated(std::size_t bytes)
{
    inflating -= bytes;
    while (!awaitingRoom.empty())
    {
        const auto [weak, needs] = awaitingRoom.front();
        const auto link = weak.lock();
        if (link && inflating + needs > kInflatingRoom)
            return;
        awaitingRoom.pop_front();
        if (link && !link->Finished())
        {
            inflating += needs;
            link->MayInflate(needs);
        }
    }
}

// One turn at a time, so that whatever else the network thread has to do comes between them. A turn may hold the
// thread for a while, so what else it has to do, such as taking new connections and serving the portal, goes a round
// for every 64 KiB that it cost before the next turn: with one round between turns, connections that came at once
// were taken one a turn, and a portal request, which takes a few rounds, waited a turn for each.
void Turns::TakeOne()
{
    constexpr std::uint64_t kBytesARound = 64 << 10;
    auto next = waiting.extract(waiting.begin());
    const std::uint64_t starts = next.value().starts;
    TcpLink& link = *next.value().link;
    link.TakeTurn(starts);
    // By a slice's worth at most: a frame read once inflated costs megabytes, and moved on by that, where the turns
    // stand would pass every turn that waited beside it, so that a small request coming after waited for all of them.
    constexpr std::uint64_t kMostOfASlice = kEachTurn + 5 + FrameReader::InflatingCost(kSlice) + kSlice;
    now += std::min<std::uint64_t>(link.TurnsEnd() - starts, kMostOfASlice);
    if (waiting.empty())
        posted = false;
    else
        GoRound((link.TurnsEnd() - starts) / kBytesARound);
}

void Turns::GoRound(std::uint64_t rounds)
{
    asio::post(Network(), [this, rounds] { rounds == 0 ? TakeOne() : GoRound(rounds - 1); });
}

} // namespace

std::optional<std::string> ResolveHost(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    Error error;
    const auto found = Tcp::resolver(Network()).resolve(Tcp::v4(), name, "0", Tcp::resolver::numeric_service, error);
    if (error || found.empty())
        return std::nullopt;
    return found.begin()->endpoint().address().to_string();
}

std::shared_ptr<Link> Connect(const std::string& address, int port, LinkHandlers handlers)
{
    const Tcp::endpoint target(asio::ip::make_address_v4(address), static_cast<std::uint16_t>(port));
    auto link = std::make_shared<TcpLink>(Tcp::socket(Network()), traffic::End::Caller);
    link->handlers = std::move(handlers);
    link->ConnectTo(target);
    return link;
}

class Listener::Socket : public std::enable_shared_from_this<Socket>
{
public:
    Socket(int port, Acceptor handler, LinkLimits ownLimits)
        : acceptor(Network(), {asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)}),
          accept(std::move(handler)), limits(ownLimits)
    {
    }

    int Port() const { return acceptor.local_endpoint().port(); }

    void AcceptNext()
    {
        acceptor.async_accept([self = shared_from_this()](Error error, Tcp::socket connected) {
            if (!self->acceptor.is_open())
                return;
            if (!error)
            {
                self->Adopt(std::move(connected));
                return self->AcceptNext();
            }
            // Trying again at once would only fail again, as fast as it can.
            host::logError("link", "cannot accept a connection: " + error.message());
            self->pause.expires_after(self->limits.acceptAgainAfter);
            self->pause.async_wait([self](Error) {
                if (self->acceptor.is_open())
                    self->AcceptNext();
            });
        });
    }

    void Stop()
    {
        Error ignored;
        acceptor.close(ignored);
        pause.cancel();
        for (const auto& weak : links)
            if (const auto link = weak.lock())
                link->Finish();
    }

private:
    void Adopt(Tcp::socket connected)
    {
        std::erase_if(links, [](const auto& weak) { return weak.expired(); });
        std::shared_ptr<TcpLink> going;
        std::size_t strangers = 0;
        for (const auto& weak : links)
            if (const auto link = weak.lock(); link && link->IsCountedStranger())
            {
                ++strangers;
                if (!going || GoesBefore(*link, *going))
                    going = link;
            }
        if (strangers >= limits.strangers && going)
            going->Finish();
        const auto link = std::make_shared<TcpLink>(std::move(connected), traffic::End::Acceptor, limits, places);
        links.push_back(link);
        link->handlers = accept(link);
        link->Open();
    }

    // Which stranger a full port closes first. Turning the newcomer away would let a few idle sockets, renewed in time,
    // keep every player out, and an honest client logs in within moments, so one that has been there a while goes; a
    // link that has logged out counts from then, and one whose login waits for its hash holds a place of its own
    // meanwhile. A login takes a greeting and then the login, each in a turn of its own: closed oldest first, it
    // outlived strangers that send one frame and connect again, and 70 of them closed 3 to 10 fresh logins of 13. So
    // first goes one that has had as many frames handled as a login takes and is still a stranger, whatever it sends
    // next. Then one whose frames do not wait for their turn, the one idle longest first: an honest client sends its
    // login as soon as its greeting is answered, and 64 strangers that greeted and then sat idle, ranked by the frames
    // they had had handled, outlasted every newcomer whose greeting was still to be handled, letting in 1 login of 13.
    // One whose frames wait for their turn goes only when every one's do, so that the cap still bounds them: taken for
    // idle, logins that needed no hash were closed while their turn was still to come, 8 of 18 beside 64 clients
    // logging in and out again and again. Of those, the one that has had the fewest frames handled, then the one that
    // has sent the most, as a login is a few hundred bytes: a newcomer's turn comes after those of the links already
    // waiting, and a login sent whole became the oldest as its turn came, and was closed. Last, the oldest.
    bool GoesBefore(const TcpLink& link, const TcpLink& other) const
    {
        const auto standing = [this](const TcpLink& each) {
            return std::pair(each.FramesHandledAsStranger() >= limits.framesToLogIn ? 0 : 1, each.WaitsForTurn());
        };
        if (standing(link) != standing(other))
            return standing(link) < standing(other);
        if (!link.WaitsForTurn() && link.IdleSince() != other.IdleSince())
            return link.IdleSince() < other.IdleSince();
        if (link.FramesHandledAsStranger() != other.FramesHandledAsStranger())
            return link.FramesHandledAsStranger() < other.FramesHandledAsStranger();
        if (link.BytesAsStranger() != other.BytesAsStranger())
            return link.BytesAsStranger() > other.BytesAsStranger();
        return link.StrangerSince() < other.StrangerSince();
    }

    Tcp::acceptor acceptor;
    Acceptor accept;
    const LinkLimits limits;
    const std::shared_ptr<Places> places = std::make_shared<Places>(0);
    asio::steady_timer pause{Network()};
    std::vector<std::weak_ptr<TcpLink>> links;
};

Listener::Listener(int port, Acceptor accept, LinkLimits limits)
    : socket(std::make_shared<Socket>(port, std::move(accept), limits)), boundPort(socket->Port())
{
    traffic::SetListening(boundPort, true);
    asio::post(Network(), [started = socket] { started->AcceptNext(); });
}

Listener::~Listener()
{
    traffic::SetListening(boundPort, false);
    const auto stopped = std::make_shared<std::promise<void>>();
    asio::post(Network(), [stopping = socket, stopped] {
        stopping->Stop();
        stopped->set_value();
    });
    stopped->get_future().wait();
}

} // namespace sfs
