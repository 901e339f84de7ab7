// The game's side of the world chat: it logs in, enters the one room, and keeps the lines that the chat windows show.
// A line's text is its kind, the sender's name and the words, joined by ":".
#pragma once

#include "platform/chat/Chat.h"

enum eChatKind
{
    CHAT_ANNOUNCEMENT = 0,
    CHAT_PLAYER_LINE = 1,
};

class ChatMessageData : public chat::Delegate
{
public:
    static ChatMessageData* SharedChatMessageData();
    ~ChatMessageData() override { ClearData(); }

    void AddListenner();
    void RemoveListener();

    // With the account that the game server handed out. The room is entered when the login is answered.
    void LoginChatRoom();
    void LogoutChatRoom();
    void EnterChatRoom();
    void LeaveChatRoom();

    // The line joins the list once the service has taken it.
    void SendMessage(int kind, const std::string& name, const std::string& text);
    void ReceiveOfflineMessage();
    // Oldest first.
    const std::vector<chat::Message>& GetMessageList() const { return messages; }
    int GetChatRoomUnReadMessageCount() const;
    void MarkMessageAsRead();
    void ClearData();

    void onLogin(int code, const std::string& user) override;
    void onEnterRoom(int code, const chat::Room&) override;
    void onLeaveRoom(int code, const chat::Room&) override;
    void onSendMessage(int code, const chat::Message& message) override;
    void onReceiveMessage(const chat::Message& message) override;
    void onGetMessageList(int code, unsigned count) override;

private:
    ChatMessageData() = default;
    void Announce(const chat::Message* message) const;

    chat::Room room;
    std::vector<chat::Message> messages;
    bool inRoom = false;
};
