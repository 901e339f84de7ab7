/*
 * Runs the decision trees of auto battle and of the reminder on boards written as text, and
 * compares the move they ask for with the expected one. A tree asks by sending an event, with the
 * target cell left in the game data, and Decide turns that into a short string. Nothing here
 * carries the move out, so each board stands for a single decision.
 */
#include "battle/BattleFixtures.h"
#include "battle/ai/TreeFactory.h"

using namespace test;

namespace
{
// What a run asks for, such as "up 2,0" for a slide up to row 2 of lane 0.
std::string Decide(BattleTable& table, CTreeFactory* tree = CTreeFactory::ShareTreeFactory())
{
    // Requests are appended, not assigned, so a tree that asks twice in one run gives a joined
    // text such as "passrefill" and fails the comparison.
    std::string asked;
    EventSubscriptions subscriptions;
    // The inner handler copies name and hasCell, because both are parameters of listen and are
    // gone before the tree runs. What it takes by reference lives until Decide returns.
    const auto listen = [&](eEventType type, std::string name, bool hasCell) {
        subscriptions.Add({type}, [&, name, hasCell](stEventArg* arg) {
            asked += arg->Type() == EVENT_AUTO_OP_HINT ? name + std::to_string(arg->word1) : name;
            if (hasCell)
                asked += " " + std::to_string(table->aiTargetRow) + "," + std::to_string(table->aiTargetLane);
        });
    };
    listen(EVENT_AUTO_OP_SLIDE_UP, "up", true);
    listen(EVENT_AUTO_OP_DRAG_DOWN, "down", true);
    listen(EVENT_AUTO_OP_REMOVE, "remove", true);
    listen(EVENT_AUTO_OP_REFILL, "refill", false);
    listen(EVENT_AUTO_OP_PASS, "pass", false);
    listen(EVENT_AUTO_OP_HINT, "hint", false);
    table->ResetLink(kOwnSide);
    EXPECT_TRUE(tree->Run(table));
    return asked;
}
} // namespace

// Rows are split by "/" and lanes by blanks, and "|" continues a larger unit. In "a ma / . |" the
// middle unit fills rows 0 and 1 of lane 1, so the first free row behind it is 2 and the answer is
// "up 2,1".
TEST(MoveTree, ChoosesTheBestMoveOfSetBoards)
{
    struct stCase
    {
        const char* name;
        const char* board;
        const char* box;
        // Units still missing up to the limit. It decides between moves: on "a a b / A A a / . .
        // A" a room of 10 gives "refill", while 9 gives "remove 0,2".
        int room;
        const char* move;
    };
    const stCase cases[] = {
        {"two from the box for a large unit", "la | a / | | / a / a", "a a", 0, "up 2,1"},
        {"two from the box, for a middle unit first", "a ma / . |", "a a", 0, "up 2,1"},
        {"one from the box", "b a / . a", "a", 0, "up 2,1"},
        {"one from the box for a large unit", "a la | / a | | / . a a / . b a", "a", 0, "up 3,1"},
        {"a stranger behind a large unit", "la | / | | / a b / a a / . a", "", 0, "remove 2,1"},
        {"a stranger inside a run", "a / a / b / a", "", 0, "remove 2,0"},
        {"a stranger behind the leader", "ma / | / b / a / a", "", 0, "remove 2,0"},
        {"fetch the third", "a b c / a . a", "", 0, "down 1,2"},
        {"but not out of a run", "a b b c / a a a a", "", 0, "pass"},
        {"uncover the third", "a a / a b", "", 0, "remove 1,1"},
        {"two strangers behind a large unit", "la | / | | / a a / b c / a a", "", 0, "remove 3,0"},
        {"two strangers inside a run", "a / a / b / c / a", "", 0, "remove 2,0"},
        {"three strangers are too many", "a / b / c / b / a", "", 0, "pass"},
        {"fetch two for a large unit", "la | a A / | | . a / a / a", "", 0, "down 1,3"},
        {"a blocker behind a pair", "a / a / b", "", 0, "remove 2,0"},
        {"one and one", "a A a / . a", "", 0, "down 0,2"},
        {"the second, when the first is in the box", "a A / . a", "a", 0, "down 1,1"},
        {"two of one lane", "a A / . A / . A / . A / . a / . a", "", 0, "down 5,1"},
        {"a free one and a blocked one", "a A a / . a b", "", 0, "down 1,1"},
        {"two blocked ones", "a A a / . a c / . b", "", 0, "remove 1,2"},
        {"two behind two blockers", "a a / . a / . b / . c", "", 0, "remove 3,1"},
        {"refill early", "a a b / A A a / . . A", "", 10, "refill"},
        {"a stranger right of a row", "a a b / A A a / . . A", "", 9, "remove 0,2"},
        {"a stranger left of a row", "b a a / a A A / A", "", 0, "remove 0,0"},
        {"a stranger inside a row", "a b a / A a A / . A", "", 0, "remove 0,1"},
        {"a useless large unit", "# / la | / | |", "", 9, "remove 1,0"},
        {"refill late", "A", "", 1, "refill"},
        {"a full box cannot fetch", "a A / a a", "b c b", 0, "pass"},
    };
    for (const stCase& c : cases)
    {
        BattleTable table(c.board);
        table.FillBox(c.box);
        // Worked out after the box is filled, so the gap is exactly the room of the case, whether
        // or not the count includes boxed units.
        table->ownLimit = table->ownCount + c.room;
        EXPECT_EQ(Decide(table), c.move) << c.name;
    }
}

// The number tells the kind of move: 1 for fetching a unit, 2 for sliding one up from the box, 3
// for removing a stranger, 4 for a refill. In the last case neither a move nor room is left; Run
// still has to return true, but no event may arrive.
TEST(MoveTree, HintsAnnounceTheMoveAndNeverAPass)
{
    CTreeFactory* hints = CTreeFactory::ShareTreeFactory4Reminder();
    const std::tuple<const char*, const char*, int, const char*> cases[] = {{"a b / a a", "", 0, "hint1"},
                                                                            {"a / a", "a", 0, "hint2"},
                                                                            {"a / a / b", "", 0, "hint3"},
                                                                            {"A", "", 1, "hint4"},
                                                                            {"A", "", 0, ""}};
    for (const auto& [board, box, room, hint] : cases)
    {
        BattleTable table(board);
        table.FillBox(box);
        table->ownLimit = table->ownCount + room;
        EXPECT_EQ(Decide(table, hints), hint);
    }
}

TEST(MoveTree, GoesOnWhenAUnitCannotBeRemoved)
{
    BattleTable table("a / a / b / a");
    // With an ordinary b in the run this board gives "remove 2,0", as in the table above. The
    // special unit rules that out, and the tree has to try its later choices instead of stopping.
    // The limit stays at the text board's own value, which leaves room to refill.
    MakeSpecial(table.Own(2, 0));
    EXPECT_EQ(Decide(table), "refill");
}
