#include "server/portal/Portal.h"

#include "core/net/AccountProtocol.h"
#include "core/net/PortalProtocol.h"
#include "core/net/Status.h"
#include "platform/host/Digest.h"
#include "platform/host/Text.h"
#include "server/world/Accounts.h"
#include "server/world/Game.h"
#include "server/world/Secrets.h"

namespace server
{
namespace
{

constexpr int kArea = 1;
constexpr int kAreaOpenedAt = 1'704'067'200;
constexpr std::size_t kLongestCredential = 64;
constexpr std::size_t kGuestPasswordLength = 20; // as much as the password field takes
// The portal listens on loopback only, so every caller is a program on this machine, and any program may send from any
// of the machine's addresses: told apart by their addresses, one program could pass for as many clients as it liked,
// and make accounts and guests and guess passwords without limit. They are all counted as one.
constexpr const char* kEveryCaller = "this machine";
constexpr const char* kWrongPassword = "账号或密码错误！";

Json::Value Reply(ePortalMessage type, int result)
{
    Json::Value reply;
    reply["type"] = type;
    reply["result"] = result;
    return reply;
}

Json::Value Accept(ePortalMessage type, int uid)
{
    Json::Value reply = Reply(type, kResultAccepted);
    reply["uid"] = uid;
    return reply;
}

Json::Value Refuse(ePortalMessage type, const char* message)
{
    Json::Value reply = Reply(type, kResultRefused);
    reply["message"] = message;
    return reply;
}

// Why an account cannot have this name and password, or null.
const char* FaultOfCredentials(Accounts& accounts, const std::string& name, const std::string& password)
{
    if (name.empty() || host::characterCount(name) > kLongestCredential)
        return "账号格式不正确！";
    if (password.size() < kShortestPassword || host::characterCount(password) > kLongestCredential)
        return "密码格式不正确！";
    return accounts.FindByName(name) != 0 ? "账号已存在！" : nullptr;
}

// While every caller together has failed too often, only the names and devices that have not failed lately are still
// checked: guesses at other names, or from other devices, then keep nobody out. A name that no account has costs no
// hash, and so does not count.
Json::Value LogIn(Game& game, Accounts& accounts, const std::string& name, const std::string& password,
                  const std::string& deviceId)
{
    constexpr const char* kTooOften = "登录失败次数过多，请稍后再试！";
    const int uid = accounts.FindByName(name);
    if (uid == 0)
        return Refuse(PORTAL_LOGIN, kWrongPassword);
    const std::string device = accounts.DeviceOf(uid, deviceId);
    if (!game.failedPortalLogins.Allows(kEveryCaller) && accounts.HasFailedLately(uid, device))
        return Refuse(PORTAL_LOGIN, kTooOften);
    switch (accounts.CheckPassword(uid, host::md5Hex(password), device))
    {
    case Accounts::Check::Refused:
        return Refuse(PORTAL_LOGIN, kTooOften);
    case Accounts::Check::Wrong:
        game.failedPortalLogins.Count(kEveryCaller);
        return Refuse(PORTAL_LOGIN, kWrongPassword);
    case Accounts::Check::Right:
        break;
    }
    accounts.RememberDevice(uid, deviceId);
    Json::Value reply = Accept(PORTAL_LOGIN, uid);
    reply["account_type"] = accounts.IsTemporary(uid) ? kTemporaryAccountType : 0;
    return reply;
}

// Hashing each new password holds the whole game for a moment, so only a few accounts are made a minute.
Json::Value Register(Game& game, Accounts& accounts, const std::string& name, const std::string& password,
                     const std::string& deviceId)
{
    Throttle& made = game.registrationsMade;
    if (!made.Allows(kEveryCaller))
        return Refuse(PORTAL_REGISTER, "注册过于频繁，请稍后再试！");
    if (const char* fault = FaultOfCredentials(accounts, name, password))
        return Refuse(PORTAL_REGISTER, fault);
    made.Count(kEveryCaller);
    const int uid = accounts.Register(name, password, false);
    accounts.KnowPassword(uid, password);
    accounts.RememberDevice(uid, deviceId);
    return Accept(PORTAL_REGISTER, uid);
}

Json::Value QuickPlay(Game& game, World& world, Accounts& accounts, const std::string& deviceId)
{
    if (!game.guestsMade.Allows(kEveryCaller))
        throw TooOften{};
    game.guestsMade.Count(kEveryCaller);
    const std::string password = RandomToken().substr(0, kGuestPasswordLength);
    int uid = 0;
    while (uid == 0) // somebody may have registered a guest's name
        uid = accounts.Register("guest" + std::to_string(world.NextId("guests")), password, true);
    accounts.KnowPassword(uid, password);
    accounts.RememberDevice(uid, deviceId);
    Json::Value reply = Accept(PORTAL_TEST_PLAY, uid);
    reply["username"] = accounts.Name(uid);
    reply["password"] = password;
    return reply;
}

// The request has no key for the guest's own password. The bind box opens only inside the game, so the guest shows
// who it is by being logged in to the game server as that player, and by asking from the device of that login: guests'
// uids come in sequence, and anyone could name one that is online.
Json::Value Bind(World& world, Accounts& accounts, int uid, const std::string& name, const std::string& password,
                 const std::string& deviceId)
{
    if (!accounts.IsTemporary(uid))
        return Refuse(PORTAL_BIND, "该账号无需绑定！");
    if (!world.IsOnline(uid))
        return Refuse(PORTAL_BIND, "请进入游戏后再绑定账号！");
    const std::string device = accounts.DeviceOf(uid, deviceId);
    if (device.empty() || device != accounts.SessionDevice(uid))
        return Refuse(PORTAL_BIND, kWrongPassword);
    if (const char* fault = FaultOfCredentials(accounts, name, password))
        return Refuse(PORTAL_BIND, fault);
    accounts.Bind(uid, name, password);
    return Accept(PORTAL_BIND, uid);
}

// A publisher's user is made at its first token, as often as a guest is; those seen before are always let in.
Json::Value ListServers(Game& game, World& world, Accounts& accounts, const Json::Value& request, Json::Value area)
{
    int uid = NumberAt(request, "uid");
    const std::string token = TextAt(request, "third_token");
    const std::string publisherUser = TextAt(request, "uid_str");
    if (!token.empty() && !publisherUser.empty() && !accounts.IsPublisherUser(publisherUser))
    {
        if (!game.publisherUsersMade.Allows(kEveryCaller))
            throw TooOften{};
        game.publisherUsersMade.Count(kEveryCaller);
    }
    if (!token.empty() || !publisherUser.empty())
    {
        uid = token.empty() || publisherUser.empty() ? 0 : accounts.AdmitPublisherUser(publisherUser, token);
        if (uid == 0)
            return Reply(PORTAL_SERVER_LIST, kStatusSystemError);
    }
    const bool hasRole = world.FindPlayer(uid) != nullptr;
    area["exist_role"] = hasRole ? 1 : 0;

    Json::Value reply = Reply(PORTAL_SERVER_LIST, kStatusOk);
    reply["area"] = hasRole ? kArea : 0;
    reply["third_id"] = uid;
    reply["area_list"].append(area);
    return reply;
}

} // namespace

Json::Value AnswerPortal(World& world, Game& game, const std::string& path, const Json::Value& request,
                         const Json::Value& area)
{
    Accounts accounts(world);
    const std::string name = TextAt(request, "username");
    const std::string password = TextAt(request, "password");
    const std::string deviceId = TextAt(request, "ud");
    if (path == "/login.action")
        return LogIn(game, accounts, name, password, deviceId);
    if (path == "/regist.action")
        return Register(game, accounts, name, password, deviceId);
    if (path == "/temp.action")
        return QuickPlay(game, world, accounts, deviceId);
    if (path == "/bind.action")
        return Bind(world, accounts, NumberAt(request, "uid"), name, password, deviceId);
    if (path == "/ipay/dogm")
        return ListServers(game, world, accounts, request, area);
    return {};
}

Json::Value DescribeArea(int gamePort, const std::string& resourceAddress)
{
    Json::Value area;
    area["area"] = kArea;
    area["area_name"] = "霜原";
    area["login_ip"] = "127.0.0.1";
    area["login_port"] = gamePort;
    area["open_time"] = kAreaOpenedAt;
    area["is_work"] = 1;
    area["client_url"] = resourceAddress;
    return area;
}

} // namespace server
