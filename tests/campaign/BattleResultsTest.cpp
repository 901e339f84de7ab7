// A finished battle stays on screen until it hears event 19, 70 or 79, so every answer to its result must bring one.
#include "campaign/progress/Protocol.h"
#include "campaign/worldboss/WorldBossData.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pvp/division/PvpDataInfo.h"
#include "support/ModelLog.h"
#include "support/Session.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

using test::With;

namespace
{
ISFSObject Zeros(std::initializer_list<const char*> numbers, std::initializer_list<const char*> arrays = {})
{
    // Status 1000 stands for success here, so zeros and empty arrays are enough for a reply that
    // counts as complete.
    ISFSObject reply{{"status", 1000}};
    for (const char* key : numbers)
        reply.Put(key, 0);
    for (const char* key : arrays)
        reply.Put(key, ISFSArray{});
    return reply;
}
} // namespace

TEST(BattleResults, EveryRefusedOrIncompleteOneEndsTheBattle)
{
    Driver driver;
    driver.HostScene();
    // Supplies the text that status 1066 is expected to bring below.
    test::AddRows(CONFIG_TIPS, {"tipsUid|tipsDesc", "16310045|no attempts"});
    test::ModelLog log;
    // Only the calls matter, not their results: both models have to exist before the first reply
    // comes in.
    WorldBossData::SharedWorldData();
    CPvpDataInfo::SharedPvpDataInfo();

    // The failure is the event that must still close the battle, and the tips map a status to the
    // text shown before that event.
    const struct
    {
        const char* command;
        ISFSObject complete;
        std::string failure;
        std::map<int, std::string> tips;
        // What a status that the command does not list brings: the battle ends on it, so the player is told.
        std::string unlisted;
    } results[] = {
        {kCmdPveResult,
         Zeros({"stage_id", "is_win", "assist_uid", "get_star", "user_int", "golds_added", "diamonds_added"},
               {"item_added", "material_added", "pve_pet_info"}),
         "79",
         {{1047, "糖果值不足！"}, {1066, "no attempts"}},
         "系统错误，错误编码：1234; 79"},
        {kCmdPvpResult,
         Zeros({"win_cnt", "all_cnt", "pvp_level", "cups_got", "golds_added", "diamonds_added"},
               {"item_added", "material_added", "pvp_pet_info"}),
         "79",
         {{1056, "赛季正处于结算阶段！"}, {1057, "赛季正处于结算阶段！"}},
         "系统错误，错误编码：1234; 79"},
        {kCmdBossResult,
         Zeros({"my_hp", "is_receive", "my_rank"}),
         "70",
         {{1114, "时间过期,重新获取boss信息!"}, {1115, "挑战次数不足!"}},
         "系统错误，错误编码：1234; 70"},
    };
    for (const auto& [command, complete, failure, tips, unlisted] : results)
    {
        SCOPED_TRACE(command);
        EXPECT_EQ(log.Reply(command, complete), "19");
        // Each key is left out in turn, the status included, and the gap must bring the closing
        // event with no tip before it.
        for (const auto& entry : complete)
            EXPECT_EQ(log.Reply(command, test::Without(complete, entry.key)), failure) << entry.key;
        // The tip comes first and the event after it, so status 1066 gives "no attempts; 79".
        for (const auto& [status, tip] : tips)
            EXPECT_EQ(log.Reply(command, With(complete, "status", status)), tip + "; " + failure);
        EXPECT_EQ(log.Reply(command, With(complete, "status", 1007)), "系统错误，错误编码：1007; " + failure);
        EXPECT_EQ(log.Reply(command, With(complete, "status", 1234)), unlisted);
    }
}

TEST(WorldBoss, KeepsLongDamageAndMarksOnlyAFreshReward)
{
    // Too large for 32 bits, so a damage cut to an int on its way would no longer compare equal.
    constexpr long kHuge = 5'000'000'000;
    test::ModelLog log;
    WorldBossData& boss = *WorldBossData::SharedWorldData();
    const auto row = [](int rank) { return ISFSObject{{"rank", rank}, {"hp", kHuge / rank}, {"nick", "a"}}; };
    // The rows arrive as 3, 2, 1, and the middle one has no nick. That row is dropped, and the
    // sorted list begins with rank 1, whose damage is the undivided kHuge.
    const ISFSObject info = With(Zeros({"my_count", "my_hp", "my_rank", "is_receive", "alive_hp"}), "rank_list",
                                 ISFSArray{row(3), test::Without(row(2), "nick"), row(1)});
    // A rank of -1 brings no event, while the same reply with rank 0 brings 176.
    EXPECT_EQ(log.Reply(kCmdGetBossInfo, With(info, "my_rank", -1)), "");
    EXPECT_EQ(log.Reply(kCmdGetBossInfo, info), "176");
    ASSERT_EQ(boss.GetSortDataList().size(), 2u);
    EXPECT_EQ(boss.GetSortDataList().front().damage, kHuge);

    // The same reply arrives twice. The info above had is_receive at 0, so the first 1 is new and
    // sets the mark; the exchange clears it, and the second reply must leave it clear.
    for (const bool isFirst : {true, false})
    {
        log.Ok(kCmdBossResult, {{"my_hp", kHuge}, {"is_receive", 1}, {"my_rank", 11}});
        EXPECT_EQ(std::exchange(boss.newReward, false), isFirst);
    }
    EXPECT_EQ(boss.myDamage, kHuge);
}

TEST(WorldBoss, AsksForItsInfoAtMostOnceAMinute)
{
    test::Session session(server::Profile::Veteran);
    const long start = BaseData().GetSystemTime();
    // Seconds count from the start and requests are running totals: the call at 0 goes out, the
    // one at 60 is held back, and the one at 61 goes out as the second.
    for (const auto& [seconds, requests] : {std::pair(0, 1u), std::pair(60, 1u), std::pair(61, 2u)})
    {
        BaseData().SetSystemTime(start + seconds);
        WorldBossData::SharedWorldData()->RequestWorldBossInfo();
        session.Settle();
        EXPECT_EQ(session.server.Requests(kCmdGetBossInfo).size(), requests);
    }
}
