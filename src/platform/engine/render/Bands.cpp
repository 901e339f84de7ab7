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
        const int bands = std::min(static_cast<int>(helpers) + 1, count / std::max(1, least));
        // A child forked from the game has none of its threads.
        if (bands <= 1 || getpid() != owner)
            return work(0, count);
        {
            const std::scoped_lock lock(mutex);
            job = &work;
            total = count;
            shares = bands;
            next = 1;
            unfinished = bands - 1;
        }
        wake.notify_all();
        work(0, bandEnd(0, count, bands));
        std::unique_lock lock(mutex);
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

    void help()
    {
        std::unique_lock lock(mutex);
        for (;;)
        {
            wake.wait(lock, [this] { return next < shares; });
            const int band = next++;
            const std::function<void(int, int)>& work = *job;
            const int count = total;
            const int bands = shares;
            lock.unlock();
            work(bandEnd(band - 1, count, bands), bandEnd(band, count, bands));
            lock.lock();
            if (--unfinished == 0)
                finished.notify_one();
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
