// The battle scene: one layer that a page adds for one fight. It owns the board model, keeps a figure for each unit,
// and runs the fight as a chain of steps, each of which ends by sending an event or scheduling the next.
// It sends EVENT_BATTLE_CLOSED when it is done, and the page then removes it.
#pragma once

#include "battle/BattleLinks.h"
#include "battle/ai/ScriptHost.h"
#include "battle/rules/GameData.h"
#include "ui/Widgets.h"

#include <optional>

class CBattleControlLayer;
class CConditionFlag;
class CGamePet;
class CLifeBar;
class COtherPlayerData;
class CStarConditionConfig;

constexpr int kBattleSceneZ = 600;
constexpr int kBattleSceneTag = 986;

class CGridMatrix : public Layer, private IBoardObserver, private IScriptHost
{
public:
    // The teams are copied. `other` is the opponent of a fight without a section, and is read only here.
    static CGridMatrix* Create(CGameData::BattleTye type, unsigned chapterUid, unsigned sectionUid,
                               const PetTeam& ownTeam, const PetTeam& enemyTeam, const COtherPlayerData* other);

    void onEnter() override;
    void onExit() override;

    CGameData* GetGameData() override { return &gameData; }
    CBattleControlLayer* GetControlLayer() const { return controlLayer; }
    CLifeBar* GetLifeBar(bool isEnemy) const { return isEnemy ? enemyLifeBar : ownLifeBar; }
    // Null for a cell without a figure; the hero on the life bar for a team cell.
    CGamePet* GetGamePetByCell(const CGridCell* cell);
    bool IsWin() const { return isWin; }

private:
    using Cells = std::vector<CGridCell*>;
    using Conditions = std::vector<const CStarConditionConfig*>;
    using Figures = std::array<std::array<CGamePet*, kBoardLanes>, kBoardRows>;

    enum class Stage
    {
        Full,
        Cast,
        Fly,
        Attack,
        Hit
    };

    // A skill or an attack on its way through the stages of its effects.
    struct stCast
    {
        CGridCell* caster = nullptr;
        Cells targets;
        const CSkillConfig* skill = nullptr;
        bool heroHit = false;
    };

    // One round of the special cells' scripts. Rounds can overlap, so each keeps its own state.
    struct stTrigger : stEventArg
    {
        Cells specialCells;
        std::size_t specialCellCursor = 0;
        Ref<Node> page; // the animation page that the round waits for
    };

    struct stPeer
    {
        int uid = 0;
        bool isFriendChallenge = false;
    };

    enum class Course
    {
        Fighting,
        Decided,
        Reported
    };

    // Tags of the scene's own actions, so that each kind can be called off.
    static constexpr int kStepActionTag = 1;
    static constexpr int kEndActionTag = 2;

    static constexpr int kBannerZ = 600;
    static constexpr int kTopZ = 9999;
    static constexpr int kFlyZ = 10014;
    static constexpr int kNumberZ = 10019;

    // Set-up and the opening (GridMatrix.cpp).
    void init(CGameData::BattleTye type, unsigned chapter, unsigned section, const PetTeam& ownTeam,
              const PetTeam& enemyTeam, const COtherPlayerData* other);
    void InitBoard(const PetTeam& ownTeam, const PetTeam& enemyTeam, const COtherPlayerData* other);
    void LoadView();
    void PlayMusic() const;
    void Subscribe();
    static bool HasStory(int storyUid);
    bool PlayStory(int storyUid);
    void DoAfterStory();
    void ShowStarConditionLayer();
    void ShowBattleBeginAnimation();
    void ShowStarConditionCell();
    void ShowPVPStarConditionCell();
    void AddConditionFlag(const CStarConditionConfig* condition);
    void FillBothMatrixAfterDelay();
    int StarsBefore() const;
    Conditions StarConditions() const;
    bool IsFirstBattle() const;

    // The figures (GridMatrixFigures.cpp).
    void OnUnitAdded(CGridCell* cell) override;
    void OnUnitMoved(CGridCell* cell, stBoardPoint target, float seconds) override;
    void OnUnitsSwapped(CGridCell* first, CGridCell* second) override;
    void OnUnitRemoved(CGridCell* cell, eRemoveKind kind, float delay) override;
    void OnUnitAction(CGridCell* cell, FigureAction action) override;
    CGamePet*& FigureSlot(const CGridCell* cell);
    void RefreshFigure(CGridCell* cell);
    void ShowUnitDetails(bool shown);
    Vec2 FigurePosition(const CGridCell* cell);
    Vec2 GetPositionByCell(const CGridCell* cell);
    // On the map, for that long.
    Node* PlayEffect(const std::string& file, const std::string& timeline, Vec2 position, float seconds, int z,
                     int tag = kNoTag);

    // The bouts (GridMatrixBouts.cpp).
    // Schedules a step of the fight, which is dropped once the fight is decided.
    void Then(float seconds, std::function<void()> step);
    void OnEvent(stEventArg* arg);
    void GuideOrSend(eGuideTime time, eEventType event);
    void EnemyBoutBegin();
    void PlayerBoutBegin();
    void SetAllowTouchBegin();
    void EndPlayerOperations(float seconds);
    void EraseProcess(bool isEnemy);
    void SortCellsAfterErase(bool isEnemy);
    bool RewardCombo();
    void ShowChain(bool isEnemy);
    void BoutingStepBegin(bool isEnemy);
    void EventBoutOver(bool isEnemy);
    void ChargeEnemyBigBoss();
    void CheckStarCondition(bool isEnemy);
    void PassTurn(bool fromEnemy);
    void PrepareAssistant();
    bool IsAssistantDue() const;
    void TryAssistantEntry();
    void CountAssistantDown();
    void MoveAllyMarker();

    // The special cells' scripts (GridMatrixTriggers.cpp).
    void Trigger(eTriggerPhase phase, int word2 = 0, CGridCell* cell = nullptr);
    stTrigger* SetSpecialEventArg(const stEventArg& arg);
    void RemoveSpecialEventArg(const stTrigger* arg);
    bool IsDying(const CGridCell* cell) const;
    void TriggerSpecialCell(stTrigger* arg);
    Cells SearchSpecialCells();
    void ExecuteAITreeWhenTriggered(stTrigger* arg);
    void ContinueAfterTrigger(const stEventArg& arg);
    void DoAfterCellAI(stEventArg* arg) override;
    void DoAfterCellAILater(stEventArg* arg, float seconds) override;
    void ShowScriptAnimation(const std::string& layout, const std::vector<std::string>& timelines,
                             stEventArg* arg) override;
    bool ShowScriptStory(int storyUid, stEventArg* arg) override;
    void EndBattleByScript(bool won, float seconds) override;

    // Skills (GridMatrixSkills.cpp).
    void SkillBegin(bool isEnemy);
    void SkillTriggerDetail(bool isEnemy);
    void CellOfTriggerSkill(const CSkillOnce& once);
    void SkillAnimation(const stCast& cast, Stage stage);
    void ShowSkillHit(CGridCell* target, const CSkillConfig* skill);
    void NextSkill(CGridCell* caster);
    // What skills and attacks share: the caster's action, and the two stages before anything leaves it.
    Stage BeginCast(const stCast& cast);
    std::pair<float, Stage> PlayWindUp(const stCast& cast, Stage stage);
    void PlayCastEffect(const CGridCell* cell, const CSkillConfig* skill);
    void PlayHitEffect(CGridCell* target, const CSkillConfig* skill);
    void AttackAnimation(const CGridCell* target, const CSkillConfig* skill);
    void Fly(const stCast& cast, Vec2 from, Vec2 to, float seconds, int tag);
    void ShowNumber(const CGridCell* cell, Vec2 position, Anchor anchor, bool withSign, float seconds);
    static bool HasEffects(const CSkillConfig* skill);
    static std::string SizedTimeline(const CGridCell* cell, const std::string& base);
    static std::string GetTimelineByCell(const CGridCell* cell, const CSkillConfig* skill, const std::string& base);
    static Stage StageAfterFlight(const CSkillConfig* skill);

    // Attacks (GridMatrixAttacks.cpp).
    void AttackBegin(bool isEnemy);
    void CallNextAttackCell(bool isEnemy);
    void StartAttacker(bool isEnemy);
    void CellInAttacking(CGridCell* attacker);
    static const CSkillConfig* AttackSkillOf(const CGridCell* attacker);
    void SkillInAttackAnimation(const stCast& cast, Stage stage);
    void PlayAttackStage(const stCast& cast);
    void PlayFlyStage(const stCast& cast);
    void PlayHitStage(const stCast& cast);
    bool ShowsHeroHit(const stCast& cast) const;
    Vec2 HeroPosition(const CGridCell* attacker);
    void PlayPendingSkillEffect(CGridCell* cell);
    void AttackAnimationInHero(const CGridCell* attacker, const CSkillConfig* skill);
    void HitAnimation(CGridCell* target, const CSkillConfig* skill);
    void HitAnimationInHero(const CGridCell* attacker, const CSkillConfig* skill);

    // The end (GridMatrixEnd.cpp).
    void CheckIsGameOver(bool isEnemy);
    void ShowOutcome(float endWait);
    void ShowDanger();
    void StopFight();
    float JudgeBadges();
    void ShowReliveLayerOrGameOver(float endWait);
    void ShowStoryLayerOrGameOver();
    void SetGameOver();
    void ShowResult(const stEventArg& arg);
    void Relive();

    CGameData gameData;
    CGameData::BattleTye battleType = CGameData::BATTLE_PVE;
    unsigned chapterUid = 0;
    unsigned sectionUid = 0;
    std::optional<stPeer> otherPlayer;
    int64_t startMicros = 0; // by the device clock; it signs the upload
    bool starChallengeOn = false;

    Course course = Course::Fighting;
    bool isWin = false;
    bool lastCheckedSide = kOwnSide;
    std::list<stTrigger> pendingTriggerArgs;

    Node* mapNode = nullptr;
    Figures ownFigures{};
    Figures enemyFigures{};
    CLifeBar* ownLifeBar = nullptr;
    CLifeBar* enemyLifeBar = nullptr;
    CBattleControlLayer* controlLayer = nullptr;
    IBattleGuide* battleGuide = nullptr;
    Node* dangerShade = nullptr;
    Layout startAnimation;
    std::vector<CConditionFlag*> conditionFlags;

    Layout allyMarker;
    int allyLane = 0;
    bool allyPending = true;

    EventSubscriptions subscriptions;
};

// For the pages that host battles.
void AddBattleScene(Node* page, CGridMatrix* scene);
void RemoveBattleScene(Node* page);
