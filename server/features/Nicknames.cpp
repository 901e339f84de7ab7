// Choosing a first nickname, which is free, and changing it for diamonds.
#include "core/net/AccountProtocol.h"
#include "platform/host/Text.h"
#include "server/Feature.h"
#include "server/player/Belongings.h"

namespace server
{
namespace
{

constexpr int kRenamePrice = 100; // tip 16320010 tells the player
constexpr std::size_t kLongestNick = 20;
// The colon separates the fields of a chat message; the words would pass for the staff.
constexpr const char* kReserved[] = {":", "GM", "客服", "系统", "管理员"};

void CheckNick(World& world, const std::string& nick)
{
    const auto isControl = [](unsigned char byte) { return byte <= ' '; };
    Require(!nick.empty() && host::characterCount(nick) <= kLongestNick && std::ranges::none_of(nick, isControl),
            kStatusSystemError);
    for (const char* reserved : kReserved)
        if (nick.find(reserved) != std::string::npos)
            throw Refusal{kStatusInvalidNickname, {{"invalid_str", reserved}}};
    Require(world.FindPlayerByNick(nick) == nullptr, kStatusNicknameTaken);
}

Object SetNickname(Player& player, const Object& request)
{
    const int type = request.GetInt("type");
    Require(type == NICKNAME_FIRST || type == NICKNAME_CHANGE, kStatusSystemError);
    Require(type == NICKNAME_CHANGE || player.TextVar("nick").empty(), kStatusNicknameAlreadySet);
    const std::string& nick = request.GetUtfString("nick");
    CheckNick(player.world, nick);
    if (type == NICKNAME_CHANGE)
        PayDiamonds(player, kRenamePrice);
    player.SetVar("nick", nick);
    return {};
}

} // namespace

void AddNicknames(Registry& registry)
{
    registry.Command(kCmdSetNickname, SetNickname);
}

} // namespace server
