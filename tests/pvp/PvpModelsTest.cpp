// What the replies of division PvP and its ranking do to their models.
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/ranking/PvpSortDataList.h"
#include "support/Driver.h"
#include "support/ModelLog.h"
#include "support/Tables.h"
#include "ui/overlays/SwallowLayer.h"

#include <gmock/gmock.h>

using test::With;
using test::Without;
using testing::ElementsAre;

namespace
{
// The slot goes out as pvp_room_flag and comes back as the key in the opponent's team. All skill
// and equipment keys are filled with 0, so a test can make the pet incomplete by removing just one
// key.
ISFSObject Pet(int slot)
{
    ISFSObject pet{{"pet_id", 101}, {"level", 1}, {"rebirth_cnt", 0}, {"star", 1}, {"pvp_room_flag", slot}};
    for (const auto& keys : {kPetSkillKeys, kPetEquipGradeKeys, kPetEquipLevelKeys})
        for (const char* key : keys)
            pet.Put(key, 0);
    return pet;
}

// Of the three pets only the one in slot 3 is complete. The others lack pvp_room_flag or star and
// are left out of the team without spoiling the whole opponent.
ISFSObject Peer()
{
    return {{"uid", 7},
            {"nick", "cat"},
            {"level", 4},
            {"pvp_level", 2},
            {"honor", sfs::Long(300)},
            {"attack_win_ratio", 0.456},
            {"defend_win_ratio", 0.0},
            {"pet_list", ISFSArray{Pet(3), Without(Pet(1), "pvp_room_flag"), Without(Pet(2), "star")}},
            {"boss_pet_info", Pet(0)}};
}

// The rows match the sample opponent: pet 101 has a command value of 100 and level 4 gives 130
// lives, which is where the expected power and lives come from. The tip row supplies the "no
// attempts" text of a refused search.
class PvpModels : public testing::Test
{
protected:
    PvpModels()
    {
        driver.HostScene();
        test::AddRows(CONFIG_PET, {"petUid|petSize|petCommandValue", "101|1|100"});
        test::AddRows(CONFIG_LEVEL, {"level|baseDefend|baseLives", "4|8|130"});
        test::AddRows(CONFIG_TIPS, {"tipsUid|tipsDesc", "16310059|no attempts"});
        test::SetGlobal("iGlobalBTPRankMax", 1);
        test::SetGlobal("iGlobalBTPEquipRankMax", 1);
        test::SetGlobal("iGlobalBTPLevel02", 1);
    }

    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const PvpMsg& message : pvp.msgList)
            ids.push_back(message.id);
        return ids;
    }

    Driver driver;
    test::ModelLog log;
    CPvpDataInfo& pvp = *CPvpDataInfo::SharedPvpDataInfo();
};
} // namespace

TEST_F(PvpModels, ASeriesIsReadFromTheDigitsOfItsRecord)
{
    // A 1 is a won game and a 0 a lost one, read from left to right; a 2 is skipped wherever it
    // stands. So 1021 gives won, lost, won, and 200 gives two losses. A record of 0 means no
    // games, not one loss.
    const std::pair<int, std::vector<int>> records[] = {{0, {}}, {110, {1, 1, 0}}, {1021, {1, 0, 1}}, {200, {0, 0}}};
    for (const auto& [digits, games] : records)
    {
        pvp.all_cnt = digits;
        pvp.LoadSeriesResults();
        EXPECT_EQ(pvp.seriesResults, games);
    }
}

TEST_F(PvpModels, TheReminderIsForWhenAllAttemptsAreBack)
{
    // With 100 seconds for each attempt and 30 left for the next one, 9 attempts are complete
    // after 30 seconds. With 0 attempts the other nine follow that first one: 30 + 9 * 100 = 930.
    // With 10 attempts nothing is missing and no reminder is set.
    test::SetGlobal("iGlobalPVPColddown", 100);
    std::vector<int> reminders;
    CPlayerData::SharedPlayerData()->links.addLocalNoti = [&](const char*, int seconds) {
        reminders.push_back(seconds);
    };
    ISFSObject info{{"recovery_time", 30}};
    for (const char* key :
         {"attack_win", "attack_lose", "defend_win", "defend_lose", "all_cnt", "pvp_level", "win_cnt"})
        info.Put(key, 0);
    const ISFSObject reply{{"start_time", 0L}, {"end_time", 0L}, {"next_reward", 0L}};
    // Only pvp_count is missing from this reply, which is enough to have it dropped: nothing is
    // logged and no reminder is added.
    EXPECT_EQ(log.Ok(kCmdGetPvpInfo, With(reply, "pvp_info", info)), "");
    for (const int attempts : {10, 9, 0})
        EXPECT_EQ(log.Ok(kCmdGetPvpInfo, With(reply, "pvp_info", With(info, "pvp_count", attempts))), "22");
    EXPECT_THAT(reminders, ElementsAre(30, 930));
}

TEST_F(PvpModels, PushedBroadcastsGoFirstAndPushTheOldestOut)
{
    ISFSArray list;
    // These ten messages already fill the list, so each one pushed later has to drive out an old
    // one.
    for (int id = 11; id <= 20; ++id)
        list.Add(ISFSObject{{"id", sfs::Long(id)}, {"msg", "a"}});
    log.Ok(kCmdGetPvpMessages, {{"last_id", 0}, {"list", list}});
    EXPECT_EQ(log.Ok(kCmdGetPvpMessages, {{"last_id", 0}, {"list", ISFSArray{}}}), "168");
    for (const int id : {22, 1})
        EXPECT_EQ(log.Reply(kPushPvpMessage, {{"msg_id", id}, {"msg", "b"}}), "158");
    // Pushed messages enter msgList by time of arrival and not by id: 1 came after 22 and stands
    // before it. The rest follow from the highest id down, and with ten places 11 and 12 fall out.
    pvp.SortList();
    EXPECT_THAT(MessageIds(), ElementsAre(1, 22, 20, 19, 18, 17, 16, 15, 14, 13));
    EXPECT_TRUE(pvp.pendingMsgList.empty());
}

TEST_F(PvpModels, ASearchBlocksTouchesOnlyWhenThePageWillFreeThemAgain)
{
    // The searches run one after another on the same shared layer, so a row that expects no block
    // also proves that the block left by the row before was lifted. Touches stay blocked for the
    // replies that log 27 or 26, and are free whenever 25 is logged.
    const ISFSObject found{{"status", 1000}, {"pvp_id", 5}, {"peer", Peer()}};
    const struct
    {
        ISFSObject reply;
        const char* said;
        bool blocks;
    } searches[] = {
        {found, "27", true},
        {Without(found, "pvp_id"), "25", false},
        {With(found, "status", 1058), "26", true},
        {With(found, "peer", Without(Peer(), "honor")), "25", false},
        {With(found, "status", 1005), "25; 106", false},
        {With(found, "status", 1059), "no attempts; 25", false},
        {With(found, "status", 1234), "25", false},
    };
    for (const auto& [reply, said, blocks] : searches)
    {
        EXPECT_EQ(log.Reply(kCmdGetPvpOpponent, reply), said);
        EXPECT_EQ(CSwallowLayer::ShareSwallowLayer()->isVisible(), blocks) << said;
    }

    // The refused searches after the first one have not taken the opponent away.
    const COtherPlayerData& opponent = *pvp.curOpponent;
    ASSERT_EQ(opponent.team.size(), 1u);
    // The big boss is pet 101 as well, so counting it would give 200.
    EXPECT_EQ(opponent.power, 100); // without the big boss
    EXPECT_EQ(opponent.lives, 130 + opponent.team.at(3)->lives);
    EXPECT_NE(opponent.bigBossPet, nullptr);
    EXPECT_EQ(opponent.friendFlag, 0);
}

TEST_F(PvpModels, AnEmptyRankingPageKeepsTheRowsButOneOfBadEntriesDoesNot)
{
    const CPvpSortDataList& ranking = *CPvpSortDataList::SharedPvpSortData();
    const auto entry = [](int rank, const ISFSObject& player) {
        return ISFSObject{{"rank", rank}, {"user_info", player}};
    };
    // Rank 11 comes twice and the later entry wins, which shows in its missing boss. A player
    // without boss_pet_info is still a valid row. Ranks arrive out of order, yet the first rank is
    // the lowest, 11.
    const ISFSArray page{entry(12, Peer()), entry(11, Peer()), entry(11, Without(Peer(), "boss_pet_info"))};
    EXPECT_EQ(log.Ok(kCmdGetPvpRanking, {{"list", page}}), "30");
    EXPECT_EQ(log.Ok(kCmdGetPvpRanking, {{"list", ISFSArray{}}}), "157");
    // Neither a refusal nor the empty page before it clears the two rows already held.
    EXPECT_EQ(log.Reply(kCmdGetPvpRanking, {{"status", 1013}}), "系统错误，错误编码：1013; 25");
    EXPECT_EQ(log.Reply(kCmdGetPvpRanking, {{"status", 1056}}), "赛季正处于结算阶段！");
    ASSERT_EQ(ranking.GetRows().size(), 2u);
    EXPECT_EQ(ranking.GetFirstRank(), 11);
    EXPECT_EQ(ranking.GetRowByRank(11)->bigBossPet, nullptr);
    // This ranking keeps the fraction of the percentage, while the cup ranking cuts it off.
    EXPECT_DOUBLE_EQ(ranking.GetRowByRank(12)->attackWinRatio, 45.6);

    // The page is not empty, so it replaces the old rows; its only entry lacks a nick and is
    // skipped, and no rows are left.
    EXPECT_EQ(log.Ok(kCmdGetPvpRanking, {{"list", ISFSArray{entry(1, Without(Peer(), "nick"))}}}), "30");
    EXPECT_TRUE(ranking.GetRows().empty());
}

// The battle ends on any refusal of its result, so none of them may pass in silence.
TEST_F(PvpModels, EveryRefusedResultIsToldBeforeTheBattleEnds)
{
    // Each refusal logs a text before 79. A status without a text of its own, such as 1234, gets
    // the general one with its number, whereas a refused search with that status logs only 25.
    const std::pair<int, const char*> refusals[] = {
        {1013, "系统错误，错误编码：1013; 79"},
        {1056, "赛季正处于结算阶段！; 79"},
        {1234, "系统错误，错误编码：1234; 79"},
    };
    for (const auto& [status, said] : refusals)
        EXPECT_EQ(log.Reply(kCmdPvpResult, {{"status", status}}), said);
}
