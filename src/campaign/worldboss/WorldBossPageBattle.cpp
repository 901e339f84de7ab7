// From the battle button, through the pre-battle box and the run-in, to the battle and back.
#include "campaign/worldboss/WorldBossPage.h"

#include "battle/scene/GridMatrix.h"
#include "campaign/map/StartChecks.h"
#include "campaign/progress/ChapterList.h"
#include "campaign/worldboss/WorldBossData.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
// As long as the start button's animation.
constexpr float kRunInDelay = 1.7f;
} // namespace

void WorldBossPage::OnBattleClick()
{
    if (WorldBossData::SharedWorldData()->challengesLeft <= 0)
        return ShowTip("挑战次数不足!");
    preBattleBox = GetBox<CFriendHelpPage>();
    if (!preBattleBox)
        return;
    preBattleBox->ReloadData();
    preBattleBox->delegate = this;
    preBattleBox->Show();
}

void WorldBossPage::OnFriendHelpPageConfirmClick()
{
    // The box lies above the swallowing overlay, so a second tap would spend a second challenge.
    if (awaitingRunIn || !preBattleBox || !CheckTeamIsComplete())
        return;
    preBattleBox->ShowPVEAnimation();
    WorldBossData::SharedWorldData()->RequestBossOpponent();
}

void WorldBossPage::MoveToMainPage()
{
    if (const Ref<CFriendHelpPage> box = std::exchange(preBattleBox, nullptr))
        box->Close();
}

void WorldBossPage::BeginRunIn()
{
    ShowChances();
    CSwallowLayer::ShareSwallowLayer()->setVisible(true);
    awaitingRunIn = true;
    RunAfter(this, CPlayerData::HasBattleGuid(bossSectionUid) ? 0 : kRunInDelay, [this] {
        awaitingRunIn = false;
        if (view.runIn)
            view.runIn->OnShow();
        else
            CSwallowLayer::ShareSwallowLayer()->setVisible(false);
        MoveToMainPage();
    });
}

void WorldBossPage::AddBattlePageDelegate()
{
    BaseData().RequestVIPData(false);
    PetList().ClearTutorialData();
    const PetTeam& team = CPlayerData::HasBattleGuid(bossSectionUid) ? PetList().GetTutorialPVEPetData(bossSectionUid)
                                                                     : PetList().GetPVEPetData();
    ChapterList().storyOn = false;
    AddBattleScene(this, CGridMatrix::Create(CGameData::BATTLE_WORLD_BOSS, bossChapterUid, bossSectionUid, team,
                                             ChapterList().armyTeam, nullptr));
}

void WorldBossPage::RemoveBattlePageDelegate()
{
    RemoveBattleScene(this);
    // The result has changed the player's damage, and fresh information does not always follow.
    Reload();
}
