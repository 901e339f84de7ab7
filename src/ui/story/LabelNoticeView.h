// One line of a story: a speech box that slides in beside its speaker and types the text out.
// A tap completes the line, and the next one goes to the delegate.
#pragma once

#include "ui/animation/PetWithAnima.h"

class CLabelNoticeView;
class CStoryConfig;

class CLabelNoticeViewDelegate
{
public:
    virtual void OnClick(CLabelNoticeView* view, const CStoryConfig* row) = 0;

protected:
    ~CLabelNoticeViewDelegate() = default;
};

class CLabelNoticeView : public Layer
{
public:
    static CLabelNoticeView* Create(const CStoryConfig* row);
    // An estimate that leaves room for the speaker.
    static int GetLabelWidth(std::string_view text);

    void ReloadData(const CStoryConfig* value);
    // Slides out, and then removes itself.
    void MoveToRemove();
    bool onTouchBegan(const Touch& touch) override;

    CLabelNoticeViewDelegate* delegate = nullptr;

private:
    void Init(const CStoryConfig* value);
    bool IsFromRight() const;
    void MoveInAction();
    void Remove() { removeFromParent(); }
    void LabelAction();
    void Reveal(size_t bytes);
    void FinishTyping();

    const CStoryConfig* row = nullptr;
    Ref<NineSlice> box;
    Ref<CPetWithAnima> pet;
    Ref<Label> petName;
    Ref<Label> text;
    Ref<Sprite> nextMarker;
    size_t revealed = 0;
    bool typing = true;
    bool touchEnabled = true;
};
