// The replies and pushes of the campaign, the world boss, PvP, friends, mail, shops, rooms and missions carry every key
// that the game reads, each in the type that the protocol gives it. The game itself reads any integer type, so nothing
// else would notice a Long sent as an Int.
#include "campaign/progress/Protocol.h"
#include "core/player/Protocol.h"
#include "economy/EconomyProtocol.h"
#include "platform/host/Clock.h"
#include "pvp/division/Protocol.h"
#include "server/features/Divisions.h"
#include "social/SocialProtocol.h"
#include "support/Peer.h"
#include "support/ServerPlayer.h"

#include <gtest/gtest.h>

using namespace server;
using sfs::Type;

namespace
{
// A shape lists keys as "name:type", with the types b Byte, i Int, l Long, s text, z Bool, I packed Int array and ?
// anything that is not null. {keys} is an object, [keys] an array of such objects and [*i] an array of Ints. An array
// whose elements are described must not be empty, or they would go unchecked; [] is an array of anything.
struct Key;

// Shapes nest through Key: a Shape holds a list of keys and each Key holds a Shape. The list is
// what lets the two types refer to each other. For an array, either keys or each is filled, and
// with neither its elements go unchecked.
struct Shape
{
    // Apart, as clang needs Key whole for a list of none of them.
    Shape(Type itsType = Type::Null);
    Shape(Type itsType, std::vector<Key> itsKeys, Type itsEach = Type::Null);

    Type type;             // Null: anything but null
    std::vector<Key> keys; // of the object, or of each object of the array
    Type each;             // the type of each element of an array of plain values
};

struct Key
{
    std::string name;
    Shape shape;
};

Shape::Shape(Type itsType) : Shape(itsType, {}) {}

Shape::Shape(Type itsType, std::vector<Key> itsKeys, Type itsEach)
    : type(itsType), keys(std::move(itsKeys)), each(itsEach)
{
}

std::vector<Key> ParseKeys(std::string_view& text, char end);

// Takes one type off the front of the text, including any nested keys and the closing bracket, so
// the caller carries on right behind it. The text must not be empty. ParseKeys and this function
// call each other for nested shapes.
Shape ParseType(std::string_view& text)
{
    const char kind = text.front();
    text.remove_prefix(1);
    switch (kind)
    {
    case 'b':
        return {Type::Byte};
    case 'i':
        return {Type::Int};
    case 'l':
        return {Type::Long};
    case 's':
        return {Type::UtfString};
    case 'z':
        return {Type::Bool};
    case 'I':
        return {Type::IntArray};
    case '{':
        return {Type::Object, ParseKeys(text, '}')};
    case '[':
        // "[]" also goes this way: ParseKeys stops at once and returns no keys, which ExpectLike
        // takes as an array of anything.
        if (text.front() != '*')
            return Shape(Type::Array, ParseKeys(text, ']'));
        text.remove_prefix(1);
        {
            // For "[*i]" the star is gone by now, this takes the "i", and the next line drops the
            // "]". Only the element's type is kept, so the star form suits plain values and not
            // nested ones.
            const Shape element = ParseType(text);
            text.remove_prefix(1);
            return Shape(Type::Array, {}, element.type);
        }
    // "?" ends up here, as does any letter not listed above, and becomes the Null type that
    // accepts anything but null.
    default:
        return {};
    }
}

// Reads keys up to the end character and takes that off too. From "a:i b:[c:s]} d:l" with '}' as
// the end it returns a and b and leaves " d:l".
std::vector<Key> ParseKeys(std::string_view& text, char end)
{
    std::vector<Key> keys;
    while (!text.empty() && text.front() != end)
    {
        // Any number of spaces may stand between keys, so the pieces of a shape can be joined
        // without care for doubled ones.
        if (text.front() == ' ')
        {
            text.remove_prefix(1);
            continue;
        }
        // Every key needs its colon, as the name is whatever stands before the next one.
        const std::size_t colon = text.find(':');
        std::string name(text.substr(0, colon));
        text.remove_prefix(colon + 1);
        keys.push_back({std::move(name), ParseType(text)});
    }
    // At the top level there is no closing character and the text has simply run out.
    if (!text.empty())
        text.remove_prefix(1);
    return keys;
}

// Walks value and shape together. The path grows on the way, as in "command.list[].id", so a
// failure names the exact spot. Keys that the shape does not mention are not looked at.
void ExpectLike(const sfs::Value& value, const Shape& shape, const std::string& path)
{
    if (shape.type == Type::Null)
    {
        EXPECT_FALSE(value.IsNull()) << path;
        return;
    }
    EXPECT_EQ(static_cast<int>(value.GetType()), static_cast<int>(shape.type)) << path;
    // EXPECT_EQ does not stop the function, and reading a value as the wrong type below would make
    // no sense, so it returns here.
    if (value.GetType() != shape.type)
        return;
    if (shape.type == Type::Object)
        for (const Key& key : shape.keys)
            ExpectLike(value.AsObject().Get(key.name), key.shape, path + "." + key.name);
    // Plain values end here, and so does "[]", which may be empty. Past this line the array must
    // have at least one element.
    if (shape.type != Type::Array || (shape.keys.empty() && shape.each == Type::Null))
        return;
    EXPECT_FALSE(value.AsArray().Empty()) << path;
    for (const sfs::Value& element : value.AsArray())
        ExpectLike(element, shape.keys.empty() ? Shape(shape.each) : Shape(Type::Object, shape.keys), path + "[]");
}

void ExpectLike(const Object& object, std::string_view shape, const std::string& path)
{
    // The zero character does not occur in a shape, so the keys are read to the very end of the
    // text. An empty shape asks for no keys at all.
    ExpectLike(object, Shape(Type::Object, ParseKeys(shape, '\0')), path);
}

const std::string kPet = "pet_id:i cl_exp:i cl_exp_to_up:i level:b rebirth_cnt:b star:b other_flag:b passive_skill_1:i "
                         "passive_skill_2:i passive_skill_3:i passive_skill_4:i pet_equip_1:b pet_equip_2:b "
                         "pet_equip_3:b pet_equip_4:b pet_equip_level_1:b pet_equip_level_2:b pet_equip_level_3:b "
                         "pet_equip_level_4:b";
const std::string kPlayer = "uid:i nick:s honor:l level:i pvp_troop_id:i pve_pet1:i";
// Built from the constants above, which must therefore stay above: within one file they are
// initialized from top to bottom.
const std::string kFriend = kPlayer + " pet_list:[" + kPet + " pvp_room_flag:i] offline_seconds:i";
// Describes the elements of item_added, so it suits only replies that surely bring an item. Where
// the list may be empty, the tests write "item_added:[]" instead.
const std::string kRewards = "golds_added:i diamonds_added:i item_added:[item_id:i item_cnt:i] ";
const std::string kLevels = " user_old_lvl:i user_new_lvl:i";
const std::string kMissions = "list:[mission_id:i fin_cnt:i need_cnt:i is_received:i]";

constexpr int kStranger = kFirstOtherUid;

// A veteran, whose client is connected so that it hears the pushes.
class Replies
{
public:
    // The clock is frozen before logging in, so time does not move on its own during a test. The
    // server and the client already exist here, being members.
    Replies()
    {
        host::freezeClock(test::ServerPlayer::kStartTime);
        EXPECT_EQ(client.LogInAs("ann"), kStatusOk);
        uid = client.client.MySelf()->id;
    }

    Object Expect(const std::string& command, const Object& request, std::string_view shape)
    {
        return ExpectOf(uid, command, request, shape);
    }

    Object ExpectOf(int player, const std::string& command, const Object& request, std::string_view shape)
    {
        // Reads what earlier commands still had under way before taking the mark, so ExpectPush
        // does not credit it to this command. The command itself goes straight to the server, and
        // the client only listens.
        client.Drain();
        heardBefore = client.heard.size();
        const Object reply = server.Execute(player, command, request);
        EXPECT_EQ(reply.GetInt("status"), kStatusOk) << command;
        ExpectLike(reply, shape, command);
        return reply;
    }

    // Of those since the last command.
    void ExpectPush(const std::string& push, std::string_view shape)
    {
        client.Drain();
        // The search starts at the mark, since a push of the same name from an earlier command
        // would otherwise pass for a new one.
        EXPECT_TRUE(std::find(client.heard.begin() + static_cast<std::ptrdiff_t>(heardBefore), client.heard.end(),
                              push) != client.heard.end())
            << push;
        ExpectLike(client.Received(push), shape, push);
    }

    // The client refers to the server, so the server is declared first: it is built before the
    // client and destroyed after it. The fixed seed makes each run draw the same random numbers.
    Server server{{.profile = Profile::Veteran, .randomSeed = 1}};
    test::Peer client{server};
    int uid = 0;

private:
    std::size_t heardBefore = 0;
};

int IdOf(const Object& reply, const char* list, std::size_t index)
{
    return reply.GetSFSArray(list).GetSFSObject(index).GetInt("id");
}
} // namespace

TEST(ReplyShapes, TheCampaignAndTheWorldBoss)
{
    Replies game;
    game.Expect(kCmdBeginPveBattle, {{"stage_id", 5000201}, {"ts_sec", sfs::Long(1)}}, "");
    // The keys that lost and won battles share. A won one adds reward lists that must not be
    // empty, and a quick clear has the same rewards but not the keys of result.
    const std::string settled = "stage_id:i pve_pet_info:[" + kPet +
                                " exp_added:i] today_times:i sweet:{sweet_count:i sweet_recover_time:i} "
                                "high_shop_add_time:l" +
                                kLevels;
    const std::string won = settled + " " + kRewards + "material_added:[mat_id:i mat_cnt:i]";
    const std::string result = " is_win:i assist_uid:i get_star:i user_int:i";
    const Object assistants =
        game.Expect(kCmdGetAssistants, {}, "list:[uid:i nick:s level:i pet_info:{" + kPet + "} type:i]");
    // Only is_win differs between the two requests. The helper is taken from the list just
    // received, since the server has to know the assistant named.
    const auto battle = [helper = assistants.GetSFSArray("list").GetSFSObject(0).GetInt("uid")](int isWin) {
        return Object{
            {"stage_id", 5000201}, {"is_win", isWin}, {"user_int", 1}, {"assist_uid", helper}, {"get_star", 0}};
    };
    // After a defeat the reward keys are still there, but their lists may be empty.
    game.Expect(kCmdPveResult, battle(0),
                settled + " golds_added:i diamonds_added:i item_added:[] material_added:[]" + result);
    game.Expect(kCmdPveResult, battle(1), won + result);
    // The assistant of a won battle earns both players a gift by mail.
    game.ExpectPush(kPushNewMail, "type:i");
    game.Expect(kCmdQuickClear, {{"stage_id", 5000201}, {"induce_cnt", 1}}, won + " induce_cnt:i");
    // The reply always has both lists, but only the one that belongs to the requested type has to
    // contain entries.
    for (const auto& [type, lists] :
         {std::pair(0, "today_ts_list:[stage_id:i times:i] buyChallengeChanceUsed:[]"),
          std::pair(1, "today_ts_list:[] buyChallengeChanceUsed:[stage_id:i cnt:i price:i]")})
        game.Expect(kCmdGetStageList, {{"type", type}}, std::string("type:i list:[stage_id:i stars:b] ") + lists);
    game.Expect(kCmdGetExploreExtraCount, {}, "list:[chapter_id:i count:i]");
    game.Expect(kCmdReceiveChest, {{"chest_id", 21000001}},
                "chest_id:i " + kRewards + "material_added:[] pet_added:[]");
    game.Expect(kCmdGetChests, {}, "list:[*i]");

    game.Expect(kCmdGetBossInfo, {},
                "rank_list:[hp:l rank:i nick:s] my_count:i my_hp:i my_rank:i is_receive:i alive_hp:i");
    // The day from this reply goes back with the result. Note that my_hp is an Int here and a Long
    // in the reply to the result.
    const Object challenge = game.Expect(kCmdGetBossOpponent, {}, "my_count:i my_hp:i day:i");
    game.Expect(kCmdBossResult, {{"day", challenge.GetInt("day")}, {"hp", sfs::Long(500)}},
                "my_hp:l is_receive:i my_rank:i");
}

TEST(ReplyShapes, DivisionPvp)
{
    Replies game;
    game.Expect(kCmdGetPvpInfoBefore, {}, "");
    game.Expect(kCmdGetPvpInfo, {},
                "my_world_rank:i pvp_info:{attack_win:i attack_lose:i defend_win:i defend_lose:i all_cnt:i pvp_level:i "
                "win_cnt:i recovery_time:i pvp_count:i} start_time:l end_time:l next_reward:l");
    game.Expect(kCmdGetPvpMessages, {{"last_id", 0}}, "last_id:? list:[id:l msg:s]");
    // The result below must name this very match and opponent, so both are read from the reply.
    const Object match =
        game.Expect(kCmdGetPvpOpponent, {{"ts_sec", sfs::Long(1)}, {"ts_nano", 0}},
                    "pvp_id:i peer:{" + kPlayer + " pvp_level:i pet_list:[" + kPet + " pvp_room_flag:i]}");
    game.Expect(
        kCmdPvpResult,
        {{"pvp_id", match.GetInt("pvp_id")}, {"peer_uid", match.GetSFSObject("peer").GetInt("uid")}, {"is_win", 1}},
        "win_cnt:i all_cnt:i pvp_level:i cups_got:i " + kRewards + "material_added:[] pvp_pet_info:[" + kPet +
            " exp_added:i]");
    // No command is needed for this push. The mark is still that of the result above, so the
    // broadcast counts as new.
    game.server.Transact([](World& world) { Broadcast(world, "晋级了"); });
    game.ExpectPush(kPushPvpMessage, "msg_id:i msg:s");
}

TEST(ReplyShapes, FriendsAndMail)
{
    Replies game;
    game.Expect(kCmdGetFriends, {}, "list:[" + kFriend + "]");
    // The stranger becomes a friend at once, with no request to answer, unlike bob further down.
    game.Expect(kCmdAddFriend, {{"peer_uid", kStranger}}, "");
    game.ExpectPush(kPushFriendGained, "friend:{" + kFriend + "}");

    // Bob has no client of his own. His commands run directly on the server, and the pushes they
    // cause are heard by the veteran.
    const int bob = game.server.CreatePlayer(Profile::New);
    game.ExpectOf(bob, kCmdAddFriend, {{"peer_uid", game.uid}}, "");
    game.ExpectPush(kPushNewMail, "type:i");
    const Object requests =
        game.Expect(kCmdGetMail, {{"type", 3}, {"max_id", 0}},
                    "type:i list:[id:i time:i " + kPlayer + " pet_info:[" + kPet + " pvp_room_flag:i]]");
    // The list may hold other requests, and bob's, the newest, is the last one.
    const int bobsRequest = IdOf(requests, "list", requests.GetSFSArray("list").Size() - 1);
    game.Expect(kCmdAnswerFriendRequest, {{"req_id", bobsRequest}, {"choice", true}},
                "choice:z peer_info:{" + kFriend + "} req_id:i");
    game.ExpectOf(bob, kCmdDeleteFriend, {{"peer_uid", game.uid}}, "peer_uid:i");
    game.ExpectPush(kPushFriendLost, "friend:i");

    game.Expect(kCmdGetAssistants, {}, "list:[uid:i nick:s level:i pet_info:{" + kPet + "} type:i]");
    game.Expect(kCmdGiftAllFriends, {}, "all_gift_ts_left:l");
    game.ExpectPush(kPushMissionsComplete, "list:I");
    game.Expect(kCmdFriendBattle, {}, "");

    game.Expect(kCmdCountNewMail, {}, "sys_msg_cnt:i fri_msg_cnt:i gift_msg_cnt:i pvp_msg_cnt:i");
    game.Expect(kCmdGetMail, {{"type", 2}, {"max_id", 0}}, "type:i list:[id:i message:s time:i title:s nick:s]");
    // Gifts and reports are fetched before anything is claimed, as the ids used below come from
    // these two replies.
    const Object gifts = game.Expect(kCmdGetMail, {{"type", 4}, {"max_id", 0}},
                                     "type:i list:[id:i nick:s type:i gift_id:i gift_cnt:i time:i add_int:i "
                                     "gift_list:[gift_id:i gift_cnt:i] title:s message:s abbrev:s]");
    const Object reports = game.Expect(kCmdGetMail, {{"type", 5}, {"max_id", 0}},
                                       "type:i list:[id:i time:i is_win:i honor_earn:i " + kPlayer + " pet_info:[" +
                                           kPet + " pvp_room_flag:i]]");
    game.Expect(kCmdClaimMailGift, {{"mail_id", IdOf(gifts, "list", 0)}}, "mail_id:i gift_list:[item_id:i item_cnt:i]");
    // The first gift is already claimed, so another must still be waiting: added_list is described
    // and may not be empty.
    game.Expect(kCmdClaimAllMailGifts, {}, "added_list:[id:i gift_list:[gift_id:i gift_cnt:i]]");
    game.Expect(kCmdPrepareRevenge, {{"mail_id", IdOf(reports, "list", 0)}}, "mail_id:i");
    // Deletes the gift that was claimed above, so its contents are not lost with it.
    game.Expect(kCmdDeleteMail, {{"mail_id", IdOf(gifts, "list", 0)}, {"type", 4}}, "");
}

TEST(ReplyShapes, ShopsRoomsAndMissions)
{
    Replies game;
    // The five shops answer in one shape, so a key added for one of them has to be sent by all.
    for (const char* list :
         {kCmdGetItemShop, kCmdGetPvpShop, kCmdGetGoldTicketShop, kCmdGetBlackMarket, kCmdGetWorldBossShop})
        game.Expect(list, {},
                    "list:[store_id:i item_id:i count:i price_type:i price:i flag_png:s discount:i disp_seq:i "
                    "is_limit_cnt:i limit_buy_cnt:i limit_end_time:i sale_out:i]");
    game.Expect(kCmdBuyProduct, {{"store_id", 102}, {"cnt", 1}}, "item_id:i cnt:i store_id:i sale_out:i");
    game.Expect(kCmdRefreshShop, {{"iType", 1}, {"iCost", 20}}, "iType:i iCost:i");

    game.Expect(kCmdGetRooms, {}, "list:[room_id:i level:b]");
    game.Expect(kCmdUpgradeRoom, {{"room_id", 2004001}}, "room_id:i curlvl:i mat_list:[item_id:i item_cnt:i]");

    game.Expect(kCmdGetAchievements, {}, kMissions);
    game.Expect(kCmdGetDailyMissions, {}, kMissions);
    game.Expect(kCmdGetMissionCounts, {}, "ach_fin_cnt:i daymis_fin_cnt:i activity_fin_cnt:i");
    game.Expect(kCmdSignIn, {{"is_exist", 0}},
                "is_received:i pet_id:i list:[mission_id:i mission_num:i is_received:i level:i] item_added:[] "
                "material_added:[]");
    const std::string claimed = "achieve_id:i item_added:[] material_added:[]" + kLevels;
    game.Expect(kCmdClaimAchievement, {{"achieve_id", 200102001}}, claimed);
    // This gift completes a mission, as the push in FriendsAndMail shows, so it has to come before
    // the daily mission is claimed.
    game.Expect(kCmdGiftAllFriends, {}, "");
    game.Expect(kCmdClaimDailyMission, {{"achieve_id", 200205001}}, claimed);
}
