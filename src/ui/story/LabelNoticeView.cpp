/*
 * Shows one story line. Init puts the box beyond one side of the screen, ReloadData fills it, and
 * it slides in while a timer types the text. `revealed` counts bytes of the row's raw text, and
 * each step translates that whole prefix again, because escapes differ in length from what they
 * show. A tap during typing completes the text; a later one goes to the delegate, which can then
 * call MoveToRemove.
 */
#include "ui/story/LabelNoticeView.h"

#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "ui/animation/Shake.h"

namespace
{
constexpr int kFontSize = 24;
constexpr int kLineHeight = 36;
constexpr int kTextWidth = 320;
constexpr int kNicknameWidth = 340;
// Apart from the black of the words, on the light box.
constexpr Color kNameColour{36, 72, 150};
constexpr float kTypingInterval = 0.08f;
constexpr const char* kTypingTimer = "typing";

// Calls `plain` with each character, and `escape` with the character after each backslash.
void Walk(std::string_view text, auto plain, auto escape)
{
    // Cuts one whole character off the front of `text`, so each call also moves the walk on; an
    // escape takes two calls.
    const auto take = [&text] {
        const std::string_view character = host::firstCharacters(text, 1);
        text.remove_prefix(character.size());
        return character;
    };
    while (!text.empty())
    {
        if (const std::string_view character = take(); character == "\\")
            escape(take());
        else
            plain(character);
    }
}

std::string Spoken(std::string_view text)
{
    std::string spoken;
    Walk(
        text, [&](std::string_view character) { spoken += character; },
        [&](std::string_view escaped) {
            // An unknown escape adds nothing. Nor does a prefix that ends just after its
            // backslash, so half an escape stays unseen during typing.
            spoken += escaped == "n" ? "\n" : escaped == "s" ? BaseData().GetUserName() : "";
        });
    return spoken;
}
} // namespace

CLabelNoticeView* CLabelNoticeView::Create(const CStoryConfig* row)
{
    auto* view = make<CLabelNoticeView>();
    view->Init(row);
    return view;
}

int CLabelNoticeView::GetLabelWidth(std::string_view text)
{
    // Each plain character counts as 24, so twenty of them give 144 + 480 = 624. A line break
    // escape adds no width.
    int width = 6 * kFontSize;
    Walk(
        text, [&](std::string_view) { width += kFontSize; },
        [&](std::string_view escaped) { width += escaped == "s" ? kNicknameWidth : 0; });
    return width;
}

bool CLabelNoticeView::IsFromRight() const
{
    return row->rightOrLeft != 0;
}

void CLabelNoticeView::Init(const CStoryConfig* value)
{
    row = value;
    setContentSize(CUtility::GetLayerSize());
    // From the right the box comes to rest at 660 - 550 = 110, from the left at -440 + 560 = 120.
    box = Place(this, make<NineSlice>("case_talk_01.png"), {IsFromRight() ? 660 : -440, 250}, kBottomLeft);
    // Makes the label and the pet, which the typing timer and MoveInAction use, so it comes before
    // both.
    ReloadData(row);
    box->runAction(
        sequence({moveBy(0.15f, {IsFromRight() ? -550 : 560, 0}), delay(0.1f), call([this] { MoveInAction(); })}));

    const Vec2 markerHome{IsFromRight() ? 300 : 330, 10};
    nextMarker = Place(box, Hidden(MakeSprite("button_close_02.png")), markerHome, kBottomLeft);
    nextMarker->runAction(repeatForever(CCShake::create(2, markerHome)));
    schedule(kTypingTimer, kTypingInterval, [this](float) { LabelAction(); });
    enableTouch(Swallow::Yes);
}

void CLabelNoticeView::ReloadData(const CStoryConfig* value)
{
    row = value;
    Discard(pet);
    Discard(petName);
    Discard(text);
    revealed = 0;
    stopAllActions();

    // The division rounds down, hence the extra line: a width of 624 gives 624 / 320 + 1 = 2
    // lines, 72 high.
    const int textHeight = kLineHeight * (GetLabelWidth(row->storyDesc) / kTextWidth + 1);
    box->setContentSize({420, textHeight + 140});
    text = Place(box, MakeLabel("", kFontSize, kBlack, {kTextWidth, textHeight}, HAlign::Left, VAlign::Centre),
                 {50, box->height() - 50}, kTopLeft);

    pet = Place(box, CPetWithAnima::Create(row->petUid, true), {IsFromRight() ? 370 : 50, -28});
    pet->setScaleX(IsFromRight() ? 1 : -1);
    const CPetDataConfig* speaker = CPetList::GetStaticPetDataByUid(row->petUid);
    Label* name = MakeLabel(speaker ? speaker->petName : "", 22, kNameColour);
    // Inside the box's top edge, on the speaker's side, and not below the box: the story's page is clear, and there
    // the name met the names of the rooms on the main page.
    petName = Place(box, name, {IsFromRight() ? 370 : 50, box->height() - 12}, IsFromRight() ? kTopRight : kTopLeft);
}

void CLabelNoticeView::MoveInAction()
{
    pet->RunAnimaWithName(row->petTimeline);
}

void CLabelNoticeView::LabelAction()
{
    // Tested before anything is revealed, so typing ends one tick after the last character, and an
    // empty text ends on the first tick.
    if (revealed >= row->storyDesc.size())
        return FinishTyping();
    const std::string_view whole = row->storyDesc;
    // Steps by the character's length in bytes, so a multibyte character is not cut in two.
    Reveal(revealed + host::firstCharacterLength(whole.substr(revealed)));
}

void CLabelNoticeView::Reveal(size_t bytes)
{
    revealed = bytes;
    const std::string_view whole = row->storyDesc;
    text->setString(Spoken(whole.substr(0, revealed)));
}

void CLabelNoticeView::FinishTyping()
{
    unschedule(kTypingTimer);
    nextMarker->setVisible(true);
    // From here on a tap goes to the delegate.
    typing = false;
    Reveal(row->storyDesc.size());
}

bool CLabelNoticeView::onTouchBegan(const Touch&)
{
    if (!touchEnabled)
        return false;
    if (typing)
    {
        FinishTyping();
        return true;
    }
    // Cleared before the delegate is called, so the line reports one tap and refuses those that
    // come while it slides out.
    touchEnabled = false;
    if (delegate)
        delegate->OnClick(this, row);
    return true;
}

void CLabelNoticeView::MoveToRemove()
{
    // Leaves by the side it came from, to 110 + 560 = 670 or 120 - 550 = -430. The removal waits
    // for the end of the slide.
    box->runAction(sequence({moveBy(0.1f, {IsFromRight() ? 560 : -550, 0}), call([this] { Remove(); })}));
}
