/*
 * Checks the battle data outside the erase rules: placing and removing units, setting up teams,
 * filling both sides at random or from configured rows, and the player's commands with their undo.
 * Tests add configuration rows and globals first, then build a BattleTable or a CGameData that
 * reads them. Random fills are made repeatable by freezing the clock, pinning the generator or
 * setting the draws. After a change the board text is compared, and several tests also ask
 * FigureTracker or BrokenInvariant whether the state still agrees with itself.
 */
#include "battle/BattleFixtures.h"
#include "battle/rules/OperCommand.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"

using namespace test;

namespace
{
constexpr int kChapter = 11;
constexpr int kSection = 501;

CChapterConfig& AddSection()
{
    CChapterConfig& section = AddRow<CChapterConfig>(kSection);
    section.chapterUid = kChapter;
    return section;
}

// Puts a copy of the pet into the player's list, so the lives set here do not depend on a battle
// team. Its defend of 5 differs from the 10 of a team pet, which makes its share visible in the
// value of a wall.
void OwnPet(char letter, int lives)
{
    auto pet = std::make_shared<CPetData>(*MakeTeam({letter})[1]);
    PetList().AddOrModifyPetData(pet, false)->lives = lives;
    PetList().GetPetDataByUid(PetUid(letter))->defend = 5;
}

// The rows come in by value because the header line is inserted in front of them. Each row has to
// follow the column order of that header.
void AddRefreshRows(std::vector<std::string> rows)
{
    rows.insert(rows.begin(), "refreshUid|sectionUid|boutCount|isEnemy|row|column|cellType|cellPhase|indexInTeam|"
                              "erasePetUid|specialUid");
    AddRows(CONFIG_REFRESH_PET, rows);
}
} // namespace

TEST(Placement, RefusesWhatDoesNotFit)
{
    BattleTable table(". / a", "");
    // Takes row before lane, as the board text is read, and swaps them for FillCellBySize, which
    // wants the lane first.
    const auto place = [&](char letter, int row, int lane, bool isEnemy = kOwnSide) {
        return table->FillCellBySize(lane, row, &table.Pet(letter), CELL_COMMON, 1, isEnemy);
    };
    // The own side has rows and lanes 0 to 5, the enemy side only rows 0 to 2. The calls are
    // joined with ||, so a later one is reached only if the earlier ones refused.
    EXPECT_FALSE(place('a', 6, 0) || place('a', -1, 0) || place('a', 0, 6) || place('a', 3, 0, kEnemySide));
    // A middle unit also needs the next row: from row 0 that is the occupied cell of a, from row 5
    // it is row 6, and from enemy row 2 it is row 3.
    EXPECT_FALSE(place('m', 0, 0) || place('m', 5, 0) || place('m', 2, 0, kEnemySide));
    // A large unit covers two rows and two lanes, so lane 5 and row 5 are each one too far, and
    // from row 0, lane 0 it would overlap a.
    EXPECT_FALSE(place('l', 0, 0) || place('l', 0, 5) || place('l', 5, 1) || place('l', 2, -1));
    ExpectBoard(table, ". / a");
}

TEST(Placement, ASmallUnitReplacesTheWholeOccupant)
{
    FigureTracker figures;
    BattleTable table("la | / | |");
    // The row puts a common of team slot 4 at row 1, column 1. That is the corner of the large
    // unit farthest from its head, and still all four of its cells have to go.
    AddRefreshRows({"1|0|0|0|1|1|1|0|4|0|0"});
    EXPECT_TRUE(table->FillCellByConfig(FindConfig<CRefreshPetConfig>(1)));
    ExpectBoard(table, ". / . b");
    EXPECT_EQ(figures.Mismatch(table), "");
}

TEST(Removal, TakesTheWholeUnitAndCountsOnlyThat)
{
    BattleTable table("la | A # / | |", "M # / |");
    for (const bool isEnemy : {kOwnSide, kEnemySide})
        for (const CGridCell* unit : table->Units(isEnemy))
            table->CalculateStarCond(unit);
    // The large common counts both as a common and as a large unit, hence two ones for it. The
    // enemy's middle formation counts as a formation only, and the own middle count stays 0.
    EXPECT_THAT(
        (std::vector<int>{table->ownCommonsLost, table->ownFormationsLost, table->ownWallsLost, table->ownMiddlesLost,
                          table->ownLargesLost, table->enemyFormationsDestroyed, table->enemyWallsDestroyed}),
        testing::ElementsAre(1, 1, 1, 0, 1, 1, 1));
    // The cell is the tail corner of the large unit. The call clears the whole unit and returns
    // the number of freed cells, so the second call on the same cell gives 0.
    EXPECT_EQ(table->SetCellNULL(&table.Own(1, 1)), 4);
    EXPECT_EQ(table->SetCellNULL(&table.Own(1, 1)), 0);
    ExpectBoard(table, ". . A #");
}

TEST(BattleSetUp, TheKindOfBattleDecidesBigBossesAndAssistant)
{
    const PetTeam team = MakeTeam("abc");
    AddRow<CLevelConfig>(1).baseLives = 50;
    AddSection();
    OwnPet('l', 1000);
    OwnPet('m', 2000);
    PetList().bigBossUid = PetUid('l');
    PetList().pvpAttackBigBossUid = PetUid('m');
    // Set once for all four set-ups. The first three must leave it alone, and the last one, the
    // only one with a section, takes it over, after which the player's list holds none.
    PetList().assistantPet = MakeTeam("m")[1];
    const stOpponent rival{false, MakeTeam("l")[1]};
    const stOpponent buddy{true, nullptr};

    // Three pets of 100 lives and the level's 50 make 350. The buddy and the section battle add
    // the 1000 of bigBossUid, while the rival battle adds the 2000 of pvpAttackBigBossUid and
    // gives the enemy the 100 of the rival's own big boss.
    const std::tuple<int, const stOpponent*, int, int> cases[] = {
        {0, nullptr, 350, 300}, {0, &rival, 2350, 400}, {0, &buddy, 1350, 300}, {kSection, nullptr, 1350, 300}};
    for (const auto& [section, opponent, ownLife, enemyLife] : cases)
    {
        CGameData game;
        game.InitBothTeam(team, team, kChapter, section, opponent);
        EXPECT_EQ(game.ownTeamCell.value, ownLife);
        EXPECT_EQ(game.enemyTeamCell.maxValue, enemyLife);
        EXPECT_EQ(game.assistantPet != nullptr, section != 0);
        LayOut(game, "#");
        // A wall sums the defend of the team, 3 x 10 = 30, and a big boss adds its 5.
        EXPECT_EQ(game.ownCells[0][0].value, game.ownBigBoss ? 35 : 30);
    }
    EXPECT_EQ(PetList().assistantPet, nullptr);
}

TEST(BattleSetUp, TheOwnLimitFitsTheBoardAndIs18WithAGuide)
{
    const PetTeam team = MakeTeam();
    // Must be set before the game is built, since the limit is already read there. 99 is cut down
    // to the 6 x 6 = 36 cells of the own side.
    SetGlobal("iGlobalBattlePetCount", 99);
    AddRow<CBattleGuideConfig>(1).sectionUid = kSection;
    CGameData game;
    EXPECT_EQ(game.ownLimit, 36);
    game.InitBothTeam(team, team, kChapter, kSection, nullptr);
    EXPECT_EQ(game.ownLimit, 18);
}

TEST(BigBoss, GaugesFillAndTheBossEntersAsAFormation)
{
    BattleTable table("", ". / #");
    SetGlobal("iGlobalBadAssBarMax", 100);
    SetGlobal("iGlobalBadAssTurnAdd", 30);
    SetGlobal("iGlobalBadAssComboAdd", 12.5F);
    SetGlobal("iGlobalBadAssPVPAdd", 100);
    table->AddBigBossValueByBout();
    table->AddBigBossValueByCombo(3);
    // 30 for the bout and 3 x 12.5 = 37.5 for the combo, with the fraction dropped. The next combo
    // of 3 takes the bar past its maximum of 100.
    EXPECT_EQ(table->ownBigBossBar, 67);
    EXPECT_FALSE(table->IsBigBossValueFull() || table->IsPVPEnemyBigBossValueFull());
    table->AddBigBossValueByCombo(3);
    table->AddPVPEnemyBigBossValueByBout();
    EXPECT_TRUE(table->IsBigBossValueFull() && table->IsPVPEnemyBigBossValueFull());

    const CSkillConfig& onEntry = Teach(table.Pet('l'), AddSkill(SKILL_ON_FORMED, VALUE_ATTACK_UP, "1"));
    table->FillBigBossIntoBox(&table.Pet('l'));
    // The boss waits in the box first and reaches the board only through the slide up command
    // below.
    ExpectBoard(table, ".");
    COperShanghua::CreateCommand(table, 1, 0, 2)->execute();
    ExpectBoard(table, ". . L | / . . | |");
    EXPECT_EQ(table.Own(0, 2).pendingSkill, &onEntry);

    table->enemyBigBoss = std::make_unique<CPetData>(table.Pet('l'));
    // The boss lands in rows 1 and 2, next to the wall, although row 0 is free, because placing a
    // unit does not make it fall.
    EXPECT_TRUE(table->FillEnemyBigBossIntoMatrix(table->CanFillBigBossIntoMatrix(kEnemySide)));
    ExpectBoard(table, ". / # L | / . | |", kEnemySide);
}

TEST(Assistant, EntersTheFirstTwoFreeRows)
{
    BattleTable table("a a / . b / b a / . b / . a");
    table->assistantPet = std::make_unique<CPetData>(table.Pet('m'));
    // Lane 1 has only row 5 free and the assistant needs two rows. In lane 0 the single gap at row
    // 1 is too small as well, so rows 3 and 4 are the first that fit.
    EXPECT_EQ(table->CanFillFriendPetIntoMatrix(1), -1);
    table->FillFriendPetIntoMatrix(0, table->CanFillFriendPetIntoMatrix(0));
    ExpectBoard(table, "a a / . b / b a / M b / | a");
    EXPECT_TRUE(table.Own(3, 0).enteredFromOutside);
}

TEST(OwnFill, ReachesTheLimitWithinTheCapsAndCompletesNoRun)
{
    std::set<std::string> boards;
    for (int second = 0; second < 200; ++second)
    {
        // Halving gives each second to two fills in turn. Exactly 100 different boards then shows
        // both that fills in the same second agree and that different seconds differ.
        host::freezeClock(1'700'000'000 + second / 2);
        BattleTable table;
        table->FillOwnMatrixInBout(table->ownLimit);
        SCOPED_TRACE(table.Text());
        EXPECT_EQ(table->ownCount, 24);
        EXPECT_EQ(BrokenInvariant(table), "");
        EXPECT_LE(std::ranges::count_if(table->Units(kOwnSide), &CGridCell::IsMiddle), 2);
        const auto larges = std::ranges::count_if(table->Units(kOwnSide), &CGridCell::IsLarge);
        EXPECT_LE(larges, 2);
        // A large pattern can be completed from its left lane, and a run by filling a gap in front of a large unit.
        EXPECT_TRUE(larges > 0 || !table->ErasableCheck4NoMark(kOwnSide));
        boards.insert(table.Text());
    }
    EXPECT_EQ(boards.size(), 100U) << "two fills in one second draw alike";
}

// Pet a is the first choice here, and b or c comes up only where a, or a and b, would complete a
// run. The run may lie in a row or a lane, may be closed from the middle, and may be led by a
// middle or large unit of that colour.
TEST(OwnFill, SkipsAPetThatWouldCompleteARun)
{
    const std::tuple<const char*, int, int, char> cases[] = {
        {"a . a", 0, 1, 'b'}, {"a a", 0, 2, 'b'},        {". a a", 0, 0, 'b'},
        {"a / a", 2, 0, 'b'}, {"ma / | / a", 3, 0, 'b'}, {"la | / | | / a a / a", 3, 1, 'b'},
        {"a . b", 0, 1, 'a'}, {"mb / | / a", 3, 0, 'a'}, {"a a . b b", 0, 2, 'c'}};
    for (const auto& [board, row, lane, letter] : cases)
    {
        BattleTable table(board);
        EXPECT_TRUE(table->FillUnorderedSmallCell(lane, row, 0));
        EXPECT_EQ(table.Own(row, lane).petUid, PetUid(letter)) << board;
    }
}

// The fill has to stop even when no further unit may be placed. Counts are in cells, so two middle
// units give 4, and a weight of 0 must still let a full team reach 24.
TEST(OwnFill, EndsWhateverTheTeamAndWeights)
{
    const auto filled = [](const char* letters) {
        const PetTeam team = MakeTeam(letters);
        CGameData game;
        game.InitBothTeam(team, team, 0, 0, nullptr);
        game.FillBothMatrix();
        EXPECT_EQ(BrokenInvariant(game), "");
        return game.ownCount.Get();
    };
    EXPECT_EQ(filled(""), 0);
    EXPECT_EQ(filled("m"), 4) << "two middle units are the cap";
    EXPECT_LE(filled("a"), 8) << "a third unit in a line would complete a run";
    SetGlobal("iGlobalSmallArmyFill", 0);
    EXPECT_EQ(filled("abc"), 24);
}

TEST(EnemyFill, TheWallCapIsTestedOnceAndTheMaximumAlways)
{
    // Five walls are below the cap, so the batch of three goes in whole and ends at 8; the cap
    // then refuses the next batch. The maximum is tested for each unit instead: with 9 allowed, a
    // batch of five places one and still returns true.
    host::pinRandom(1);
    BattleTable table("", "# # # # #");
    EXPECT_TRUE(table->FillDefendEnemyMatrix(3));
    EXPECT_FALSE(table->FillDefendEnemyMatrix(1));
    EXPECT_EQ(table->enemyCount, 8);
    table->enemyMax = 9;
    SetDraws({0.99, 0.3}); // the last lane, and the second small pet
    EXPECT_TRUE(table->FillAttackEnemyMatrix(5));
    EXPECT_FALSE(table->FillAttackEnemyMatrix(1));
    EXPECT_EQ(table->enemyCount, 9);
    EXPECT_THAT(table.Text(kEnemySide), testing::HasSubstr("B"));
}

// The chance grows by 300 in bouts 2 and 4. The fixed draw of 0.55 stands for 550 in 1000, so 300
// does not fill; 600 does, and the fill sets the chance back to 0. The done event is sent in each
// bout, filled or not.
TEST(EnemyFill, ChancesBuildUpUntilARefill)
{
    CChapterConfig& section = AddSection();
    section.attackWeightAdd = 300;
    section.attackBoutAdd = 2;
    section.attackRefreshCount = 1;
    section.DefenceFillRound = 1000; // never added: the period is 0
    section.DefenceRefreshCount = 1;
    SetDraws({0.55});
    EventWords done(EVENT_ENEMY_REFILL_DONE);
    BattleTable table;
    std::vector<int> chances;
    for (table->bout = 1; table->bout <= 4; ++table->bout)
    {
        table->FillEnemyInBout(&section);
        chances.push_back(table->attackFillChance);
    }
    EXPECT_THAT(chances, testing::ElementsAre(0, 300, 300, 0));
    ExpectBoard(table, ". . . C", kEnemySide);
    EXPECT_EQ(done.size(), 4U);
}

TEST(ScriptedFill, RowsReplaceTheRandomFillsOfTheirBout)
{
    CChapterConfig& section = AddSection();
    // These settings would make random fills add units. The final boards hold only what the rows
    // describe, which shows that the rows took their place.
    section.sectionDefendCount = section.attackRefreshCount = section.attackBoutAdd = 1;
    section.attackWeightAdd = 1000;
    const PetTeam team = MakeTeam();
    AddRows(CONFIG_SPECIAL_CELL, {"specialUid|petUid|cellType|cellPhase|isBoss|specialLV",
                                  "7|" + std::to_string(PetUid('l')) + "|2|1|1|9", "8|404|2|1|0|1"});
    AddRefreshRows({"1|501|0|0|0|0|1|0|1|4|0",   // a middle unit with the colour of slot 4
                    "2|501|0|1|0|0|3|2|2|0|0",   // a wall, though the slot's pet is large
                    "3|501|0|1|3|0|2|1|3|0|0",   // off the board
                    "4|501|0|1|1|0|2|1|9|0|0",   // an empty slot
                    "5|501|0|1|1|0|2|1|3|0|8",   // a special cell without a pet
                    "6|501|2|1|0|2|0|0|0|0|7"}); // the boss, in bout 2
    CGameData game;
    // Rows with bout 0 belong to the opening fill and the one with bout 2 to the enemy's refill.
    // The unusable rows 3, 4 and 5 are skipped without stopping the others.
    game.InitBothTeam(team, team, kChapter, kSection, nullptr);
    game.FillBothMatrix();
    game.bout = 2;
    game.FillEnemyInBout(game.GetSection());
    EXPECT_EQ(BoardText(game), "mb / |");
    EXPECT_EQ(BoardText(game, kEnemySide), "#2 . L | / . . | |");
    EXPECT_EQ(BrokenInvariant(game), "");
    const CGridCell& boss = game.enemyCells[0][2];
    EXPECT_TRUE(boss.IsWorldBossPet());
    EXPECT_EQ(boss.countdown, 0);
    EXPECT_EQ(boss.petData->level, 9);
}

// The box has three places: a common takes one, a middle two, and a large unit goes in only if the
// box is empty. A large unit can be taken from either lane, but must be last in both, so the a
// behind its right half blocks it.
TEST(DragDown, TakesALanesLastCommonUnitIfTheBoxHasRoom)
{
    const std::tuple<const char*, const char*, int, int> cases[] = {
        // board, box, lane, row of the unit or -1
        {"a / b", "ma", 0, 1},    {"a / ma / |", "b", 0, 1},  {"a / ma / |", "ma", 0, -1},
        {"a", "a b c", 0, -1},    {"a / A", "", 0, -1},       {"a", "", 1, -1},
        {"la | / | |", "", 1, 0}, {"la | / | |", "a", 0, -1}, {"la | / | | / . a", "", 0, -1}};
    for (const auto& [board, box, lane, row] : cases)
    {
        BattleTable table(board);
        table.FillBox(box);
        const CGridCell* unit = table->EnableXiaxi(lane);
        EXPECT_EQ(unit ? unit->row : -1, row) << board << " with " << box;
    }
    BattleTable table("a");
    // The same unit could be dragged down in the first cases; as a special one it is refused.
    MakeSpecial(table.Own(0, 0));
    EXPECT_EQ(table->EnableXiaxi(0), nullptr);
}

// Units leave the box from its end, and the first one that does not fit stops the rest. With two
// rows free, "mb a" puts in a and keeps mb; with one row free, "a mb" puts in nothing although a
// alone would fit.
TEST(SlideUp, PutsInTheNewestUnitsThatFitAndIsUndone)
{
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        // board, box, lane, board afterwards
        {"c / b / c", "mb a", 0, "c / b / c / a / mb / |"},
        {"c / b / c / b", "mb a", 0, "c / b / c / b / a"},
        {"c / b / c / b / c", "a mb", 0, nullptr},
        {". / . / . / . / . / a", "a", 0, nullptr},
        {"a b / . c", "lc", 0, "a b / . c / lc | / | |"},
        {". / . / . / . / . a", "lc", 0, nullptr},
        {"a", "lc", 5, nullptr}};
    for (const auto& [board, box, lane, after] : cases)
    {
        SCOPED_TRACE(std::string(board) + " with " + box);
        BattleTable table(board);
        table.FillBox(box);
        // Read before the command runs, because execute takes this unit out of the box. Undo must
        // return it to the same end.
        const unsigned newest = table->petBox.back().petUid;
        int count = 0;
        // EnableShanghua also writes count, the number of units that fit, and the command needs
        // that together with the target's row.
        const CGridCell* target = table->EnableShanghua(lane, count);
        ASSERT_EQ(target != nullptr, after != nullptr);
        if (!target)
            continue;
        const auto command = COperShanghua::CreateCommand(table, count, target->row, lane);
        command->execute();
        ExpectBoard(table, after);
        command->undo();
        ExpectBoard(table, board);
        EXPECT_EQ(table->petBox.back().petUid, newest);
        // The result tells whether the box held anything, so a second call gives false. Emptying
        // the box must not touch the board.
        EXPECT_TRUE(table->ClearPetBoxCells());
        EXPECT_FALSE(table->ClearPetBoxCells());
        ExpectBoard(table, board);
    }
}

TEST(DoubleTap, RemovesAUnitAndIsUndone)
{
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"#2 / a / b / c / a / b", 0, 0, "a / b / c / a / b"},
        {"A / mb / | / c / a / b", 2, 0, "A / c / a / b"},
        {"lc | / | | / a b / b a / a b / b", 1, 1, "a b / b a / a b / b"},
        {"L | / | | / M a / |", 0, 0, "M a / |"}};
    for (const auto& [board, row, lane, after] : cases)
    {
        BattleTable table(board);
        // The tapped position may be the tail of a middle or large unit, so the value goes to the
        // unit that covers it. An unusual number shows that undo restores the same state and not
        // just a fresh unit of that kind.
        table->UnitAt(row, lane)->value = 7;
        const auto command = COperShuangji::CreateCommand(table, row, lane);
        command->execute();
        ExpectBoard(table, after);
        command->undo();
        ExpectBoard(table, board);
        EXPECT_EQ(table->UnitAt(row, lane)->value, 7);
    }
}

// The first refill reaches 24, so the second finds nothing to add and its undo must remove
// nothing. Only the first undo brings back the three units from the start.
TEST(Refill, ItsUndoTakesBackOnlyItsOwnUnits)
{
    BattleTable table("A b / c");
    const auto first = COperTianchong::CreateCommand(table);
    const auto second = COperTianchong::CreateCommand(table);
    first->execute();
    second->execute();
    second->undo();
    EXPECT_EQ(table->ownCount, 24);
    first->undo();
    ExpectBoard(table, "A b / c");
}
