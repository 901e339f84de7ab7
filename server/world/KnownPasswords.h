// The passwords found right lately, so that a login soon after another, such as the game login that follows a portal
// login or the making of a guest, needs no second slow hash. The hashes are made one at a time, and each login that
// waits for one waits for those of every other account ahead of it.
//
// Each is kept in memory only, as a digest keyed with a key made at start that is kept nowhere else, together with the
// stored hash that it matched: a password changed since matches nothing, and a known one is forgotten a few minutes
// after it was found right. Only a right password can match, so a guess that does not still takes its slow hash.
#pragma once

#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace server
{

class KnownPasswords
{
public:
    KnownPasswords();

    // Whether the secret was found right lately for that stored hash. Takes the same time wherever the digests differ.
    bool Has(int uid, const std::string& secret, const std::string& stored);
    // After the secret was found to match the stored hash, or was hashed into it.
    void Remember(int uid, const std::string& secret, const std::string& stored);
    void Forget(int uid) { known.erase(uid); }

private:
    struct Known
    {
        std::string digest;
        std::time_t since;
    };

    std::string Digest(int uid, const std::string& secret, const std::string& stored) const;
    void ForgetOld(std::time_t now);

    const std::string key;
    std::map<int, Known> known;
    std::deque<std::pair<std::time_t, int>> remembered; // oldest first
};

} // namespace server
