/*
 * Steps through a list of timelines on one layout. Init stores the list, onEnter starts the entry
 * at `current` and listens for its end, and the subclass's OnTimelineEnded decides when Advance
 * moves on: at once, or after a tap while the hint shows. Past the last entry, Advance calls
 * Finish, which hands over to the callback or removes the page.
 */
#include "ui/animation/AnimaPage.h"

namespace
{
constexpr int kHintZ = 100;
}

void CTimelinePage::Init(const std::string& file, Timelines names, Callback done, const stEventArg& arg, Size size)
{
    timelines = std::move(names);
    callback = std::move(done);
    argument = arg;
    setHonoursAnchor(true);
    setContentSize(size);
    layout = playLayout(this, file, "", centre());
    enableTouch(Swallow::Yes);
}

void CTimelinePage::onEnter()
{
    Layer::onEnter();
    // With nothing to play, no timeline would ever end, and the page would swallow every touch for good.
    if (!HasAnythingToPlay())
        scheduleOnce("finish", 0, [this](float) { Finish(); });
    else if (current < timelines.size())
    {
        // `current` outlives an exit, so a page that enters again replays the timeline it had
        // reached.
        layout.run(timelines[current]);
        layout.onCompleted([this] { OnTimelineEnded(); });
    }
}

void CTimelinePage::onExit()
{
    // The handler captures this page, so it is dropped on leaving and set again by onEnter.
    layout.onCompleted(nullptr);
    Layer::onExit();
}

void CTimelinePage::Advance()
{
    // With two timelines, `current` goes from 0 to 1 and runs the second, then to 2, which equals
    // the size and finishes.
    if (++current < timelines.size())
        return layout.run(timelines[current]);
    // A looping last timeline must not end the page a second time.
    layout.onCompleted(nullptr);
    Finish();
}

void CTimelinePage::Finish()
{
    // The callback gets a pointer to the page's own copy, which it must not keep beyond the page's
    // life.
    if (callback)
        callback(&argument);
    else
        removeFromParent();
}

CAnimaPage* CAnimaPage::Create(const std::string& file, Timelines timelines, Callback callback, const stEventArg& arg,
                               Size size)
{
    auto* page = make<CAnimaPage>();
    page->Init(file, std::move(timelines), std::move(callback), arg, size);
    return page;
}

void CAnimaPage::Init(const std::string& file, Timelines names, Callback done, const stEventArg& arg, Size size)
{
    CTimelinePage::Init(file, std::move(names), std::move(done), arg, size);
    hint = Place(this, Hidden(MakeSprite("help_text_02.png")), {size.width / 2, 225}, kHintZ);
}

void CAnimaPage::ShowContinuity()
{
    // A visible hint means that the page waits for a tap. A looping timeline can end again
    // meanwhile, and must not start a second blink.
    if (hint->isVisible())
        return;
    hint->setVisible(true);
    hint->setOpacity(255);
    hint->runAction(repeatForever(sequence({fadeOut(1), fadeIn(1)})));
}

void CAnimaPage::onTouchEnded(const Touch&)
{
    if (!hint->isVisible())
        return;
    // Hiding the hint first makes further taps do nothing until the next timeline ends. Advance
    // comes last, as it may remove the page.
    Hidden(hint.get())->stopAllActions();
    Advance();
}

CAnimaPageInGuide* CAnimaPageInGuide::Create(const std::string& file, Timelines timelines, Callback callback,
                                             stEventArg* arg, Size size)
{
    auto* page = make<CAnimaPageInGuide>();
    // Only the pointer is kept, so the caller's argument must live until Finish.
    page->callersArgument = arg;
    page->Init(file, std::move(timelines), std::move(callback), {}, size);
    return page;
}

void CAnimaPageInGuide::Finish()
{
    if (callback)
        callback(callersArgument);
    else if (!HasAnythingToPlay())
        removeFromParent();
}

CAnimaDirectlyOver* CAnimaDirectlyOver::Create(const std::string& file, Timelines timelines, Callback callback,
                                               const stEventArg& arg, Size size)
{
    auto* page = make<CAnimaDirectlyOver>();
    page->Init(file, std::move(timelines), std::move(callback), arg, size);
    return page;
}
