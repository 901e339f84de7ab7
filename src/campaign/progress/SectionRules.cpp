/*
 * Decodes the packed columns of a section's row, namely a text of numbers, flat lists of pairs and
 * a list of weekdays, afresh on each call and without stored state.
 */
#include "campaign/progress/SectionRules.h"

#include "core/Utility.h"
#include "core/player/Globals.h"
#include "core/player/TableRules.h"
#include "platform/host/Clock.h"

#include <algorithm>
#include <numeric>

int SweetCostOf(const CChapterConfig& section)
{
    const std::vector<int> pieces = CUtility::SplitInts(section.SweetCost);
    // The 0.0 makes the running sum a double, so the pieces cannot overflow an int; pieces 2 and 3
    // cost 5.
    return TruncateToInt(std::accumulate(pieces.begin(), pieces.end(), 0.0));
}

std::vector<CItemNeeded> RewardsOf(const CChapterConfig& section, int stars)
{
    // The list names run one ahead of `stars`: with 0 won, the one-star list is next. If
    // sectionStarCount is 1, one star already selects the all-star list.
    const std::vector<int>& list = stars >= kMaxSectionStars || stars == section.sectionStarCount
                                       ? section.sectionAllStarRewardsUids
                                   : stars == 2 ? section.sectionThreeStarRewardsUids
                                   : stars == 1 ? section.sectionTwoStarRewardsUids
                                                : section.sectionOneStarRewardsUids;
    std::vector<CItemNeeded> rewards;
    // Each reward takes two neighbouring numbers; a lone last number is dropped.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2)
        rewards.push_back({list[i], list[i + 1]});
    return rewards;
}

bool IsOpenOnDayOf(const CChapterConfig& section, std::time_t moment, int resetHour)
{
    constexpr int kEveryDay = 0;
    // With a resetHour of 5, Tuesday 03:00 becomes Monday 22:00 and counts as Monday.
    const std::tm day = host::localTime(moment - static_cast<std::time_t>(resetHour) * kSecondsPerHour);
    return std::ranges::any_of(section.visibleWeek,
                               [&](int weekday) { return weekday == kEveryDay || IsWeekday(weekday, day); });
}
