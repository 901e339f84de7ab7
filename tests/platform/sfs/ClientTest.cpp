#include "platform/sfs/Client.h"
#include "platform/sfs/Link.h"
#include "platform/sfs/Traffic.h"
#include "support/WideObject.h"

#include <chrono>
#include <gtest/gtest.h>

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

// The quickest of a few rounds, from the arrival of the change to its last variable in the client's own user.
double MillisecondsToTakeIn(int names)
{
    const WideServer server(names);
    double quickest = 1e9;
    for (int round = 0; round < 3; ++round)
    {
        Client client;
        client.Connect("127.0.0.1", server.Port());
        EXPECT_TRUE(traffic::WaitUntilQuiet());
        const auto start = std::chrono::steady_clock::now();
        client.ProcessEvents();
        quickest = std::min(
            quickest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        EXPECT_EQ(client.MySelf() ? client.MySelf()->variables.Size() : 0, static_cast<std::size_t>(names));
    }
    return quickest;
}

TEST(GameClient, TakesInManyUserVariablesInTimeThatGrowsWithTheirNumber)
{
    const double narrow = MillisecondsToTakeIn(1000);
    const double wide = MillisecondsToTakeIn(4000);
    // Putting each name among those before it would make four times the names cost sixteen times as much.
    EXPECT_LT(wide, 8 * narrow) << narrow << " ms against " << wide << " ms";
}

} // namespace
