// The battle scene's set-up, and its opening up to the first fill.
#include "battle/scene/GridMatrix.h"

#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/ConditionFlag.h"
#include "battle/hud/StarCondNotice.h"
#include "battle/scene/LifeBar.h"
#include "campaign/progress/ChapterList.h"
#include "core/Utility.h"
#include "core/config/ConfigDataMgr.h"
#include "core/player/BaseData.h"
#include "core/player/OtherPlayerData.h"
#include "core/player/PlayerData.h"
#include "core/player/StoryList.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/render/Pictures.h"
#include "platform/host/Clock.h"
#include "platform/host/Random.h"
#include "ui/story/StoryPage.h"

namespace
{
constexpr Size kSceneSize{640, 960};
constexpr const char* kDefaultMap = "map_01.ccbi";
constexpr int kDuelConditionUid = 12002027;
// The scene is made 0.3 s into the run-in, which lasts 3 s.
constexpr float kRunInLeftSeconds = 2.7f;

CGridMatrix* sceneOnScreen = nullptr;
} // namespace

void AddBattleScene(Node* page, CGridMatrix* scene)
{
    // Two battles would answer each other's events, and their steps would double without end.
    if (sceneOnScreen)
        sceneOnScreen->removeFromParent();
    // RemoveBattleScene finds the scene by this tag, so both functions must keep using the same
    // one.
    Place(page, scene, CUtility::GetLayerSize().centre(), kBattleSceneZ, kBattleSceneTag);
}

void RemoveBattleScene(Node* page)
{
    page->removeChildByTag(kBattleSceneTag);
    // Its board, pets and effects are many large pictures, few of which the page under it shows. Those that nothing
    // else shows go in the next frame, once the scene's nodes have gone at the end of this one.
    postToGameThread(pictures::removeUnusedTextures);
}

CGridMatrix* CGridMatrix::Create(CGameData::BattleTye type, unsigned chapterUid, unsigned sectionUid,
                                 const PetTeam& ownTeam, const PetTeam& enemyTeam, const COtherPlayerData* other)
{
    auto* scene = make<CGridMatrix>();
    scene->init(type, chapterUid, sectionUid, ownTeam, enemyTeam, other);
    return scene;
}

void CGridMatrix::init(CGameData::BattleTye type, unsigned chapter, unsigned section, const PetTeam& ownTeam,
                       const PetTeam& enemyTeam, const COtherPlayerData* other)
{
    startMicros = host::nowMicros();
    battleType = type;
    chapterUid = chapter;
    sectionUid = section;
    // These values live outside the scene, so whatever an earlier fight left in them is
    // overwritten before the new one starts.
    BaseData().battleShown = true;
    BaseData().autoBattleOn = false;
    BaseData().battleRelivesUsed = 0;

    // The board has to come before the view: the section row is asked of gameData, and LoadView
    // hands the team cells to the life bars.
    InitBoard(ownTeam, enemyTeam, other);
    const CChapterConfig* row = gameData.GetSection();
    // All three must hold: a section row, a row that takes the challenge, and the switch in
    // BaseData. StarConditions reads this copy rather than the switch, so the kind of conditions
    // stays the same through the fight.
    starChallengeOn = row && TakesStarChallenge(*row) && BaseData().starChallengeOn;
    LoadView();
    enableTouch(Swallow::Yes);

    if (!row || !ChapterList().storyOn)
    {
        RunAfter(this, kRunInLeftSeconds, [this] { ShowStarConditionLayer(); });
        return;
    }
    controlLayer->RunOffAnimation();
    // A story that plays calls DoAfterStory when it closes. One that is not found calls nothing,
    // so the opening has to go on from here or the fight would not begin.
    if (!PlayStory(row->storyUid))
        DoAfterStory();
}

void CGridMatrix::InitBoard(const PetTeam& ownTeam, const PetTeam& enemyTeam, const COtherPlayerData* other)
{
    // It lasts only for this call and borrows the boss pet from `other`. Without `other`,
    // InitBothTeam gets a null pointer instead of an empty opponent.
    stOpponent opponent;
    if (other)
    {
        opponent = {other->friendFlag != 0, other->bigBossPet.get()};
        otherPlayer = {static_cast<int>(other->uid), opponent.isFriendChallenge};
    }
    gameData.isWorldBoss = battleType == CGameData::BATTLE_WORLD_BOSS;
    gameData.InitBothTeam(ownTeam, enemyTeam, chapterUid, sectionUid, other ? &opponent : nullptr);
}

void CGridMatrix::LoadView()
{
    setHonoursAnchor(true);
    setContentSize(kSceneSize);
    // A window wider than the design shows less of its height, and the whole board must still fit.
    const Size frame = director().getFrameSize();
    // Compares how far the frame stretches the design each way. A 1200 by 960 frame gives 1.875
    // against 1, so the scene is scaled by height; a 640 by 1136 one gives 1 against about 1.18,
    // and the scale is left alone.
    if (frame.width / kSceneSize.width > frame.height / kSceneSize.height)
        setScale(CUtility::GetLayerSize().height / kSceneSize.height);

    const CChapterConfig* section = gameData.GetSection();
    mapNode = loadLayout(section ? section->chapterBack : kDefaultMap).root();
    // The life bars, the control layer and the condition flags are all placed on this node, so a
    // layout without a root is replaced by an empty node of the design size.
    if (!mapNode)
    {
        mapNode = make<Node>();
        mapNode->setContentSize(kSceneSize);
    }
    PlaceCentred(this, mapNode);

    ownLifeBar = Place(mapNode, CLifeBar::Create(&gameData.ownTeamCell, &gameData), {0, 134});
    enemyLifeBar = Place(mapNode, CLifeBar::Create(&gameData.enemyTeamCell, &gameData), {0, 818});
    enemyLifeBar->setVisible(!gameData.isWorldBoss);

    // The guide is made first because the control layer takes it as an argument.
    battleGuide = BattleLinks().createGuide();
    addChild(battleGuide, kTopZ);
    controlLayer = CBattleControlLayer::Create(&gameData, battleGuide);
    mapNode->addChild(controlLayer, kTopZ);

    dangerShade = Place(mapNode, Hidden(MakePanel("ingame_case_05.png", kSceneSize)), {}, kBottomLeft);
    // The banner rests in its idle timeline until ShowBattleBeginAnimation runs "start" on it.
    startAnimation = playLayout(mapNode, "battle_start.ccbi", "idle", {}, kBannerZ);
}

void CGridMatrix::onEnter()
{
    Layer::onEnter();
    sceneOnScreen = this;
    PlayMusic();
    Subscribe();
}

void CGridMatrix::onExit()
{
    // If another scene has entered before this one leaves, the pointer already belongs to that
    // scene and must not be cleared.
    if (sceneOnScreen == this)
        sceneOnScreen = nullptr;
    // onEnter subscribes anew each time, so leaving these in place would have a scene that comes
    // back handle every event twice.
    subscriptions.Clear();
    Layer::onExit();
}

void CGridMatrix::PlayMusic() const
{
    if (sectionUid == kScriptedSectionUid)
        return;
    const char* ofThisType = battleType == CGameData::BATTLE_PVP ? "battle_a.mp3" : "battle_c.mp3";
    // A draw of 1 plays the shared track, and the other draw plays the one for this type of
    // battle.
    audio::playMusic(host::randomBelow(2) == 1 ? "battle_b.mp3" : ofThisType);
}

void CGridMatrix::Subscribe()
{
    ObserveBoard(subscriptions, this);
    subscriptions.Add({EVENT_ENEMY_BOUT_BEGIN, EVENT_ERASE_DONE, EVENT_BOUT_STEP_DONE, EVENT_SKILLS_DONE,
                       EVENT_ATTACKS_DONE, EVENT_PLAYER_BOUT_DUE, EVENT_PLAYER_BOUT_BEGUN, EVENT_PLAYER_OPERATIONS_DONE,
                       EVENT_ENEMY_REFILL_DONE, EVENT_CHECK_GAME_OVER_LATER, EVENT_FORMATION_LINKED},
                      this, &CGridMatrix::OnEvent);
    subscriptions.Add({EVENT_BATTLE_VIEW_TOGGLED}, [this](stEventArg* arg) { ShowUnitDetails(arg->word1 != 0); });
    subscriptions.Add({EVENT_LIFE_BAR_CHANGED},
                      [this](stEventArg* arg) { GetLifeBar(arg->word1 != 0)->SetLifebarWithCurValue(); });
    subscriptions.Add({EVENT_BATTLE_RESULT_SYNCED}, [this](stEventArg* arg) { ShowResult(*arg); });
    subscriptions.Add({EVENT_BATTLE_GIVEN_UP}, [this](stEventArg*) { SetGameOver(); });
    subscriptions.Add({EVENT_BATTLE_RELIVED}, [this](stEventArg*) { Relive(); });
}

int CGridMatrix::StarsBefore() const
{
    const CSectionData* section = ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
    return section ? section->GetStars() : 0;
}

// The conditions depend on the stars already earned as well as on the section. Outside PVE the
// list is empty, which ShowStarConditionLayer takes as a reason to skip the notice.
CGridMatrix::Conditions CGridMatrix::StarConditions() const
{
    if (!gameData.IsPVE())
        return {};
    const auto stars = static_cast<unsigned char>(StarsBefore());
    return starChallengeOn ? ChapterList().GetStarCondConfigByUid(sectionUid, stars)
                           : ChapterList().GetStarCondConfigByFinishStar(sectionUid, stars);
}

// The scripted battle that opens the game.
bool CGridMatrix::IsFirstBattle() const
{
    return chapterUid == kFirstChapterUid && sectionUid == kScriptedSectionUid;
}

bool CGridMatrix::HasStory(int storyUid)
{
    return CPlayerData::SharedPlayerData()->GetStoryList()->GetStoryDataByStoryUid(storyUid) != nullptr;
}

// False when there is no such story.
bool CGridMatrix::PlayStory(int storyUid)
{
    if (!HasStory(storyUid))
        return false;
    addChild(CStoryPage::Create(
                 storyUid, [this](stEventArg*) { DoAfterStory(); }, stEventArg(), kSceneSize),
             kTopZ);
    return true;
}

// Serves the stories at both ends of a fight. Before the fight isWin is still false, so the
// opening goes on; after a victory the same callback ends the battle.
void CGridMatrix::DoAfterStory()
{
    if (isWin)
        SetGameOver();
    else
        ShowStarConditionLayer();
}

void CGridMatrix::ShowStarConditionLayer()
{
    const Conditions conditions = StarConditions();
    if (IsFirstBattle() || conditions.empty())
        return ShowBattleBeginAnimation();

    Node* notice = CStarCondNotice::Create(conditions);
    addChild(notice);
    // The notice stays up for two seconds, and the banner starts in the same step that takes it
    // away.
    RunAfter(this, 2, [this, notice] {
        ShowBattleBeginAnimation();
        removeChild(notice);
    });
}

void CGridMatrix::ShowBattleBeginAnimation()
{
    startAnimation.run("start");
    if (gameData.IsPVE())
    {
        // Flags follow each other by half a second: three conditions appear after 1, 1.5 and 2
        // seconds. The callbacks carry no index, because each one adds whichever flag comes next.
        for (std::size_t i = 0, count = StarConditions().size(); i < count; ++i)
            RunAfter(this, 1 + 0.5f * static_cast<float>(i), [this] { ShowStarConditionCell(); });
        PrepareAssistant();
    }
    else
        RunAfter(this, 1, [this] { ShowPVPStarConditionCell(); });
    // The fill does not wait for the flags: with two or more conditions, the later ones appear
    // after it has begun. Being a step of the fight, it goes through Then, while the flags use
    // plain RunAfter.
    Then(1, [this] { FillBothMatrixAfterDelay(); });
}

void CGridMatrix::ShowStarConditionCell()
{
    // The number of flags already shown is the index of the next condition. The list is fetched
    // again on each call, so the size check keeps the index inside it.
    if (const Conditions conditions = StarConditions(); conditionFlags.size() < conditions.size())
        AddConditionFlag(conditions[conditionFlags.size()]);
}

void CGridMatrix::ShowPVPStarConditionCell()
{
    if (const auto* condition = FindConfig<CStarConditionConfig>(kDuelConditionUid))
        AddConditionFlag(condition);
}

void CGridMatrix::AddConditionFlag(const CStarConditionConfig* condition)
{
    // Flags line up from the left, 115 apart: the first three stand at x 172, 287 and 402. On a
    // map 960 high their y is 910.
    const Vec2 position{172 + 115 * static_cast<float>(conditionFlags.size()), mapNode->height() - 50};
    conditionFlags.push_back(Place(mapNode, CConditionFlag::Create(condition, &gameData), position, kBottomLeft));
}

void CGridMatrix::FillBothMatrixAfterDelay()
{
    // The opening ends here. Both boards must be filled before EVENT_ENEMY_BOUT_BEGIN, which
    // Subscribe routes to OnEvent, sets the bouts going.
    gameData.FillBothMatrix();
    GuideOrSend(GUIDE_AFTER_FIRST_FILL, EVENT_ENEMY_BOUT_BEGIN);
}
