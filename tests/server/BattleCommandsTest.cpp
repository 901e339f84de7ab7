// The local server's rules for the campaign, division PvP and the world boss, on the sample tables.
#include "campaign/progress/Protocol.h"
#include "core/player/Protocol.h"
#include "pvp/division/Protocol.h"
#include "server/player/Battles.h"
#include "server/player/Belongings.h"
#include "server/player/Counters.h"
#include "server/player/Mail.h"
#include "support/ServerPlayer.h"

#include <gmock/gmock.h>

using namespace server;
using testing::Contains;

namespace
{
using Items = std::vector<CItemNeeded>;

constexpr int kPvpTicket = 4003002;
constexpr int kBossTicket = 4003005;

// The reply of a won battle. A test can turn it into a loss by putting another is_win over it.
Object Win(int section, int getStar = kGainStar)
{
    return {{"stage_id", section}, {"is_win", 1}, {"get_star", getStar}};
}

Object Clears(int section, int times)
{
    return {{"stage_id", section}, {"induce_cnt", times}};
}

// Emptying the stamina first makes the result exactly the amount, whatever the profile started
// with. The amount may lie above the cap.
void SetStamina(test::ServerPlayer& player, int amount)
{
    player.Change([&](Player& p) {
        Stamina(p).Spend(Stamina(p).Value(), kStatusSystemError);
        Stamina(p).Grant(amount);
    });
}

// The server matches both the pvp_id and the uid of the opponent against the last search, so both
// are copied from its reply.
Object Report(const Object& match, ePvpOutcome outcome)
{
    return {{"pvp_id", match.GetInt("pvp_id")},
            {"peer_uid", match.GetSFSObject("peer").GetInt("uid")},
            {"is_win", sfs::Int(outcome)}};
}

// Each fight needs a search of its own, because one search allows one result. It therefore uses up
// one PvP attempt.
Object Fight(test::ServerPlayer& player, ePvpOutcome outcome)
{
    return player.Do(kCmdPvpResult, Report(player.Do(kCmdGetPvpOpponent), outcome));
}

// The day ties the damage to the round in which the challenge was handed out, which is how a late
// report is recognised.
Object Damage(const Object& challenge, long hp)
{
    return {{"day", challenge.GetInt("day")}, {"hp", hp}};
}
} // namespace

TEST(CampaignServer, PaysEachStarOnceAndChargesALossOnlyTheFee)
{
    test::ServerPlayer player(Profile::New);
    // The second section is closed until the first is won, both for starting a battle and for
    // reporting a result without a start.
    EXPECT_EQ(player.Status(kCmdBeginPveBattle, {{"stage_id", 5000002}}), kStatusSystemError);
    EXPECT_EQ(player.Status(kCmdPveResult, Win(5000002)), kStatusSystemError);

    const Object loss = player.Do(kCmdPveResult, Win(5000001).Put("is_win", 0));
    // A loss takes one stamina, 120 to 119. A win costs more, as the refusal with 5 stamina at the
    // end of this test shows.
    EXPECT_EQ(loss.GetSFSObject("sweet").GetInt("sweet_count"), 119);
    EXPECT_EQ(loss.GetInt("golds_added"), 0);
    EXPECT_EQ(loss.GetSFSArray("pve_pet_info").Size(), 4u);

    // The first win pays double gold, 280 against 140. Each kGainStar win adds one star up to
    // three, while kKeepStars leaves the count alone. The second star pays 10 diamonds and the
    // third 20, and the fifth win finds nothing left to pay.
    const struct
    {
        int getStar, stars, golds, diamonds;
    } wins[] = {{kGainStar, 1, 280, 0},
                {kKeepStars, 1, 140, 0},
                {kGainStar, 2, 140, 10},
                {kGainStar, 3, 140, 20},
                {kGainStar, 3, 140, 0}};
    for (const auto& win : wins)
    {
        const Object reply = player.Do(kCmdPveResult, Win(5000001, win.getStar));
        EXPECT_EQ(player.Var("star"), win.stars);
        EXPECT_GT(player.Var("all_star"), win.stars);
        EXPECT_EQ(reply.GetInt("golds_added"), win.golds);
        EXPECT_EQ(reply.GetInt("diamonds_added"), win.diamonds);
    }

    const Object chest{{"chest_id", 21000001}}; // five stars
    // The first section holds three stars, so one win here makes four and the chest stays shut.
    // The second win brings the fifth.
    player.Do(kCmdPveResult, Win(5000002));
    EXPECT_EQ(player.Status(kCmdReceiveChest, chest), kStatusTooFewStars);
    player.Do(kCmdPveResult, Win(5000002));
    EXPECT_EQ(player.Do(kCmdReceiveChest, chest).GetInt("golds_added"), 1000);
    EXPECT_EQ(player.Status(kCmdReceiveChest, chest), kStatusChestTaken);

    SetStamina(player, 5);
    EXPECT_EQ(player.Status(kCmdBeginPveBattle, {{"stage_id", 5000001}}), kStatusNotEnoughSweet);
}

TEST(CampaignServer, LimitsHardSectionsOneByOneAndExploreChaptersAsAWhole)
{
    test::ServerPlayer player(Profile::Veteran);
    SetStamina(player, 800);
    // A quick clear counts as that many attempts, so three at once use up this section's day.
    // Section 5001002 has a count of its own and is still open.
    player.Do(kCmdQuickClear, Clears(5001001, 3));
    EXPECT_EQ(player.Status(kCmdPveResult, Win(5001001)), kStatusNoAttemptLeft);
    player.Do(kCmdPveResult, Win(5001002));
    // The purchase brings three more attempts. Asking for four is refused as a whole and uses none
    // of them, so the next three succeed and make six today.
    player.Do(kCmdBuyChallenges, {{"stage_id", 5001001}, {"price", 20}});
    EXPECT_EQ(player.Status(kCmdQuickClear, Clears(5001001, 4)), kStatusNoAttemptLeft);
    EXPECT_EQ(player.Do(kCmdQuickClear, Clears(5001001, 3)).GetInt("today_times"), 6);

    // Three, and one for the VIP level.
    for (const int section : {5002001, 5002002, 5002001, 5002003})
        player.Do(kCmdPveResult, Win(section));
    // This section was played only once today. It is refused because the four wins above share one
    // allowance across the chapter.
    EXPECT_EQ(player.Status(kCmdPveResult, Win(5002002)), kStatusNoAttemptLeft);

    // The clock starts on a Monday, so five days later the allowance is 3 + 1 + 1 = 5, here spent
    // on a single section.
    host::advanceClock(5 * kSecondsPerDay); // Saturday brings one more
    for (int i = 0; i < 5; ++i)
        player.Do(kCmdPveResult, Win(5002001));
    EXPECT_EQ(player.Status(kCmdPveResult, Win(5002001)), kStatusNoAttemptLeft);
    // The count of the hard section has started again as well: 1, not 7.
    EXPECT_EQ(player.Do(kCmdPveResult, Win(5001001)).GetInt("today_times"), 1);
}

TEST(CampaignServer, QuickClearsNeedAStarAndAnAllowance)
{
    test::ServerPlayer player(Profile::Veteran);
    SetStamina(player, 800);
    EXPECT_EQ(player.Status(kCmdQuickClear, Clears(5000204, 1)), kStatusSectionNotCleared);
    // One request may ask for 1 to 10 clears, so 0, -1 and 11 fall outside. The last entry has a
    // valid count but names an explore section. None of these refusals uses up the allowance
    // counted below.
    for (const Object& bad : {Clears(5000001, 0), Clears(5000001, -1), Clears(5000001, 11), Clears(5002001, 1)})
        EXPECT_EQ(player.Status(kCmdQuickClear, bad), kStatusBadRequest);
    for (int i = 0; i < 3; ++i)
    {
        const Object reply = player.Do(kCmdQuickClear, Clears(5000001, 10));
        // Ten clears pay ten times the 140 of a repeated win. Three such rounds make 30 clears,
        // which is the whole day's allowance.
        EXPECT_EQ(reply.GetInt("golds_added"), 1400);
        EXPECT_EQ(reply.GetLong("high_shop_add_time"), 1800);
    }
    EXPECT_EQ(player.Status(kCmdQuickClear, Clears(5000001, 1)), kStatusNoneLeftToday);
}

TEST(PvpServer, ASeriesOpensAtTheThresholdAndEndsAtTheThirdWinOrLoss)
{
    test::ServerPlayer player(Profile::Veteran);
    player.Change([](Player& p) {
        SetDivision(p, 1, 240);
        // Each fight spends an attempt on its search, and the twelve below are more than the ten
        // this player starts with.
        PvpChances(p).Grant(10);
    });
    const int tickets = player.Read(ItemCount, kPvpTicket);
    // The first win goes from 240 only to 250, the threshold, and opens a series. A 2 alone is an
    // empty record; a win then appends 1, a loss or giving up 0, and honour stands still. The
    // third loss, after 2010, ends the series at 225. In the second one the third win, after 2110,
    // promotes to division 2 at 250. The loss there takes nothing below 250, and the next win adds
    // 20.
    const struct
    {
        ePvpOutcome outcome;
        int series, honour, level;
    } games[] = {
        {PVP_WON, 2, 250, 1},     {PVP_LOST, 20, 250, 1}, {PVP_WON, 201, 250, 1}, {PVP_GIVEN_UP, 2010, 250, 1},
        {PVP_LOST, 2, 225, 1},    {PVP_WON, 2, 250, 1},   {PVP_WON, 21, 250, 1},  {PVP_WON, 211, 250, 1},
        {PVP_LOST, 2110, 250, 1}, {PVP_WON, 2, 250, 2},   {PVP_LOST, 2, 250, 2},  {PVP_WON, 2, 270, 2},
    };
    int reported = 0;
    for (const auto& game : games)
    {
        const Object reply = Fight(player, game.outcome);
        EXPECT_EQ(reply.GetInt("all_cnt"), game.series);
        EXPECT_EQ(reply.GetInt("pvp_level"), game.level);
        EXPECT_EQ(player.Var("honor"), game.honour);
        reported += reply.GetSFSArray("item_added").GetSFSObject(0).GetInt("item_cnt");
    }
    // Seven wins pay 5 tickets each and four losses 1 each, which makes 39. The battle given up
    // pays none.
    EXPECT_EQ(reported, 7 * 5 + 4);
    EXPECT_EQ(player.Read(ItemCount, kPvpTicket), tickets + reported + 40); // the promotion's are in no reply
}

TEST(PvpServer, TakesOneResultForEachSearchWhileAttemptsLast)
{
    test::ServerPlayer player(Profile::Veteran);
    // The second search replaces this match, so its result must be refused although it was never
    // reported.
    const Object stale = Report(player.Do(kCmdGetPvpOpponent), PVP_WON);
    const Object report = Report(player.Do(kCmdGetPvpOpponent), PVP_WON);
    EXPECT_EQ(player.Status(kCmdPvpResult, stale), kStatusSystemError);
    // The pvp_id is right but the opponent is not. The refusal leaves the match open, and the true
    // report is accepted right after it.
    EXPECT_EQ(player.Status(kCmdPvpResult, Object(report).Put("peer_uid", player.uid)), kStatusSystemError);
    player.Do(kCmdPvpResult, report);
    EXPECT_EQ(player.Status(kCmdPvpResult, report), kStatusSystemError);

    // Two searches were made above, so these eight use up the ten attempts. The search costs the
    // attempt, not the result: just one result was taken.
    for (int i = 0; i < 8; ++i)
        player.Do(kCmdGetPvpOpponent);
    EXPECT_EQ(player.Status(kCmdGetPvpOpponent), kStatusNoPvpAttemptLeft);
    EXPECT_GT(player.Do(kCmdGetPvpInfo).GetSFSObject("pvp_info").GetInt("recovery_time"), 0);
}

TEST(PvpServer, MailsTheRankingPrizeEachDayAndTheSeasonPrizeAtItsEnd)
{
    test::ServerPlayer player(Profile::Veteran);
    player.Change([](Player& p) { SetDivision(p, 3, 560); }); // between the two best
    const Object info = player.Do(kCmdGetPvpInfo);
    EXPECT_EQ(info.GetInt("my_world_rank"), 2);
    const std::size_t mails = player.Read(MailedGifts).size();

    // next_reward is the number of seconds still to go, so this lands exactly on the moment of the
    // prize. Two requests follow and only one mail may come of them.
    host::advanceClock(info.GetInt("next_reward"));
    player.Do(kCmdGetPvpInfoBefore);
    player.Do(kCmdGetPvpInfo);
    ASSERT_EQ(player.Read(MailedGifts).size(), mails + 1);
    EXPECT_EQ(player.Read(MailedGifts).back(), (Items{{kDiamondItemUid, 300}, {4500018, 5}}));

    // end_time is a point in time and not a distance, hence freezeClock() and not advanceClock().
    // The next season starts at that same second, and its wins begin at 0.
    host::freezeClock(info.GetLong("end_time"));
    const Object next = player.Do(kCmdGetPvpInfo);
    EXPECT_EQ(next.GetLong("start_time"), info.GetLong("end_time"));
    EXPECT_EQ(next.GetSFSObject("pvp_info").GetInt("attack_win"), 0);
    // The season prize may stand anywhere among the mails, so it is not expected to be the last.
    EXPECT_THAT(player.Read(MailedGifts), Contains(Items{{kDiamondItemUid, 300}, {kPvpTicket, 120}}));
}

TEST(PvpServer, TheRankingListsNobodyBelowTheHundredthPlace)
{
    test::ServerPlayer player(Profile::Veteran);
    // A hundred more players with honour 1 push the number of ranked players past 100, so the cut
    // at the hundredth place can be seen.
    for (int i = 0; i < 100; ++i)
        player.server.WithPlayer(player.server.CreatePlayer(Profile::New), [](Player& p) { SetDivision(p, 0, 1); });
    const auto ranks = [&](int begin, int end) {
        const Array list = player.Do(kCmdGetPvpRanking, {{"begin", begin}, {"end", end}}).GetSFSArray("list");
        std::vector<int> listed;
        for (const sfs::Value& entry : list)
            listed.push_back(entry.AsObject().GetInt("rank"));
        return listed;
    };
    EXPECT_EQ(ranks(1, 1'000'000).size(), 100u);
    EXPECT_THAT(ranks(98, 200), testing::ElementsAre(98, 99, 100));
    // Both ends of the range belong to it: 91 to 100 are ten places.
    EXPECT_THAT(ranks(91, 100), testing::SizeIs(10));
}

TEST(WorldBossServer, AddsUpARoundsDamageAndSettlesItAtOneMinutePastTen)
{
    test::ServerPlayer player(Profile::Veteran);
    const std::size_t mails = player.Read(MailedGifts).size();
    const Object before = player.Do(kCmdGetBossInfo);
    // The default of -1 tells a rank of 0, which means not ranked yet, from a reply without the
    // key.
    EXPECT_EQ(before.GetInt("my_rank", -1), 0);

    const Object first = player.Do(kCmdGetBossOpponent);
    EXPECT_EQ(player.Do(kCmdBossResult, Damage(first, 99)).GetInt("is_receive"), 0);
    // A challenge takes one result, as in PvP, so the same damage cannot be reported twice.
    EXPECT_EQ(player.Status(kCmdBossResult, Damage(first, 99)), kStatusNoBossChallengeLeft);
    const Object second = player.Do(kCmdBossResult, Damage(player.Do(kCmdGetBossOpponent), 50'000));
    // 99 damage was not enough for the round's reward. The second result adds to it, 50,099 in
    // all, and the boss loses that same sum.
    EXPECT_EQ(second.GetInt("is_receive"), 1);
    EXPECT_EQ(second.GetInt("my_rank"), 1);
    EXPECT_EQ(player.Do(kCmdGetBossInfo).GetInt("alive_hp"), before.GetInt("alive_hp") - 50'099);

    // Taken in time but held back, so that its result can be reported after the round has closed.
    const Object third = player.Do(kCmdGetBossOpponent);
    // From ten in the morning this leads to 22:00:59, one second before the round is settled. A
    // fourth challenge is refused even so.
    host::advanceClock(12 * kSecondsPerHour + 59);
    EXPECT_EQ(player.Status(kCmdGetBossOpponent), kStatusNoBossChallengeLeft);
    host::advanceClock(1);
    EXPECT_EQ(player.Status(kCmdBossResult, Damage(third, 1)), kStatusBossExpired);
    const Object after = player.Do(kCmdGetBossInfo);
    // The whole reply is back to what it was at the start, so neither the damage nor the rank is
    // carried into the new round.
    EXPECT_EQ(after, before);
    const auto gifts = player.Read(MailedGifts);
    // Settling the round sends two mails, and their order is fixed. The late result of the third
    // challenge adds none.
    ASSERT_EQ(gifts.size(), mails + 2);
    EXPECT_EQ(gifts[mails], (Items{{kGoldItemUid, 1000}, {kBossTicket, 10}}));
    EXPECT_EQ(gifts[mails + 1], (Items{{kDiamondItemUid, 300}, {kBossTicket, 100}}));
}
