// Plays a story line by line over the screen, which it keeps from being touched. After the last line, or on "skip",
// it calls back and removes itself.
#pragma once

#include "core/events/EventArg.h"
#include "ui/story/LabelNoticeView.h"

struct CStoryData;

class CStoryPage : public ColorLayer, private CLabelNoticeViewDelegate
{
public:
    using Callback = std::function<void(stEventArg*)>;

    // The callback, which may be empty, gets a copy of the argument. An unknown story shows a tip and ends at once.
    static CStoryPage* Create(int storyUid, Callback callback, const stEventArg& arg, Size size);

    void FinishStory();
    bool onTouchBegan(const Touch&) override { return isVisible(); }

protected:
    static constexpr uint8_t kShadeOpacity = 120;
    // The page under a story is dimmed as under a box: the speech box and its pet stand over room names and
    // counts, which would read as cut.
    explicit CStoryPage(Size size) : ColorLayer(kBlack, kShadeOpacity, size) {}
    void Init(int storyUid, Callback done, stEventArg* arg);

private:
    void OnClick(CLabelNoticeView* view, const CStoryConfig* row) override;
    void OnSkipClick() { FinishStory(); }
    void ShowLine(const CStoryConfig* row);

    const CStoryData* story = nullptr;
    Callback callback;
    stEventArg copiedArgument;
    stEventArg* argument = nullptr;
};

// For the special cells' scripts: the callback gets the caller's own argument.
class CStoryPageInGuide : public CStoryPage
{
public:
    static CStoryPageInGuide* Create(int storyUid, Callback callback, stEventArg* arg, Size size);

private:
    using CStoryPage::CStoryPage;
};
