// The commands about the session and the account, rather than the game.
#include "core/net/AccountProtocol.h"
#include "server/Feature.h"
#include "server/world/Accounts.h"

namespace server
{
namespace
{

Object Acknowledge(Player&, const Object&)
{
    return {};
}

Object TellTime(Player& player, const Object&)
{
    return {{"server_time", sfs::Long(player.world.Now())}};
}

// The client reports a binding that the portal has made; only the portal's word counts.
Object NoteBinding(Player& player, const Object& request)
{
    const std::string name = Accounts(player.world).Name(player.uid);
    Require(request.GetInt("third_id") == player.uid && request.GetUtfString("third_account") == name,
            kStatusSystemError);
    player.SetVar("account", name);
    return {};
}

// A wrong old password is a failed login of the account from the session's device, so that whoever holds a session
// cannot guess at the password without end.
Object ChangePassword(Player& player, const Object& request)
{
    Accounts accounts(player.world);
    // An account without a name of its own, such as a publisher's user, has no password either.
    Require(accounts.FindByName(accounts.Name(player.uid)) == player.uid, kLoginWrongPassword);
    const auto check =
        accounts.CheckPassword(player.uid, request.GetUtfString("oldpass"), accounts.SessionDevice(player.uid));
    Require(check != Accounts::Check::Refused, kLoginTooManyFailures);
    Require(check == Accounts::Check::Right, kLoginWrongPassword);
    Require(!request.GetUtfString("newpass").empty(), kStatusSystemError);
    accounts.SetPassword(player.uid, request.GetUtfString("newpass"));
    return {};
}

} // namespace

void AddSession(Registry& registry)
{
    registry.Command("do_nothing", Acknowledge);
    registry.Command("user_social_share", Acknowledge);
    registry.Command("get_server_time", TellTime);
    registry.Command("modify_tarvo_account", NoteBinding);
    registry.Command(kCmdChangePassword, ChangePassword);
}

} // namespace server
