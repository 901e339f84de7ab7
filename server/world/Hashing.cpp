#include "server/world/Hashing.h"

#include "server/world/Secrets.h"

namespace server
{

bool Hashed::Matches(int uid, const std::string& secret, const std::string& stored) const
{
    const auto found = matches.find({secret, stored});
    if (found == matches.end())
        throw HashNeeded{uid, secret, stored};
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

void Hasher::Run(const std::stop_token& stop)
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [this] { return !turns.empty(); }))
                return;
            const int uid = turns.front();
            turns.pop_front();
            std::deque<Job>& queue = waiting[uid];
            job = std::move(queue.front());
            queue.pop_front();
            if (queue.empty())
                waiting.erase(uid);
            else
                turns.push_back(uid);
        }
        if (const auto into = job.into.lock())
        {
            into->Make(job.needed);
            job.made();
        }
    }
}

} // namespace server
