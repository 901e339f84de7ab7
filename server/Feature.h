// All that a feature of the local server needs. A feature is one file in features/ and one line in Features.cpp:
//
//     void AddHarbour(Registry& registry)
//     {
//         registry.OnSeed([](Player& player) { player.State("harbour")["ships"] = player.IsVeteran() ? 3 : 1; });
//         registry.Command("sail", [](Player& player, const Object& request) -> Object {
//             Json::Value& sailed = player.DailyState("harbour")["sailed"];
//             Require(sailed.asInt() < kVoyagesADay, kStatusNoVoyageLeft);
//             player.Announce("sailed", {.count = 1, .subject = request.GetInt("port")});
//             return {{"sailed", Add(sailed, 1)}};
//         });
//     }
#pragma once

#include "core/config/ConfigTables.h"
#include "core/net/Status.h"
#include "server/world/Registry.h"
#include "server/world/World.h"
