/*
 * Starts a local server and takes the game's own network code through a login to it. The order
 * matters: the server's settings are in place before the list is asked for, the list has come
 * before an area is entered, and the uid is read once the connection has settled. Between these
 * steps Settle lets time pass, judging by the waiting layer's count whether an answer is still
 * due.
 */
#include "support/Session.h"

#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/net/WaitingLayer.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{

// With 30 drains at most, Settle gives up after 3 seconds of virtual time.
constexpr float kDrainSeconds = 0.1f;
constexpr int kMostDrains = 30; // well short of the time-out

server::Options ForTests(server::Options options)
{
    options.recordRequests = true;
    // A seed that the test chose is kept; 1 stands in when there is none.
    options.randomSeed = options.randomSeed.value_or(1);
    return options;
}

CNetworkMgr& Network()
{
    return *CNetworkMgr::SharedNetWorkMgr();
}

// Listens from construction to destruction, so it has to exist before the request is sent.
class ReplyCatcher : public CNetworkDelegate
{
public:
    explicit ReplyCatcher(std::string awaited) : command(std::move(awaited)) { Network().AddMessageDelegate(this); }
    ~ReplyCatcher() override { Network().RemoveMessageDelegate(this); }

    bool OnMessage(const std::string& cmd, const ISFSObject& message) override
    {
        // The first reply is kept; later ones of the same name are ignored.
        if (cmd == command && !reply)
            reply = message;
        // False leaves the message to the game's other delegates.
        return false;
    }

    const std::string command;
    std::optional<ISFSObject> reply;
};

} // namespace

LocalServer::LocalServer(server::Options options) : Server(ForTests(std::move(options)))
{
    // These settings are global: the LocalServer made last is the one the client finds.
    host::settings() = ClientSettings();
}

Session::Session(server::Profile profile) : Session(server::Options{.profile = profile})
{
    LogIn();
}

Session::Session(server::Options options) : server(std::move(options)), scene(driver.HostScene())
{
    LoadSampleTables();
    scene->addChild(CWaitingLayer::SharedWaitingLayer());
}

Session::~Session()
{
    // The server and the driver still exist here, since members are destroyed after this body.
    Network().ShutDown();
}

void Session::LogIn()
{
    CLoginData* const login = CLoginData::ShareLoginData();
    login->thirdPlatformToken = "test-token";
    login->SendGetServerListHTTPRequest(0, login->thirdPlatformToken, "test-player");
    Settle();
    EnterGame();
    EXPECT_TRUE(Network().IsLogin());
}

void Session::EnterGame()
{
    CLoginData* const login = CLoginData::ShareLoginData();
    const CServerData* const area = login->GetLastLoginServer();
    // A failure leaves just this method, with uid unchanged; LogIn goes on to its own check.
    ASSERT_NE(area, nullptr) << "the portal has listed no area";
    login->GetUserData()->SetServerIP(area->login_ip);
    login->GetUserData()->serverPort = area->login_port;
    login->enteredGame = true;
    Network().EnterGame();
    Settle();
    if (const sfs::User* const user = Network().GetMyself())
        uid = user->id;
}

void Settle(Driver& driver)
{
    // A second idle drain delivers the answers to what the first one sent without a wait.
    for (int drains = 0, idle = 0; idle < 2 && drains < kMostDrains; ++drains)
    {
        driver.Wait(kDrainSeconds);
        // Counts of 1, 0, 0 take idle through 0, 1, 2, which ends the loop after three drains.
        idle = CWaitingLayer::SharedWaitingLayer()->GetMsgCount() == 0 ? idle + 1 : 0;
    }
}

sfs::Object Session::Request(const std::string& command, sfs::Object request, const std::string& check)
{
    ReplyCatcher catcher(command);
    SendRequest(command, std::move(request), Wait::Yes, check);
    Settle();
    EXPECT_TRUE(catcher.reply) << command << " was not answered";
    return catcher.reply.value_or(sfs::Object());
}

} // namespace test
