// What other features may know of a player's battles: in the campaign, in PvP and against the world boss.
#pragma once

#include "server/Feature.h"

namespace server
{

// Heard through Registry::On. The subject of these three is the section; quick-clears count as clears too.
constexpr const char* kSectionCleared = "section cleared";
constexpr const char* kQuickCleared = "quick cleared";
constexpr const char* kStarGained = "star gained";
// The subject is the player who lent the pet.
constexpr const char* kAssistantUsed = "assistant used";
// The subject is the opponent. A match that was given up is not fought.
constexpr const char* kPvpFought = "pvp fought";
constexpr const char* kPvpWon = "pvp won";
// Announced for the defender. The subject is the attacker, and the count the change of the defender's honour.
constexpr const char* kPvpDefenceHeld = "pvp defence held";
constexpr const char* kPvpDefenceFell = "pvp defence fell";
// The count is the new division level.
constexpr const char* kDivisionReached = "division reached";
constexpr const char* kBossFought = "boss fought";

int SectionStars(const Player& player, int sectionUid);
// Keeps the user variable "star", the sum over all sections, in step.
void SetSectionStars(Player& player, int sectionUid, int stars);
// The different sections that have a star.
int SectionsCleared(const Player& player);

int DivisionLevel(const Player& player);
// The total honour at which a division begins.
int DivisionFloor(const World& world, int level);
void SetDivision(Player& player, int level, int honour);

// Rankings pay by band: 0 is the first place, 1 the next two, 2 the rest of the top ten, and 3 everybody else.
constexpr std::size_t PrizeBand(int rank)
{
    return (rank > 1) + (rank > 3) + (rank > 10);
}

} // namespace server
