// A new player's opening: two animations, a story, the scripted battle, a closing animation, the choice of a first pet,
// another story, and then the guide. Each stage starts the next. It plays again until guide step 1 is stored.
#include "shell/home/MainPage.h"

#include "battle/scene/GridMatrix.h"
#include "campaign/progress/ChapterList.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/engine/audio/Audio.h"
#include "shell/guide/NewbeePet.h"
#include "ui/animation/AnimaPage.h"
#include "ui/overlays/SwallowLayer.h"
#include "ui/story/StoryPage.h"

namespace
{
// Over the chat, the room pages and the pop-overs, the highest of which is at 200.
constexpr int kOpeningZ = 600;
constexpr int kStoryBeforeBattle = 13000100;
constexpr int kStoryAfterChoice = 13000101;
// A timer and not the end of op_05 finishes the landing, so this number and the length of that
// timeline belong together.
constexpr float kLandingSeconds = 6;

constexpr std::pair<const char*, const char*> kSheets[] = {{"opening.plist", "opening.png"},
                                                           {"opening2.plist", "opening2.png"}};
// By stage, from 1. The opening starts at the second.
constexpr std::pair<const char*, const char*> kStages[] = {
    {"opening_new_01.ccbi", "op_01"}, {"opening_new_02.ccbi", "op_02"}, {"opening_new_03.ccbi", "op_03"}};
constexpr int kFirstStage = 2;
// Taken from the table, so a stage added at its end is played without further change.
constexpr int kLastStage = std::size(kStages);
} // namespace

// The sheets loaded here stay through the battle and the closing animation, until EndAnimationOver
// releases them.
void CMainPage::StartOpening()
{
    for (const auto& sheet : kSheets)
        pictures::addSheet(sheet.first);
    audio::stopMusic();
    audio::playMusic("battle_a.mp3");
    // One above the animations, so that each new stage, placed at kOpeningZ, leaves the button on
    // top.
    skipButton = Place(this, MakeButton("button_normal_m_orange.png", "text_zh_skip.png", [this] { OnSkipClick(); }),
                       {15, height() - 15}, kTopLeft, kOpeningZ + 1);
    ShowBeginingAnimation(kFirstStage);
}

// Holds one animation at a time: the previous one goes before the next is placed. The wrapper is
// there because the callback is handed an event argument that the stages have no use for.
void CMainPage::PlayOpeningAnimation(const char* file, const char* timeline, std::function<void()> done)
{
    Discard(openingAnimation);
    const auto callback = [done = std::move(done)](stEventArg*) { done(); };
    openingAnimation = PlaceCentred(this, CAnimaDirectlyOver::Create(file, {timeline}, callback, {}, getContentSize()),
                                    kOpeningZ, kIntroTag);
}

// Calls itself for the next stage as each one ends: 2 plays opening_new_02, then 3 plays
// opening_new_03, and as 3 is the last the story follows. A stage outside the table does nothing,
// and the opening would stop there.
void CMainPage::ShowBeginingAnimation(int stage)
{
    if (stage < 1 || stage > kLastStage)
        return;
    const auto [file, timeline] = kStages[stage - 1];
    PlayOpeningAnimation(
        file, timeline, [this, stage] { stage < kLastStage ? ShowBeginingAnimation(stage + 1) : ShowBeginingStory(); });
}

// The story's uid is also its event argument, by which DoAfterStory tells the two stories apart.
// The last animation stays beneath the first story until StartScriptedBattle discards it.
void CMainPage::ShowOpeningStory(int storyUid)
{
    roomButtonsActive = false;
    Discard(skipButton);
    const auto done = [this](stEventArg* arg) { DoAfterStory(arg->word1); };
    addChild(CStoryPage::Create(storyUid, done, stEventArg(storyUid), getContentSize()), kOpeningZ);
}

void CMainPage::ShowBeginingStory()
{
    ShowOpeningStory(kStoryBeforeBattle);
}

void CMainPage::ShowBeginStory()
{
    ShowOpeningStory(kStoryAfterChoice);
}

// Goes on as if the first story had ended, which passes over the remaining stages and the story
// itself. The running animation is discarded on the way into the battle.
void CMainPage::OnSkipClick()
{
    Discard(skipButton);
    DoAfterStory(kStoryBeforeBattle);
}

void CMainPage::DoAfterStory(int storyUid)
{
    if (storyUid == kStoryAfterChoice)
        OnMainButtonClick(kNoRoom);
    // The rooms stay off until OnGuideAnimationDone has seen step 1 through.
    roomButtonsActive = false;
    if (storyUid == kStoryBeforeBattle)
        StartScriptedBattle();
    else if (storyUid == kStoryAfterChoice)
        Guide().ShowGuidStep(1);
}

void CMainPage::StartScriptedBattle()
{
    Discard(openingAnimation);
    // Cleared before the team is chosen, since the team may come from this very data.
    PetList().ClearTutorialData();
    const PetTeam& team = CPlayerData::HasBattleGuid(kScriptedSectionUid)
                              ? PetList().GetTutorialPVEPetData(kScriptedSectionUid)
                              : PetList().GetPVEPetData();
    ChapterList().storyOn = false; // the opening has told its story itself
    // The chapter and section given here are what OnBattleClosed compares to recognise this
    // battle.
    AddBattleScene(this, CGridMatrix::Create(CGameData::BATTLE_PVE, kFirstChapterUid, kScriptedSectionUid, team,
                                             ChapterList().InitArmyTeamByUid(kScriptedSectionUid), nullptr));
}

// The battle scene is still there beneath this animation; EndAnimationOver removes it.
void CMainPage::OnScriptedBattleClosed()
{
    PlayOpeningAnimation("opening_02.ccbi", "op_04", [this] { EndAnimationOver(); });
}

void CMainPage::EndAnimationOver()
{
    // The animation goes before the sheets and textures of the opening are released below.
    Discard(openingAnimation);
    RemoveBattleScene(this);
    // This battle has no run-out to do it.
    BaseData().battleShown = false;
    for (const auto& [index, texture] : kSheets)
    {
        pictures::removeSheet(index);
        pictures::removeTexture(texture);
    }
    BackRunAnimation();
    RunAfter(this, kLandingSeconds, [this] {
        ShowNewbeePet();
        BackRunIdleAnimation();
    });
}

// The shared swallow layer is visible just while the buttons are hidden, so a call with false
// needs a later one with true.
void CMainPage::SetPlanetButtonsShown(bool shown)
{
    CSwallowLayer::ShareSwallowLayer()->setVisible(!shown);
    for (Node* button : roomButtons)
        button->setVisible(shown);
    // Without a gift effect the button keeps the hidden state that AddSweetGiftButton gave it.
    if (sweetGiftEffect)
        sweetGiftButton->setVisible(shown);
}

void CMainPage::BackRunAnimation()
{
    SetPlanetButtonsShown(false);
    planet.run("op_05");
}

void CMainPage::BackRunIdleAnimation()
{
    SetPlanetButtonsShown(true);
    ShowPlanetOfLevel();
}

void CMainPage::ShowNewbeePet()
{
    OpenBox<CNewbeePet>(this);
}

void CMainPage::OnGuideAnimationDone()
{
    // The event comes for other steps too, and only step 1 ends the opening.
    if (Guide().GetCurrentStep() != 1)
        return;
    Guide().SendNewGuidToServer(1);
    planetView->animateContentOffset({}, 0.5f);
    roomButtonsActive = true;
    OnMainButtonClick(kNoRoom);
    // Comes last, when step 1 is reported, the rooms answer again and no room page is open.
    Guide().ShowGuidStep(2);
}
