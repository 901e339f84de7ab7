// The game behind the sockets: the store, the tables and the features, and the transactions that join them. Not safe
// for two threads at once: hold `mutex`.
#pragma once

#include "server/Options.h"
#include "server/world/Hashing.h"
#include "server/world/Store.h"
#include "server/world/World.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace server
{

constexpr int kStatusBadSignature = 1004;

// Requests are told apart by their stamps, which come from the client's clock and only go forward while the client
// runs, across its logins. A password or publisher login may come from another device, with another clock: from then
// on the player's requests are compared only with those of that device's clock, which it takes up again where it left
// off. `device` is what Accounts::RememberDevice gave. A token login is the same client coming back.
void TakeUpClock(Player& player, const std::string& device);

class Game
{
public:
    // Seeds the world on the first start. Throws when the store or the tables cannot be used.
    explicit Game(Options itsOptions);
    ~Game();

    // Keeps all that `work` did, or nothing when it throws.
    Outbox Transact(const std::function<void(World&)>& work);

    struct Answer
    {
        Object reply;
        Outbox outbox = {};
    };

    // Answers a request from the wire: its signature is checked, one seen before is not applied again, and one that
    // is older than the oldest reply kept is refused, since it may have been applied already.
    Answer Serve(int uid, const std::string& command, const Object& request);
    // Answers a request that is taken on trust.
    Answer Execute(int uid, const std::string& command, const Object& request);

    // What a request waits for the hash of: whose password it is, and whether the check is a guess (see HashNeeded).
    struct HashWait
    {
        int uid = 0;
        bool guess = false;
    };
    // Runs `work`, which may check and set passwords, with the hashes made for it so far, and returns true. When it
    // needs one more, it keeps nothing, and that hash is made into `hashed` on the hashing thread while the caller goes
    // on; `made` is called there once it is, for the caller to run `work` again. `waiting`, when given, is then told
    // what the hash is for. A request served in `work` by a player who wrote much of a long log waits the same way,
    // with `made` called on the store's thread once the log has been copied. Hold `mutex`.
    bool RunHashed(const std::shared_ptr<Hashed>& hashed, const std::function<void()>& work, std::function<void()> made,
                   HashWait* waiting = nullptr);
    // How many hashes the account's requests have had made lately, and have waiting, by its owner's doing (see
    // Hasher::Lately). Any thread.
    int HashesLately(int uid) { return hasher.Lately(uid); }

    const std::string& Salt() const { return salt; }
    std::size_t DocumentsRead() const { return store.DocumentsRead(); }
    std::size_t CommitsThatWaited() const { return store.CommitsThatWaited(); }

    const Options options;
    Registry registry;
    std::mutex mutex;
    PasswordLimits passwords{Throttle(options.failedLoginsByAccount), Throttle(options.passwordsByAccount)};
    // By every caller of the portal together.
    Throttle failedPortalLogins{options.failedLoginsByClient};
    Throttle guestsMade{options.guestsByClient};
    Throttle publisherUsersMade{options.guestsByClient};
    Throttle registrationsMade{options.registrationsByClient};

private:
    Answer Apply(int uid, const std::string& command, const Object& request, const std::string& requestId);
    bool IsSigned(const std::string& command, const Object& request) const;
    // Thrown, out of RunHashed's work only, for a request that waits for the log to be copied.
    struct LogTooLong
    {
    };
    void SeedOnce(World& world);

    std::unique_ptr<CConfigTables> tables;
    Store store;
    std::mt19937 dice;
    std::string salt;
    Hasher hasher;
    // Pages that each player's requests wrote of the log since it last started from its beginning, which it has done
    // `writtenSince` times.
    std::map<int, int> written;
    std::uint64_t writtenSince = 0;
    bool mayWaitForTheLog = false;
};

} // namespace server
