// The lesson viewer, which teaches the rules of the board one lesson at a time.
#pragma once

#include "ui/boxes/MessageBox.h"

class CHelpPage : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_HELP;
    static CHelpPage* Create() { return CreateBox<CHelpPage>("base_02.png"); }

    bool init(const char* background) override;
    void Close() override;
    // Back to the first lesson.
    void RefreshContent() override { ShowTutotial(0); }

private:
    // An index out of range shows the nearest lesson.
    void ShowTutotial(int index);
    void OnLastButtonClick() { ShowTutotial(current - 1); }
    void OnReviewButtonClick() { ShowTutotial(current); }
    void OnNextButtonClick() { ShowTutotial(current + 1); }

    int current = 0;
    Ref<Node> lesson;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
};
