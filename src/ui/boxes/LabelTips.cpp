/*
 * Builds the speech bubble and carries the answer from its buttons to whoever asked. The functions
 * that show a tip go through OpenBox, which fills the bubble and shows it, and only then attach
 * the listener, because a refresh drops the listeners it finds. The first button goes to one
 * listener, the second to the plain delegate at most, and both then close the box. Close lets go
 * of the listeners, since the box itself is kept for the next tip.
 */
#include "ui/boxes/LabelTips.h"

#include "core/Utility.h"
#include "core/config/TipsConfig.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "ui/animation/PetWithAnima.h"

namespace
{
constexpr float kBoxWidth = 420;
constexpr int kFontSize = 24;
constexpr int kLineHeight = 36;
constexpr int kTextWidth = 320;
// A line break counts as a little more than a line, so that it always makes one.
constexpr int kLineBreakWidth = 340;
constexpr float kButtonRowHeight = 62;
// Apart from the black of the words, on the light bubble.
constexpr Color kSpeakerNameColour{36, 72, 150};

// Passes a null box through, so a tip that could not be opened reaches the caller as null.
CLabelTips* WithDelegate(CLabelTips* box, CLabelTipsDelegate* delegate)
{
    if (box)
        box->SetDelegate(delegate);
    return box;
}

CLabelTips* WithHandler(CLabelTips* box, Object* owner, std::function<void()> confirmed)
{
    if (box)
        box->SetConfirmHandler(owner, std::move(confirmed));
    return box;
}
} // namespace

int TipTextHeight(const std::string& text)
{
    // One line more than the full ones that fit: a measured width of 700 gives 700 / 320 = 2 full
    // lines, so 3 lines and a height of 108. A width of exactly 320 already counts as two lines,
    // and a width of 0 still gets one.
    return kLineHeight * (static_cast<int>(CUtility::GetLabelWidth(text, kFontSize, kLineBreakWidth) / kTextWidth) + 1);
}

void AddTipText(Node* bubble, const std::string& text, int textHeight, float left)
{
    // The top is measured from the bubble's present height, so the bubble must have its final size
    // before this is called.
    Place(bubble,
          MakeLabel(CUtility::ConvertString(text), kFontSize, kBlack, {kTextWidth, textHeight}, HAlign::Left,
                    VAlign::Centre),
          {left, bubble->height() - 50}, kTopLeft);
}

// Smaller than elsewhere, in the 60 that the words leave at the bubble's left, with its name under it in the strip
// below the words, left of the buttons: at (-45, -20), half of it and its name lay outside the bubble, over the page.
void AddTalkingPet(Node* bubble, int petUid, const std::string& timeline, float middle)
{
    constexpr float kScale = 0.6f;
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(petUid);
    // Without a config row for the pet the bubble keeps its words and has neither pet nor name.
    if (!row)
        return;
    CPetWithAnima* pet = Place(bubble, Scaled(CPetWithAnima::Create(petUid, true), kScale), {middle - 32, 34});
    pet->RunAnimaWithName(timeline);
    Place(bubble, MakeLabel(row->petName, 22, kSpeakerNameColour), {middle, 8}, kBottom);
}

// Other kinds get no button. The lone confirm button stands where a question has its second one,
// but it runs the first callback.
void AddAnswerButtons(Node* bubble, int kind, const std::function<void()>& first, const std::function<void()>& second)
{
    if (kind == CTipsList::TIPS_QUESTION)
    {
        Place(bubble, MakeButton("button_normal_m_orange.png", "icon_button_03.png", first), {90, 27}, kBottomLeft);
        Place(bubble, MakeButton("button_normal_m_red.png", "icon_button_04.png", second), {223, 27}, kBottomLeft);
    }
    else if (kind == CTipsList::TIPS_CONFIRM)
        Place(bubble, MakeButton("button_normal_m_red.png", "icon_button_03.png", first), {223, 27}, kBottomLeft);
}

bool CLabelTips::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    // The height only serves until RefreshContent fits the box to its text.
    setContentSize({kBoxWidth, 120});
    return true;
}

void CLabelTips::RefreshContent(const std::string& text, CTipsList::eTipsType kind, int petUid,
                                const std::string& timeline)
{
    // The box is reused, so a listener left from an earlier message must not hear the answer to
    // this one.
    listeners = {};
    const int textHeight = TipTextHeight(text);
    // These are the kinds that get buttons from AddAnswerButtons; such a box has to be answered
    // and does not go at a touch outside.
    modal = kind == CTipsList::TIPS_QUESTION || kind == CTipsList::TIPS_CONFIRM;
    // Two lines of text make 72 + 100 = 172, or 234 with the button row. The size comes before the
    // parts, which are placed by it.
    setContentSize({kBoxWidth, textHeight + 100 + (modal ? kButtonRowHeight : 0)});

    RemoveContent();
    AddTipText(this, text, textHeight);
    AddTalkingPet(this, petUid, timeline);
    AddAnswerButtons(
        this, kind, [this] { OnFirstButtonClick(); }, [this] { OnSecondButtonClick(); });
}

void CLabelTips::RefreshContent(const CTipsConfig* row)
{
    RefreshContent(row->tipsDesc, static_cast<CTipsList::eTipsType>(row->tipsType), row->petUid, row->petTimeline);
}

void CLabelTips::SetDelegate(CLabelTipsDelegate* value)
{
    listeners.delegate = value;
    // The cast gives null for a delegate that is not an Object; the entry then holds nothing, and
    // such a delegate has to outlive the box's use of it.
    listeners.held.emplace_back(dynamic_cast<Object*>(value));
}

void CLabelTips::SetSpecialDelegate(CLabelTipsDelegateSpecial* value)
{
    listeners.specialDelegate = value;
    listeners.held.emplace_back(dynamic_cast<Object*>(value));
}

void CLabelTips::SetConfirmHandler(Object* owner, std::function<void()> handler)
{
    listeners.confirmed = std::move(handler);
    listeners.held.emplace_back(owner);
}

void CLabelTips::OnFirstButtonClick()
{
    // A copy, because the listener may close this box or every box.
    const Listeners called = listeners;
    // One listener hears the click, in this order: the special delegate, the plain one, the
    // function. A function is therefore reached only while no delegate is set.
    if (called.specialDelegate)
        called.specialDelegate->OnSpecialFirstButtonClick();
    else if (called.delegate)
        called.delegate->OnFirstButtonClick();
    else if (called.confirmed)
        called.confirmed();
    // Closing comes after the call, so the box still counts as shown during it, and a tip opened
    // by the listener gets another instance that this line leaves open.
    Close();
}

// A special delegate or a confirm function is not told of this answer; for them the box just
// closes.
void CLabelTips::OnSecondButtonClick()
{
    if (listeners.delegate)
        listeners.delegate->OnSecondButtonClick();
    Close();
}

void CLabelTips::Close()
{
    // The cached box outlives its closing and would otherwise keep the held owners alive until the
    // next message.
    listeners = {};
    IMessageBox::Close();
}

CLabelTips* ShowTipBox(const stTip& tip, CLabelTipsDelegate* delegate)
{
    const auto kind = static_cast<CTipsList::eTipsType>(tip.kind);
    return WithDelegate(OpenBox<CLabelTips>(tip.text, kind, tip.petUid, tip.petTimeline), delegate);
}

CLabelTips* ShowTipBox(int tipsUid, CLabelTipsDelegate* delegate)
{
    // A missing row opens nothing, so a box already on screen is left as it is.
    const CTipsConfig* row = CPlayerData::SharedPlayerData()->GetTipsList()->GetNoticeTipsByUid(tipsUid);
    return row ? WithDelegate(OpenBox<CLabelTips>(row), delegate) : nullptr;
}

CLabelTips* ShowOneButtonTip(const std::string& text, CLabelTipsDelegate* delegate)
{
    return ShowTipBox({text, CTipsList::TIPS_CONFIRM, kTipPetUid, kTipPetTimeline}, delegate);
}

CLabelTips* ShowQuestion(const std::string& text, CLabelTipsDelegate* delegate)
{
    return ShowTipBox({text, CTipsList::TIPS_QUESTION, kTipPetUid, kTipPetTimeline}, delegate);
}

CLabelTips* ShowQuestion(const std::string& text, Object* owner, std::function<void()> confirmed)
{
    // The null delegate leaves the way free for the function, which is the last choice of
    // OnFirstButtonClick.
    return WithHandler(ShowQuestion(text, nullptr), owner, std::move(confirmed));
}

// The row decides the buttons here: if its type is neither question nor confirm, there is no
// button to run the function.
CLabelTips* ShowQuestion(int tipsUid, Object* owner, std::function<void()> confirmed)
{
    return WithHandler(ShowTipBox(tipsUid), owner, std::move(confirmed));
}
