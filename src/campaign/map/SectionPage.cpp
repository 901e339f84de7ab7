/*
 * Fills the box for one section and turns its buttons into delegate calls, requests or further
 * boxes. The box stores the two uids and looks the section up again when it needs it, so a lookup
 * that finds nothing must be handled. RefreshContent is the way in: it stores the uids, then lets
 * the helpers redraw stars, attempts, story switch and conditions. Events that arrive while the
 * box is shown lead back to it or to RefreshAttempts alone. The choices for the coming battle are
 * written to shared state, ChapterList().storyOn and BaseData().starChallengeOn, and not kept in
 * the box.
 */
#include "campaign/map/SectionPage.h"

#include "campaign/map/InduceBattle.h"
#include "campaign/map/StartChecks.h"
#include "campaign/progress/Protocol.h"
#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/StoryList.h"
#include "core/player/Tips.h"
#include "pets/detail/PetDetailBox.h"
#include "social/friends/FriendList.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/items/ItemDesc.h"
#include "ui/lists/Tables.h"
#include "ui/text/TextNode.h"

namespace
{
constexpr int kTipsNoQuickClearYet = 16310047;

// The table's cell count and the cells themselves both come from this list, so they agree as long
// as the stars stay the same between the two calls. An unknown section gives an empty list and
// thus an empty table.
std::vector<CItemNeeded> NextRewards(unsigned chapterUid, unsigned sectionUid)
{
    const CSectionData* section = ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
    return section ? RewardsOf(*section->config, section->GetStars()) : std::vector<CItemNeeded>();
}

bool IsGuided(const CSectionData& section)
{
    return CPlayerData::HasBattleGuid(section.sectionUid);
}

bool IsExplore(const CSectionData& section)
{
    return section.config->sectionType == SECTION_EXPLORE;
}

// The first star needs no choice, and only a single-player battle heeds it.
bool OffersStarChallenge(const CSectionData& section)
{
    // For a section of three stars this holds with one or two won, but not with none or all three.
    return section.GetStars() != 0 && section.GetStars() != section.config->sectionStarCount &&
           TakesStarChallenge(*section.config);
}

// The limit of a single-player section is left to the game server.
bool HasNoAttemptLeft(const CSectionData& section)
{
    const CChapterConfig& row = *section.config;
    // A maximum of 0 counts as unlimited and must be handled before the times left are looked at;
    // RefreshAttempts shows kUnlimitedCount for it.
    if (section.GetTodayMaxTimes() == 0)
        return false;
    // Explore attempts are counted over the whole chapter, so the chapter's count is compared here
    // and not the section's own times left.
    if (IsExplore(section))
        return ExploreAttempts(row.chapterUid, row.sectionDailyCountLimit) ==
               ChapterList().GetChapterHasTimesByChapterUid(row.chapterUid, SECTION_EXPLORE);
    return row.sectionType == SECTION_HARD && section.GetTimesLeft() == 0;
}

const char* OnOrOff(bool on)
{
    return on ? "on" : "off";
}
} // namespace

CSectionRewardCell* CSectionRewardCell::Create(unsigned chapterUid, unsigned sectionUid, unsigned index)
{
    auto* cell = make<CSectionRewardCell>();
    cell->setContentSize({131, 110});
    cell->ReloadData(chapterUid, sectionUid, index);
    return cell;
}

void CSectionRewardCell::ReloadData(unsigned chapterUid, unsigned sectionUid, unsigned index)
{
    // The cell can be loaded again for another index, so the old picture has to go first.
    removeAllChildren();
    const std::vector<CItemNeeded> rewards = NextRewards(chapterUid, sectionUid);
    // An index past the end of the list leaves 0 here, so the cell does not keep the uid of an
    // earlier reward.
    rewardUid = index < rewards.size() ? rewards[index].itemUid : 0;
    // The uid is tried as a pet first and as an item second; if neither lookup finds it, the cell
    // stays blank.
    if (const CPetDataConfig* pet = CPetList::GetStaticPetDataByUid(rewardUid))
    {
        const float scale = pet->petSize == kPetSizeLarge ? 0.6f : pet->petSize == kPetSizeMiddle ? 0.85f : 1;
        Place(this, Scaled(CPetWithAnima::Create(rewardUid, true), scale), {3, 0})->RunIdleAction();
    }
    else if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(rewardUid))
        Place(this, MakeSprite(item->icon), {65.5, 66});
}

void CSectionPage::Switch::Show(bool visible, const char* timeline) const
{
    button->setVisible(visible);
    face.run(timeline);
}

bool CSectionPage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({540, 820});
    Place(this, Tinted(MakePanel("base_01_inside.png", {517, 42}), {48, 60, 75}), {10, 775}, kLeft);
    header = playLayout(this, "account_02.ccbi", "idle", {270, 820});
    // An empty holder, so that SetFinishStar can throw away and rebuild the stars without touching
    // the rest of the box.
    stars = Place(this, make<Node>(), {});
    title = Place(this, MakeLabel("", 20, kBlack), {270, 715});
    description = Place(this, MakeLabel("", 24, kBlack, {470, 98}), {270, 570}, kBottom);
    // The lines go down in steps of 40, at heights 493, 453 and 413. ShowConditionLine places the
    // icons with the same step, so the two must change together.
    for (int line = 0; line < kConditionLines; ++line)
        conditionTexts[line] = Place(this, MakeText("", 22), Vec2(100, 493 - 40 * line), kBottomLeft);
    conditionIcons = Place(this, make<Node>(), {});

    // TableViewDataSource is a private base, so the conversion to it works inside this class but
    // would not compile inside make, had it been given a plain CSectionPage pointer.
    TableViewDataSource* rewards = this;
    rewardTable = Place(this, make<TableView>(rewards, Size{460, 125}, ScrollView::Direction::Horizontal), {40, 241});
    rewardTable->setDelegate(this);
    sweetCost = Place(this, MakeNumber("", "14x22.png"), {174, 193}, kBottomLeft);
    Place(this, MakeSprite("icon_object_04.png"), {210, 193}, kBottomLeft);
    attemptsLeft = Place(this, MakeNumber(kUnlimitedCount, "14x22.png"), {415, 193}, kBottomLeft);
    AddButtons();
    // The flag lives outside the box and would otherwise carry over from the box opened before.
    BaseData().starChallengeOn = false;
    return true;
}

void CSectionPage::AddButtons()
{
    Place(this, MakeButton("button_close_01.png", [this] { OnCloseClick(); }), {500, 775});
    Place(this, MakeButton("button_normal_l_orange.png", "text_zh_battle.png", [this] { OnConfirmClick(); }),
          {270, 77});
    story = AddSwitch("story_bt.ccbi", "off", {390, 675}, &CSectionPage::OnStoryButtonClick);
    quickClear = AddSwitch("bt_cap.ccbi", "idle", {400, 30}, &CSectionPage::OnInduceClick);
    starChallenge = AddSwitch("bt_star.ccbi", "on", {400, 90}, &CSectionPage::OnStarClick);
    starChallenge.button->setVisible(false);
    buyAttemptsButton =
        Place(this, Hidden(MakeButton("button_plus_01.png", [this] { OnAddTimesClick(); })), {480, 205}, 2);
    buyAttemptsButton->setBackground(Button::State::Disabled, "button_plus_02.png");
}

CSectionPage::Switch CSectionPage::AddSwitch(const char* file, const char* timeline, Vec2 position,
                                             void (CSectionPage::*onClick)())
{
    // Both captures are by value: the parameter onClick is gone by the time the button is pressed.
    Button* button = MakeButton("ingame_icon_02.png", [this, onClick] { (this->*onClick)(); });
    return {Place(this, button, position, kBottomLeft), playLayout(button, file, timeline)};
}

// The page asks for fresh VIP data as it opens this box, and the answer's extra attempts count for a single-player
// section with a daily limit.
void CSectionPage::Show()
{
    whileShown.Add({EVENT_INDUCE_DONE, EVENT_CHAPTERS_CHANGED, EVENT_CHALLENGE_CHANCES_BOUGHT, EVENT_VIP_INFO_ARRIVED},
                   this, &CSectionPage::OnEvent);
    IMessageBox::Show();
}

// Null when no record matches the stored uids; callers have to check.
const CSectionData* CSectionPage::Section() const
{
    return ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
}

void CSectionPage::RefreshContent(unsigned chapter, unsigned section)
{
    // Asked for now, so that they are there when the pre-battle page opens.
    if (!CPlayerData::HasBattleGuid(section))
        FriendList().RequestFriendBattleAssitant();
    // Stored before the lookup, because Section reads them. They also stay when no record is
    // found, so a later EVENT_CHAPTERS_CHANGED can still fill the box.
    chapterUid = chapter;
    sectionUid = section;
    // Hidden ahead of the record check, so a section without a record does not show the switch
    // left by the previous one.
    starChallenge.button->setVisible(false);
    const CSectionData* record = Section();
    if (!record)
        return;

    const CChapterConfig& row = *record->config;
    // This also makes the section the current one of the chapter list, which
    // GetSectionDifficultyFactor depends on.
    ChapterList().InitArmyTeamByUid(sectionUid);
    header.run(IsExplore(*record) ? "idle_2" : "idle");
    SetFinishStar(row.sectionStarCount, record->GetStars());
    title->setString(row.sectionName);
    description->setString(row.sectionTeamName);
    sweetCost->setString(std::to_string(SweetCostOf(row)));
    RefreshAttempts(*record);
    RefreshStory(*record);

    // Before the first star the button is shown locked instead of hidden. It still takes taps,
    // which OnInduceClick answers with a tip.
    const bool hasQuickClear = !IsGuided(*record) && !IsExplore(*record);
    quickClear.Show(hasQuickClear, hasQuickClear && record->GetStars() != 0 ? "idle" : "lock");
    starChallenge.button->setVisible(OffersStarChallenge(*record));
    // Every refresh resets the choice: on where the switch is offered, off elsewhere. That
    // includes a refresh caused by EVENT_CHAPTERS_CHANGED.
    SetStarChallenge(OffersStarChallenge(*record), *record);
    rewardTable->reloadData();
}

void CSectionPage::SetFinishStar(int count, int won)
{
    stars->removeAllChildren();
    for (int i = 0; i < count; ++i)
    {
        Sprite* star = MakeSprite(i < won ? "icon_mission_star_1.png" : "icon_mission_star_0.png");
        // 51 lower than their places, from which they stood above the box over the page's header: on its title strip.
        const float y = (count == 1 ? 801 : count == 3 && i == 1 ? 813 : 798) - 51;
        // With three stars the row begins at 269 - 84 = 185, and each further star stands one
        // star's width to the right. The middle one is at height 813 - 51 = 762, the outer two at
        // 747.
        Place(stars, star, {269 - 28.f * count + i * star->width(), y}, kBottomLeft);
    }
}

void CSectionPage::RefreshAttempts(const CSectionData& section)
{
    const int left = section.GetTimesLeft();
    attemptsLeft->setString(section.GetTodayMaxTimes() < 1 ? kUnlimitedCount : std::to_string(left));
    attemptsLeft->setVisible(!IsExplore(section));
    buyAttemptsButton->setVisible(section.config->sectionType == SECTION_HARD);
    // On a hard section the button stays in view, but it can be pressed only when nothing is left.
    buyAttemptsButton->setEnabled(left == 0);
}

void CSectionPage::RefreshStory(const CSectionData& section)
{
    // The story always plays until the section is cleared, and after that only when it is switched on.
    const bool hasStory =
        CPlayerData::SharedPlayerData()->GetStoryList()->GetStoryDataByStoryUid(section.config->storyUid) != nullptr;
    // Without a story the switch is hidden and storyOn is false. With a story and no stars it is
    // hidden and storyOn is true. With a story and at least one star it appears, switched off.
    const bool optional = hasStory && section.GetStars() != 0;
    story.Show(optional, OnOrOff(!optional));
    ChapterList().storyOn = hasStory && !optional;
}

void CSectionPage::SetStarChallenge(bool on, const CSectionData& section)
{
    BaseData().starChallengeOn = on;
    starChallenge.face.run(OnOrOff(on));

    // Texts and icons are both cleared first, since the new list may have fewer lines than the old
    // one.
    conditionIcons->removeAllChildren();
    for (TextNode* text : conditionTexts)
        text->setString("");
    if (IsGuided(section))
    {
        ShowConditionLine(0, "新手教程关卡。", "icon_button_message.png");
        ShowConditionLine(1, "使用特殊队伍作战。", "icon_button_message.png");
        return;
    }
    // Switched on, the lines describe the star to be won next; switched off, the one already won.
    // With one star of three, that is the two-star list or the one-star list.
    const auto won = static_cast<unsigned char>(section.GetStars());
    const CChapterList::StarConditions conditions = on ? ChapterList().GetStarCondConfigByUid(sectionUid, won)
                                                       : ChapterList().GetStarCondConfigByFinishStar(sectionUid, won);
    // Conditions beyond the third line are left out. std::ssize gives a signed size, so the
    // comparison with line does not mix signs.
    for (int line = 0; line < kConditionLines && line < std::ssize(conditions); ++line)
        if (const CStarConditionConfig* condition = conditions[line])
            ShowConditionLine(line, condition->condDesc, CChapterList::GetStarCondIconByType(condition->condType));
}

void CSectionPage::ShowConditionLine(int line, const std::string& text, const char* icon)
{
    conditionTexts[line]->setString(text);
    if (icon && *icon)
        Place(conditionIcons, MakeSprite(icon), Vec2(58, 495 - 40 * line), kBottomLeft);
}

void CSectionPage::OnCloseClick()
{
    if (delegate)
        delegate->OnSectionPageCloseClick();
}

// The box neither starts the battle nor closes itself; it only passes the click on once the
// attempts allow it.
void CSectionPage::OnConfirmClick()
{
    const CSectionData* section = Section();
    if (!section)
        return;
    if (HasNoAttemptLeft(*section))
        ShowTipByUid(kTipsNoAttemptLeft);
    else if (delegate)
        delegate->OnSectionPageConfirmClick();
}

void CSectionPage::OnInduceClick()
{
    const CSectionData* section = Section();
    if (!section)
        return;
    if (IsGuided(*section) || section->GetStars() == 0)
        return ShowTipByUid(kTipsNoQuickClearYet);
    BaseData().RequestVIPData(false);
    OpenBox<CInduceBattle>(chapterUid, sectionUid);
}

void CSectionPage::OnAddTimesClick()
{
    const CSectionData* section = Section();
    if (!section)
        return;
    if (section->purchasesLeft <= 0)
        return SendEvent(EVENT_VIP_LEVEL_TOO_LOW);
    // A section price of 0 falls back to the shared first price. Nothing is requested yet: that is
    // left to OnFirstButtonClick, which sends the two uids and not the price.
    const int price = section->price != 0 ? section->price.Get() : BaseData().buyChallengePriceOne.Get();
    ShowQuestion(format("是否花费%d钻石购买3次挑战机会?", price), this);
}

void CSectionPage::OnFirstButtonClick()
{
    BaseData().RequestAddSectionChallengeTimes(chapterUid, sectionUid);
}

void CSectionPage::OnStoryButtonClick()
{
    ChapterList().storyOn = !ChapterList().storyOn;
    story.face.run(OnOrOff(ChapterList().storyOn));
}

void CSectionPage::OnStarClick()
{
    // Goes through SetStarChallenge and not just the flag, so that the condition lines change
    // along with the switch.
    if (const CSectionData* section = Section())
        SetStarChallenge(!BaseData().starChallengeOn, *section);
}

void CSectionPage::OnEvent(stEventArg* arg)
{
    // Only this event redraws the whole page. The others update the attempts alone, which leaves
    // both switches as the player set them.
    if (arg->Type() == EVENT_CHAPTERS_CHANGED)
        return RefreshContent(chapterUid, sectionUid);
    if (const CSectionData* section = Section())
        RefreshAttempts(*section);
    if (arg->Type() == EVENT_INDUCE_DONE)
    {
        CloseShownBox(BOX_INDUCE_BATTLE);
        OpenBox<CInduceReward>();
    }
}

void CSectionPage::TouchIconFirstTime(CPetIcon* card)
{
    card->SetSelected(false, false);
    ShowPetDetail(card->GetPetData(), {});
}

int CSectionPage::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(NextRewards(chapterUid, sectionUid).size());
}

TableViewCell* CSectionPage::tableCellAtIndex(TableView* table, int index)
{
    return ReuseOrCreateCell<CSectionRewardCell>(table, chapterUid, sectionUid, index);
}

void CSectionPage::tableCellTouched(TableView*, TableViewCell* cell)
{
    // The cast holds because tableCellAtIndex supplies only cells of this type. A uid without an
    // item row opens nothing.
    const int uid = static_cast<CSectionRewardCell*>(cell)->GetRewardUid();
    if (CMaterialList::GetItemConfigByUid(uid))
        OpenBox<CItemDesc>(uid, BaseData().showItemJumps);
}
