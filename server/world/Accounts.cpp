#include "server/world/Accounts.h"

#include "platform/host/Digest.h"
#include "server/world/Secrets.h"

#include <charconv>

namespace server
{
namespace
{

constexpr const char* kNames = "account names";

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
    Record(uid)["temporary"] = temporary;
    return uid;
}

void Accounts::Bind(int uid, const std::string& name, const std::string& password)
{
    world.Document(kNames, Name(uid)) = Json::nullValue;
    world.Document(kNames, name) = uid;
    Record(uid)["name"] = name;
    Record(uid)["temporary"] = false;
    SetPassword(uid, host::md5Hex(password));
}

bool Accounts::HasPassword(int uid, const std::string& passwordMd5)
{
    return MatchesHash(passwordMd5, Read(uid, "password").asString());
}

void Accounts::SetPassword(int uid, const std::string& passwordMd5)
{
    Record(uid)["password"] = HashPassword(passwordMd5);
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
    return Record(uid).get(key, Json::nullValue);
}

} // namespace server
