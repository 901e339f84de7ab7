// A small feature for the tests of the session and of the server's frame, so that they depend on no real one.
#pragma once

#include "server/Feature.h"

namespace test
{

constexpr int kStatusWrecked = 1999;

// "sail" counts a voyage and pays "pay" golds; its signature covers "pay" and "port". It tells the player "tell",
// and is refused after all that when "wreck" is set.
inline void AddHarbour(server::Registry& registry)
{
    using namespace server;
    const auto sail = [](Player& player, const Object& request) -> Object {
        const int voyages = Add(player.State("harbour")["voyages"], 1);
        player.AddVar("golds", request.GetInt("pay"));
        if (request.Has("tell"))
            player.world.GetPlayer(request.GetInt("tell")).Push("on_sailed");
        Require(!request.Has("wreck"), kStatusWrecked);
        return {{"voyages", voyages}, {"today", player.DailyState("harbour").asInt()}};
    };
    registry.Command("sail", sail, {"pay", "port"});
    registry.On("sail",
                [](Player& player, const Happening& sailed) { Add(player.DailyState("harbour"), sailed.count); });
}

} // namespace test
