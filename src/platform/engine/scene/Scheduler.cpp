/*
 * Runs timers in game time and carries work from other threads back to the game thread. A Timer
 * and a list in this file share a run, so stopping only marks the run, and advanceAll drops it
 * from the list at the end of its pass. Posted tasks collect in a locked mailbox that
 * runPostedTasks empties. The time scale is only stored here; advanceAll expects seconds that are
 * already scaled.
 */
#include "platform/engine/scene/Scheduler.h"
#include "platform/host/Fresh.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace engine
{
struct Timer::Run
{
    Callback callback;
    float interval = 0;
    bool repeats = true;
    bool active = true;
    bool paused = false;
    double progress = 0;
    // Unlike progress this keeps whole missed intervals: with interval 1 and a step of 2.5,
    // progress becomes 0.5 and the one callback gets 2.5.
    double sinceLastCall = 0;
};

namespace
{
// Sixty frames of 1/60 s must make a second, whatever the rounding.
constexpr double kTolerance = 1e-5;

float timeScale = 1;
std::atomic<int> backgroundWork = 0;

std::vector<std::shared_ptr<Timer::Run>>& runs()
{
    static auto* all = new std::vector<std::shared_ptr<Timer::Run>>;
    return *all;
}

struct Mailbox
{
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

Mailbox& mailbox()
{
    static auto* box = new Mailbox;
    return *box;
}

const fresh::Forget forgetTimers([] {
    runs().clear();
    const std::lock_guard lock(mailbox().mutex);
    mailbox().tasks.clear();
    timeScale = 1;
});

void advance(Timer::Run& run, float seconds)
{
    run.progress += seconds;
    run.sinceLastCall += seconds;
    if (run.progress + kTolerance < run.interval)
        return;
    // The remainder counts towards the next call, so that a countdown does not drift; missed calls are not made up.
    run.progress = run.interval > 0 ? std::fmod(std::max(0.0, run.progress - run.interval), run.interval) : 0;
    // Set before the call, so that a stop or restart inside the callback has the last word.
    run.active = run.repeats;
    run.callback(static_cast<float>(std::exchange(run.sinceLastCall, 0)));
}
} // namespace

void setTimeScale(float scale)
{
    timeScale = scale;
}

float getTimeScale()
{
    return timeScale;
}

Timer& Timer::operator=(Timer&& other) noexcept
{
    stop();
    run = std::move(other.run);
    return *this;
}

void Timer::start(float interval, Callback callback)
{
    stop();
    run = std::make_shared<Run>(Run{std::move(callback), interval});
    runs().push_back(run);
}

void Timer::startOnce(float delay, Callback callback)
{
    start(delay, std::move(callback));
    run->repeats = false;
}

void Timer::stop()
{
    if (run)
        run->active = false;
    run.reset();
}

void Timer::setPaused(bool paused)
{
    if (run)
        run->paused = paused;
}

bool Timer::isActive() const
{
    return run && run->active;
}

void Timer::advanceAll(float scaledSeconds)
{
    auto& all = runs();
    // Callbacks may add runs and make the list reallocate, so walk it by index; the shared pointer
    // keeps the Run itself in place.
    for (size_t i = 0, count = all.size(); i < count; ++i)
        if (Run& run = *all[i]; run.active && !run.paused)
            advance(run, scaledSeconds);
    std::erase_if(all, [](const auto& run) {
        // A finished callback lets go of what it captured, even while its timer lives on.
        if (!run->active)
            run->callback = nullptr;
        return !run->active;
    });
}

void postToGameThread(std::function<void()> task)
{
    const std::lock_guard lock(mailbox().mutex);
    mailbox().tasks.push_back(std::move(task));
}

void runPostedTasks()
{
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard lock(mailbox().mutex);
        tasks.swap(mailbox().tasks);
    }
    // Tasks run outside the lock, so one may post another without a deadlock; that one waits for
    // the next call.
    for (const auto& task : tasks)
        task();
}

BackgroundWork::BackgroundWork()
{
    ++backgroundWork;
}

BackgroundWork::~BackgroundWork()
{
    --backgroundWork;
}

bool BackgroundWork::any()
{
    return backgroundWork > 0;
}
} // namespace engine
