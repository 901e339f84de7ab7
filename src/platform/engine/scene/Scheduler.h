// Timers in scaled time, and the way back to the game thread from other threads.
#pragma once

#include <functional>
#include <memory>

namespace engine
{
// Applies to timers and actions alike.
void setTimeScale(float scale);
float getTimeScale();

// A timer that stops when it is destroyed. Nodes have their own by name: see Node::schedule.
// The callback gets the scaled seconds since its last call, and may stop, restart or destroy its timer.
class Timer
{
public:
    using Callback = std::function<void(float)>;

    Timer() = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&& other) noexcept;
    ~Timer() { stop(); }

    // Calls back after each interval; with interval 0 in every frame. Starting again replaces the old run.
    void start(float interval, Callback callback);
    void startOnce(float delay, Callback callback);
    void stop();
    void setPaused(bool paused);
    bool isActive() const;

    // For the director: moves all timers on. Those started meanwhile wait for the next frame.
    static void advanceAll(float scaledSeconds);

    struct Run;

private:
    std::shared_ptr<Run> run;
};

// Runs the task on the game thread at the start of a later frame. Safe on any thread.
void postToGameThread(std::function<void()> task);
// For the director.
void runPostedTasks();

// Marks work on another thread whose result the game is waiting for. Tests hold virtual time while there is any,
// so post the result before the token goes. Safe on any thread.
class BackgroundWork
{
public:
    BackgroundWork();
    BackgroundWork(const BackgroundWork&) : BackgroundWork() {}
    BackgroundWork& operator=(const BackgroundWork&) = default;
    ~BackgroundWork();

    static bool any();
};
} // namespace engine
