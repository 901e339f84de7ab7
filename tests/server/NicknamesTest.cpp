/*
 * Walks one new player through a free first nickname and a paid change, checking that unfit,
 * repeated and taken names are refused without costing any diamonds.
 */
#include "core/net/AccountProtocol.h"
#include "support/ServerPlayer.h"

namespace
{
TEST(Nicknames, TheFirstIsFreeAndAChangeIsPaidFor)
{
    test::ServerPlayer player(server::Profile::New);
    const auto ask = [&](const std::string& nick, int type) {
        return player.Status(kCmdSetNickname, {{"nick", nick}, {"type", type}});
    };
    // A change costs 100, so 199 pays for "second" and leaves 99, one too few for "third".
    // Starting from 200 would let the last request through.
    player.Change([](server::Player& own) { own.SetVar("diamonds", 199); });

    for (const std::string& unfit : {std::string(), std::string("a\nb"), std::string(21, 'a')})
        EXPECT_EQ(ask(unfit, NICKNAME_FIRST), kStatusSystemError);
    EXPECT_EQ(ask("a:b", NICKNAME_FIRST), kStatusInvalidNickname);
    EXPECT_EQ(ask("first", NICKNAME_FIRST), kStatusOk);
    EXPECT_EQ(ask("second", NICKNAME_FIRST), kStatusNicknameAlreadySet);
    EXPECT_EQ(ask("晨星", NICKNAME_CHANGE), kStatusNicknameTaken);
    EXPECT_EQ(ask("second", NICKNAME_CHANGE), kStatusOk);
    EXPECT_EQ(ask("third", NICKNAME_CHANGE), kStatusNotEnoughDiamonds);
    EXPECT_EQ(player.Read(&server::Player::TextVar, "nick"), "second");
    EXPECT_EQ(player.Var("diamonds"), 99);
}
} // namespace
