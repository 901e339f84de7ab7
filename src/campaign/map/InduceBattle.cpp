/*
 * Handles quick clears in two boxes. The first lets the player pick a count, checks team, sweets
 * and the section's daily times, and holds touches back while the candy animation plays; only when
 * that ends is the request sent. The second shows the rewards and the experience each team pet
 * gained, read from the chapter list. Both are refilled through RefreshContent.
 */
#include "campaign/map/InduceBattle.h"

#include "campaign/map/RewardCell.h"
#include "campaign/map/StartChecks.h"
#include "campaign/progress/ChapterList.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "pets/cards/ExpGainCard.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
constexpr int kAnimationZ = 9999;
constexpr int kCandyTag = 980;
constexpr float kCandySeconds = 1.7f;

bool HasMonthCard()
{
    return BaseData().monthCardDays > 0;
}
} // namespace

bool CInduceBattle::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({465, 500});
    // At least 1, even if the configured value is zero or negative: std::clamp in SetCount needs
    // an upper bound that is not below its lower one.
    maxCount = std::max(1, GlobalInt("iGlobalInduceBattleMax"));
    Node* strip = AddTitleStrip({436, 43}, {width() / 2, 448});
    PlaceCentred(strip, MakeSprite("text_zh_capitulate.png"));
    AddCloseButton({380, strip->height() / 2}, kLeft, strip);
    playLayout(this, "account_05.ccbi", "", {width() / 2, 427});
    allowanceLabel = Place(this, MakeNumber("", "14x22.png"), {182, 235}, kBottomLeft);
    countLabel = Place(this, MakeNumber(count, "14x22.png"), {201, 137}, kCentre);
    Place(this, Rotated(MakeButton("button_close_02.png", [this] { OnReduceClick(); }), 90), {119, 137});
    Place(this, Rotated(MakeButton("button_close_02.png", [this] { OnAddClick(); }), -90), {274, 137});
    Place(this, MakeButton("button_close_03.png", [this] { OnAllClick(); }), {357, 137});
    confirmButton = Place(
        this, MakeButton("button_normal_m_red.png", "icon_button_03.png", [this] { OnConfirmClick(); }), {348, 47});
    confirmButton->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    return true;
}

// The section box asks for fresh VIP data as it opens this one, so the allowance may change while it is shown. A
// refused quick clear leaves the box as a refusal found here does, free to try again.
void CInduceBattle::Show()
{
    whileShown.Add({EVENT_INDUCE_COUNT_EXHAUSTED}, [](stEventArg*) { ShowTip("今天的扫荡次数已经用完了！"); });
    whileShown.Add({EVENT_VIP_INFO_ARRIVED}, [this](stEventArg*) { ShowAllowance(); });
    whileShown.Add({EVENT_SERVER_REQUEST_FAILED}, [this](stEventArg*) { confirmButton->setEnabled(true); });
    IMessageBox::Show();
}

// The candy node exists from the confirming tap until the delay ends, so it tells whether this box
// is the one holding touches back. Otherwise the shared overlay is left as it is.
void CInduceBattle::Close()
{
    // Closing ends the action that would have let touches through again.
    if (getChildByTag(kCandyTag))
        RemoveAnima();
    IMessageBox::Close();
}

// Looked up afresh at each use from the two uids. The result may be null, which OnConfirmClick
// tests.
const CSectionData* CInduceBattle::Section() const
{
    return ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
}

void CInduceBattle::RefreshContent(unsigned chapter, unsigned section)
{
    chapterUid = chapter;
    sectionUid = section;
    removeChildByTag(kCandyTag);
    ShowAllowance();
    // Also enables the confirm button again, which an earlier quick clear left disabled.
    SetCount(1);
}

// With a month card the label shows the sign for no limit in place of the number.
void CInduceBattle::ShowAllowance()
{
    allowanceLabel->setString(HasMonthCard() ? kUnlimitedCount : std::to_string(BaseData().induceBattle.Get()));
}

// With a maximum of 10, a value of 0 becomes 1 and 11 becomes 10, so the plus and minus buttons
// can call this without checks of their own.
void CInduceBattle::SetCount(int value)
{
    count = std::clamp(value, 1, maxCount);
    countLabel->setString(std::to_string(count));
    confirmButton->setEnabled(true);
}

// The allowance itself is left to the game server.
bool CInduceBattle::PassesChecks(const CSectionData& section) const
{
    // The count is widened before the multiplication, so a large product does not overflow an int.
    // Five clears at 6 sweets each ask for 30.
    if (!CheckTeamIsComplete() || !CheckSweet(static_cast<long long>(count) * SweetCostOf(*section.config)))
        return false;
    // A daily maximum of 0 means that the section has no limit, so its times left are not looked
    // at.
    if (HasMonthCard() || section.GetTodayMaxTimes() == 0 || section.GetTimesLeft() >= 1)
        return true;
    ShowTip("当前关卡可用次数为0,请购买关卡次数！");
    return false;
}

void CInduceBattle::OnConfirmClick()
{
    const CSectionData* section = Section();
    if (!section || !PassesChecks(*section))
        return;
    // From here until RemoveAnima the overlay takes the touches, so count and section stay as
    // checked until SendMsgToServer reads them after the delay.
    CSwallowLayer::ShareSwallowLayer()->setVisible(true);
    Node* candy = Place(this, make<Node>(), {320, 380}, kAnimationZ, kCandyTag);
    playLayout(candy, "pet_candy.ccbi", "cap");
    // Stays disabled after the request is sent, which prevents a second one. A failed request or a
    // call of SetCount enables it again.
    confirmButton->setEnabled(false);
    RunAfter(this, kCandySeconds, [this] {
        SendMsgToServer();
        RemoveAnima();
    });
}

void CInduceBattle::SendMsgToServer()
{
    ChapterList().RequestInduceBattle(sectionUid, count);
}

void CInduceBattle::RemoveAnima()
{
    removeChildByTag(kCandyTag);
    CSwallowLayer::ShareSwallowLayer()->setVisible(false);
}

bool CInduceReward::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({604, 544});
    Node* strip = AddTitleStrip({570, 43}, {width() / 2, height() - 15 - 43});
    Place(strip, MakeSprite("text_zh_account.png"), {8, strip->height() / 2}, kLeft);
    banner = playLayout(this, "account_01.ccbi", "win_02", {305, 603}, kAnimationZ);
    rewards = Place(this, CRewardPanel::Create(), {width() / 2, 110}, kBottom);
    Place(this, MakeButton("button_normal_m_orange.png", "icon_button_03.png", [this] { Close(); }), {width() / 2, 30},
          kBottom);
    return true;
}

void CInduceReward::RefreshContent()
{
    banner.run("win_02");
    rewards->ReloadData();
    // The box can be filled more than once, so the cards of the previous quick clear go before new
    // ones are placed.
    Discard(cards);
    cards = Place(this, make<Node>(), {});
    for (const auto& [slot, pet] : PetList().GetPVEPetData())
        if (pet && slot >= 1 && slot <= kTeamSlots)
            PlaceExpGainCard(cards, *pet, slot, 321, {.gained = ChapterList().expAdded[slot - 1], .touchable = true});
}

void CInduceReward::onExit()
{
    IMessageBox::onExit();
    // The cards borrow the player's pets, which this box outlives.
    Discard(cards);
}
