/*
 * Keeps the accounts as JSON documents of the World: one record per uid, and indexes that lead
 * from an account name or a publisher user to a uid. Passwords, login tokens and device ids are
 * stored as hashes, so a look-up by token or device tries the stored hashes in turn. Password
 * checks pass through the shared PasswordLimits, which holds the failure counts, the passwords
 * known to be right and, within Game::RunHashed, the source of hashes.
 */
#include "server/world/Accounts.h"

#include "platform/host/Digest.h"
#include "server/world/Hashing.h"
#include "server/world/Secrets.h"

#include <charconv>

namespace server
{
namespace
{

constexpr const char* kNames = "account names";
// The devices that logged in for the first time last are remembered, so that a few of the owner's own are.
constexpr Json::ArrayIndex kDevicesKept = 8;

// The uid's digits hold no space, so two accounts never share a key. With an empty device, all
// devices unknown to the account share one count.
std::string FailureKey(int uid, const std::string& device)
{
    return std::to_string(uid) + ' ' + device;
}

} // namespace

int Accounts::FindByName(const std::string& name)
{
    return world.Document(kNames, name).asInt();
}

int Accounts::Register(const std::string& name, const std::string& password, bool temporary)
{
    if (FindByName(name) != 0)
        return 0;
    const int uid = NewUid();
    Bind(uid, name, password);
    // Comes after Bind, which sets the flag to false.
    Record(uid)["temporary"] = temporary;
    return uid;
}

void Accounts::Bind(int uid, const std::string& name, const std::string& password)
{
    // The old name is let go of before the new one is taken, so binding an account to the name it
    // already has still leaves it findable. It must also precede the change of the record, where
    // Name finds the old one.
    world.Document(kNames, Name(uid)) = Json::nullValue;
    world.Document(kNames, name) = uid;
    Record(uid)["name"] = name;
    Record(uid)["temporary"] = false;
    // At once: accounts are made, and guests bound, only a few a minute.
    Record(uid)["password"] = HashPassword(host::md5Hex(password));
    Limits().known.Forget(uid);
}

Accounts::Check Accounts::CheckPassword(int uid, const std::string& passwordMd5, const std::string& device)
{
    const std::string key = FailureKey(uid, device);
    const std::string account = std::to_string(uid);
    if (!Limits().failed.Allows(key) || !Limits().hashed.Allows(account))
        return Check::Refused;
    const std::string stored = Read(uid, "password").asString();
    if (Limits().known.Has(uid, passwordMd5, stored))
    {
        // Counted although nothing was hashed, so a known password uses the account's allowance as
        // a hashed one does.
        Limits().CountHashed(account);
        return Check::Right;
    }
    if (Limits().ready ? Limits().ready->Matches(uid, passwordMd5, stored, device.empty())
                       : MatchesHash(passwordMd5, stored))
    {
        Limits().known.Remember(uid, passwordMd5, stored);
        Limits().CountHashed(account);
        return Check::Right;
    }
    Limits().failed.Count(key);
    // A device becomes the account's own with one right password, known by then and so unhashed, and has failures of
    // its own to spend: counted only as failures, devices made one after another would each hash guesses anew.
    if (!device.empty())
        Limits().CountHashed(account);
    return Check::Wrong;
}

void Accounts::SetPassword(int uid, const std::string& passwordMd5)
{
    // The hash comes first: while hashes are lent, this can end in HashNeeded, and the work is
    // then given up with the old password still in place.
    std::string hash = Limits().ready ? Limits().ready->Hash(uid, passwordMd5) : HashPassword(passwordMd5);
    Limits().CountHashed(std::to_string(uid));
    Limits().known.Forget(uid);
    Record(uid)["password"] = std::move(hash);
}

void Accounts::KnowPassword(int uid, const std::string& password)
{
    // Remembered together with the stored hash, so the account must have its password by now; a
    // later Bind or SetPassword forgets it.
    Limits().known.Remember(uid, host::md5Hex(password), Read(uid, "password").asString());
}

std::string Accounts::DeviceOf(int uid, const std::string& deviceId)
{
    if (!deviceId.empty())
        for (const Json::Value& hash : Read(uid, "devices"))
            if (MatchesHash(deviceId, hash.asString()))
                return hash.asString();
    return {};
}

std::string Accounts::RememberDevice(int uid, const std::string& deviceId)
{
    std::string device = DeviceOf(uid, deviceId);
    if (!device.empty() || deviceId.empty())
        return device;
    device = HashToken(deviceId); // a device id is as good as a key to its owner's account, so it is kept as a hash
    Json::Value& devices = Record(uid)["devices"];
    devices.append(device);
    Json::Value dropped;
    // A ninth device makes the size 9, over 8, so the entry at index 0, the oldest, goes. That
    // device then counts as unknown again.
    while (devices.size() > kDevicesKept)
        devices.removeIndex(0, &dropped);
    return device;
}

bool Accounts::HasFailedLately(int uid, const std::string& device)
{
    return Limits().failed.Counted(FailureKey(uid, device)) > 0;
}

int Accounts::AdmitPublisherUser(const std::string& user, const std::string& token)
{
    Json::Value& known = world.Document("publisher users", user);
    if (known.isNull())
    {
        known = NewUid();
        Record(known.asInt())["name"] = user;
        Record(known.asInt())["publisherToken"] = HashToken(token);
    }
    return HasPublisherToken(known.asInt(), token) ? known.asInt() : 0;
}

bool Accounts::IsPublisherUser(const std::string& user)
{
    return !world.Document("publisher users", user).isNull();
}

bool Accounts::HasPublisherToken(int uid, const std::string& token)
{
    return MatchesHash(token, Read(uid, "publisherToken").asString());
}

std::string Accounts::IssueToken(int uid, const std::string& stillValid)
{
    std::string token = std::to_string(uid) + '-' + RandomToken();
    RevokeTokens(uid);
    Record(uid)["tokens"].append(HashToken(token));
    if (!stillValid.empty())
        Record(uid)["tokens"].append(HashToken(stillValid));
    return token;
}

int Accounts::FindByToken(const std::string& token)
{
    int uid = 0;
    // Parsing stops at the dash: "1234-abc" gives 1234. Without leading digits uid stays 0. The
    // number only picks the record; the hash decides.
    std::from_chars(token.data(), token.data() + token.size(), uid);
    for (const Json::Value& hash : Read(uid, "tokens"))
        if (MatchesHash(token, hash.asString()))
            return uid;
    return 0;
}

void Accounts::RevokeTokens(int uid)
{
    Record(uid)["tokens"] = Json::arrayValue;
}

int Accounts::NewUid()
{
    return kFirstAccountUid + world.NextId("accounts") - 1;
}

Json::Value& Accounts::Record(int uid)
{
    return world.Document("accounts", std::to_string(uid));
}

Json::Value Accounts::Read(int uid, const char* key)
{
    // A copy, null when the key is absent, which reads as an empty string, false or an empty list.
    // Changes must go through Record.
    return Record(uid).get(key, Json::nullValue);
}

} // namespace server
