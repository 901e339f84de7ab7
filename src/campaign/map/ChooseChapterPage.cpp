/*
 * Leads the player from the map into a battle and back, driven by events and by delegate calls
 * from the boxes. A chosen section is stored in chapterUid and sectionUid, which the later steps
 * read: the section box, then the pre-battle box, then the request to the server. A lesson skips
 * the pre-battle box and its checks. The battle starts only when the server's acceptance arrives
 * as an event; the run-in overlay is then shown, and this page, as its delegate, builds and
 * removes the battle scene. Leaving the page closes the boxes and cancels a start that is still
 * waiting.
 */
#include "campaign/map/ChooseChapterPage.h"

#include "battle/scene/GridMatrix.h"
#include "campaign/map/Introduction.h"
#include "campaign/map/StartChecks.h"
#include "core/player/BaseData.h"
#include "core/player/PageJump.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "social/friends/FriendList.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
constexpr int kRunInZ = 9999;
// As long as the sweets fly from the start button.
constexpr float kStartDelaySeconds = 1.7f;

// Closes the box only while it is still visible, but drops the reference in either case, so a box
// already closed is not closed twice. An empty reference is fine.
template <class Box>
void CloseAndForget(Ref<Box>& box)
{
    // A touch beside it may have closed it already.
    if (box && box->isVisible())
        box->Close();
    box = nullptr;
}
} // namespace

bool CChooseChapterPage::init()
{
    setContentSize(CChapterPage::PageSize());
    return CCTabPage::init();
}

void CChooseChapterPage::LoadView()
{
    chapterUid = 0;
    sectionUid = 0;
    chapterPage = Place(this, CChapterPage::Create(type), {});
    chapterPage->delegate = this;
    runIn = Place(this, CAnimationBeforeBattle::Create(kCampaignRunIn), {}, kRunInZ);
    runIn->delegate = this;
    PlayFirstVisitIntroduction();
}

void CChooseChapterPage::PlayFirstVisitIntroduction()
{
    CBaseData& base = BaseData();
    // The explore page looks only at activityFlag, and the other types only at challengeFlag
    // together with the player's level, so at most one introduction plays for each load of the
    // page.
    if (type != SECTION_EXPLORE && base.challengeFlag && base.GetUserLevel() >= kHardModeLevel)
    {
        PlayIntroduction(this, "tutorial_intro_5.ccbi", {"step_2"});
        base.OpenChallengeFlag();
    }
    else if (type == SECTION_EXPLORE && base.activityFlag)
    {
        PlayIntroduction(this, "tutorial_intro_18.ccbi", {"step_1", "step_2"});
        base.OpenActivityFlag();
    }
}

void CChooseChapterPage::OnShow()
{
    whileShown.Add({EVENT_SECTION_CHOSEN, EVENT_SERVER_REQUEST_FAILED, EVENT_BATTLE_CLOSED, EVENT_BATTLE_RESTART,
                    EVENT_GUIDE_ANIMATION_DONE, EVENT_BATTLE_EXIT_ANIMATION_DONE, EVENT_BATTLE_ENTRY_ACCEPTED},
                   this, &CChooseChapterPage::OnEvent);
    CCTabPage::OnShow();
}

void CChooseChapterPage::OnHide()
{
    MoveToMainPage();
    // Ends a start delay from StartBattle that is still running. Its callback uses runIn, which is
    // cleared just below.
    stopAllActions();
    chapterPage = nullptr;
    runIn = nullptr;
    CCTabPage::OnHide();
    // StartBattle shows this layer to hold touches back. Without this line a start cut short would
    // leave it over the next page.
    CSwallowLayer::ShareSwallowLayer()->setVisible(false);
    GuideOnLeaving();
}

void CChooseChapterPage::OnJump(int pageId)
{
    // Other page ids are ignored.
    if (pageId == JUMP_CHAPTERS || pageId == JUMP_HARD_CHAPTERS)
        chapterPage->OnPageButtonClick(pageId == JUMP_CHAPTERS ? SECTION_SINGLE : SECTION_HARD);
}

void CChooseChapterPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_SECTION_CHOSEN:
        BaseData().RequestVIPData(false);
        // CSectionLayer sends the chapter as the first word and the section as the second. Both
        // must be stored before ShowSectionPage, which opens the box from them.
        chapterUid = arg->word1;
        sectionUid = arg->word2;
        ShowSectionPage();
        break;
    case EVENT_BATTLE_ENTRY_ACCEPTED:
        StartBattle();
        break;
    case EVENT_BATTLE_CLOSED:
        runIn->OnHide();
        break;
    case EVENT_BATTLE_RESTART:
        // The old scene goes first, then the run-in plays again. chapterUid and sectionUid are
        // unchanged, so the same section is fought once more.
        RemoveBattlePageDelegate();
        runIn->OnShow();
        break;
    case EVENT_SERVER_REQUEST_FAILED:
        // Through the overlay, which also notes that no battle is shown any more.
        if (getChildByTag(kBattleSceneTag))
            runIn->RemoveBattlePage();
        break;
    case EVENT_GUIDE_ANIMATION_DONE:
        OnGuideAnimationDone(arg->word1);
        break;
    case EVENT_BATTLE_EXIT_ANIMATION_DONE:
        GuideAfterBattle();
        break;
    default:
        break;
    }
}

void CChooseChapterPage::ShowSectionPage()
{
    // A box still shown for an earlier section makes way, so the new one is opened with the
    // present uids.
    CloseShownBox(BOX_SECTION);
    sectionBox = OpenBox<CSectionPage>(chapterUid, sectionUid);
    if (sectionBox)
        sectionBox->delegate = this;
}

void CChooseChapterPage::OnSectionPageCloseClick()
{
    CloseAndForget(sectionBox);
}

void CChooseChapterPage::OnSectionPageConfirmClick()
{
    // A lesson brings its own team, so there is nothing to check, and an assistant chosen earlier stays out.
    if (CPlayerData::HasBattleGuid(sectionUid))
    {
        FriendList().curAssistantUid = 0;
        PetList().assistantPet = nullptr;
        return ChapterList().RequestBeginBattle(sectionUid);
    }
    preBattleBox = OpenBox<CFriendHelpPage>();
    if (preBattleBox)
        preBattleBox->delegate = this;
}

void CChooseChapterPage::OnFriendHelpPageCloseClick()
{
    CloseAndForget(preBattleBox);
}

void CChooseChapterPage::OnFriendHelpPageConfirmClick()
{
    const CChapterConfig* section = CChapterList::GetChapterConfigBySectionUid(sectionUid);
    // The checks stop at the first that fails, and the pre-battle box then stays open for the
    // player to change the team or try again.
    if (!section || !CheckTeamIsComplete() || !CheckSweet(SweetCostOf(*section)))
        return;
    preBattleBox->ShowPVEAnimation();
    ChapterList().RequestBeginBattle(sectionUid);
}

// Runs once the server has accepted the battle. Touches are held back at once, so nothing can be
// tapped during the delay. A lesson waits 0 seconds, since it had no pre-battle box from which
// sweets could fly.
void CChooseChapterPage::StartBattle()
{
    CSwallowLayer::ShareSwallowLayer()->setVisible(true);
    RunAfter(this, CPlayerData::HasBattleGuid(sectionUid) ? 0 : kStartDelaySeconds, [this] {
        runIn->OnShow();
        MoveToMainPage();
    });
}

void CChooseChapterPage::MoveToMainPage()
{
    CloseAndForget(preBattleBox);
    CloseAndForget(sectionBox);
}

void CChooseChapterPage::AddBattlePageDelegate()
{
    BaseData().RequestVIPData(false);
    CPetList& pets = PetList();
    // Must come before the team is fetched: team is a reference, and clearing afterwards could
    // empty the lesson team it refers to.
    pets.ClearTutorialData();
    const PetTeam& team =
        CPlayerData::HasBattleGuid(sectionUid) ? pets.GetTutorialPVEPetData(sectionUid) : pets.GetPVEPetData();
    AddBattleScene(this, CGridMatrix::Create(CGameData::BATTLE_PVE, chapterUid, sectionUid, team,
                                             ChapterList().armyTeam, nullptr));
    FriendList().needAssistantRefresh = true;
}

void CChooseChapterPage::RemoveBattlePageDelegate()
{
    RemoveBattleScene(this);
}
