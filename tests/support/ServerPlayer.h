// One player of a local server, for tests of the server's rules: commands run at once, with no client and no socket.
#pragma once

#include "platform/host/Clock.h"
#include "server/Feature.h"
#include "server/Server.h"

#include <gtest/gtest.h>

namespace test
{

class ServerPlayer
{
public:
    // Monday 2 March 2026, 10:00. The clock stands still until the test advances it.
    static constexpr std::time_t kStartTime = 1772416800;

    explicit ServerPlayer(server::Profile profile) : server(FrozenOptions()), uid(server.CreatePlayer(profile)) {}

    int Status(const std::string& command, const sfs::Object& request = {})
    {
        return server.Execute(uid, command, request).GetInt("status");
    }

    // A refusal fails the test.
    sfs::Object Do(const std::string& command, const sfs::Object& request = {})
    {
        sfs::Object reply = server.Execute(uid, command, request);
        EXPECT_EQ(reply.GetInt("status"), kStatusOk) << command;
        return reply;
    }

    void Change(const std::function<void(server::Player&)>& work) { server.WithPlayer(uid, work); }

    // What `look` answers for the player: Read(server::AllPets), or Read(server::ItemCount, uid).
    template <class Look, class... Arguments>
    auto Read(Look look, Arguments... arguments)
    {
        std::invoke_result_t<Look, server::Player&, Arguments...> result{};
        Change([&](server::Player& player) { result = std::invoke(look, player, arguments...); });
        return result;
    }

    int Var(const std::string& name) { return Read(&server::Player::Var, name); }

    server::Server server;
    const int uid;

private:
    static server::Options FrozenOptions()
    {
        host::freezeClock(kStartTime);
        server::Options options;
        options.randomSeed = 1;
        return options;
    }
};

} // namespace test
