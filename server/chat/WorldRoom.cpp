/*
 * Keeps the chat's lines and its secret in the world's shared state, and each player's read
 * position with the player. The game login hands out an account and password worked out from the
 * uid, and Admit later works out the same password to compare. Say trims the stored lines as it
 * adds to them, but leaves the check of a player's text to MaySay, which the caller has to ask
 * first.
 */
#include "server/chat/WorldRoom.h"

#include "core/Utility.h"
#include "platform/host/Digest.h"
#include "server/world/Accounts.h"
#include "server/world/Secrets.h"

namespace server
{
namespace
{

constexpr Json::ArrayIndex kLinesKept = 50;
constexpr std::size_t kLongestText = 1024;

std::string LinePrefix(const Player& player)
{
    // A player called Ann has to begin each text with "1:Ann:". The seeded system line begins with
    // 0 instead.
    return "1:" + player.TextVar("nick") + ":";
}

void SeedChat(World& world)
{
    WorldRoom room(world);
    room.Say(0, "0:系统:欢迎来到霜原星球！");
    for (const auto& [place, words] : {std::pair(0, "大家好呀！"), {4, "有人一起切磋吗？"}})
        room.Say(kFirstOtherUid + place, LinePrefix(world.GetPlayer(kFirstOtherUid + place)) + words);
}

} // namespace

std::string WorldRoom::PasswordOf(int uid)
{
    Json::Value& secret = world.Shared("chat secret");
    // Made at the first use and then kept. A new secret would void all the passwords already
    // handed out.
    if (secret.isNull())
        secret = RandomToken();
    return host::md5Hex(std::to_string(uid) + ":" + secret.asString());
}

int WorldRoom::Admit(const std::string& account, const std::string& password)
{
    const int uid = CUtility::ToInt(account);
    return world.FindPlayer(uid) && SameSecret(password, PasswordOf(uid)) && !Accounts(world).IsBanned(uid) ? uid : 0;
}

Object WorldRoom::Say(int uid, const std::string& text)
{
    Json::Value line;
    // The id comes from a counter and not from the place in the list, so read positions still fit
    // after old lines are dropped.
    line["id"] = world.NextId("chat line");
    line["sender"] = std::to_string(uid);
    line["text"] = text;
    Json::Value& lines = world.Shared("chat lines");
    lines.append(line);
    // Lines come one at a time, so dropping one is enough to hold the limit.
    if (lines.size() > kLinesKept)
        lines.removeIndex(0, nullptr);
    return ToValue(line).AsObject();
}

std::vector<Object> WorldRoom::Lines()
{
    std::vector<Object> lines;
    for (const Json::Value& line : world.Shared("chat lines"))
        lines.push_back(ToValue(line).AsObject());
    return lines;
}

bool WorldRoom::MaySay(int uid, const std::string& text)
{
    // The limit is in bytes and includes the prefix. A Chinese character usually takes three in
    // UTF-8, so about 340 fit.
    return text.size() <= kLongestText && text.starts_with(LinePrefix(world.GetPlayer(uid))) &&
           !Accounts(world).IsBanned(uid);
}

void AddChat(Registry& registry)
{
    registry.OnWorldSeed(SeedChat);
    registry.OnLogin([](Player& player, Object& reply) {
        reply.PutAll({{"gotye_account", std::to_string(player.uid)},
                      {"gotye_password", WorldRoom(player.world).PasswordOf(player.uid)},
                      {"gotye_worldid", kWorldRoomId}});
    });
}

} // namespace server
