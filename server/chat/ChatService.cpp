/*
 * Serves the chat socket. Accept keeps a Member for each connection, whose handlers pass frames to
 * OnRequest and erase the Member when the link closes. OnRequest lets Answer work inside a Game
 * transaction and gathers the lines for other clients, to be sent once that transaction is
 * through. The Game's mutex guards the list of members as well as the world, so the handlers take
 * it first and DropAll expects it held. Until a login succeeds, a member's uid is 0 and other
 * operations are refused.
 */
#include "server/chat/ChatService.h"

#include "platform/chat/Protocol.h"
#include "platform/host/Log.h"
#include "server/chat/WorldRoom.h"

#include <algorithm>

namespace server
{
namespace
{

Object DescribeHistory(WorldRoom& room, int uid, int count)
{
    const int lastRead = room.LastRead(uid).asInt();
    std::vector<Object> lines = room.Lines();
    // Lines not yet read are left out here; a client gets them by listening. With ids 1 to 50, 45
    // read and a count of 10, the history is 36 to 45.
    std::erase_if(lines, [&](const Object& line) { return line.GetInt("id") > lastRead; });
    // The clamp keeps the iterator inside the vector when the client asks for a negative count or
    // for more lines than there are.
    lines.erase(lines.begin(), lines.end() - std::clamp<std::ptrdiff_t>(count, 0, std::ssize(lines)));
    return {{"history", Array::Of(lines)}, {"read", lastRead}};
}

// A chat client's first frame is its login: one that has had a frame handled and is still a stranger has failed it.
sfs::LinkLimits ChatLinks(sfs::LinkLimits limits)
{
    limits.framesToLogIn = 1;
    return limits;
}

} // namespace

ChatService::ChatService(Game& itsGame)
    : game(itsGame),
      listener(
          game.options.chatPort, [this](const auto& link) { return Accept(link); }, ChatLinks(game.options.links))
{
}

void ChatService::DropAll()
{
    // Leaves the list as it is: each member is erased by its own closed handler.
    for (const Member& member : members)
        member.link->Close();
}

sfs::LinkHandlers ChatService::Accept(const std::shared_ptr<sfs::Link>& link)
{
    const std::scoped_lock accepting(game.mutex);
    // Both handlers keep this iterator, which a std::list leaves valid while other members come
    // and go.
    const auto member = members.insert(members.end(), {link});
    sfs::LinkHandlers handlers;
    handlers.received = [this, member](const Object& request) {
        const std::scoped_lock lock(game.mutex);
        OnRequest(*member, request);
    };
    handlers.closed = [this, member] {
        const std::scoped_lock lock(game.mutex);
        members.erase(member);
    };
    return handlers;
}

void ChatService::OnRequest(Member& member, const Object& request)
try
{
    // Starts out as a success, so an operation with nothing to tell can return an empty object.
    Object answer{{"op", request.Get("op")}, {"code", chat::kCodeOk}};
    Outgoing lines;
    game.Transact([&](World& world) {
        WorldRoom room(world);
        answer.PutAll(Answer(room, member, request, lines));
    });
    // Comes after the transaction, so that a line whose transaction threw reaches nobody. The bare
    // Link pointers hold because members cannot be erased while the mutex is held.
    for (auto& [link, line] : lines)
        link->Send(line.Put("op", chat::kOpLine));
    // A read report gets no answer, not even when it is refused.
    if (request.GetUtfString("op") != chat::kOpRead)
        member.link->Send(answer);
    // Told of its last failure before it goes.
    if (member.failedLogins >= game.options.failedLoginsByConnection)
        member.link->Close();
}
catch (const std::exception& error)
{
    host::logError("server", std::string("a chat request failed: ") + error.what());
    member.link->Close();
}

Object ChatService::LogIn(WorldRoom& room, Member& member, const Object& request)
{
    // A login ends listening whatever its outcome; the client has to ask for lines again.
    member.listening = false;
    const int uid = room.Admit(request.GetUtfString("account"), request.GetUtfString("password"));
    if (uid == 0)
    {
        // A failure also logs out a connection that was logged in before.
        ++member.failedLogins;
        member.uid = 0;
        member.link->Revoke();
        return {{"code", chat::kCodeLoginFailed}};
    }
    // A player who is in already moves to this connection, and needs no room of its own.
    const auto earlier =
        std::ranges::find_if(members, [&](const Member& other) { return &other != &member && other.uid == uid; });
    // Tried before the earlier connection's uid is touched, so a refusal does not log that member
    // out here.
    if (!(earlier == members.end() ? member.link->Admit() : member.link->AdmitInPlaceOf(*earlier->link)))
        return {{"code", chat::kCodeRefused}};
    // As in the game: each line would otherwise go to every connection of one player, read or not.
    for (Member& other : members)
        if (&other != &member && other.uid == uid)
        {
            // The member stays in the list until its closed handler runs, so it must stop counting
            // as this player at once.
            other.uid = 0;
            other.listening = false;
            other.link->Close();
        }
    member.uid = uid;
    return {{"code", chat::kCodeOk}};
}

Object ChatService::Answer(WorldRoom& room, Member& member, const Object& request, Outgoing& lines)
{
    Object refused{{"code", chat::kCodeRefused}};
    const std::string& op = request.GetUtfString("op");
    if (op == chat::kOpLogin)
        return LogIn(room, member, request);
    if (member.uid == 0 || (op != chat::kOpRead && request.GetInt("room") != kWorldRoomId))
        return refused;

    if (op == chat::kOpEnter)
        return DescribeHistory(room, member.uid, request.GetInt("count"));
    if (op == chat::kOpSend && room.MaySay(member.uid, request.GetUtfString("text")))
    {
        const Object line = room.Say(member.uid, request.GetUtfString("text"));
        // The sender is passed over and learns the line's id from the answer instead.
        for (const Member& other : members)
            if (other.listening && &other != &member)
                lines.emplace_back(other.link.get(), line);
        return {{"id", line.Get("id")}};
    }
    if (op == chat::kOpListen)
    {
        // The flag and the backlog are handled under the same lock, so no line can slip between
        // the backlog and those that follow.
        member.listening = true;
        for (const Object& line : room.Lines())
            if (line.GetInt("id") > request.GetInt("after"))
                lines.emplace_back(member.link.get(), line);
    }
    else if (op == chat::kOpLeave)
        member.listening = false;
    else if (op == chat::kOpRead)
        room.LastRead(member.uid) = request.GetInt("id");
    else
        return refused;
    return {};
}

} // namespace server
