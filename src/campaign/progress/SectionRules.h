// What a section's row says about its cost, rewards and open days. These know no player, so that the game and the
// local server read a row in the same way.
#pragma once

#include "core/config/CampaignTables.h"

#include <ctime>
#include <vector>

// The "sectionType" column. Rows of any other type are ignored.
enum eSectionType : int
{
    SECTION_SINGLE = 0,
    SECTION_HARD = 1,
    SECTION_EXPLORE = 2,
    SECTION_WORLD_BOSS = 3,
};
constexpr int kSectionTypes = 4;

constexpr bool IsSectionType(int type)
{
    return type >= 0 && type < kSectionTypes;
}

constexpr int kMaxSectionStars = 3;

// Only a single-player section's battle plays for the next star when the section box's star switch is on.
inline bool TakesStarChallenge(const CChapterConfig& section)
{
    return section.sectionType == SECTION_SINGLE;
}

constexpr int kFirstChapterUid = 11000000;
// Its first clear brings the pet that the player chose in the opening.
constexpr int kNewcomerPetSectionUid = 5000010;
// Fought in the opening, and never reported.
constexpr int kScriptedSectionUid = 5000011;

// The stamina that one clear costs.
int SweetCostOf(const CChapterConfig& section);
// What the next star brings; with all stars won, what a repeat brings.
std::vector<CItemNeeded> RewardsOf(const CChapterConfig& section, int stars);
// Whether an explore section is open at that moment. A game day begins at `resetHour`, local time.
bool IsOpenOnDayOf(const CChapterConfig& section, std::time_t moment, int resetHour);
