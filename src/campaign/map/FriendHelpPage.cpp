/*
 * Builds the screen on which a team is put together before a battle. The frame, the bottom bar and
 * the start button are made once in init, while the team room and the pet chooser are rebuilt by
 * each Refill, for a section or for the world boss. While the box is shown, events about teams and
 * assistants update only the part they concern. The start and close buttons decide nothing here:
 * they are passed to the delegate.
 */
#include "campaign/map/FriendHelpPage.h"

#include "campaign/map/Introduction.h"
#include "campaign/progress/ChapterList.h"
#include "core/config/PetTables.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pets/team/PvePetChooseView.h"
#include "ui/overlays/DragOverlays.h"

namespace
{
constexpr float kBottomBarHeight = 102;
constexpr int kPopupZ = 100;
// Above the boss popup at 100 and the introduction at 600, so the start button is never covered by
// them.
constexpr int kBottomBarZ = 1000;
constexpr float kDifficultyBarWidth = 200;
constexpr float kIndicatorSeconds = 0.2f;
// Reaches from the top of the bottom bar at y = 102 up to y = 342, over the full 600 of width.
constexpr Rect kBigBossDropArea{0, kBottomBarHeight, 600, 240};
} // namespace

bool CFriendHelpPage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize(kDesignSize);
    // The box's own picture is clear, and the words of the box below would mix with the team's.
    Place(this, make<ColorLayer>(Color{12, 16, 51}, 255, kDesignSize), {});
    AddBottomBar();
    Place(this, MakeButton("button_close_01.png", [this] { OnCloseClick(); }), {580, 930}, kPopupZ);
    Place(this, MakeSprite("text_tips_01.png"), {300, 300}, kBottomLeft);
    return true;
}

void CFriendHelpPage::AddBottomBar()
{
    Node* bar = PlacePanel(this, "base_02.png", {0, 0, width(), kBottomBarHeight}, kWhite, kBottomBarZ);
    Node* panel = Place(bar, Tinted(MakePanel("base_01_inside.png", {338, 47}), {77, 77, 77}), {40, 50}, kLeft);
    Place(panel, MakeSprite("text_state_14.png"), {21, 24}, kLeft);
    Node* scale = Place(panel, MakeSprite("icon_difficulty_bg.png"), {294, 24}, kRight);
    // The factor is scaled to the width of the bar: 0.5 gives x = 0.5 * 200 = 100.
    // ReloadDifficultyFactor uses the same formula, so the two must change together.
    difficultyIndicator =
        Place(scale, MakeSprite("icon_difficulty_0.png"),
              {ChapterList().GetSectionDifficultyFactor() * kDifficultyBarWidth, scale->height() / 2});

    Button* start = MakeButton("button_normal_l_orange.png", "text_zh_start.png", [this] { OnConfirmClick(); });
    Place(bar, start, {520, 52}, 200);
    candy = playLayout(start, "pet_candy.ccbi", "", start->centre(), 9999);
}

void CFriendHelpPage::RefreshContent()
{
    // Refill removes whatever carries the introduction's tag, so it has to run before the
    // introduction is placed.
    Refill(false);
    if (!BaseData().preBattleFlag)
        return;
    PlayIntroduction(this, "tutorial_intro_19.ccbi", {"step_1", "step_2", "step_3"});
    BaseData().OpenPreBattleFlag();
}

// Replaces the team room and the chooser together, because the chooser keeps a pointer to the
// room. The old ones are removed first, so repeated calls do not stack them, and the sweets go
// back to idle after an earlier start.
void CFriendHelpPage::Refill(bool worldBoss)
{
    Discard(teamRoom);
    removeChild(chooser);
    removeChildByTag(kIntroductionTag);
    candy.run("idle");

    teamRoom = Place(this, CPetTeamRoom::Create(BaseData().GetCurPVETeam()), {width() / 2, kBottomBarHeight}, kBottom);
    // The delegate and isCurrentTeam are set before ReloadData fills the room.
    teamRoom->delegate = this;
    teamRoom->isCurrentTeam = true;
    teamRoom->ReloadData();
    chooser = Place(this, CPvePetChooseView::Create(worldBoss), {320, 660});
    chooser->teamRoom = teamRoom;
    ReloadDifficultyFactor();
}

void CFriendHelpPage::ReloadDifficultyFactor()
{
    const float x = ChapterList().GetSectionDifficultyFactor() * kDifficultyBarWidth;
    // A second change within 0.2 seconds would otherwise leave two moves pulling at the indicator.
    // The new move begins wherever the old one stopped and keeps the height.
    difficultyIndicator->stopAllActions();
    difficultyIndicator->runAction(moveTo(kIndicatorSeconds, {x, difficultyIndicator->getPosition().y}));
}

void CFriendHelpPage::Show()
{
    // A pet dropped into the team changes it only when the server has answered.
    whileShown.Add({EVENT_BATTLE_ASSISTANTS_ARRIVED, EVENT_PREBATTLE_PET_PICKED, EVENT_TEAMS_CHANGED,
                    EVENT_PVP_PICKER_CLOSED, EVENT_BIG_BOSS_CHANGED},
                   this, &CFriendHelpPage::OnEvent);
    IMessageBox::Show();
}

void CFriendHelpPage::Close()
{
    Discard(bigBossPopup);
    IMessageBox::Close();
}

void CFriendHelpPage::onExit()
{
    IMessageBox::onExit();
    // Their cards borrow the player's pets, which this box outlives.
    Discard(bigBossPopup);
    Discard(teamRoom);
    // chooser is a plain pointer, so it is set to null as the node is removed. A later Refill then
    // does not pass on the address of a node that is gone.
    removeChild(std::exchange(chooser, nullptr));
}

void CFriendHelpPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_PREBATTLE_PET_PICKED:
    case EVENT_TEAMS_CHANGED:
        ReloadDifficultyFactor();
        break;
    case EVENT_PVP_PICKER_CLOSED:
        // Also empties bigBossPopup, which OnChangeBigBoss tests before it opens another.
        Discard(bigBossPopup);
        break;
    case EVENT_BIG_BOSS_CHANGED:
        teamRoom->ReloadData();
        break;
    case EVENT_BATTLE_ASSISTANTS_ARRIVED:
        chooser->ReloadFriendTableData();
        break;
    default:
        break;
    }
}

// The box does not close itself here. The delegate closes it, and without a delegate the tap has
// no effect.
void CFriendHelpPage::OnCloseClick()
{
    if (delegate)
        delegate->OnFriendHelpPageCloseClick();
}

void CFriendHelpPage::OnConfirmClick()
{
    if (delegate)
        delegate->OnFriendHelpPageConfirmClick();
}

void CFriendHelpPage::OnTeamPetIconChick(unsigned petUid)
{
    ShowPetDetail(PetList().GetPetDataByUid(petUid), {.upgrades = true});
}

void CFriendHelpPage::OnChangeBigBoss()
{
    if (bigBossPopup)
        return;
    bigBossPopup = Place(this, CPvpBigBossTable::Create(), centre() + Vec2{0, 180}, kCentre, kPopupZ);
    bigBossPopup->delegate = this;
}

// Only a large pet dropped inside the area goes to the boss slot: one released at (300, 200) is
// taken, one at (300, 400) is not. A pet without a configuration row is ignored.
void CFriendHelpPage::BigDragIconEnded(CPetIcon* card, Vec2 point)
{
    const CPetDataConfig* pet = CPetList::GetStaticPetDataByUid(card->getPetUid());
    if (kBigBossDropArea.contains(point) && pet && pet->petSize == kPetSizeLarge)
        teamRoom->AddPetIntoRoom(card->getPetUid(), CPetTeamRoom::kBigBossSlot);
}
