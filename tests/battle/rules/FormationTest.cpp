/*
 * Exercises how runs of equal units turn into formations and walls, how those merge, link and
 * fall, and how cells are pushed along a lane. Boards are laid out as text, rows split by slashes
 * with the front row first, and compared as text after a rule has run. ExpectErases does this for
 * whole tables of cases, one round each, while Settle serves the tests that want the values of a
 * finished board. ErasableCheck marks units and Erase converts the marked ones, so the check has
 * to come first.
 */
#include "battle/BattleFixtures.h"

using namespace test;
using testing::ElementsAre;
using testing::Pair;

namespace
{
struct stEraseCase
{
    const char* name;
    const char* before;
    // A lane run or a merge adds 1000 and a row run adds 1, so 2000 is two lane runs, 3003 is
    // three of each, and 0 means that nothing can be erased.
    int score;
    const char* after; // one check, erase and fall later
};

// Plays a single round on one side, leaving the other side empty. Because no second check follows,
// an expected board may still hold units that could merge, such as the two level 1 walls in lane 0
// of "walls pass all but walls".
void ExpectErases(std::initializer_list<stEraseCase> cases, bool isEnemy = kOwnSide)
{
    for (const auto& [name, before, score, after] : cases)
    {
        SCOPED_TRACE(name);
        FigureTracker figures;
        BattleTable table(isEnemy ? "" : before, isEnemy ? before : "");
        EXPECT_EQ(table->ErasableCheck4NoMark(isEnemy), score != 0);
        // Erase returns false when nothing is marked, so a true here would mean that the check
        // above had left marks, and the score below would then come from a changed board.
        EXPECT_FALSE(table->Erase(isEnemy)) << "looking must leave no marks";
        EXPECT_EQ(table->ErasableCheck(isEnemy), score);
        table->Erase(isEnemy);
        table->SortAllCell(isEnemy);
        ExpectBoard(table, after, isEnemy);
        EXPECT_EQ(figures.Mismatch(table), "");
    }
}
} // namespace

// The length of a run sets the level: three units give level 1, a fourth stays behind as a common,
// and five or six both give level 2 with nothing left over. The result then slides forward until a
// wall or another formation stops it.
TEST(LaneRun, ThreeOrMoreOfAKindBecomeAFormation)
{
    ExpectErases({
        {"two are too few", "a / a / b", 0, "a / a / b"},
        {"three", "a / a / a / b", 1000, "A / b"},
        {"four leave the last common", "a / a / a / a", 1000, "A / a"},
        {"five", "a / a / a / a / a", 1000, "A2"},
        {"six", "a / a / a / a / a / a", 1000, "A2"},
        {"two runs in one lane", "a / a / a / b / b / b", 2000, "A / B"},
        {"it passes commons", "b / c / b / a / a / a", 1000, "A / b / c / b"},
        {"it stops behind walls and formations", "# / B / c / a / a / a", 1000, "# / B / A / c"},
        {"a formation breaks a run", "a / a / A / a", 0, "a / a / A / a"},
        {"a formation closes a run", "a / a / a / A", 1000, "A / A"},
        {"a middle unit leads its colour", "b / ma / | / a / a", 1000, "M / | / b"},
        {"but follows nothing", "a / a / ma / |", 0, "a / a / ma / |"},
    });
    ExpectErases({{"on the enemy's three rows", "a A / a / a", 1000, "A A"}}, kEnemySide);
}

// A unit can belong to a lane run and a row run at once. In "a a a / a / a" the head of the lane
// run turns into a wall, so the formation appears behind it and the score is 1000 + 1.
TEST(RowRun, ThreeOrMoreOfAKindBecomeWalls)
{
    ExpectErases({
        {"up to the last lane", ". . . a a a", 1, ". . . # # #"},
        {"two are too few", ". . . b a a", 0, ". . . b a a"},
        {"two runs in one row", "a a a b b b", 2, "# # # # # #"},
        {"walls pass all but walls", "# B ma / b c | / c c c", 1, "# # # / # B ma / b c |"},
        {"a run's head hands on its role", "a a a / a / a", 1001, "# # # / A"},
        {"a run's middle becomes a wall", "a b c / a a a / a", 1001, "# # # / A b c"},
        {"a whole run in the last rows becomes walls", "b c b / c b c / b c b / a a a / a a a / a a a", 3003,
         "# # # / # # # / # # # / b c b / c b c / b c b"},
    });
}

// The front unit takes in a level 1 unit of its own kind and rises by one level, so "#2 / #" gives
// #3, but in "A / A2" the rear unit is too high. One round pairs each unit once, which leaves an A
// over in "A / A / A".
TEST(Merge, TakesInALevelOneUnitBehind)
{
    ExpectErases({
        {"formations", "A / A", 1000, "A2"},
        {"walls", "#2 / #", 1000, "#3"},
        {"large formations", "L | / | | / L | / | |", 1000, "L2 | / | |"},
        {"in pairs", "A / A / A", 1000, "A2 / A"},
        {"not a higher level", "A / A2", 0, "A / A2"},
        {"not another pet", "A / B", 0, "A / B"},
        {"not an offset large one", ". L | / . | | / L | / | |", 0, ". L | / . | | / L | / | |"},
    });
}

TEST(Merge, TheTopLevelMergesOnlyWhenWornDown)
{
    BattleTable table("A3 / A");
    // At level 3 a merge refills the value instead of raising the level. A value of 90 still
    // refuses it; 89 accepts it, and the A behind adds its 100 to give 189.
    table.Own(0, 0).value = 90;
    EXPECT_EQ(table->ErasableCheck(kOwnSide), 0);
    table.Own(0, 0).value = 89;
    Settle(table);
    ExpectBoard(table, "A3");
    EXPECT_EQ(table.Own(0, 0).value, 189);
    EXPECT_EQ(table.Own(0, 0).maxValue, 400);
}

// In the last case the row run a a a makes a wall in lane 1, behind the large unit. The wall goes
// to the front and pushes the unit back one row in both lanes. Lane 1 gave up its a, so it has
// room, but lane 0 is full and its last c falls off the board.
TEST(LargeUnit, NeedsFourOfItsColourAndMovesWhole)
{
    ExpectErases({
        {"four behind", "la | / | | / a a / a a / b", 1000, "L | / | | / b"},
        {"three behind", "la | / | | / a a / a b", 0, "la | / | | / a a / a b"},
        {"a wall pushes both its lanes; the last unit is lost", "lb | / | | / b a a a / c b / b c / c b", 1,
         ". # # # / lb | / | | / b b / c c / b b"},
    });
}

TEST(Formation, ValuesComeFromThePetAndTheTeam)
{
    // The level's 7 counts for the player's walls only: 50 + 7 = 57 per level, so the merged level
    // 2 wall has 114, while the enemy's level 2 wall has 2 x 50 = 100.
    AddRow<CLevelConfig>(1).baseDefend = 7;
    BattleTable table("a b c c c # / a b . . . # / a b / . b / . b", "#2");
    Settle(table);
    ExpectBoard(table, "A B2 # # # #2");
    EXPECT_EQ(table.Own(0, 0).value, 100);
    EXPECT_EQ(table.Own(0, 1).maxValue, 400);
    EXPECT_EQ(table.Own(0, 1).countdown, 3);
    EXPECT_EQ(table.Own(0, 2).value, 57);
    EXPECT_EQ(table.Own(0, 5).value, 114);
    EXPECT_EQ(table.Enemy(0, 0).value, 100) << "the player's level does not help the enemy";
    EXPECT_EQ(table->newFormations.size(), 3U) << "a merge of walls is no chain";
}

TEST(Link, FormationsThatFireTogetherGetABonusThatCompounds)
{
    EventWords links(EVENT_FORMATION_LINKED);
    BattleTable table("a B C / a / a");
    // B now has the same countdown as the A that forms in lane 0, so these two link and gain half
    // of their value and maximum: 100 becomes 150 and 200 becomes 300. C has another countdown and
    // keeps its 300.
    table.Own(0, 1).countdown = 2;
    Settle(table);
    EXPECT_THAT(links, ElementsAre(Pair(0, 0)));
    EXPECT_EQ(table.Own(0, 0).value, 150);
    EXPECT_EQ(table.Own(0, 1).maxValue, 300);
    EXPECT_EQ(table.Own(0, 2).value, 300);
    // Running Erase again applies the bonus to the value already raised, 150 x 1.5 = 225.
    table->Erase(kOwnSide);
    EXPECT_EQ(table.Own(0, 0).value, 225);
}

// A formation passes commons but not another formation, so in "A / b / c / M / |" the M stops
// right behind A. A large unit needs room in both its lanes: with a wall at the front of lane 1 it
// can get no further than row 1.
TEST(Fall, EachKindPassesWhatItMay)
{
    const std::tuple<bool, const char*, const char*> cases[] = {
        {kOwnSide, ". / a . ma / . . | / A # / . / b", "a # ma / A . | / b"},
        {kOwnSide, "a / #", "a / #"},
        {kOwnSide, "A / b / c / M / |", "A / M / | / b / c"},
        {kOwnSide, "a B / b / la | / | | / c", "la | / | | / a B / b / c"},
        {kOwnSide, "a # / b / la | / | |", "a # / la | / | | / b"},
        {kOwnSide, "M / | / . / la | / | |", "M / | / la | / | |"},
        {kOwnSide, "# mb / . | / . c / la | / | |", "# mb / . | / la | / | | / . c"},
        {kOwnSide, "la | / | | / L | / | | / a b / b a", "L | / | | / la | / | | / a b / b a"},
        {kEnemySide, "A # / B M / # |", "# # / A M / B |"},
        {kEnemySide, "L | / | | / # A", "# / L | / | |"},
    };
    for (const auto& [isEnemy, before, after] : cases)
    {
        SCOPED_TRACE(before);
        BattleTable table(isEnemy ? "" : before, isEnemy ? before : "");
        // SortAllCell reports whether anything moved, which is expected just when the two texts
        // differ. Wrapping one in std::string compares the characters, not the pointers.
        EXPECT_EQ(table->SortAllCell(isEnemy), std::string(before) != after);
        ExpectBoard(table, after, isEnemy);
    }
}

TEST(Fall, TheWorldBossStays)
{
    BattleTable table("", ". / L | / | |");
    // Row 0 is free ahead of the boss, so the isBoss mark is what holds it in place.
    MakeSpecial(table.Enemy(1, 0)).isBoss = 1;
    EXPECT_FALSE(table->SortAllCell(kEnemySide));
}

TEST(MoveCells, PushesUnitsPastTheLastRowOffTheBoard)
{
    BattleTable table("a a / b b / c c / a a / ma b / | c");
    // The arguments are first row, distance, lane, last row and side. Here lane 0 moves back by
    // one from row 1; the middle unit at rows 4 and 5 would reach row 6, so it is dropped whole.
    // The next call moves lane 1 back by two and loses the units of rows 4 and 5.
    EXPECT_TRUE(table->MoveCells(1, 1, 0, 5, kOwnSide));
    EXPECT_TRUE(table->MoveCells(0, 2, 1, 5, kOwnSide));
    EXPECT_FALSE(table->MoveCells(0, 1, 0, -1, kOwnSide));
    EXPECT_FALSE(table->MoveCells(0, 1, 3, 5, kOwnSide));
    ExpectBoard(table, "a / . / b a / c b / a c / . a");
}

TEST(MoveCells, TheEntryFlagStaysWithThePosition)
{
    BattleTable table("a / B");
    table.Own(1, 0).enteredFromOutside = true;
    // With row 0 as both first and last row, a moves back onto B's place and B takes the freed
    // row, so the two change places.
    table->MoveCells(0, 1, 0, 0, kOwnSide);
    ExpectBoard(table, "B / a");
    EXPECT_TRUE(table.Own(1, 0).enteredFromOutside);
    EXPECT_FALSE(table.Own(0, 0).enteredFromOutside);
}
