/*
 * Keeps the fixed parts of the box, built once by init, apart from the section's part, which
 * RefreshContent throws away and builds anew. RefreshContent also reads the sound settings again,
 * so it has to run before each showing. The switches write straight to the shared login data,
 * while giving up is passed on to the delegate.
 */
#include "battle/hud/PausePage.h"

#include "campaign/progress/ChapterList.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "ui/text/TextNode.h"

bool CPausePage::init(const char* background)
{
    IMessageBox::init(background);
    setContentSize({548, 446});
    for (const int y : {386, 33})
        AddTitleStrip({514, 43}, {274, y});

    // The switches' callbacks hold this pointer for as long as the box lives, so it has to be the
    // shared object and not a copy.
    CLoginData* switches = CLoginData::ShareLoginData();
    musicSwitch = AddSwitch("icon_menu_04.png", "icon_menu_05.png", {390, 377},
                            [switches](bool on) { switches->SetIsMusicOn(on); });
    soundSwitch = AddSwitch("icon_menu_02.png", "icon_menu_03.png", {470, 377},
                            [switches](bool on) { switches->SetIsSoundOn(on); });
    Place(this, MakeButton("button_normal_l_orange.png", "text_zh_play.png", [this] { Close(); }), {108, 56}, 1);
    Place(this, MakeButton("button_normal_l_red.png", "text_zh_surrender.png", [this] { OnGiveUpClick(); }), {451, 56},
          1);
    return true;
}

// Selected means off.
CCRadioButton* CPausePage::AddSwitch(const char* onPicture, const char* offPicture, Vec2 position,
                                     std::function<void(bool on)> apply)
{
    CCRadioButton* button = Place(this, CCRadioButton::Create(onPicture, offPicture), position, kBottomLeft, 1);
    // The button is flipped first and the new state is then read back inverted. With music on the
    // button is unselected; a click selects it and calls apply(false).
    button->setOnClick([button, apply = std::move(apply)] {
        button->setSelected(!button->isSelected());
        apply(!button->isSelected());
    });
    return button;
}

void CPausePage::RefreshContent(unsigned chapterUid, unsigned sectionUid)
{
    const CLoginData* switches = CLoginData::ShareLoginData();
    musicSwitch->setSelected(!switches->IsMusicOn());
    soundSwitch->setSelected(!switches->IsSoundOn());
    // Without this the stars and lines of the previous refresh would stay under the new ones.
    Discard(content);
    content = Place(this, make<Node>(), {});
    const CSectionData* section = ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
    // No section means there are no stars or star conditions to list, so a single line about
    // winning within the bouts is all that is shown.
    if (!section)
        return AddLine("成功条件：指定回合内取得战斗胜利！", 0);

    Place(content, MakeSprite("text_ui_01.png"), {width() / 2, 290}, kBottom);
    const int stars = section->GetStars();
    AddStars(section->config->sectionStarCount, stars);
    // As in the battle itself.
    const bool isChallenge = BaseData().starChallengeOn && TakesStarChallenge(*section->config);
    // Both lookups depend on the stars already earned, so the list can differ from one visit to
    // the next.
    const auto conditions = isChallenge ? ChapterList().GetStarCondConfigByUid(sectionUid, stars)
                                        : ChapterList().GetStarCondConfigByFinishStar(sectionUid, stars);
    // The loop below adds nothing for an empty list, so this line stands alone at index 0.
    if (conditions.empty())
        AddLine("已经获得了所有的星星徽章！", 0);
    for (int index = 0; const CStarConditionConfig* condition : conditions)
        AddLine(condition->condDesc, index++);
}

// Spreads the stars over a strip 84 wide that starts at 239, the first `earned` of them lit.
void CPausePage::AddStars(int count, int earned)
{
    for (int i = 0; i < count; ++i)
    {
        // Whole-number division: 3 stars leave (84 - 75) / 4 = 2, so stars 25 wide start at 241,
        // 268 and 295. With 4 stars the gap is -3 and they overlap a little.
        const int gap = (84 - 25 * count) / (count + 1);
        Sprite* star = MakeSprite(i < earned ? "icon_object_11.png" : "icon_object_14.png");
        Place(content, star, {239 + gap * (i + 1) + i * star->width(), 328}, kBottomLeft);
    }
}

void CPausePage::AddLine(const std::string& text, int index)
{
    // Each line sits 50 below the one before: 220, 170, 120.
    Place(content, TextNode::create(text, 24, {526, 50}, HAlign::Left, VAlign::Top, kBlack), {64, 220 - 50 * index},
          kBottomLeft);
}

void CPausePage::OnGiveUpClick()
{
    Close();
    // The delegate is optional; without one the button just closes the box.
    if (delegate)
        delegate->OnPausePageGiveUpClick();
}
