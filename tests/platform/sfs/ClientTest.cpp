#include "platform/sfs/Client.h"
#include "platform/sfs/Link.h"
#include "platform/sfs/Traffic.h"
#include "support/Growth.h"
#include "support/WideObject.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace
{

using namespace sfs;

// A game server that answers the greeting with a change of that many user variables, and the login.
class WideServer
{
public:
    explicit WideServer(int names) : variables(test::WideObject(names)) {}

    int Port() const { return listener.Port(); }

private:
    LinkHandlers Accept(const std::shared_ptr<Link>& link)
    {
        LinkHandlers handlers;
        handlers.received = [this, link](const Object&) {
            link->Send(Wrap(Handshake{"token"}));
            link->Send(Wrap(VariablesChanged{7, variables}));
            link->Send(Wrap(LoginAccepted{"zone", "ann", 7, {}}));
        };
        return handlers;
    }

    Object variables;
    Listener listener{0, [this](const auto& link) { return Accept(link); }};
};

// The processor time from the arrival of the change to its last variable in the client's own user.
double MillisecondsToTakeIn(const WideServer& server, int names)
{
    Client client;
    client.Connect("127.0.0.1", server.Port());
    EXPECT_TRUE(traffic::WaitUntilQuiet());
    const double milliseconds = test::ProcessorMillisecondsOf([&] { client.ProcessEvents(); });
    EXPECT_EQ(client.MySelf() ? client.MySelf()->variables.Size() : 0, static_cast<std::size_t>(names));
    return milliseconds;
}

TEST(GameClient, TakesInManyUserVariablesInTimeThatGrowsWithTheirNumber)
{
    std::map<int, std::unique_ptr<WideServer>> servers;
    for (const int names : {500, 4000})
        servers[names] = std::make_unique<WideServer>(names);
    // Putting each name among those before it would make eight times the names cost sixty-four times as much.
    EXPECT_TRUE(test::GrowsInProportion(
        test::QuickestOfEach([&](int names) { return MillisecondsToTakeIn(*servers.at(names), names); }, 500)));
}

} // namespace
