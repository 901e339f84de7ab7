/*
 * Fills a tip box that has words but no pet, with word buttons for a question or a confirmation.
 * Both ways of filling it begin with MakeRoomFor, which sizes the box to the text and empties it,
 * because the parts are then placed by the new height. The second button is the one that closes
 * the box after telling the delegate.
 */
#include "ui/boxes/SpecialTips.h"

#include "core/Utility.h"
#include "core/config/TipsConfig.h"
#include "ui/text/TextNode.h"

namespace
{
constexpr float kBoxWidth = 420;
constexpr int kFontSize = 24;
constexpr int kLineHeight = 36;
constexpr int kTextWidth = 360;

Button* MakeAnswer(const char* word, std::function<void()> onClick)
{
    Button* button = MakeButton("yellow.png", std::move(onClick));
    button->setTitle(MakeText(word, 26, kBlack));
    return button;
}
} // namespace

bool CSpecialTips::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({kBoxWidth, 140});
    return true;
}

Size CSpecialTips::MakeRoomFor(const std::string& text)
{
    // A measured width of 800 gives 800 / 360 = 2 full lines, so 3 lines, an area 108 high and a
    // box of 208.
    const int fullLines = static_cast<int>(CUtility::GetLabelWidth(text, kFontSize, kTextWidth) / kTextWidth);
    const Size area{kTextWidth, kLineHeight * (fullLines + 1)};
    setContentSize({kBoxWidth, area.height + 100});
    RemoveContent();
    return area;
}

void CSpecialTips::RefreshContent(const std::string& text, CTipsList::eTipsType kind)
{
    const Size area = MakeRoomFor(text);
    const bool hasButtons = kind == CTipsList::TIPS_QUESTION || kind == CTipsList::TIPS_CONFIRM;
    Place(this, MakeLabel(text, kFontSize, kBlack, area, HAlign::Centre, VAlign::Centre),
          {30, height() - (hasButtons ? 30 : 50)}, kTopLeft);

    const auto second = [this] { OnSecondButtonClick(); };
    if (kind == CTipsList::TIPS_QUESTION)
    {
        Place(this, MakeAnswer("是", [this] { OnFirstButtonClick(); }), {90, 15}, kBottomLeft);
        Place(this, MakeAnswer("否", second), {223, 15}, kBottomLeft);
    }
    // A lone "yes" is the second button, the one that closes the box.
    else if (kind == CTipsList::TIPS_CONFIRM)
        Place(this, MakeAnswer("是", second), {width() / 2, 15}, kBottom);
}

// The row's type is not looked at: a tip from the table gets no buttons here.
void CSpecialTips::RefreshContent(const CTipsConfig* row)
{
    modal = false;
    const Size area = MakeRoomFor(row->tipsDesc);
    Place(this,
          MakeLabel(CUtility::ConvertString(row->tipsDesc), kFontSize, kBlack, area, HAlign::Left, VAlign::Centre),
          {30, height() - 50}, kTopLeft);
}

// Leaves the box open; closing it is up to the delegate.
void CSpecialTips::OnFirstButtonClick()
{
    if (delegate)
        delegate->OnFirstButtonClick();
}

void CSpecialTips::OnSecondButtonClick()
{
    // Told before closing, since Close forgets the delegate.
    if (delegate)
        delegate->OnSecondButtonClick();
    Close();
}

void CSpecialTips::Close()
{
    // The box is reused, so the next message must not inherit this one's listener or modality.
    delegate = nullptr;
    modal = false;
    IMessageBox::Close();
}

void ShowAlert(const std::string& text)
{
    // TIPS_HELP is not one of the kinds with buttons, so the alert is words alone.
    OpenBox<CSpecialTips>(text, CTipsList::TIPS_HELP);
}
