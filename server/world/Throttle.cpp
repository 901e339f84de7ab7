/*
 * Keeps the times of recent events by key, in memory only, and drops those that have left the
 * window before a count is read or added to.
 */
#include "server/world/Throttle.h"

#include "platform/host/Clock.h"

namespace server
{

int Throttle::Counted(const std::string& key)
{
    const auto found = times.find(key);
    if (found == times.end())
        return 0;
    DropExpired(found->second, host::nowSeconds());
    return static_cast<int>(found->second.size());
}

void Throttle::Count(const std::string& key)
{
    const std::time_t now = host::nowSeconds();
    // Keys that a client makes up would otherwise pile up.
    for (auto entry = times.begin(); entry != times.end();)
    {
        DropExpired(entry->second, now);
        entry = entry->second.empty() ? times.erase(entry) : std::next(entry);
    }
    times[key].push_back(now);
}

void Throttle::DropExpired(std::deque<std::time_t>& counted, std::time_t now) const
{
    // Times are appended as they happen, so the oldest stand in front. With a window of 60 at time
    // 1000, one of 940 goes and one of 941 stays.
    while (!counted.empty() && counted.front() <= now - rate.seconds)
        counted.pop_front();
}

} // namespace server
