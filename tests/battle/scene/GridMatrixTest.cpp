// The battle scene on boards that the tests lay out by hand, once the first player bout has begun.
#include "battle/scene/GridMatrix.h"

#include "battle/BattleFixtures.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/ConditionFlag.h"
#include "battle/scene/GamePet.h"
#include "battle/scene/LifeBar.h"
#include "campaign/progress/ChapterList.h"
#include "campaign/progress/Protocol.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/OtherPlayerData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/engine/audio/Audio.h"
#include "support/AutoBattle.h"
#include "support/Timelines.h"

namespace
{
using testing::ElementsAre;

constexpr unsigned kSection = 5000009;
constexpr unsigned kFox = 1600001, kFrog = 1600002, kRabbit = 1600003, kOwl = 1600012, kDragon = 1600018;
constexpr int kLife = 1000;

// Casts away the const of a shared table row, so whoever looks the row up afterwards sees the
// change. The row must exist, because the result is dereferenced at once.
template <class Row>
Row& Edit(int uid)
{
    return const_cast<Row&>(*FindConfig<Row>(uid));
}

// A test may first edit table rows, then calls Start, which opens a battle, waits for the player's
// turn and clears both boards. From there Put places units, and EndTurn or PlayRound lets the
// battle run. Edits to the section belong before Open, which creates the battle from it.
class BattleScene : public testing::Test
{
protected:
    BattleScene()
    {
        for (const auto& [slot, uid] : {std::pair(1, kOwl), {3, kFox}, {4, kFrog}, {5, kRabbit}})
        {
            auto pet = CPetList::MakePet(uid, 1, 0);
            // Without passive skills, the damage in a test comes from the values that the test
            // itself sets.
            std::ranges::fill(pet->passiveSkills, 0);
            player.AddTeamPet(slot, std::move(pet));
        }
        // The enemy gets no new units.
        Section().attackWeightAdd = Section().DefenceFillRound = 0;
    }

    static CChapterConfig& Section() { return Edit<CChapterConfig>(kSection); }

    void Open(unsigned section = kSection)
    {
        battle =
            CGridMatrix::Create(CGameData::BATTLE_PVE, kFirstChapterUid, section, player.team, player.team, nullptr);
        Show();
    }

    void Show()
    {
        game = battle->GetGameData();
        AddBattleScene(session.scene, battle);
    }

    void WaitForPlayer()
    {
        // Listens from here on, so an earlier start of the player's turn does not count. A failed
        // assertion leaves only this helper, and the calling test goes on.
        const test::EventWords begun(EVENT_PLAYER_BOUT_BEGUN);
        ASSERT_TRUE(driver.WaitUntil([&] { return !begun.empty(); }));
        driver.Wait(1);
    }

    // Leaves the player to move, with both boards empty and both teams at full life.
    void Start()
    {
        // A test that needs another kind of battle creates it first, and that one is kept.
        if (!battle)
            Open();
        WaitForPlayer();
        for (const bool isEnemy : {kOwnSide, kEnemySide})
        {
            for (CGridCell* unit : game->Units(isEnemy))
                game->SetCellNULL(unit);
            game->TeamCell(isEnemy).SetFullValue(kLife);
            battle->GetLifeBar(isEnemy)->SetLifebarWithCurValue();
        }
    }

    CPetData* Pet(bool isEnemy, int slot = 3) { return &game->Team(isEnemy).at(slot); }

    // Takes row before lane, while the fill call wants lane before row. A countdown of 1 lets an
    // attacker strike in its side's next half; a larger one keeps it charging. The reference is to
    // the unit on the board, so a test can go on changing it.
    CGridCell& Put(bool isEnemy, int row, int lane, eCellType kind, int value, int countdown = 1, int slot = 3)
    {
        game->FillCellBySize(lane, row, Pet(isEnemy, slot), kind, 1, isEnemy);
        CGridCell& unit = *game->UnitAt(row, lane, isEnemy);
        game->AddToCount(unit.unitSize, isEnemy);
        unit.SetFullValue(value);
        unit.SetCountdown(countdown);
        return unit;
    }

    // The phase becomes the precondition, and the action is pasted into the execute part as it
    // stands, commas included.
    static void Script(CGridCell& unit, eTriggerPhase phase, const std::string& action)
    {
        test::MakeSpecial(unit).AiScript =
            format("<precondition><1,%d><execute><%s><behaviourSet><1>", phase, action.c_str());
    }

    static void EndTurn() { SendEvent(EVENT_PLAYER_OPERATIONS_DONE); }

    // Covers the player's half and the enemy's answer. It does not suit a turn that ends the
    // battle, because the wait for the next turn would fail.
    void PlayRound()
    {
        EndTurn();
        WaitForPlayer();
    }

    // The outcome that the banner shows.
    std::string PlayToBanner()
    {
        EndTurn();
        return test::TimelineOf(driver.WaitFor("battle_end.ccbi"));
    }

    std::vector<int> UploadedOutcomes()
    {
        // Gives a late or second upload time to arrive, so that an empty or single-entry list
        // means something. The list goes back to the start of the session.
        driver.Wait(15);
        std::vector<int> outcomes;
        for (const auto& request : session.server.Requests(kCmdPveResult))
            outcomes.push_back(request.params.GetInt("is_win"));
        return outcomes;
    }

    int Life(bool isEnemy) const { return game->TeamCell(isEnemy).value; }
    bool BarShows(bool isEnemy, const std::string& text) { return driver.Find(text, battle->GetLifeBar(isEnemy)); }

    test::Session session{server::Profile::New};
    Driver& driver = session.driver;
    COtherPlayerData player;
    CGridMatrix* battle = nullptr;
    CGameData* game = nullptr;
};

TEST_F(BattleScene, TheEnemyOpensAndThenTheHalvesAlternate)
{
    // Events are logged by number, with an e when word1 is set: 97e to 100e are the steps of the
    // enemy's half, 97 to 100 those of the player's.
    std::string heard;
    EventSubscriptions log;
    log.Add({EVENT_ENEMY_BOUT_BEGIN, EVENT_ERASE_DONE, EVENT_BOUT_STEP_DONE, EVENT_SKILLS_DONE, EVENT_ATTACKS_DONE,
             EVENT_PLAYER_BOUT_DUE, EVENT_PLAYER_BOUT_BEGUN, EVENT_ENEMY_REFILL_DONE},
            [&](stEventArg* arg) { heard += format("%d%s ", arg->word4, arg->word1 ? "e" : ""); });
    Start();
    // Reading the log also empties it, so the next check sees one round only. That round has 89
    // between the halves and no second 101, which belongs to the opening.
    EXPECT_EQ(std::exchange(heard, ""), "101 97e 98e 99e 100e 93 94 ");
    const CGridCell& waiting = Put(kOwnSide, 0, 0, CELL_ATTACK, 10, 3);
    PlayRound();
    EXPECT_EQ(heard, "97 98 99 100 89 97e 98e 99e 100e 93 94 ");
    EXPECT_EQ(game->bout, 1);
    EXPECT_EQ(waiting.countdown, 2);
    EXPECT_EQ(game->ownIdleBouts, 3);
}

TEST_F(BattleScene, ThreeRunsInOneTurnEarnTwoOperations)
{
    Start();
    for (int lane = 0; lane < 3; ++lane)
        for (int row = 0; row < 3; ++row)
        {
            // A different pet in each lane, from slots 3, 4 and 5, makes three runs of three
            // instead of one joined block.
            game->FillSmallCell(lane, row, Pet(kOwnSide, 3 + lane), CELL_COMMON, 0, kOwnSide);
            game->AddToCount(1, kOwnSide);
        }
    const int before = battle->GetControlLayer()->operationsLeft;
    EndTurn();
    EXPECT_EQ(test::TimelineOf(driver.WaitFor("effect_combo_01.ccbi")), "combo_02");
    EXPECT_EQ(battle->GetControlLayer()->operationsLeft, before + 2);
    // The second run makes a combo of two and the third raises it to three, so both counters are 1
    // and two operations were earned.
    EXPECT_THAT((std::vector<int>{game->combosOfTwo, game->combosOfThree, game->combosOfFour}), ElementsAre(1, 1, 0));
    driver.Wait(0.3f);
    driver.Screenshot("combo");
}

TEST_F(BattleScene, AnAttackBreaksThroughToTheHeroAndSpendsTheAttacker)
{
    Start();
    // With two attacks the unit hits twice: the first loses 30 to the defender and brings 100 - 30
    // = 70 to the hero, the second finds the lane open and brings the full 100.
    Put(kOwnSide, 0, 2, CELL_ATTACK, 100).attacksLeft = 2;
    Put(kEnemySide, 0, 2, CELL_DEFEND, 30);
    // A pet that names no attack skill must not stop the bout.
    Edit<CPetDataConfig>(kFrog).petAttackSkillUid = 0;
    // Nothing stands opposite in lane 4, so the whole 800 reaches the hero and leaves 200.
    Put(kEnemySide, 0, 4, CELL_ATTACK, 800, 1, 4);
    EndTurn();
    driver.WaitFor("number_high.ccbi");
    driver.Wait(0.4f);
    driver.Screenshot("attack");
    driver.WaitFor("敌方回合");
    driver.Wait(0.4f);
    driver.Screenshot("enemy-turn");
    WaitForPlayer();

    EXPECT_EQ(Life(kEnemySide), kLife - 70 - 100);
    EXPECT_TRUE(BarShows(kEnemySide, "830/1000"));
    EXPECT_TRUE(BarShows(kOwnSide, "200/1000"));
    EXPECT_TRUE(driver.WaitUntil([&] { return driver.Shows("ingame_case_05.png"); }, 1));
    EXPECT_EQ(game->enemyWallsDestroyed, 1);
    EXPECT_TRUE(game->Units(kOwnSide).empty() && game->Units(kEnemySide).empty());
}

TEST_F(BattleScene, ASkillWhoseCasterHasJustBeenKilledIsSkipped)
{
    Start();
    // This skill takes 100 from units of its own side that share the class of slot 4's pet, which
    // kills the second unit with its 10. The curse would take 50 from the enemy hero, so a life of
    // 950 would show that the dead unit had still cast.
    CSkillConfig& wipe = test::Teach(*Pet(kOwnSide), test::AddSkill(SKILL_WHILE_CHARGING, VALUE_LIVES_DOWN, "100"));
    wipe.skillTargetTeam = TARGET_OWN_SIDE;
    wipe.skillTargetClass = Pet(kOwnSide, 4)->config->petClass;
    wipe.skillCcbi = "skill_fire.ccbi";
    CSkillConfig& curse = test::Teach(*Pet(kOwnSide, 4), test::AddSkill(SKILL_WHILE_CHARGING, VALUE_LIVES_DOWN, "50"));
    curse.skillTargetTeam = TARGET_OTHER_SIDE;
    curse.skillTargetIsHero = PATTERN_TEAM_CELL;
    // Countdowns of 5 and 7 outlast the one round played, so no ordinary attack touches the
    // enemy's life.
    Put(kOwnSide, 0, 0, CELL_ATTACK, 10, 5);
    Put(kOwnSide, 0, 1, CELL_ATTACK, 10, 7, 4);
    PlayRound();
    EXPECT_EQ(game->ownFormationsLost, 1);
    EXPECT_EQ(Life(kEnemySide), kLife);
    EXPECT_EQ(test::MisplacedFigure(*battle), "");
}

TEST_F(BattleScene, TheLifeBarFollowsATeamBuff)
{
    Start();
    CBuffConfig& poison = test::AddBuff(BUFF_DAMAGE_A, 10, 3);
    poison.buffCcbi = "buff_bad.ccbi";
    // The buff sits on the team cell and not on a unit. One round with a value of 10 takes 1000
    // down to 900, and the bar must follow without any attack.
    game->ownTeamCell.buff = poison;
    PlayRound();
    EXPECT_TRUE(BarShows(kOwnSide, "900/1000"));
}

TEST_F(BattleScene, ScriptsOfUnitsKilledTogetherEachRunToTheirEnd)
{
    Start();
    Put(kOwnSide, 0, 2, CELL_ATTACK, 100);
    // Both units stand in the attacker's lane and fall to one attack, as 100 covers 10 + 10. The
    // first script opens a page and waits for a tap, which holds back the second unit: 1 is
    // counted as destroyed before the tap, 2 after it.
    Script(Put(kEnemySide, 0, 2, CELL_ATTACK, 10, 9), TRIGGER_UNIT_KILLED_BY_ATTACK, "4,snowman_notice.ccbi,page_1");
    Script(Put(kEnemySide, 1, 2, CELL_ATTACK, 10, 8, 4), TRIGGER_UNIT_KILLED_BY_ATTACK, "2,1,0");
    PlayRound();
    EXPECT_EQ(game->enemyFormationsDestroyed, 1);
    driver.Screenshot("script-page");
    driver.Tap("我是雪人");
    EXPECT_EQ(game->enemyFormationsDestroyed, 2);
    EXPECT_FALSE(driver.Shows("snowman_notice.ccbi"));
}

TEST_F(BattleScene, AScriptThatEndsTheFightDuringAnAttackUploadsOnce)
{
    Start();
    // 5000 is enough for the unit's 10 and the hero's 1000 together, yet the script that runs at
    // the unit's death settles the fight with outcome 0. Giving up afterwards must not add a
    // second upload.
    Put(kOwnSide, 0, 2, CELL_ATTACK, 5000);
    Script(Put(kEnemySide, 0, 2, CELL_ATTACK, 10, 9), TRIGGER_UNIT_KILLED_BY_ATTACK, "6,0");
    EndTurn();
    EXPECT_THAT(UploadedOutcomes(), ElementsAre(0));
    SendEvent(EVENT_BATTLE_GIVEN_UP);
    EXPECT_THAT(UploadedOutcomes(), ElementsAre(0));
}

TEST_F(BattleScene, TheOutcomeFollowsTheLivesAndTheBadges)
{
    constexpr int kWithinBouts = 2, kIdleSteps = 10, kSurviveBouts = 21;
    struct Case
    {
        int ownLife, enemyLife, condType;
        const char *target, *banner;
    };
    // An own life of 0 is a defeat even if the enemy has fallen too. With the own team alive the
    // condition decides: a missed one gives fail even against a fallen enemy, and a survival
    // target of 1 wins while the enemy still lives.
    for (const Case& each : {Case{1, 0, kWithinBouts, "9", "win"}, Case{0, 0, kWithinBouts, "9", "lose"},
                             Case{1, 1, kWithinBouts, "0", "fail"}, Case{1, 0, kIdleSteps, "9", "fail"},
                             Case{1, 1, kSurviveBouts, "1", "win"}, Case{0, 1, kSurviveBouts, "1", "lose"}})
    {
        SCOPED_TRACE(format("lives %d and %d, condition %d", each.ownLife, each.enemyLife, each.condType));
        auto& condition = Edit<CStarConditionConfig>(Section().oneStarCondition.at(0));
        condition.condType = each.condType;
        condition.condParam = each.target;
        Open();
        Start();
        game->ownTeamCell.value = each.ownLife;
        game->enemyTeamCell.value = each.enemyLife;
        EXPECT_EQ(PlayToBanner(), each.banner);
        // Uploads of earlier cases are still in the list, so the last one is read. Both lose and
        // fail are sent as 0.
        EXPECT_EQ(UploadedOutcomes().back(), each.banner == std::string("win"));
        EXPECT_EQ(getTimeScale(), 1);
        RemoveBattleScene(session.scene);
    }
}

TEST_F(BattleScene, ATimeLimitStopsWhenTheFightIsDecided)
{
    auto& condition = Edit<CStarConditionConfig>(Section().oneStarCondition.at(0));
    condition.condType = STAR_COND_TIME_LIMIT;
    condition.condParam = "30";
    Start();
    const CConditionFlag* badge = nullptr;
    for (Node* node : battle->GetControlLayer()->getParent()->getChildren())
        badge = badge ? badge : dynamic_cast<CConditionFlag*>(node);
    ASSERT_TRUE(badge);
    game->enemyTeamCell.value = 0;
    EXPECT_EQ(PlayToBanner(), "win");
    // Waits out the whole limit of 30 after the win, so a clock that kept running would fail the
    // badge.
    driver.Wait(30);
    EXPECT_FALSE(badge->IsFailed());
}

TEST_F(BattleScene, HintsSwitchedOnWhileARunGathersDoNotCountItTwice)
{
    Start();
    for (int row = 0; row < 3; ++row)
        Put(kOwnSide, row, 0, CELL_COMMON, 10, 0);
    EndTurn();
    // Catches the moment when the run has been found but the turn is still going. One run is no
    // combo, so if the hints counted it again, it would show up as a combo of two.
    ASSERT_TRUE(driver.WaitUntil([&] { return !game->newFormations.empty(); }));
    CLoginData::ShareLoginData()->SetIsReminderOn(true);
    battle->GetControlLayer()->reminder->ReminderSchedule();
    WaitForPlayer();
    EXPECT_EQ(game->combosOfTwo.Get(), 0);
}

TEST_F(BattleScene, AReliveTakesBackADefeat)
{
    Start();
    // With both at 0 the defeat takes precedence. Reviving fills the own team and gives the enemy
    // half, 500 of 1000, and no result may have been sent, since the fight goes on.
    game->ownTeamCell.value = game->enemyTeamCell.value = 0;
    ASSERT_EQ(PlayToBanner(), "lose");
    driver.Wait(0.5f);
    driver.Screenshot("defeat");
    SendEvent(EVENT_BATTLE_RELIVED);
    WaitForPlayer();
    EXPECT_TRUE(BarShows(kOwnSide, "1000/1000") && BarShows(kEnemySide, "500/1000"));
    EXPECT_EQ(BaseData().battleRelivesUsed, 1);
    EXPECT_THAT(UploadedOutcomes(), ElementsAre());
}

TEST_F(BattleScene, StoriesHoldUpTheOpeningAndTheUpload)
{
    // The first story comes before the boards are filled, hence the own count of 0 after the wait.
    // The second comes between the win and its upload.
    Section().storyUid = 13000110;
    Section().storyUid2 = 13000112;
    ChapterList().storyOn = true;
    Open();
    driver.Wait(10);
    EXPECT_EQ(game->ownCount, 0);
    driver.Tap("text_zh_skip.png");
    Start();

    // A first win tells its story whatever the switch says.
    ChapterList().storyOn = false;
    game->enemyTeamCell.value = 0;
    EndTurn();
    EXPECT_THAT(UploadedOutcomes(), ElementsAre());
    driver.Tap("text_zh_skip.png");
    EXPECT_THAT(UploadedOutcomes(), ElementsAre(1));
}

TEST_F(BattleScene, TheAssistantIsAnnouncedAndEntersTwoTurnsLater)
{
    PetList().assistantPet = player.team.at(1);
    Start();
    game->assistantCountdown = 3;
    std::string seen;
    for (int turn = 0; turn < 4; ++turn)
    {
        PlayRound();
        // The notice is tested before the board, so A means that it has gone and units are there.
        // The helper is announced in turns 2 and 3 and enters in turn 4.
        seen += driver.Shows("援军") ? 'm' : game->ownCount > 0 ? 'A' : '-';
    }
    EXPECT_EQ(seen, "-mmA");
}

TEST_F(BattleScene, AnOpponentsBigBossEntersWhenItsGaugeIsFull)
{
    player.bigBossPet = CPetList::MakePet(kDragon, 1, 0);
    battle = CGridMatrix::Create(CGameData::BATTLE_OTHER_PLAYER, 0, 0, player.team, player.team, &player);
    Show();
    Start();
    // One short of full, so what a single round adds is enough. The entry then empties the gauge.
    game->SetPVPEnemyBigBossValue(GlobalInt("iGlobalBadAssBarMax") - 1);
    PlayRound();
    EXPECT_THAT(game->Units(kEnemySide), testing::Contains(testing::Field(&CGridCell::petUid, kDragon)));
    EXPECT_EQ(game->enemyBigBossBar, 0);
    EXPECT_EQ(test::BrokenInvariant(*game), "");

    // A friendly fight closes without an upload.
    const test::EventWords closed(EVENT_BATTLE_CLOSED);
    SendEvent(EVENT_BATTLE_GIVEN_UP);
    session.Settle();
    EXPECT_THAT(closed, ElementsAre(std::pair(0, 0)));
    EXPECT_EQ(test::UploadCount(session.server), 0u);
}

TEST_F(BattleScene, TheWorldBossHasNoLifeBarAndItsDamageIsUploaded)
{
    battle = CGridMatrix::Create(CGameData::BATTLE_WORLD_BOSS, 11000300, 5003001, player.team, player.team, nullptr);
    Show();
    // Start is not used, because it would also clear the enemy's board and set the enemy's life to
    // 1000. Only the own units are removed, which leaves the 77 as the whole damage.
    WaitForPlayer();
    driver.Screenshot("world-boss");
    EXPECT_FALSE(battle->GetLifeBar(kEnemySide)->isVisible());
    for (CGridCell* unit : game->Units(kOwnSide))
        game->SetCellNULL(unit);
    Put(kOwnSide, 0, 2, CELL_ATTACK, 77);
    PlayRound();
    SendEvent(EVENT_BATTLE_GIVEN_UP);
    session.Settle();
    EXPECT_EQ(session.server.Requests(kCmdBossResult).at(0).params.GetLong("hp"), 77);
}

// Has a step for every moment, and waits for the test to go on.
struct EagerGuide : IBattleGuide
{
    // Rewrites and hands out the same step at each call, which is why the step is mutable and why
    // ReloadGuide notes the time instead of keeping the pointer.
    const CBattleGuideConfig* FindStep(int, eGuideTime time, int, std::optional<int>) const override
    {
        step.guideTime = time;
        return &step;
    }
    void ReloadGuide(const CBattleGuideConfig* row, CGameData*) override { shown.push_back(row->guideTime); }

    mutable CBattleGuideConfig step;
    std::vector<int> shown;
};

TEST_F(BattleScene, TheFirstBattleWaitsForItsGuideKeepsTheMusicAndUploadsNothing)
{
    const Ref<EagerGuide> guide = make<EagerGuide>();
    BattleLinks().createGuide = [&] { return guide.get(); };
    audio::playMusic("battle_a.mp3");
    Open(kScriptedSectionUid);
    std::vector<int> expected;
    // Each pair holds a moment at which the battle stops for the guide and the event that lets it
    // go on. The list must grow by exactly one entry a time, so the battle has neither run ahead
    // nor asked twice.
    for (const auto& [time, event] : {std::pair(GUIDE_AFTER_FIRST_FILL, EVENT_ENEMY_BOUT_BEGIN),
                                      {GUIDE_AFTER_ENEMY_BOUT, EVENT_PLAYER_BOUT_DUE},
                                      {GUIDE_AT_PLAYER_BOUT, EVENT_PLAYER_BOUT_BEGUN}})
    {
        driver.Wait(10);
        expected.push_back(time);
        ASSERT_EQ(guide->shown, expected);
        SendEvent(event);
    }

    const test::EventWords closed(EVENT_BATTLE_CLOSED);
    game->enemyTeamCell.value = 0;
    EndTurn();
    EXPECT_THAT(UploadedOutcomes(), ElementsAre());
    EXPECT_THAT(closed, ElementsAre(std::pair(11000000, 5000011)));
    EXPECT_EQ(audio::currentMusic(), "battle_a.mp3");
}

TEST_F(BattleScene, AFightGoesOnWithoutItsMap)
{
    // The assignment stores the name in the section and hands the same text to the driver, before
    // Start opens the battle.
    driver.ExpectMissing(Section().chapterBack = "no_such_map.ccbi");
    Start();
    PlayRound();
    EXPECT_TRUE(BarShows(kOwnSide, "1000/1000"));
}

TEST_F(BattleScene, EveryKindOfUnitShowsWhatItIs)
{
    Start();
    const auto dragon = CPetList::MakePet(kDragon, 1, 0);
    for (const bool isEnemy : {kOwnSide, kEnemySide})
    {
        for (int level = 1; level <= 3; ++level)
        {
            game->FillSmallCell(level - 1, 0, nullptr, CELL_DEFEND, level, isEnemy);
            game->FillCellBySize(level - 1, 1, Pet(isEnemy, level == 3 ? 1 : 2 + level), CELL_ATTACK, level, isEnemy);
        }
        game->FillLargeCell(4, 0, dragon.get(), CELL_ATTACK, 1, isEnemy);
    }
    // The pet is that of slot 1, but with kFrog as the last argument the figure must show
    // pet_1600002.
    game->FillMiddleCell(3, 0, Pet(kOwnSide, 1), CELL_COMMON, 0, kOwnSide, kFrog);
    game->FillLargeCell(4, 2, dragon.get(), CELL_COMMON, 0, kOwnSide, kRabbit);
    // Rows 2, 3 and 4 get slots 5, 3 and 4, so neighbours differ and no run forms.
    for (int row = 2; row < kBoardRows; ++row)
        game->FillSmallCell(0, row, Pet(kOwnSide, 3 + row % 3), CELL_COMMON, 0, kOwnSide);
    driver.Wait(1);
    const auto figureAt = [&](int row, int lane) { return battle->GetGamePetByCell(game->CellAt(row, lane)); };
    EXPECT_TRUE(driver.Find("pet_1600002.ccbi", figureAt(0, 3))) << "the colour of a middle pet";

    CGridCell* wall = game->CellAt(0, 1);
    wall->maxValue = 100;
    // Out of 100, the first picture holds down to 70 and the second from 69 to 30; 29 brings the
    // third. Writing the value does not redraw the figure, hence the refresh.
    for (const auto& [value, timeline] : {std::pair(70, "defencearray_2_1"),
                                          {69, "defencearray_2_2"},
                                          {30, "defencearray_2_2"},
                                          {29, "defencearray_2_3"}})
    {
        wall->value = value;
        wall->EventForGamePet(&IUnitFigure::RefreshData);
        EXPECT_EQ(test::TimelineOf(driver.Find("bat_defence.ccbi", figureAt(0, 1))), timeline);
    }

    CGridCell* buffed = game->CellAt(2, 0);
    buffed->buff = *FindConfig<CBuffConfig>(7000004);
    buffed->EventForGamePet(&IUnitFigure::RefreshData);
    EXPECT_FALSE(driver.Find("skill_pop_01.png", figureAt(2, 0)));
    driver.Screenshot("units");
    SendEvent(EVENT_BATTLE_VIEW_TOGGLED, 1);
    EXPECT_TRUE(driver.Find("skill_pop_01.png", figureAt(2, 0)) && driver.Find("icon_object_08.png", figureAt(2, 0)));
    driver.Screenshot("details");
}
} // namespace
