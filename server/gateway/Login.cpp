/*
 * Turns a zone login into an admission. Admit checks the zone and the signature before it touches
 * the world, and does the rest in one transaction: Identify finds the uid by the kind of login, a
 * banned account is turned away, a missing player is made, and the login hooks add to the reply. A
 * check that fails throws, which ends the login there.
 */
#include "server/gateway/Login.h"

#include "core/net/Signature.h"
#include "core/net/Status.h"
#include "platform/host/Digest.h"
#include "server/world/Accounts.h"
#include "server/world/Secrets.h"

namespace server
{
namespace
{

// Computes the signature again from the request's own fields and the salt, so a change to the
// name, version, type, device or time no longer matches "tsh".
bool IsSigned(const sfs::LoginRequest& request, const std::string& salt)
{
    const Object& params = request.params;
    return SameSecret(params.GetUtfString("tsh"),
                      LoginSignature(request.userName, params.GetInt("cli_ver"), params.GetInt("type"),
                                     params.GetUtfString("ud"), params.GetLong("ts"), salt));
}

int Identify(Accounts& accounts, const sfs::LoginRequest& request)
{
    const Object& params = request.params;
    int uid = 0;
    switch (params.GetInt("type"))
    {
    case LOGIN_TYPE_ACCOUNT: {
        uid = accounts.FindByName(request.userName);
        Require(uid != 0, kLoginNoSuchAccount);
        const std::string& deviceId = params.GetUtfString("ud");
        const auto check =
            accounts.CheckPassword(uid, host::md5Hex(params.GetUtfString("data")), accounts.DeviceOf(uid, deviceId));
        // Asked before the test for Right, which alone would report a refused check as a wrong
        // password.
        Require(check != Accounts::Check::Refused, kLoginTooManyFailures);
        Require(check == Accounts::Check::Right, kLoginWrongPassword);
        // Reached only with the right password, so a failed try does not make its device the
        // session's.
        accounts.SetSessionDevice(uid, accounts.RememberDevice(uid, deviceId));
        return uid;
    }
    case LOGIN_TYPE_THIRD_PLATFORM:
        // The uid is the client's claim here, and counts only if the publisher token belongs to
        // it.
        uid = params.GetInt("third_id");
        Require(accounts.HasPublisherToken(uid, params.GetUtfString("third_token")), kLoginBadPublisherToken);
        return uid;
    case LOGIN_TYPE_TOKEN:
        uid = accounts.FindByToken(params.GetUtfString("our_token"));
        Require(uid != 0, kLoginTokenExpired);
        return uid;
    default:
        throw Refusal{kStatusSystemError};
    }
}

} // namespace

Admission Admit(Game& game, const sfs::LoginRequest& request)
{
    Require(request.zone == kGameZone, kStatusSystemError);
    Require(IsSigned(request, game.Salt()), kStatusBadSignature);

    Admission admission;
    admission.isSilent = request.params.GetInt("type") == LOGIN_TYPE_TOKEN;
    const std::string usedToken = admission.isSilent ? request.params.GetUtfString("our_token") : "";
    admission.outbox = game.Transact([&](World& world) {
        Accounts accounts(world);
        const int uid = Identify(accounts, request);
        Require(!accounts.IsBanned(uid), kLoginBanned);

        Player& player = world.FindPlayer(uid) ? world.GetPlayer(uid) : world.CreatePlayer(uid, game.options.profile);
        if (!admission.isSilent)
            TakeUpClock(player, accounts.RememberDevice(uid, request.params.GetUtfString("ud")));
        player.SetVar("account", accounts.Name(uid));
        Object data{{"our_token", accounts.IssueToken(uid, usedToken)},
                    {"server_time", sfs::Long(world.Now())},
                    {"update_time", sfs::Long(kDailyResetHour)}};
        // The hooks run before the reply and the variables are taken, so that what they change in
        // either still reaches the client.
        for (const auto& hook : game.registry.loginHooks)
            hook(player, data);
        admission.reply = {request.zone, accounts.Name(uid), uid, data};
        admission.variables = player.AllVars();
    });
    // The player's variables are already in the admission in full; left in the outbox, the changed
    // ones would be there twice.
    admission.outbox.changedVariables.erase(admission.reply.userId);
    return admission;
}

} // namespace server
