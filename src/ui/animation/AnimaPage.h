// Full-screen pages that play a layout's timelines in turn and swallow every touch meanwhile. At the end a page calls
// its callback, which must remove it; without a callback it removes itself.
#pragma once

#include "core/events/EventArg.h"
#include "ui/Widgets.h"

class CTimelinePage : public Layer
{
public:
    using Timelines = std::vector<std::string>;
    using Callback = std::function<void(stEventArg*)>;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch&) override { return isVisible(); }

protected:
    void Init(const std::string& file, Timelines names, Callback done, const stEventArg& arg, Size size);
    // Runs the next timeline, or finishes.
    void Advance();
    virtual void OnTimelineEnded() = 0;
    virtual void Finish();
    bool HasAnythingToPlay() const { return layout && !timelines.empty(); }

    Callback callback;

private:
    Layout layout;
    Timelines timelines;
    size_t current = 0;
    stEventArg argument;
};

// Waits for a tap after each timeline.
class CAnimaPage : public CTimelinePage
{
public:
    static CAnimaPage* Create(const std::string& file, Timelines timelines, Callback callback, const stEventArg& arg,
                              Size size);

    void onTouchEnded(const Touch& touch) override;

protected:
    void Init(const std::string& file, Timelines names, Callback done, const stEventArg& arg, Size size);

private:
    void OnTimelineEnded() override { ShowContinuity(); }
    void ShowContinuity();

    Ref<Sprite> hint;
};

// For the special cells' scripts: the callback gets the caller's own argument, and without one the page stays.
class CAnimaPageInGuide : public CAnimaPage
{
public:
    static CAnimaPageInGuide* Create(const std::string& file, Timelines timelines, Callback callback, stEventArg* arg,
                                     Size size);

private:
    void Finish() override;

    stEventArg* callersArgument = nullptr;
};

// Plays its timelines back to back.
class CAnimaDirectlyOver : public CTimelinePage
{
public:
    static CAnimaDirectlyOver* Create(const std::string& file, Timelines timelines, Callback callback,
                                      const stEventArg& arg, Size size);

private:
    void OnTimelineEnded() override { Advance(); }
};
