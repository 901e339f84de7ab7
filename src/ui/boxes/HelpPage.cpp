/*
 * Shows the tutorial one lesson at a time in a fixed frame. The frame and its buttons come from
 * init, which must run before ShowTutotial, since that enables the buttons to suit the index.
 */
#include "ui/boxes/HelpPage.h"

#include "ui/text/TextNode.h"

namespace
{
// The array order is the lesson order, whatever the names say: "sir_05.ccbi" has index 0 and
// "sir_01.ccbi" index 5.
constexpr const char* kLessons[] = {
    "sir_05.ccbi",   "sir_06.ccbi",   "sir_06_2.ccbi", "sir_06_3.ccbi", "sir_07.ccbi",   "sir_01.ccbi",
    "sir_02.ccbi",   "sir_02_2.ccbi", "sir_02_3.ccbi", "sir_03.ccbi",   "sir_04.ccbi",   "sir_08.ccbi",
    "sir_08_2.ccbi", "sir_08_3.ccbi", "sir_08_4.ccbi", "sir_09.ccbi",   "sir_09_2.ccbi",
};
constexpr int kLastLesson = std::size(kLessons) - 1;

Button* MakeLessonButton(const char* words, std::function<void()> onClick)
{
    Button* button = MakeButton("button_normal_m_orange.png", std::move(onClick));
    button->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    button->setTitle(MakeText(words, 22, kBlack));
    return button;
}
} // namespace

bool CHelpPage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({608, 817});
    // The title and the close button are children of the strip, so their positions count from its
    // corner.
    Node* strip = AddTitleStrip({573, 43}, {width() / 2, 760});
    Place(strip, MakeSprite("text_zh_tutorial.png"), {10, strip->height() / 2}, kLeft);
    AddCloseButton({520, strip->height() / 2}, kLeft, strip);
    PlacePanel(this, "base_02_inside.png", {17.5, 72, 444, 642});

    previousButton = Place(this, MakeLessonButton("上一课", [this] { OnLastButtonClick(); }), {15, 12}, kBottomLeft);
    Place(this, MakeLessonButton("重放", [this] { OnReviewButtonClick(); }), {width() / 2, 12}, kBottom);
    nextButton =
        Place(this, MakeLessonButton("下一课", [this] { OnNextButtonClick(); }), {width() - 15, 12}, kBottomRight);
    return true;
}

void CHelpPage::ShowTutotial(int index)
{
    // An index out of range is clamped: -1 shows lesson 0, and 17 shows lesson 16.
    current = std::clamp(index, 0, kLastLesson);
    previousButton->setEnabled(current > 0);
    nextButton->setEnabled(current < kLastLesson);
    Discard(lesson);
    lesson = playLayout(this, kLessons[current], "idle").root();
}

void CHelpPage::Close()
{
    // Only the lesson is dropped, so ShowTutotial must run again to show one after closing.
    Discard(lesson);
    IMessageBox::Close();
}
