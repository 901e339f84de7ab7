// The sample campaign can be won.
#include "campaign/progress/ChapterList.h"
#include "core/config/ConfigDataMgr.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "support/AutoBattle.h"

#include <gtest/gtest.h>

class CampaignBalance : public testing::TestWithParam<int>
{
};

TEST_P(CampaignBalance, TheVeteranWinsEverySectionOnAuto)
{
    // One session serves the whole chapter, so each section is fought with whatever the battles
    // before it left behind.
    test::Session session(server::Profile::Veteran);
    CPlayerData::SharedPlayerData();
    for (const char* command : {kCmdGetPets, kCmdGetTeams, kCmdGetBigBoss})
        session.Request(command);

    int played = 0;
    // GetParam is the chapter's uid, so the loop takes that chapter's sections out of the rows of
    // all chapters.
    for (const CChapterConfig& section : ConfigRows<CChapterConfig>())
    {
        // A lesson is fought with its own team.
        if (section.chapterUid != GetParam() || CPlayerData::HasBattleGuid(section.uid))
            continue;
        const test::AutoBattleReport report = test::PlayOwnTeam(session, section.uid);
        EXPECT_TRUE(report.won) << section.uid << " was lost after " << report.bouts << " bouts";
        EXPECT_EQ(report.fault, "") << section.uid;
        ++played;
    }
    // Without this floor, a chapter whose rows are missing or all skipped would pass with no
    // battle fought.
    EXPECT_GE(played, 6);
}

// The team is as it was handed out, although on the way it gains levels, a rebirth and assistants.
TEST(NewcomerBalance, TheFirstTeamWinsTheFirstChapterOnAuto)
{
    test::Session session(server::Profile::New);
    CPlayerData::SharedPlayerData();
    for (const char* command : {kCmdGetPets, kCmdGetTeams})
        session.Request(command);

    // The uids run without gaps from 5000005 through kNewcomerPetSectionUid, both included, and
    // each section is fought three times in the same session. A lost battle is reported but does
    // not end the loops.
    for (int section = 5000005; section <= kNewcomerPetSectionUid; ++section)
        for (int battle = 0; battle < 3; ++battle)
        {
            const test::AutoBattleReport report = test::PlayOwnTeam(session, section);
            EXPECT_TRUE(report.won) << section << " was lost after " << report.bouts << " bouts";
        }
}

// Range leaves out its end, so the suite runs for kFirstChapterUid and the two uids after it.
INSTANTIATE_TEST_SUITE_P(Chapters, CampaignBalance, testing::Range(kFirstChapterUid, kFirstChapterUid + 3));
