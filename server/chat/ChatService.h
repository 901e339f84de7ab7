// The chat service's socket. It speaks what platform/chat/Protocol.h describes.
#pragma once

#include "platform/sfs/Link.h"
#include "server/world/Game.h"

#include <list>

namespace server
{

class WorldRoom;

class ChatService
{
public:
    explicit ChatService(Game& itsGame);

    int Port() const { return listener.Port(); }
    // The caller holds the game's mutex.
    void DropAll();

private:
    struct Member
    {
        std::shared_ptr<sfs::Link> link;
        int uid = 0; // 0 unless logged in
        int failedLogins = 0;
        bool listening = false;
    };

    // What goes out once the request's transaction is kept.
    using Outgoing = std::vector<std::pair<sfs::Link*, Object>>;

    sfs::LinkHandlers Accept(const std::shared_ptr<sfs::Link>& link);
    void OnRequest(Member& member, const Object& request);
    Object Answer(WorldRoom& room, Member& member, const Object& request, Outgoing& lines);
    Object LogIn(WorldRoom& room, Member& member, const Object& request);

    Game& game;
    std::list<Member> members;
    sfs::Listener listener; // last, so that it stops before the rest goes
};

} // namespace server
