/*
 * Turns what the client's events bring into plain fields that a test can read. The listeners note
 * replies, login results and the order of arrival; Drain waits until the traffic is quiet and then
 * has the client deliver its events to them. A call that sends therefore drains before it reads
 * its result. Logins and signed requests share the salt taken from the server at construction.
 */
#include "support/Peer.h"

#include "core/net/Signature.h"
#include "core/net/Status.h"
#include "platform/sfs/Traffic.h"
#include "server/world/Accounts.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{

constexpr int kLongAgo = 1000; // an old time is no error

} // namespace

// The salt is read through the parameter, because the member server is declared after it and is
// not bound yet. The listeners are added before Connect, so that they hear what connecting brings.
Peer::Peer(server::Server& itsServer) : salt(itsServer.ClientSettings().signingSalt), server(itsServer)
{
    using sfs::Event;
    using sfs::Object;
    client.AddEventListener(Event::UserVariablesUpdate, [this](const Object&) { heard.push_back("variables"); });
    client.AddEventListener(Event::ConnectionLost,
                            [this](const Object& p) { heard.push_back(p.GetUtfString("reason")); });
    client.AddEventListener(Event::LoginError,
                            [this](const Object& p) { loginStatus = std::stoi(p.GetUtfString("errorMessage")); });
    client.AddEventListener(Event::Login, [this](const Object& p) {
        heard.push_back("login");
        loginStatus = kStatusOk;
        loginData = p.GetSFSObject("data");
    });
    client.AddEventListener(Event::ExtensionResponse, [this](const Object& p) {
        heard.push_back(p.GetUtfString("cmd"));
        // heard.back() is the command pushed a line above; a later reply of the same name replaces
        // the earlier one.
        replies[heard.back()] = p.GetSFSObject("params");
    });
    client.Connect("127.0.0.1", server.GamePort());
    Drain();
}

int Peer::LogInAs(const std::string& publisherUser, const std::string& token)
{
    int uid = 0;
    server.Transact(
        [&](server::World& world) { uid = server::Accounts(world).AdmitPublisherUser(publisherUser, token); });
    return LogIn(LOGIN_TYPE_THIRD_PLATFORM, {{"third_token", token}, {"third_id", uid}});
}

int Peer::LogIn(int type, sfs::Object params, const std::string& userName)
{
    // The signature covers the device id, so this has to be settled before it is made.
    if (!params.Has("ud"))
        params.Put("ud", "peer");
    params.PutAll({{"cli_ver", 1}, {"type", type}, {"ts", kLongAgo}});
    // Version, type and time must equal those put into the request above.
    params.Put("tsh", LoginSignature(userName, 1, type, params.GetUtfString("ud"), kLongAgo, salt));
    // Clears the result of an earlier login; with no answer, 0 is returned.
    loginStatus = 0;
    client.Send(sfs::LoginRequest{kGameZone, userName, params.GetUtfString("data"), params});
    Drain();
    return loginStatus;
}

sfs::Object Peer::Signed(sfs::Object request, const std::string& check)
{
    // The counter gives 1, 2, 3 over the life of the Peer, so signing the same request twice gives
    // two different requests.
    return request.PutAll({{"ts", kLongAgo},
                           {"tsh", RequestSignature(check, kLongAgo, salt)},
                           {"tsNano_for_reconnect", ++requestsSigned}});
}

sfs::Object Peer::Send(const std::string& command, const sfs::Object& request)
{
    // Without this, a command that gets no answer would return the reply to the previous one.
    replies.erase(command);
    client.Send(sfs::Extension{command, request});
    Drain();
    return replies[command];
}

sfs::Object Peer::Received(const std::string& command) const
{
    const auto found = replies.find(command);
    return found == replies.end() ? sfs::Object{} : found->second;
}

void Peer::Drain()
{
    EXPECT_TRUE(sfs::traffic::WaitUntilQuiet());
    client.ProcessEvents();
}

} // namespace test
