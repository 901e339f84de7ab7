/*
 * Turns the chat service's callbacks into a list of lines and an event for the windows. The order
 * is listener, login, then room: the login's answer sets the room and enters it, and the answer to
 * that marks the player as inside and copies the service's lines. Sent and received lines are
 * appended afterwards. Each announcement carries the unread count, asked afresh from the service.
 */
#include "social/chat/ChatMessageData.h"

#include "core/events/EventHandleQueue.h"
#include "core/net/LoginData.h"
#include "platform/host/Fresh.h"

namespace
{
constexpr unsigned kReadIncrement = 20;
constexpr unsigned kRequestIncrement = 15;
// A longer list starts afresh with the next line received.
constexpr std::size_t kMostMessages = 500;

chat::Api& Service()
{
    return chat::Api::getInstance();
}
} // namespace

ChatMessageData* ChatMessageData::SharedChatMessageData()
{
    // The constructor is private, and the lambda may call it because it stands inside a member
    // function.
    static fresh::Renewable<ChatMessageData> shared([](void* at) { return new (at) ChatMessageData; });
    return shared.Get();
}

void ChatMessageData::AddListenner()
{
    Service().addListener(*this);
}

void ChatMessageData::RemoveListener()
{
    Service().removeListener(*this);
}

void ChatMessageData::LoginChatRoom()
{
    // Cleared here because onLogin ignores its answer while inRoom is still true, and
    // LogoutChatRoom doesn't reset it.
    inRoom = false;
    Service().setMessageReadIncrement(kReadIncrement);
    Service().setMessageRequestIncrement(kRequestIncrement);
    const CLoginData* login = CLoginData::ShareLoginData();
    Service().login(login->chatAccount, login->chatPassword);
}

void ChatMessageData::LogoutChatRoom()
{
    Service().logout();
}

void ChatMessageData::EnterChatRoom()
{
    // `room` is filled in by onLogin, so entering makes sense only after that.
    if (!inRoom)
        Service().enterRoom(room);
}

void ChatMessageData::LeaveChatRoom()
{
    inRoom = false;
    Service().leaveRoom(room);
}

void ChatMessageData::SendMessage(int kind, const std::string& name, const std::string& text)
{
    // Kind 1, name "Ann" and text "hi: all" become "1:Ann:hi: all". The words come last, so a
    // colon in them does no harm if a reader splits only at the first two.
    Service().sendMessage(chat::Message::createTextMessage(room, std::to_string(kind) + ":" + name + ":" + text));
}

void ChatMessageData::ReceiveOfflineMessage()
{
    Service().beginReceiveOfflineMessage();
}

int ChatMessageData::GetChatRoomUnReadMessageCount() const
{
    return Service().getUnreadMessageCount(room);
}

void ChatMessageData::MarkMessageAsRead()
{
    Service().markMessagesAsRead(room);
    Announce(nullptr);
}

void ChatMessageData::ClearData()
{
    // The service needs the list to know what to delete, so it is emptied only afterwards.
    Service().deleteMessages(room, messages);
    messages.clear();
    Service().clearLocalRoomList();
}

void ChatMessageData::onLogin(int code, const std::string&)
{
    // Only this one code stops the entry, and any other goes on to the room. A repeated answer
    // inside the room is ignored.
    if (inRoom || code == chat::kCodeLoginFailed)
        return;
    room = {static_cast<unsigned>(CLoginData::ShareLoginData()->chatWorldRoomId)};
    EnterChatRoom();
}

void ChatMessageData::onEnterRoom(int code, const chat::Room&)
{
    if (code != chat::kCodeOk)
        return;
    // The flag is set before the offline messages are requested. The lines copied here are not
    // announced by this method.
    inRoom = true;
    ReceiveOfflineMessage();
    for (const chat::Message& message : Service().getMessageList(room))
        messages.push_back(message);
}

void ChatMessageData::onLeaveRoom(int code, const chat::Room&)
{
    if (code != chat::kCodeOk)
        return;
    inRoom = false;
    // From here on no callbacks arrive until AddListenner is called again.
    RemoveListener();
    ClearData();
}

void ChatMessageData::onSendMessage(int code, const chat::Message& message)
{
    if (code != chat::kCodeOk)
        return;
    messages.push_back(message);
    Announce(&message);
}

void ChatMessageData::onReceiveMessage(const chat::Message& message)
{
    // The test comes before the append: 500 lines grow to 501, and the next one received clears
    // them and stands alone. Sent lines skip this test.
    if (messages.size() > kMostMessages)
        messages.clear();
    messages.push_back(message);
    Announce(&message);
}

void ChatMessageData::onGetMessageList(int, unsigned)
{
    Announce(nullptr);
}

void ChatMessageData::Announce(const chat::Message* message) const
{
    // `message` is the line just added, or null when the change concerns no single line. It points
    // to the callback's argument, not into `messages`, so receivers should not keep it.
    SendEvent(EVENT_CHAT_MESSAGES_CHANGED, stEventArg(GetChatRoomUnReadMessageCount()).With(message));
}
