// Pixel work shared out among the cores (Bands.h).
#include "platform/engine/render/Bands.h"

#include <condition_variable>
#include <gmock/gmock.h>
#include <mutex>
#include <thread>

using namespace engine;

// On a busy machine a helper may have no core for a while. Here the helpers hold their bands until the calling thread
// has done a second one, which it does only by taking the bands that no helper has begun.
TEST(Bands, TheCallingThreadDoesTheBandsThatNoHelperHasBegun)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable done;
    int doneByCaller = 0;
    bool aHelperWaitedInVain = false;
    std::vector<int> times(1000);
    inBands(static_cast<int>(times.size()), 1, [&](int first, int past) {
        std::unique_lock lock(mutex);
        if (std::this_thread::get_id() == caller)
        {
            ++doneByCaller;
            done.notify_all();
        }
        else if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return doneByCaller >= 2; }))
            aHelperWaitedInVain = true;
        for (int i = first; i < past; ++i)
            ++times[i];
    });
    EXPECT_FALSE(aHelperWaitedInVain);
    EXPECT_THAT(times, testing::Each(1));
}

// Two threads that share work out at once, and a band that shares out work of its own, each have their own work done,
// every part once.
TEST(Bands, WorkSharedOutFromTwoThreadsAtOnceIsEachDoneOnce)
{
    const auto shareOut = [](std::vector<int>& times) {
        inBands(static_cast<int>(times.size()), 100, [&](int first, int past) {
            for (int i = first; i < past; ++i)
                ++times[i];
        });
    };
    std::vector<std::vector<int>> times(2, std::vector<int>(20'000));
    std::thread other([&] {
        for (int round = 0; round < 200; ++round)
            shareOut(times[1]);
    });
    for (int round = 0; round < 200; ++round)
        shareOut(times[0]);
    other.join();
    EXPECT_THAT(times[0], testing::Each(200));
    EXPECT_THAT(times[1], testing::Each(200));

    std::vector<int> inner(1000);
    std::mutex mutex;
    inBands(8, 1, [&](int, int) {
        std::vector<int> own(1000);
        shareOut(own);
        const std::scoped_lock lock(mutex);
        for (size_t i = 0; i < own.size(); ++i)
            inner[i] += own[i];
    });
    EXPECT_THAT(inner, testing::Each(8));
}
