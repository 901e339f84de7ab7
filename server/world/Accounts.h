// Who may log in. There is one area, so an account's uid is also its player's; the player is made at the first login.
#pragma once

#include "server/world/World.h"

namespace server
{

class Accounts
{
public:
    explicit Accounts(World& itsWorld) : world(itsWorld) {}

    // Every look-up gives a uid, or 0.
    int FindByName(const std::string& name);
    // 0 when the name is taken.
    int Register(const std::string& name, const std::string& password, bool temporary);
    // Gives a guest's account a name and a password of the player's choice.
    void Bind(int uid, const std::string& name, const std::string& password);
    std::string Name(int uid) { return Read(uid, "name").asString(); }
    bool IsTemporary(int uid) { return Read(uid, "temporary").asBool(); }

    // Passwords go in as their MD5, because that is all that a change of password sends.
    bool HasPassword(int uid, const std::string& passwordMd5);
    void SetPassword(int uid, const std::string& passwordMd5);

    // There is no publisher here to ask about a token, so the first one seen for a user is the one that counts.
    int AdmitPublisherUser(const std::string& user, const std::string& token);
    bool HasPublisherToken(int uid, const std::string& token);

    // A token for silent re-logins, which ends all earlier ones but `stillValid`: the client may never receive the new
    // one, and then comes back with the one that it has just used.
    std::string IssueToken(int uid, const std::string& stillValid);
    int FindByToken(const std::string& token);
    void RevokeTokens(int uid);

    void Ban(int uid) { Record(uid)["banned"] = true; }
    bool IsBanned(int uid) { return Read(uid, "banned").asBool(); }

    int NewUid();

private:
    Json::Value& Record(int uid);
    Json::Value Read(int uid, const char* key);

    World& world;
};

} // namespace server
