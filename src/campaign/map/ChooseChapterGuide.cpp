// The new-player guide's cues on the campaign page. Four early sections each open a chapter of the guide.
#include "campaign/map/ChooseChapterPage.h"

#include "campaign/map/Introduction.h"
#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "ui/ShellLinks.h"
#include "ui/story/StoryPage.h"

namespace
{
constexpr unsigned kStorySectionUid = 5000002;
constexpr int kStoryUid = 13000102;
constexpr eGuidStepType kStepAfterStory = 3;

// After these sections the guide says why the player should go home, then points at the back button.
struct Errand
{
    unsigned sectionUid;
    eGuidStepType talk;
    eGuidStepType goBack;
};

// After section 5000004, step 4 talks and step 5 points at the back button; after 5000007 these
// are steps 11 and 12.
constexpr Errand kErrands[] = {{5000004, 4, 5}, {5000007, 11, 12}};

constexpr eGuidStepType kStepNewPetTalk = 33;
constexpr eGuidStepType kStepNewPetGoBack = 34;
constexpr eGuidStepType kStepNewPetRoom = 35;
} // namespace

// Needs at least one star in the section, so a lost first try gives no cue. The steps already
// finished decide whether a cue is shown again.
void CChooseChapterPage::GuideAfterBattle()
{
    const CSectionData* section = ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
    if (!section || section->GetStars() == 0)
        return;
    if (sectionUid == kStorySectionUid && !Guide().HaveFinishGuidStep(kStepAfterStory))
        addChild(CStoryPage::Create(
                     kStoryUid, [this](stEventArg* arg) { OnStoryEnd(arg); }, stEventArg(kStoryUid),
                     CUtility::GetLayerSize()),
                 kIntroductionZ);
    // Tested against the go-back step and not the talk, so the talk returns after later wins until
    // the player has actually been sent home.
    for (const Errand& errand : kErrands)
        if (sectionUid == errand.sectionUid && !Guide().HaveFinishGuidStep(errand.goBack))
            Guide().ShowGuidStep(errand.talk);
    if (sectionUid == kNewcomerPetSectionUid && !Guide().HaveFinishGuidStep(kStepNewPetTalk))
        PlayIntroduction(this, "tutorial_intro_4.ccbi", {format("step_%d", BaseData().newbeePetId)},
                         [this](stEventArg*) { ShowNewbee4TrainPet(); });
}

// The conditions are checked again when the story ends, since the page's section or the guide may
// have moved on while it played.
void CChooseChapterPage::OnStoryEnd(stEventArg* arg) const
{
    if (arg->word1 == kStoryUid && sectionUid == kStorySectionUid && !Guide().HaveFinishGuidStep(kStepAfterStory))
        Guide().ShowGuidStep(kStepAfterStory);
}

void CChooseChapterPage::OnGuideAnimationDone(int step)
{
    // Other steps' animations end without effect here, and so does this one if the guide is no
    // longer at that step.
    if (step != kStepAfterStory || Guide().GetCurrentStep() != step)
        return;
    Guide().OnFinisGuidStep();
    Guide().SendNewGuidToServer(step);
}

void CChooseChapterPage::ShowNewbee4TrainPet()
{
    // The introduction is taken away first so that it does not lie over the talk.
    removeChildByTag(kIntroductionTag);
    Guide().ShowGuidStep(kStepNewPetTalk);
}

void CChooseChapterPage::GuideOnLeaving() const
{
    // Read once before the loop, because finishing a step may change the current one and the later
    // comparisons must use the step the player left with.
    const eGuidStepType step = Guide().GetCurrentStep();
    for (const Errand& errand : kErrands)
        if (sectionUid == errand.sectionUid && step == errand.goBack)
        {
            Guide().OnFinisGuidStep();
            // The talk's number is what goes to the server, although the go-back step is the one
            // finished: leaving section 5000004 at step 5 sends 4.
            Guide().SendNewGuidToServer(errand.talk);
            SendEvent(EVENT_RETURNED_TO_MAIN_PAGE, sectionUid);
        }
    // Here the guide goes straight on to the next step instead of finishing the current one and
    // reporting it.
    if (sectionUid == kNewcomerPetSectionUid && step == kStepNewPetGoBack)
        Guide().ShowGuidStep(kStepNewPetRoom);
}
