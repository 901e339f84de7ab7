// The client of the chat service: one account, one room at a time, text messages. Every request is answered through
// the listeners, on the game thread and in a later frame. A lost connection is repaired silently.
#pragma once

#include "platform/chat/Protocol.h"
#include "platform/engine/scene/Scheduler.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace sfs
{
class Object;
}

namespace chat
{
struct Room
{
    unsigned id = 0;
};

struct Message
{
    static Message createTextMessage(const Room& room, std::string text) { return {room, std::move(text)}; }

    Room room;
    std::string text;
    std::string sender = {}; // an account
    int id = 0;              // rises with time; 0 until the service has taken the message
};

class Delegate
{
public:
    virtual ~Delegate() = default;
    virtual void onLogin(int /*code*/, const std::string& /*user*/) {}
    virtual void onGetProfile(int /*code*/, const std::string& /*user*/) {}
    virtual void onLogout(int /*code*/) {}
    virtual void onEnterRoom(int /*code*/, const Room&) {}
    virtual void onLeaveRoom(int /*code*/, const Room&) {}
    virtual void onSendMessage(int /*code*/, const Message&) {}
    virtual void onReceiveMessage(const Message&) {}
    // The messages that were missed have all been received.
    virtual void onGetMessageList(int /*code*/, unsigned /*count*/) {}
};

class Api
{
public:
    static Api& getInstance();

    // For a port whose chat service is reached through Java; this one speaks to its socket.
    void setJVM(void* vm) { javaVm = vm; }

    void addListener(Delegate& listener);
    void removeListener(Delegate& listener);

    // The most messages that getMessageList gives, and how many old ones come with entering a room.
    void setMessageReadIncrement(unsigned count) { readIncrement = count; }
    void setMessageRequestIncrement(unsigned count) { requestIncrement = count; }

    // The service is the one of the settings. While it cannot be reached, the answer waits.
    void login(const std::string& user, const std::string& secret);
    void logout();

    void enterRoom(const Room& target);
    void leaveRoom(const Room& target);
    // Starts the delivery of the room's messages, with those that this account has not read.
    void beginReceiveOfflineMessage();
    void sendMessage(Message message);

    // The latest messages held, oldest first.
    std::vector<Message> getMessageList(const Room& target) const;
    // Of other accounts' messages.
    int getUnreadMessageCount(const Room& target) const;
    void markMessagesAsRead(const Room& target);
    // Both forget only what this device holds.
    void deleteMessages(const Room& target, const std::vector<Message>& messages);
    void clearLocalRoomList();

private:
    class Connection;

    Api() = default;
    void connect();
    void send(const char* op, sfs::Object request);
    void mainLoop(float seconds);
    void onAnswer(const sfs::Object& answer);
    void onLoginAnswer(int code);
    void onEntered(int code, const sfs::Object& answer);
    void onSent(int code, int id);
    void onLine(const sfs::Object& line);
    void onConnectionLost();
    void hold(const Message& message);
    void tellRead();

    template <class... Parameters, class... Arguments>
    void tell(void (Delegate::*callback)(Parameters...), const Arguments&... arguments);

    void* javaVm = nullptr;
    std::vector<Delegate*> listeners;
    unsigned readIncrement = 0;
    unsigned requestIncrement = 0;

    std::string account;
    std::string password;
    bool wantsLogin = false;
    bool loggedIn = false;
    std::shared_ptr<Connection> connection;
    float secondsToRetry = 0;
    engine::Timer loop;

    Room room;
    bool listening = false;
    std::deque<Message> held;
    std::deque<Message> unanswered; // sent, in order
    std::vector<Message> unsent;    // to be reported as failed
    int lastId = 0;
    int lastReadId = 0;
    int toldReadId = 0; // the last that the service has heard of
    int unread = 0;
};
} // namespace chat
