/*
 * Counts, under one mutex, what is still under way: ends that are opening or closing, Pending
 * objects, and frames sent but not yet handled. Each change goes through a Change, which locks the
 * ledger and wakes the waiters to test again. The two ends of a connection find their common Tally
 * by their pair of ports, and each end adds to the other's count when it sends and lowers its own
 * when it has handled a frame.
 */
#include "platform/sfs/Traffic.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

namespace sfs::traffic
{

// Shared by the two ends of a connection; the arrays are indexed by side.
struct End::Tally
{
    bool present[2] = {false, true}; // the acceptor is known to be here, the caller may be another process
    bool closed[2] = {};
    int unhandled[2] = {};

    // A side is waited for while it has frames to handle, or while the other side has closed and
    // it has not. A caller in another process never pairs here, so it stays absent and holds
    // nothing up.
    bool IsWaitedFor(int side) const
    {
        return present[side] && !closed[side] && (unhandled[side] > 0 || closed[1 - side]);
    }
};

namespace
{

struct Ledger
{
    bool IsQuiet() const
    {
        return busyEnds == 0 && std::ranges::none_of(tallies, [](const auto& entry) {
                   const auto tally = entry.second.lock();
                   return tally && (tally->IsWaitedFor(End::Caller) || tally->IsWaitedFor(End::Acceptor));
               });
    }

    std::mutex mutex;
    std::condition_variable changed;
    int busyEnds = 0;
    std::set<int> listeningPorts;
    std::map<std::pair<int, int>, std::weak_ptr<End::Tally>> tallies;
};

Ledger& TheLedger()
{
    static auto* const ledger = new Ledger; // the network thread outlives static objects
    return *ledger;
}

// Holds the ledger for a change, and wakes those who wait afterwards.
struct Change
{
    // This body runs before the lock member is released, so a woken thread tests the ledger only
    // once the change is complete.
    ~Change() { TheLedger().changed.notify_all(); }

    std::scoped_lock<std::mutex> lock{TheLedger().mutex};
};

} // namespace

bool IsQuiet()
{
    const std::scoped_lock lock(TheLedger().mutex);
    return TheLedger().IsQuiet();
}

bool WaitUntilQuiet(std::chrono::milliseconds limit)
{
    std::unique_lock lock(TheLedger().mutex);
    return TheLedger().changed.wait_for(lock, limit, [] { return TheLedger().IsQuiet(); });
}

Pending::Pending()
{
    const Change change;
    ++TheLedger().busyEnds;
}

Pending::~Pending()
{
    const Change change;
    --TheLedger().busyEnds;
}

void SetListening(int port, bool listening)
{
    const Change change;
    if (listening)
        TheLedger().listeningPorts.insert(port);
    else
        TheLedger().listeningPorts.erase(port);
}

End::End(Side ownSide) : side(ownSide)
{
    const Change change;
    SetBusy(true);
}

End::~End()
{
    Closed();
}

void End::Pair(int callerPort, int acceptorPort)
{
    const Change change;
    Ledger& ledger = TheLedger();
    // Nobody listens on that port here, so the other end is in another process and this one stays
    // without a tally.
    if (!ledger.listeningPorts.contains(acceptorPort))
        return;
    std::erase_if(ledger.tallies, [](const auto& entry) { return entry.second.expired(); });
    auto& shared = ledger.tallies[{callerPort, acceptorPort}];
    tally = shared.lock();
    // The end that pairs first makes the tally, and the second finds it through the weak pointer.
    if (!tally)
        shared = tally = std::make_shared<Tally>();
    tally->present[side] = true;
    tally->unhandled[1 - side] += sentBeforePairing;
}

void End::Opened()
{
    const Change change;
    // An end that was told to close before it had opened stays busy until Closed.
    SetBusy(closing);
}

void End::Sent()
{
    const Change change;
    if (tally)
        ++tally->unhandled[1 - side];
    else
        ++sentBeforePairing;
}

void End::Handled()
{
    const Change change;
    if (tally)
        --tally->unhandled[side];
}

void End::Closing()
{
    const Change change;
    closing = true;
    if (tally)
        SetBusy(true);
}

void End::Closed()
{
    const Change change;
    SetBusy(false);
    if (tally)
        tally->closed[side] = true;
    // Makes a later call, such as the destructor's, change nothing.
    tally.reset();
}

void End::SetBusy(bool value)
{
    // Adds 1, 0 or -1, so setting the same state twice counts once. The caller must already hold
    // the ledger's lock, as the mutex cannot be taken twice.
    TheLedger().busyEnds += static_cast<int>(value) - static_cast<int>(busy);
    busy = value;
}

} // namespace sfs::traffic
