// What each command's refusals lead to. The lists differ from command to command on purpose.
#include "core/config/TipsConfig.h"
#include "economy/shop/ShopDataList.h"
#include "support/ModelLog.h"
#include "support/Tables.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{
// One row of the table below. A status in neither member is expected to lead to no reaction, which
// the log shows as an empty string.
struct Command
{
    const char* name;
    std::set<int> systemErrors;
    // An entry of digits is what the log writes for a reaction without a text. Brackets hold its
    // argument: in "63(7)" the 7 is the pet_id that ExpectReactions sends.
    std::map<int, std::string> others = {};
};

// The three sets are nested: kUsual adds 1004 to kQuery, and kWith1003 adds 1003 to kUsual. A
// command with another mix spells out its own set.
const std::set<int> kQuery{1001, 1007, 1013};
const std::set<int> kUsual{1001, 1004, 1007, 1013};
const std::set<int> kWith1003{1001, 1003, 1004, 1007, 1013};
const std::map<int, std::string> kClaim{{1067, "您还没完成该成就！"}, {1068, "您已经领取过该奖励了！"}};
const std::map<int, std::string> kPurchase{{1042, "105"}, {1091, "购买次数不足"}, {1092, "价格错误"}};

std::string SystemError(int status)
{
    return "系统错误，错误编码：" + std::to_string(status);
}

// Tries every status around the known ones, so a code that should do nothing is checked too.
template <class Expected>
void ExpectReactions(test::ModelLog& log, const char* command, Expected expected)
{
    // A reply without a status has to pass in silence, even for the commands below that log
    // something for any status in the range.
    EXPECT_EQ(log.Reply(command, {}), "") << command;
    // The range starts above 1000, the status of success, and ends two past 1113, the highest code
    // expected here.
    for (int status = 1001; status <= 1115; ++status)
        EXPECT_EQ(log.Reply(command, {{"status", status}, {"pet_id", 7}}), expected(status))
            << command << " " << status;
}
} // namespace

TEST(Refusals, EachCommandReactsToItsOwnCodesOnly)
{
    const Command commands[] = {
        {"get_warehouse_list", kQuery},
        {"get_activities", kQuery},
        {"receive_activity",
         kUsual,
         {{1073, "未达到领取条件"}, {1074, "该奖励已领取"}, {1075, "活动已经结束"}, {1076, "活动不存在"}}},
        {"get_room_list", kQuery},
        {"upgrade_room", kUsual},
        {"get_game_product_list", kUsual},
        {"get_red_product_list", kUsual},
        {"buy_game_product",
         kUsual,
         {{1005, "106"},
          {1042, "105"},
          {1055, "您已经不能购买该物品了！"},
          {1070, "您的票数不足！"},
          {1105, "列表刷新!"},
          {1112, "高级商店暂未未开放!"}}},
        {"buy_refresh_shop", kUsual, {{1005, "106"}, {1041, "您的票数不足！"}, {1042, "105"}, {1092, "价格错误！"}}},
        {"get_achieve_fin_list", kUsual},
        {"get_daily_mission_list", kUsual},
        {"daily_login", kUsual},
        {"get_mis_comp_cnt", kUsual},
        {"receive_achieve_reward", kUsual, kClaim},
        {"receive_daymis_reward", kUsual, kClaim},
        {"get_pet_list", kQuery},
        {"get_troops_info", kWith1003},
        {"modify_pve_troop", kWith1003},
        {"modify_pvp_troop", kWith1003},
        {"set_boss", kUsual},
        {"get_boss", kQuery},
        {"use_item", {1001, 1003, 1004, 1007, 1013, 1040}, {{1048, "宠物星级和道具星级不符"}, {1049, "63(7)"}}},
        {"compose_pet", kWith1003, {{1005, "106"}, {1036, "道具不足！"}, {1049, "72(7)"}}},
        {"rebirth_little",
         kUsual,
         {{1005, "106"}, {1036, "进化材料不足！"}, {1054, "已经进化到了最高等级！"}, {1086, "已经进化到了最高等级！"}}},
        {"rebirth", kUsual, {{1054, "已经进化到了最高等级！"}, {1085, "需要先进化装备！"}, {1108, "宠物等级不足！"}}},
        {"reset_pet_skill", kUsual, {{1005, "106"}}},
        {"rebirth_equip_levelup",
         kUsual,
         {{1005, "106"}, {1093, "强化不能超过宠物自身等级!"}, {1094, "强化次数不足!"}}},
        {"get_egg_mach_free_time", kWith1003},
        {"get_new_config_20150324", kUsual},
        {"set_new_config_20150324", kUsual},
        {"get_fee_info", kUsual},
        {"get_high_shop_time_left", kQuery},
        {"get_hot_pet", kQuery},
        {"friend_battle", {}},
        {"get_sweet_info", kQuery},
        {"add_sweet",
         {1001, 1003, 1004, 1007, 1013, 1092},
         {{1042, "105"}, {1071, "今日购买糖果值次数已用完！"}, {1110, "使用道具不能超过900点糖果值！"}}},
        {"receive_sweet_gift", kQuery, {{1068, "您已经领取过该奖励了！"}, {1096, "领取奖励超时！"}}},
        {"golds_tree_get_info", kQuery},
        {"golds_tree_gain", kQuery},
        {"golds_tree_speed_up", kQuery, {{1042, "105"}}},
        {"golds_tree_workshop_level_up",
         kQuery,
         {{1005, "106"}, {1036, "材料不足!"}, {1090, "工厂等级不足,请提升工厂等级!"}}},
        {"get_vip_info", {1001, 1003, 1007, 1013}},
        {"vip_buy_gold", kUsual, kPurchase},
        {"buy_pvp_count", kUsual, kPurchase},
        {"get_equip_levelup_info", kQuery},
        {"buy_equip_levelup_count", kUsual, kPurchase},
        {"buy_challenge_count", kUsual, {{1042, "105"}, {1091, "今日购买次数已满!"}, {1092, "价格错误"}}},
        {"battle_rollback", kUsual, {{1042, "105"}, {1091, "您今天购买反悔的次数不足!"}}},
        {"battle_relive", {1001, 1003, 1004, 1007, 1013, 1071}, {{1042, "105"}}},
    };
    ShopData(); // listens from its first use on
    test::ModelLog log;
    // A copy, because the lookup with [] below inserts an empty string for a status that the map
    // lacks, which the const table would not allow.
    for (Command command : commands)
        ExpectReactions(log, command.name, [&](int status) {
            // System errors are looked up first. For buy_game_product, 1004 gives the error line,
            // 1005 gives "106", and 1006 is in neither place and gives the empty string.
            return command.systemErrors.contains(status) ? SystemError(status) : command.others[status];
        });
    // The same status gave "63(7)" in the table. Without a pet_id there is nothing to put in the
    // brackets, and the reaction is left out as a whole.
    EXPECT_EQ(log.Reply("use_item", {{"status", 1049}}), "");
}

TEST(Refusals, SomeCommandsSayMoreThanOneTip)
{
    // The text is set here so that the expected string for 1041 below does not depend on the
    // tables' own wording. The row has to exist before the replies are sent.
    test::AddRow<CTipsConfig>(16010009).tipsDesc = "no ticket";
    test::ModelLog log;

    // These are the parts that follow a leading "20", so each starts with its separator. Status
    // 1041 is expected as "20; no ticket; 20".
    std::map<int, std::string> draw{
        {1005, "; 106"}, {1042, "; 105"}, {1041, "; no ticket; 20"}, {1113, "; 高级扭蛋暂未开放!; 20"}};
    ExpectReactions(log, "egg_mach_draw_v2", [&](int status) {
        // An unlisted status adds nothing and leaves the bare "20". A system error such as 1001
        // gives "20", the error line, "79" and "20" again, in that order.
        return "20" + (kUsual.contains(status) ? "; " + SystemError(status) + "; 79; 20" : draw[status]);
    });
    // Here the "79" follows a system error alone. Any other status stays silent, unlike in the
    // draw above.
    ExpectReactions(log, "receive_new_bee_pet",
                    [](int status) { return kUsual.contains(status) ? SystemError(status) + "; 79" : ""; });

    std::map<int, std::string> skills{
        {1087, "已经达到技能等级上限！"}, {1088, "技能点数不足！"}, {1089, "宠物品质过低！"}};
    ExpectReactions(log, "rebirth_passive_skill_up", [&](int status) {
        // The system error has a prefix for this command, while the three skill texts come without
        // it. The map is captured by reference, as [] may add an empty entry to it.
        return kUsual.contains(status) ? "宠物加点" + SystemError(status) : skills[status];
    });

    // These two commands have no list of codes: each status in the range is passed on as the
    // argument, so 1001 gives "149(1001)" here and "151(1001)" below.
    ExpectReactions(log, "receive_package", [](int status) { return "149(" + std::to_string(status) + ")"; });
    ExpectReactions(log, "receive_fee", [](int status) { return "151(" + std::to_string(status) + ")"; });
}
