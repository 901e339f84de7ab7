// Another player in the world chat, who speaks the service's protocol directly. Every call returns once the network is
// quiet.
#pragma once

#include "platform/chat/Protocol.h"
#include "platform/sfs/Link.h"
#include "platform/sfs/Traffic.h"
#include "server/Server.h"
#include "server/chat/WorldRoom.h"

#include <mutex>

namespace test
{
class ChatPeer
{
public:
    // Logs in, with the player's true password unless another is given, and listens.
    ChatPeer(server::Server& server, int uid, std::string password = {})
    {
        server.WithPlayer(uid, [&](server::Player& player) {
            nick = player.TextVar("nick");
            if (password.empty())
                password = server::WorldRoom(player.world).PasswordOf(uid);
        });
        sfs::LinkHandlers handlers;
        handlers.received = [this](const sfs::Object& message) {
            const std::scoped_lock lock(mutex);
            received.push_back(message);
        };
        link = sfs::Connect(server.ClientSettings().chatHost, server.ClientSettings().chatPort, handlers);
        sfs::traffic::WaitUntilQuiet();
        loginCode = Ask({{"op", chat::kOpLogin}, {"account", std::to_string(uid)}, {"password", password}});
        Ask({{"op", chat::kOpListen}, {"room", server::kWorldRoomId}});
    }

    ~ChatPeer()
    {
        link->Close();
        sfs::traffic::WaitUntilQuiet();
    }

    // Both give the service's code.
    int Send(const std::string& text)
    {
        return Ask({{"op", chat::kOpSend}, {"room", server::kWorldRoomId}, {"text", text}});
    }
    int Say(const std::string& words) { return Send("1:" + nick + ":" + words); }

    // The service's answer to the login.
    int loginCode = chat::kCodeNoConnection;

    std::vector<std::string> Heard()
    {
        sfs::traffic::WaitUntilQuiet();
        const std::scoped_lock lock(mutex);
        std::vector<std::string> lines;
        for (const sfs::Object& message : received)
            if (message.GetUtfString("op") == chat::kOpLine)
                lines.push_back(message.GetUtfString("text"));
        return lines;
    }

private:
    int Ask(const sfs::Object& request)
    {
        link->Send(request);
        sfs::traffic::WaitUntilQuiet();
        const std::scoped_lock lock(mutex);
        return received.empty() ? chat::kCodeNoConnection : received.back().GetInt("code");
    }

    std::string nick;
    std::mutex mutex;
    std::vector<sfs::Object> received;
    std::shared_ptr<sfs::Link> link;
};
} // namespace test
