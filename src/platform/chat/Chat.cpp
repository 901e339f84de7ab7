/*
 * Runs a chat session over one socket and reports to listeners on the game thread. The link's
 * handlers store what arrives in a locked inbox; mainLoop takes it from there and onAnswer sorts
 * it by its op. Requests go out through send, which drops them until the login is accepted. The
 * room's messages, the read marks and the listening flag live in Api rather than in the
 * connection, so a new connection can resume after lastId.
 */
#include "platform/chat/Chat.h"

#include "platform/host/Fresh.h"
#include "platform/host/Settings.h"
#include "platform/sfs/Link.h"

#include <algorithm>
#include <mutex>

namespace chat
{
namespace
{
constexpr float kRetrySeconds = 5;
constexpr std::size_t kMostHeld = 200;
constexpr std::size_t kLongestText = 4096;

Message readLine(const Room& room, const sfs::Object& line)
{
    return {room, line.GetUtfString("text"), line.GetUtfString("sender"), line.GetInt("id")};
}
} // namespace

// One socket, and what it has brought that the game thread has yet to take.
class Api::Connection
{
public:
    struct Arrivals
    {
        std::vector<sfs::Object> answers;
        bool closed = false;
    };

    Connection(const std::string& address, int port, const sfs::Object& greeting)
    {
        sfs::LinkHandlers handlers;
        handlers.opened = [greeting](sfs::Link& opened) { opened.Send(greeting); };
        // The handler shares the inbox and does not refer to the connection, so a callback that
        // comes after the connection is destroyed still has somewhere to write.
        handlers.received = [box = inbox](const sfs::Object& answer) {
            const std::scoped_lock lock(box->mutex);
            box->arrivals.answers.push_back(answer);
        };
        handlers.closed = [box = inbox] {
            const std::scoped_lock lock(box->mutex);
            box->arrivals.closed = true;
        };
        link = sfs::Connect(address, port, std::move(handlers));
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { link->Close(); }

    void send(const sfs::Object& request) { link->Send(request); }

    Arrivals take()
    {
        const std::scoped_lock lock(inbox->mutex);
        return std::exchange(inbox->arrivals, {});
    }

private:
    struct Inbox
    {
        std::mutex mutex;
        Arrivals arrivals;
    };

    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::shared_ptr<sfs::Link> link;
};

Api& Api::getInstance()
{
    static fresh::Renewable<Api> instance([](void* at) { return new (at) Api; });
    return *instance.Get();
}

void Api::addListener(Delegate& listener)
{
    removeListener(listener);
    listeners.push_back(&listener);
}

void Api::removeListener(Delegate& listener)
{
    std::erase(listeners, &listener);
}

template <class... Parameters, class... Arguments>
void Api::tell(void (Delegate::*callback)(Parameters...), const Arguments&... arguments)
{
    // Walks a copy, so a callback may add or remove listeners without upsetting the loop.
    for (Delegate* listener : std::vector(listeners))
        (listener->*callback)(arguments...);
}

void Api::login(const std::string& user, const std::string& secret)
{
    logout();
    account = user;
    password = secret;
    wantsLogin = true;
    connect();
    if (!loop.isActive())
        loop.start(0, [this](float seconds) { mainLoop(seconds); });
}

void Api::logout()
{
    if (loggedIn)
        engine::postToGameThread([this] { tell(&Delegate::onLogout, kCodeOk); });
    wantsLogin = listening = false;
    onConnectionLost();
}

void Api::connect()
{
    // Set before anything can fail, so a failed attempt is also followed by the full five seconds
    // of waiting.
    secondsToRetry = kRetrySeconds;
    const host::Settings& settings = host::settings();
    if (settings.chatHost.empty())
        return;
    if (const auto address = sfs::ResolveHost(settings.chatHost))
        connection = std::make_shared<Connection>(
            *address, settings.chatPort, sfs::Object{{"op", kOpLogin}, {"account", account}, {"password", password}});
}

void Api::send(const char* op, sfs::Object request)
{
    // loggedIn is cleared together with the connection, so when it is true the pointer is set.
    if (loggedIn)
        connection->send(request.Put("op", op));
}

void Api::enterRoom(const Room& target)
{
    room = target;
    send(kOpEnter, {{"room", room.id}, {"count", requestIncrement}});
}

void Api::leaveRoom(const Room& target)
{
    listening = false;
    send(kOpLeave, {{"room", target.id}});
}

void Api::beginReceiveOfflineMessage()
{
    listening = true;
    send(kOpListen, {{"room", room.id}, {"after", lastId}});
}

void Api::sendMessage(Message message)
{
    message.sender = account;
    // The limit counts bytes, not characters: 4096 pass and 4097 do not. A message turned away
    // here is reported by the next mainLoop with kCodeNoConnection.
    if (!loggedIn || message.text.size() > kLongestText)
        return unsent.push_back(std::move(message));
    send(kOpSend, {{"room", message.room.id}, {"text", message.text}});
    // The answer brings an id but no text, so onSent pairs it with the oldest message waiting
    // here.
    unanswered.push_back(std::move(message));
}

std::vector<Message> Api::getMessageList(const Room& target) const
{
    // With 50 held and an increment of 20 this gives the last 20; with 5 held, all 5; for another
    // room, none.
    const std::size_t count = target.id == room.id ? std::min<std::size_t>(held.size(), readIncrement) : 0;
    return {held.end() - static_cast<std::ptrdiff_t>(count), held.end()};
}

int Api::getUnreadMessageCount(const Room& target) const
{
    return target.id == room.id ? unread : 0;
}

void Api::markMessagesAsRead(const Room& target)
{
    if (target.id != room.id)
        return;
    unread = 0;
    lastReadId = lastId;
    tellRead();
}

// What was read while the connection was down is told once it is back.
void Api::tellRead()
{
    if (!loggedIn || toldReadId == lastReadId)
        return;
    send(kOpRead, {{"id", lastReadId}});
    toldReadId = lastReadId;
}

void Api::deleteMessages(const Room& target, const std::vector<Message>& messages)
{
    if (target.id == room.id)
        std::erase_if(held, [&](const Message& one) { return std::ranges::count(messages, one.id, &Message::id); });
}

void Api::clearLocalRoomList()
{
    held.clear();
    lastId = lastReadId = toldReadId = unread = 0;
}

void Api::mainLoop(float seconds)
{
    // Emptied before the calls, since a listener may send again at once; what that adds to unsent
    // waits for the next pass.
    for (const Message& message : std::exchange(unsent, {}))
        tell(&Delegate::onSendMessage, kCodeNoConnection, message);
    if (!connection)
    {
        if (wantsLogin && (secondsToRetry -= seconds) <= 0)
            connect();
        return;
    }

    // A listener may log out or in again, and nothing of the old connection counts after that.
    const std::shared_ptr<Connection> current = connection;
    // Holding current also keeps the old object alive, so a new connection cannot get its address
    // and pass for it.
    const Connection::Arrivals arrivals = current->take();
    for (const sfs::Object& answer : arrivals.answers)
        if (connection == current)
            onAnswer(answer);
    // Looked at last, so that answers which came before the close still count.
    if (arrivals.closed && connection == current)
        onConnectionLost();
}

void Api::onAnswer(const sfs::Object& answer)
{
    const std::string& op = answer.GetUtfString("op");
    const int code = answer.GetInt("code");
    if (op == kOpLogin)
        onLoginAnswer(code);
    else if (op == kOpEnter)
        onEntered(code, answer);
    else if (op == kOpListen)
        tell(&Delegate::onGetMessageList, code, static_cast<unsigned>(held.size()));
    else if (op == kOpLeave)
        tell(&Delegate::onLeaveRoom, code, room);
    else if (op == kOpSend)
        onSent(code, answer.GetInt("id"));
    else if (op == kOpLine)
        onLine(answer);
}

void Api::onLoginAnswer(int code)
{
    loggedIn = code == kCodeOk;
    // A refused login ends the retries: logout clears wantsLogin and listening, so the code falls
    // through to onLogin with the refusal. loggedIn is already false, so no onLogout is posted.
    // After a repaired connection listening is still true, and delivery resumes without telling
    // onLogin.
    if (!loggedIn)
        logout();
    tellRead();
    if (listening)
        beginReceiveOfflineMessage();
    else
        tell(&Delegate::onLogin, code, account);
}

void Api::onEntered(int code, const sfs::Object& answer)
{
    if (code == kCodeOk)
    {
        clearLocalRoomList();
        for (const sfs::Value& line : answer.GetSFSArray("history"))
            hold(readLine(room, line.AsObject()));
        // Overrides what hold made of lastId, so that listening starts right after the read mark:
        // a mark of 40 with no history makes the next listen request ask for lines after 40.
        lastId = lastReadId = toldReadId = answer.GetInt("read");
    }
    tell(&Delegate::onEnterRoom, code, room);
}

void Api::onSent(int code, int id)
{
    if (unanswered.empty())
        return;
    Message message = std::move(unanswered.front());
    unanswered.pop_front();
    message.id = id;
    if (code == kCodeOk)
        hold(message);
    tell(&Delegate::onSendMessage, code, message);
}

void Api::onLine(const sfs::Object& line)
{
    const Message message = readLine(room, line);
    hold(message);
    unread += message.sender != account;
    tell(&Delegate::onReceiveMessage, message);
}

void Api::onConnectionLost()
{
    connection.reset();
    loggedIn = false;
    secondsToRetry = kRetrySeconds;
    // Messages whose answer can no longer come join unsent, and the next mainLoop reports them as
    // failed. wantsLogin is untouched, so after a drop the loop connects again.
    unsent.insert(unsent.end(), unanswered.begin(), unanswered.end());
    unanswered.clear();
}

void Api::hold(const Message& message)
{
    lastId = std::max(lastId, message.id);
    held.push_back(message);
    if (held.size() > kMostHeld)
        held.pop_front();
}
} // namespace chat
