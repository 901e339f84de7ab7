/*
 * Keeps campaign stars and the PvP division in the player's state, along with the user variables
 * derived from them. Changes must go through the two setters, or the two sides drift apart.
 */
#include "server/player/Battles.h"

#include "core/config/PvpTables.h"

#include <algorithm>

namespace server
{
namespace
{

Json::Value& Stars(const Player& player)
{
    return player.State("campaign")["stars"];
}

} // namespace

int SectionStars(const Player& player, int sectionUid)
{
    return Stars(player).get(std::to_string(sectionUid), 0).asInt();
}

void SetSectionStars(Player& player, int sectionUid, int stars)
{
    // Comes before the new value is stored, since it needs the old one: going from 1 star to 3
    // adds 2 to the sum.
    player.AddVar("star", stars - SectionStars(player, sectionUid));
    At(Stars(player), sectionUid) = stars;
}

int SectionsCleared(const Player& player)
{
    const Json::Value& sections = Stars(player);
    return static_cast<int>(
        std::count_if(sections.begin(), sections.end(), [](const Json::Value& stars) { return stars.asInt() > 0; }));
}

int DivisionLevel(const Player& player)
{
    return player.State("pvp").get("level", 0).asInt();
}

int DivisionFloor(const World& world, int level)
{
    // A division begins where the one below it ends; without a row below, it begins at 0.
    const CDivisionConfig* below =
        world.tables.FindIf<CDivisionConfig>([&](const CDivisionConfig& row) { return row.DivisionLv == level - 1; });
    return below ? below->AdvancePoint : 0;
}

void SetDivision(Player& player, int level, int honour)
{
    player.State("pvp")["level"] = level;
    player.SetVar("honor", honour);
    player.SetVar("dan_honor", honour - DivisionFloor(player.world, level));
}

} // namespace server
