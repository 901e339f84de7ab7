// Password hashes are slow on purpose, so they are made on a thread of their own: the game's lock is not held while
// one is made, and the network thread goes on serving the other connections.
//
// Work under the lock that needs a hash asks the request's Hashed for it. When it is not made yet, the work throws
// HashNeeded, which keeps nothing of what it did; the hash is made on the hashing thread, and the work runs again from
// its start, then finding it. So all that the hash gates is decided afresh once it is known, as if it had been made in
// place: the failures counted meanwhile by other requests count for this one too.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace server
{

// Thrown for a hash that the request has not had made yet. Not a std::exception, so that nothing takes it for a
// failure of the request.
struct HashNeeded
{
    int uid;                 // whose password it is
    std::string secret;      // the password, as its MD5
    std::string stored = {}; // the stored hash to compare it with; when empty, a new hash of it is wanted
    // A check of a password not found right lately, from a device that has never logged in to the account: as far as
    // can be told before its hash is made, a stranger's guess.
    bool guess = false;
};

// The hashes made for one request so far.
class Hashed
{
public:
    // Whether the secret is the one that `stored` stands for. Throws HashNeeded until that is known, telling whether
    // the check is a guess.
    bool Matches(int uid, const std::string& secret, const std::string& stored, bool guess) const;
    // A new hash of the secret, to be stored. Throws HashNeeded until it is made.
    std::string Hash(int uid, const std::string& secret) const;

    // The slow part, on the hashing thread. Whether the password was right, or a new hash was made.
    bool Make(const HashNeeded& needed);

private:
    std::map<std::pair<std::string, std::string>, bool> matches;
    std::map<std::string, std::string> made;
};

// The thread that makes the hashes. The account that has had the fewest hashes made lately goes first, and of those,
// the one that has waited longest: a player who logs in now and then waits for no account that hashes without end,
// however many of them there are. One thread: more would let such accounts through the faster, and every login or
// change of password that is let through costs the network thread its turn as well.
class Hasher
{
public:
    Hasher();
    // Drops what has not begun, and waits for the hash being made.
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    // Makes the hash into `into` and then calls `made`, on the hashing thread. Nothing is made, and nothing called,
    // for a request that has gone by then.
    void Make(HashNeeded needed, const std::weak_ptr<Hashed>& into, std::function<void()> made);
    // The hashes of the account begun lately, and those waiting, that are its owner's doing: right passwords, and
    // wrong ones from its own devices. A stranger's guess counts only once it is found right, so that guessing at a
    // name does not put the owner's next login first among those to be closed.
    int Lately(int uid);

private:
    using Time = std::chrono::steady_clock::time_point;

    struct Job
    {
        HashNeeded needed;
        std::weak_ptr<Hashed> into;
        std::function<void()> made;
    };

    void Run(const std::stop_token& stop);
    // Hold `mutex`, with a job waiting.
    Job TakeNext();
    void Forget(Time now);
    void CountOwn(Time now, int uid);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::map<int, std::deque<Job>> waiting;  // by account
    std::deque<int> turns;                   // the accounts that have a job waiting, each once, longest waiting first
    std::deque<std::pair<Time, int>> recent; // the hashes begun lately, by account, oldest first
    std::map<int, int> madeLately;           // by account
    std::deque<std::pair<Time, int>> recentOwn; // of those, the owner's doing (see Lately), oldest first
    std::map<int, int> ownLately;               // by account
    std::jthread thread;                        // last, so that it stops first
};

} // namespace server
