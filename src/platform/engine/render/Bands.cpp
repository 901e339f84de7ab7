#include "platform/engine/render/Bands.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace engine
{
namespace
{
// Beside the calling thread; a phone has four fast cores at least.
constexpr unsigned kMostHelpers = 3;
// The work is cut into more bands than there are threads, and the calling thread takes bands until none is left, so
// that on a busy machine it does those of a helper that has not had a core yet instead of waiting for it.
constexpr int kBandsForEachThread = 4;

class Helpers
{
public:
    static Helpers& shared()
    {
        static auto* const helpers = new Helpers; // its threads run until the process ends
        return *helpers;
    }

    void run(int count, int least, const std::function<void(int, int)>& work)
    {
        const int bands = std::min((static_cast<int>(helpers) + 1) * kBandsForEachThread, count / std::max(1, least));
        // A child forked from the game has none of its threads.
        if (bands <= 1 || getpid() != owner)
            return work(0, count);
        std::unique_lock lock(mutex);
        // The helpers do one caller's work at a time; another thread, or a band that shares out work of its own, does
        // its work alone meanwhile.
        if (job)
        {
            lock.unlock();
            return work(0, count);
        }
        job = &work;
        total = count;
        shares = bands;
        next = 0;
        unfinished = bands;
        lock.unlock();
        wake.notify_all();
        lock.lock();
        while (next < shares)
            doBand(lock);
        finished.wait(lock, [this] { return unfinished == 0; });
        job = nullptr;
    }

private:
    Helpers() : owner(getpid()), helpers(std::min(kMostHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1))
    {
        for (unsigned i = 0; i < helpers; ++i)
            std::thread([this] { help(); }).detach();
    }

    static int bandEnd(int band, int count, int bands)
    {
        return static_cast<int>(static_cast<long long>(count) * (band + 1) / bands);
    }

    // Takes the next band, with the lock held, and does it without.
    void doBand(std::unique_lock<std::mutex>& lock)
    {
        const int band = next++;
        const std::function<void(int, int)>& work = *job;
        const int count = total;
        const int bands = shares;
        lock.unlock();
        work(band == 0 ? 0 : bandEnd(band - 1, count, bands), bandEnd(band, count, bands));
        lock.lock();
        if (--unfinished == 0)
            finished.notify_one();
    }

    void help()
    {
        std::unique_lock lock(mutex);
        for (;;)
        {
            wake.wait(lock, [this] { return next < shares; });
            doBand(lock);
        }
    }

    const pid_t owner;
    const unsigned helpers;
    std::mutex mutex;
    std::condition_variable wake, finished;
    const std::function<void(int, int)>* job = nullptr;
    int total = 0, shares = 0, next = 0, unfinished = 0;
};
} // namespace

void inBands(int count, int least, const std::function<void(int, int)>& work)
{
    Helpers::shared().run(count, least, work);
}
} // namespace engine
