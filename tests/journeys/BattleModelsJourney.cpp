// The models of the campaign, PvP and the world boss against the local server, with no screens: what the player has
// won is still there once the server has been stopped and started again.
#include "campaign/progress/ChapterList.h"
#include "campaign/progress/Protocol.h"
#include "campaign/worldboss/WorldBossData.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/ranking/PvpSortDataList.h"
#include "server/player/Battles.h"
#include "support/ModelLog.h"
#include "support/Session.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
// Keeps one data folder and one profile while the sessions over it come and go. What a test finds
// after Restart and new requests has therefore passed through the files of the server.
class RestartableGame
{
public:
    // The first start takes the same path as later ones; with no session yet, stoppedAt is 0 and
    // the clock stays as the session sets it.
    explicit RestartableGame(server::Profile itsProfile) : profile(itsProfile) { Restart(); }

    void Restart()
    {
        // Read before the session goes. If it stopped at 1000 and the new one starts at 900, the
        // clock is frozen at 1001, later than any stamp already used.
        const std::time_t stoppedAt = session ? host::nowSeconds() : 0;
        session.reset();
        session.emplace(server::Options{.dataFolder = folder / "server", .profile = profile});
        // A new session turns the clock back, and the server would take a request with an old stamp for a repeat.
        host::freezeClock(std::max(host::nowSeconds(), stoppedAt + 1));
        session->LogIn();
        // The models outlive the session, so old values are cleared before the new requests. PvP
        // and the world boss are not requested here; their tests ask for themselves.
        CPlayerData::SharedPlayerData()->ClearData();
        PetList().RequestData(true);
        Warehouse().RequestData(ITEM_ALL, true);
        BaseData().RequestSweetData();
        BaseData().RequestVIPData(true);
        for (const eSectionType type : {SECTION_SINGLE, SECTION_HARD, SECTION_EXPLORE})
            ChapterList().RequestData(type, true);
        ChapterList().RequestChestData();
        // Called for the wait; the text it returns is not needed.
        Answers();
    }

    // Waits for the replies, and gives what the models said to them.
    std::string Answers()
    {
        // Drops what was logged before, so the text returned holds only what came while the
        // replies were handled.
        log.Take();
        session->Settle();
        return log.Take();
    }

    // Declared before the session and so destroyed after it: the server's folder must outlast the
    // server.
    const TempFolder folder;
    const server::Profile profile;
    std::optional<test::Session> session;
    test::ModelLog log;
};
} // namespace

TEST(FeatureModelsJourney, ANewPlayerClearsTheFirstChapterAndGetsThePet)
{
    RestartableGame game(server::Profile::New);
    // Each win has to unlock the next section, which the first assertion of the next round checks.
    // Beginning and result are settled separately, so the server sees them in order.
    for (int section = 5000001; section <= kNewcomerPetSectionUid; ++section)
    {
        ASSERT_TRUE(ChapterList().IsSectionUnlocked(section)) << section;
        ChapterList().RequestBeginBattle(section);
        ASSERT_EQ(game.Answers(), "132");
        ChapterList().RequestBattleResult({.sectionUid = section, .isWin = true, .startMicros = host::nowMicros()});
        ASSERT_THAT(game.Answers(), HasSubstr("; 19"));
    }
    EXPECT_EQ(BaseData().sweet, 60);

    // The numbers below come from the server's files, not from what the wins left in the models.
    game.Restart();
    EXPECT_EQ(ChapterList().GetUnLockChapterListCount(), 2);
    EXPECT_EQ(BaseData().GetUserLevel(), 6);
    EXPECT_EQ(PetList().GetPVEPetData().size(), 5u);
}

TEST(FeatureModelsJourney, AStarAChestAndHardAttempts)
{
    constexpr int kSection = 5000201, kHardSection = 5001001, kChest = 21000001, kFragment = 4500007;
    RestartableGame game(server::Profile::Veteran);
    CChapterList& list = ChapterList();
    // The first win, without the challenge, and the second, with it, are logged differently, and
    // together they make the two stars checked below.
    for (const bool challenge : {false, true})
    {
        list.RequestBattleResult({.sectionUid = kSection, .isWin = true, .starChallengeOn = challenge});
        EXPECT_THAT(game.Answers(), HasSubstr(challenge ? "19(1)" : "19(1,1)"));
    }
    EXPECT_THAT(list.expAdded, testing::Each(80));
    list.RequestReceiveChest(kChest);
    EXPECT_THAT(game.Answers(), HasSubstr("140(21000001)"));
    // Three battles at once use up the attempts, so 0 are left. The purchase then brings them back
    // to 3, and the price stands at 40.
    list.RequestInduceBattle(kHardSection, 3);
    EXPECT_THAT(game.Answers(), HasSubstr("49"));
    EXPECT_EQ(list.GetSectionDataByUid(kHardSection)->GetTimesLeft(), 0);
    BaseData().RequestAddSectionChallengeTimes(11000100, kHardSection);
    EXPECT_THAT(game.Answers(), HasSubstr("150"));

    // Taken after the last reward and purchase, as the amounts that must survive the restart.
    const int fragments = Warehouse().GetItemCountByUid(kFragment);
    const int sweet = BaseData().sweet;
    // The first round checks the models as the replies have changed them, the second as they are
    // loaded after a restart. Both must give the same values.
    for (const bool restarted : {false, true})
    {
        if (restarted)
            game.Restart();
        EXPECT_EQ(list.GetSectionDataByUid(kSection)->stars, 2);
        EXPECT_TRUE(list.GetChestDataByChestUid(kChest)->taken);
        EXPECT_EQ(list.GetSectionDataByUid(kHardSection)->GetTimesLeft(), 3);
        EXPECT_EQ(list.GetSectionDataByUid(kHardSection)->price, 40);
        EXPECT_EQ(Warehouse().GetItemCountByUid(kFragment), fragments);
        EXPECT_EQ(BaseData().sweet, sweet);
    }
    EXPECT_TRUE(list.GetSectionDataByUid(5002003)->hasData);
}

TEST(FeatureModelsJourney, APromotionSeriesAndTheRanking)
{
    RestartableGame game(server::Profile::Veteran);
    CPvpDataInfo& pvp = *CPvpDataInfo::SharedPvpDataInfo();
    // One whole duel. The opponent's reply must be in before curOpponent is used, and the
    // assertion leaves only this lambda if it is not.
    const auto fight = [&](ePvpOutcome outcome) {
        pvp.LoadSeriesResults();
        pvp.RequestOpponent();
        ASSERT_EQ(game.Answers(), "27");
        EXPECT_EQ(pvp.curOpponent->team.size(), 5u);
        pvp.RequestBattleResult(pvp.curOpponent->uid, outcome, host::nowMicros());
        EXPECT_THAT(game.Answers(), testing::AllOf(HasSubstr("19"), HasSubstr("22")));
    };
    game.session->WithPlayer([](server::Player& player) { server::SetDivision(player, 2, 450); });
    game.Answers();
    // A duel given up and one won, then a restart and two more wins: the series must read 0, 1, 1,
    // 1 across the break.
    fight(PVP_GIVEN_UP);
    fight(PVP_WON);

    game.Restart();
    // Cleared by hand, so that the 8 checked below can only come from the server's reply.
    pvp.all_cnt = pvp.pvp_count = 0;
    pvp.RequestPvpInfoBefore();
    pvp.RequestPvpMsg(false);
    game.Answers();
    EXPECT_EQ(pvp.pvp_count, 8);
    fight(PVP_WON);
    fight(PVP_WON);
    EXPECT_THAT(pvp.seriesResults, testing::ElementsAre(0, 1, 1, 1));
    EXPECT_TRUE(pvp.IsTopTier());
    EXPECT_THAT(pvp.expAdded, testing::Each(60));
    pvp.SortList();
    ASSERT_EQ(pvp.msgList.size(), 2u);
    EXPECT_THAT(pvp.msgList.front().msg, HasSubstr(BaseData().GetUserName()));

    CPvpSortDataList& ranking = *CPvpSortDataList::SharedPvpSortData();
    ranking.RequestPvpSortData(0);
    EXPECT_EQ(game.Answers(), "30");
    // Asserted, because the row of rank 5 is dereferenced next.
    ASSERT_EQ(pvp.my_world_rank, 5);
    EXPECT_EQ(ranking.GetRowByRank(5)->nick, BaseData().GetUserName());
    ranking.RequestPvpSortData(1);
    game.Answers();
    EXPECT_EQ(ranking.GetRows().size(), 7u);
    ranking.RequestPvpSortData(2);
    EXPECT_EQ(game.Answers(), "157");
}

TEST(FeatureModelsJourney, DamageToTheWorldBoss)
{
    RestartableGame game(server::Profile::Veteran);
    WorldBossData& boss = *WorldBossData::SharedWorldData();
    boss.RequestBossOpponent();
    EXPECT_EQ(game.Answers(), "177");
    boss.RequestBossResult(500);
    EXPECT_THAT(game.Answers(), HasSubstr("19"));
    EXPECT_TRUE(boss.newReward);

    game.Restart();
    // Zeroed first, so that 500 and 2 must come from the restarted server and not from values left
    // in the model.
    boss.myDamage = boss.challengesLeft = 0;
    boss.RequestWorldBossInfo();
    EXPECT_EQ(game.Answers(), "176");
    EXPECT_EQ(boss.myDamage, 500);
    EXPECT_EQ(boss.challengesLeft, 2);
    EXPECT_EQ(boss.GetSortDataList().size(), 10u);
}
