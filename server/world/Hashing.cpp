#include "server/world/Hashing.h"

#include "server/world/Secrets.h"

#include <algorithm>

namespace server
{

bool Hashed::Matches(int uid, const std::string& secret, const std::string& stored, bool guess) const
{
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

void Hashed::Make(const HashNeeded& needed)
{
    if (needed.stored.empty())
        made[needed.secret] = HashPassword(needed.secret);
    else
        matches[{needed.secret, needed.stored}] = MatchesHash(needed.secret, needed.stored);
}

namespace
{

// As long as right passwords are counted for an account.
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
    const auto made = madeLately.find(uid);
    const auto queued = waiting.find(uid);
    return (made == madeLately.end() ? 0 : made->second) +
           (queued == waiting.end() ? 0 : static_cast<int>(queued->second.size()));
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
            if (into)
            {
                recent.emplace_back(std::chrono::steady_clock::now(), job.needed.uid);
                ++madeLately[job.needed.uid];
            }
        }
        if (!into)
            continue;
        into->Make(job.needed);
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
    for (; !recent.empty() && recent.front().first <= now - kLately; recent.pop_front())
        if (--madeLately[recent.front().second] == 0)
            madeLately.erase(recent.front().second);
}

} // namespace server
