// Who may log in. There is one area, so an account's uid is also its player's; the player is made at the first login.
#pragma once

#include "server/world/Throttle.h"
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

    // Passwords go in as their MD5, because that is all that a change of password sends. Failures count for
    // World::Passwords, and a check that it refuses hashes nothing. Checks and changes take their hashes from there
    // while it lends them (see Hashing.h); a new account's password, and a bound guest's, is hashed at once.
    enum class Check
    {
        Right,
        Wrong,
        Refused, // too many failures from that device
    };
    // `device` is what DeviceOf gave. A wrong password counts as a failure of that device.
    // A password found right lately is known, and needs no hash (see KnownPasswords.h); one that is not known takes
    // its hash, right or wrong, so that guesses go no faster.
    Check CheckPassword(int uid, const std::string& passwordMd5, const std::string& device);
    void SetPassword(int uid, const std::string& passwordMd5);
    // The password that the player has just chosen, or was given, for a new account: it is known from then on as if
    // it had been checked, so that the login that follows needs no hash. As it stands, not as its MD5.
    void KnowPassword(int uid, const std::string& password);

    // A device that has logged in to the account before has its own count of failures, so that a stranger's guesses
    // do not keep its owner out. Takes the device id that the client sends, and gives what stands for it: empty for
    // every device that the account does not know.
    std::string DeviceOf(int uid, const std::string& deviceId);
    // After a right password: the device is known from then on. Returns what DeviceOf gives for it now.
    std::string RememberDevice(int uid, const std::string& deviceId);
    bool HasFailedLately(int uid, const std::string& device);
    // The device of the latest password login, for a change of password.
    void SetSessionDevice(int uid, const std::string& device) { Record(uid)["sessionDevice"] = device; }
    std::string SessionDevice(int uid) { return Read(uid, "sessionDevice").asString(); }

    // There is no publisher here to ask about a token, so the first one seen for a user is the one that counts.
    int AdmitPublisherUser(const std::string& user, const std::string& token);
    bool IsPublisherUser(const std::string& user);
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
    PasswordLimits& Limits() { return world.Passwords(); }

    World& world;
};

} // namespace server
