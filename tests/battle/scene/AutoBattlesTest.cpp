// Seeded battles on auto. AUTO_BATTLES=1000 plays that many; use the release build for it.
#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"
#include "support/AutoBattle.h"

#include <gtest/gtest.h>

namespace
{
TEST(AutoBattles, EachTypeEndsOnceWithItsBoardSoundAndNothingLeaked)
{
    const char* wanted = std::getenv("AUTO_BATTLES");
    // Eight battles unless the variable is set; a text that is not a number reads as 0, and then
    // none is played.
    const int count = wanted ? std::atoi(wanted) : 8;
    test::Session session(server::Profile::Veteran);
    // Indexed by the report's type, which must therefore be 0 to 3.
    int battles[4] = {}, wins[4] = {}, bouts[4] = {};
    for (int seed = 1; seed <= count; ++seed)
    {
        const test::AutoBattleReport report = test::PlayAutoBattle(session, seed);
        EXPECT_EQ(report.fault, "") << "seed " << seed << ", section " << report.sectionUid;
        EXPECT_GT(report.bouts, 0) << "seed " << seed;
        ++battles[report.type];
        wins[report.type] += report.won;
        bouts[report.type] += report.bouts;
    }
    for (int type = 0; type < 4; ++type)
        std::printf("type %d: %d battles, %d won, %d bouts\n", type, battles[type], wins[type], bouts[type]);
}

TEST(AutoBattles, EverySectionWithSpecialCellsPlaysThrough)
{
    test::Session session(server::Profile::Veteran);
    // A set, because several rows may name the same section and one battle for each is enough.
    std::set<int> sections;
    for (const CRefreshPetConfig& row : ConfigRows<CRefreshPetConfig>())
        if (row.specialUid != 0 && FindConfig<CChapterConfig>(row.sectionUid)->isSpecial)
            sections.insert(row.sectionUid);
    // Stops here if the tables yield too few sections, since the loop below would pass on an empty
    // set.
    ASSERT_GE(sections.size(), 8u);
    // The section number serves as the seed too, so a section is played with the same seed on each
    // run.
    for (const int section : sections)
        EXPECT_EQ(test::PlayAutoBattle(session, section, section).fault, "") << "section " << section;
}
} // namespace
