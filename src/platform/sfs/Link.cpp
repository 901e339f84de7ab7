#include "platform/sfs/Link.h"

#include "platform/host/Log.h"
#include "platform/sfs/Codec.h"
#include "platform/sfs/Traffic.h"

#include <array>
#include <deque>
#include <future>
#include <thread>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

namespace sfs
{
namespace
{

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using Error = boost::system::error_code;

// Started on first use; it runs until the process ends.
asio::io_context& Network()
{
    static asio::io_context* const context = [] {
        auto* const created = new asio::io_context(1);
        std::thread([created, keepRunning = asio::make_work_guard(*created)] { created->run(); }).detach();
        return created;
    }();
    return *context;
}

// Only Send, Close and ConnectTo may be called off the network thread.
class TcpLink : public Link, public std::enable_shared_from_this<TcpLink>
{
public:
    TcpLink(Tcp::socket connected, traffic::End::Side ownSide) : socket(std::move(connected)), side(ownSide), end(side)
    {
    }

    void Send(const Object& message) override
    {
        std::string frame = EncodeFrame(message);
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
        Error ignored;
        socket.close(ignored);
        if (const auto closed = std::exchange(handlers, {}).closed)
            closed();
        end.Closed();
    }

    LinkHandlers handlers;

private:
    void Queue(std::string frame)
    {
        if (finished || closeWhenSent)
            return;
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
        outbox.pop_front();
        // The reader reports a broken connection, once it has delivered the peer's last words.
        if (error)
            outbox.clear();
        if (!outbox.empty())
            Write();
        else if (closeWhenSent)
            Finish();
    }

    void Read()
    {
        socket.async_read_some(asio::buffer(chunk), [self = shared_from_this()](Error error, std::size_t size) {
            if (error || !self->Deliver({self->chunk.data(), size}))
                self->Finish();
            else
                self->Read();
        });
    }

    bool Deliver(std::string_view bytes)
    try
    {
        frames.Feed(bytes);
        while (const auto message = frames.Next())
        {
            if (handlers.received && !closeAsked)
                handlers.received(*message);
            end.Handled();
        }
        return true;
    }
    catch (const std::exception& error)
    {
        host::logError("link", std::string("closing a connection: ") + error.what());
        return false;
    }

    Tcp::socket socket;
    const traffic::End::Side side;
    traffic::End end;
    FrameReader frames;
    std::array<char, 16384> chunk;
    std::deque<std::string> outbox;
    std::atomic<bool> closeAsked = false;
    bool open = false;
    bool closeWhenSent = false;
    bool finished = false;
};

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
    Socket(int port, Acceptor handler)
        : acceptor(Network(), {asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)}),
          accept(std::move(handler))
    {
    }

    int Port() const { return acceptor.local_endpoint().port(); }

    void AcceptNext()
    {
        acceptor.async_accept([self = shared_from_this()](Error error, Tcp::socket connected) {
            if (!self->acceptor.is_open())
                return;
            if (!error)
                self->Adopt(std::move(connected));
            self->AcceptNext();
        });
    }

    void Stop()
    {
        Error ignored;
        acceptor.close(ignored);
        for (const auto& weak : links)
            if (const auto link = weak.lock())
                link->Finish();
    }

private:
    void Adopt(Tcp::socket connected)
    {
        const auto link = std::make_shared<TcpLink>(std::move(connected), traffic::End::Acceptor);
        std::erase_if(links, [](const auto& weak) { return weak.expired(); });
        links.push_back(link);
        link->handlers = accept(link);
        link->Open();
    }

    Tcp::acceptor acceptor;
    Acceptor accept;
    std::vector<std::weak_ptr<TcpLink>> links;
};

Listener::Listener(int port, Acceptor accept)
    : socket(std::make_shared<Socket>(port, std::move(accept))), boundPort(socket->Port())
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
