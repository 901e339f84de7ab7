// Counts what a client keeps doing, such as failing to log in, over a window of the host's clock, so that it can be
// told to stop for a while.
#pragma once

#include "server/world/KnownPasswords.h"

#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace server
{

struct Rate
{
    int most;            // this many in a window are allowed
    std::time_t seconds; // the window
};

class Throttle
{
public:
    explicit Throttle(Rate itsRate) : rate(itsRate) {}

    // Whether `key` has had fewer than the most in the window.
    bool Allows(const std::string& key) { return Counted(key) < rate.most; }
    // How many `key` has had in the window.
    int Counted(const std::string& key);
    void Count(const std::string& key);

private:
    void DropExpired(std::deque<std::time_t>& counted, std::time_t now) const;

    Rate rate;
    std::map<std::string, std::deque<std::time_t>> times;
};

class Hashed;

// What limits the checks of passwords, each of which is slow on purpose.
struct PasswordLimits
{
    Throttle failed; // by account, and by the device that the login came from
    Throttle hashed; // by account: every right password, every password stored, and the own devices' wrong ones
    KnownPasswords known = {};
    // While set, the hashes made so far for the request being served, and a hash that is not among them is asked for
    // (see Hashing.h). Otherwise each is made at once, while the game waits.
    Hashed* ready = nullptr;
    // The checks and stores of the request being served while `ready` is set, which count once it has all its hashes:
    // a request that asks for one more is served again from its start once it is made.
    std::vector<std::string> hashedPending = {};

    void CountHashed(const std::string& account)
    {
        if (ready)
            hashedPending.push_back(account);
        else
            hashed.Count(account);
    }
};

} // namespace server
