/*
 * Carries a request's missing hash to the hashing thread and back. A lookup that misses throws
 * HashNeeded, which names the entry that Hashed::Make then fills. Hasher::Make queues it by
 * account, and Run takes the jobs one by one, makes each hash and calls back. The queues and
 * tallies are touched only under `mutex`. Hashed has no lock, so its lookups must not overlap the
 * Make that fills it.
 */
#include "server/world/Hashing.h"

#include "server/world/Secrets.h"

#include <algorithm>

namespace server
{

bool Hashed::Matches(int uid, const std::string& secret, const std::string& stored, bool guess) const
{
    // The stored hash is part of the key: if the password was changed between two runs of the
    // work, the old answer is not found and a new check is asked for.
    const auto found = matches.find({secret, stored});
    if (found == matches.end())
        throw HashNeeded{uid, secret, stored, guess};
    return found->second;
}

std::string Hashed::Hash(int uid, const std::string& secret) const
{
    const auto found = made.find(secret);
    if (found == made.end())
        throw HashNeeded{uid, secret};
    return found->second;
}

bool Hashed::Make(const HashNeeded& needed)
{
    if (needed.stored.empty())
    {
        made[needed.secret] = HashPassword(needed.secret);
        return true;
    }
    // A wrong password is kept too, as false, so that the next run gets an answer instead of
    // throwing again.
    return matches[{needed.secret, needed.stored}] = MatchesHash(needed.secret, needed.stored);
}

namespace
{

// As long as an account's hashes count for it.
constexpr auto kLately = std::chrono::minutes(10);

} // namespace

Hasher::Hasher() : thread([this](const std::stop_token& stop) { Run(stop); }) {}

Hasher::~Hasher()
{
    thread.request_stop();
    wake.notify_all();
}

void Hasher::Make(HashNeeded needed, const std::weak_ptr<Hashed>& into, std::function<void()> made)
{
    {
        const std::scoped_lock lock(mutex);
        std::deque<Job>& queue = waiting[needed.uid];
        // Tested before the push: only an account's first waiting job puts it in `turns`, which
        // keeps it there once.
        if (queue.empty())
            turns.push_back(needed.uid);
        queue.push_back({std::move(needed), into, std::move(made)});
    }
    wake.notify_one();
}

int Hasher::Lately(int uid)
{
    const std::scoped_lock lock(mutex);
    Forget(std::chrono::steady_clock::now());
    const auto made = ownLately.find(uid);
    const auto queued = waiting.find(uid);
    return (made == ownLately.end() ? 0 : made->second) +
           (queued == waiting.end() ? 0
                                    : static_cast<int>(std::ranges::count(
                                          queued->second, false, [](const Job& job) { return job.needed.guess; })));
}

void Hasher::Run(const std::stop_token& stop)
{
    for (;;)
    {
        Job job;
        std::shared_ptr<Hashed> into;
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [this] { return !turns.empty(); }))
                return;
            job = TakeNext();
            into = job.into.lock();
            // A job whose request has gone is dropped uncounted, and so costs its account no place
            // in the order.
            if (into)
            {
                const auto now = std::chrono::steady_clock::now();
                recent.emplace_back(now, job.needed.uid);
                ++madeLately[job.needed.uid];
                if (!job.needed.guess)
                    CountOwn(now, job.needed.uid);
            }
        }
        if (!into)
            continue;
        if (into->Make(job.needed) && job.needed.guess)
        {
            const std::scoped_lock lock(mutex);
            CountOwn(std::chrono::steady_clock::now(), job.needed.uid);
        }
        job.made();
    }
}

Hasher::Job Hasher::TakeNext()
{
    Forget(std::chrono::steady_clock::now());
    const auto lately = [this](int uid) {
        const auto found = madeLately.find(uid);
        return found == madeLately.end() ? 0 : found->second;
    };
    // With turns 7, 8, 9 and counts 2, 0, 0 this takes 8; if more of its jobs wait, it goes to the
    // back, behind 7 and 9.
    const auto next = std::ranges::min_element(turns, {}, lately); // the first of the fewest
    const int uid = *next;
    turns.erase(next);
    std::deque<Job>& queue = waiting[uid];
    Job job = std::move(queue.front());
    queue.pop_front();
    if (queue.empty())
        waiting.erase(uid);
    else
        turns.push_back(uid);
    return job;
}

void Hasher::Forget(Time now)
{
    // Each time in a deque stands for one in its count, so the two must change together. The loop
    // stops at the first recent time, which needs them in order.
    for (auto [times, counts] : {std::pair(&recent, &madeLately), std::pair(&recentOwn, &ownLately)})
        for (; !times->empty() && times->front().first <= now - kLately; times->pop_front())
            if (--(*counts)[times->front().second] == 0)
                counts->erase(times->front().second);
}

void Hasher::CountOwn(Time now, int uid)
{
    recentOwn.emplace_back(now, uid);
    ++ownLately[uid];
}

} // namespace server
