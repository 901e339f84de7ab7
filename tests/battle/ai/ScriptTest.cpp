/*
 * Runs the scripts of special units against a host that writes down each request as text in place
 * of a scene. Run attaches a script to a cell, builds the tree and executes it; the tree calls
 * back into the host, where the requests meet in Note. Rule and Always put the script texts
 * together. The tests compare the recorded text and, where an action changes the board, the board
 * as well.
 */
#include "battle/BattleFixtures.h"
#include "battle/ai/AITree.h"
#include "platform/host/Text.h"

using namespace test;

namespace
{
// The one story that the host can show. Any other number makes ShowScriptStory return false, and
// the script then has to go on by itself: "5:404" ends in "next".
constexpr int kKnownStory = 77;

// Writes down what a script asks for. Like the scene, it frees the argument as soon as the trigger goes on.
class RecordingHost : public IScriptHost
{
public:
    explicit RecordingHost(const char* board) : table(board) {}

    // "none" when no action was started.
    std::string Run(const std::string& script, int row = 0, int lane = 0)
    {
        CGridCell& cell = table.Own(row, lane);
        // Each run adds a fresh config row and points the cell at it, so a second run on the same
        // cell uses its new script and not the one before.
        MakeSpecial(cell).AiScript = script;
        // Needed anew for each run, since Note frees the argument of the last one.
        argument = std::make_unique<stEventArg>(TRIGGER_ENEMY_REFILLED);
        argument->word6 = &cell;
        asked.clear();
        CAITree* tree = cell.CreateTree();
        // The result of ExecTree decides, not the recorded text: a null tree or a false return
        // gives "none".
        return tree && tree->ExecTree(this, argument.get()) ? asked : "none";
    }

    BattleTable table;

private:
    CGameData* GetGameData() override { return table; }
    void DoAfterCellAI(stEventArg*) override { Note("next"); }
    // The %g drops the noise of a float, so 0.2f is written as "0.2".
    void DoAfterCellAILater(stEventArg*, float seconds) override { Note(host::format("next in %g", seconds)); }
    void EndBattleByScript(bool isWin, float seconds) override
    {
        Note(host::format("%s in %g", isWin ? "win" : "lose", seconds));
    }

    void ShowScriptAnimation(const std::string& layout, const std::vector<std::string>& timelines, stEventArg*) override
    {
        // Needs at least one timeline. The action "4:" names none and has to go on with "next"
        // without coming here.
        Note(layout + " " + timelines.front() + " to " + timelines.back());
    }

    bool ShowScriptStory(int storyUid, stEventArg*) override
    {
        if (storyUid == kKnownStory)
            Note("story");
        return storyUid == kKnownStory;
    }

    // Freeing the argument here makes any later use of it by the tree a use of freed memory, just
    // as in a battle. A second request in one run would be joined to the first and show up in the
    // comparison.
    void Note(const std::string& request)
    {
        asked += request;
        argument.reset();
    }

    std::unique_ptr<stEventArg> argument;
    std::string asked;
};

// Rule("1:6", "7") gives "<precondition>(1:6><execute>(7><behaviourSet>(2>". Each value opens with
// a round bracket and closes with ">". The behaviour number is the unit's state once the rule has
// run.
std::string Rule(const std::string& precondition, const std::string& action, int behaviour = 2)
{
    return "<precondition>(" + precondition + "><execute>(" + action + "><behaviourSet>(" + std::to_string(behaviour) +
           ">";
}

// Relies on the precondition 1:6 holding for the trigger that Run sends, which the boundary test
// below checks.
std::string Always(const std::string& action)
{
    return Rule("1:6", action);
}
} // namespace

// The two values of a pair are neighbours, so a comparison that is off by one breaks a line. Kinds
// go on after 9 with the next ASCII characters: "::49" is kind ":" with the value 49.
TEST(Script, EachPreconditionAtItsBoundary)
{
    const std::pair<const char*, const char*> holdsAndFails[] = {
        {"1:6", "1:5"},     {"2:200", "2:201"}, {"2:0", "2:-1"},    {"3:50", "3:49"}, {"4:500", "4:501"},
        {"5:101", "5:100"}, {"6:125", "6:126"}, {"7:401", "7:400"}, {"8:3", "8:4"},   {"9:1", "9:2"},
        {"::49", "::48"},   {";:1", ";:2"},     {"<:2", "<:1"}};
    // Lies in the middle of the 49th hundredth, so rounding cannot move the draw: "::49" holds and
    // "::48" does not. The fraction repeats for all the runs.
    SetDraws({0.495});
    for (const auto& [holds, fails] : holdsAndFails)
    {
        RecordingHost host(". / . . A");
        host.table.Own(1, 2).value = 50;
        host.table->ownTeamCell.value = 100;
        host.table->enemyTeamCell.value = 400;
        host.table->bout = 3;
        // The failing value has to go first. A rule that runs sets the unit's state to 2, and
        // after that "9:2" would hold.
        EXPECT_EQ(host.Run(Rule(fails, "1"), 1, 2), "none") << fails;
        EXPECT_EQ(host.Run(Rule(holds, "1"), 1, 2), "next") << holds;
    }
}

TEST(Script, EachActionTellsTheSceneHowToGoOn)
{
    // Row 9 puts a b into lane 1. No row 404 exists, and the script goes on after the same pause
    // with nothing placed.
    AddRows(CONFIG_REFRESH_PET, {"refreshUid|column|cellType|indexInTeam", "9|1|1|4"});
    // Each case holds the action, the request and the board afterwards. An action that lacks its
    // values, such as "6", goes on at once, whereas an unknown or empty one starts nothing and
    // gives "none".
    const std::tuple<const char*, const char*, const char*> cases[] = {{"3:9", "next in 0.2", "A b"},
                                                                       {"3:404", "next in 0.2", "A"},
                                                                       {"4:x.ccbi,in,mid,out", "x.ccbi in to out", "A"},
                                                                       {"5:77", "story", "A"},
                                                                       {"5:404", "next", "A"},
                                                                       {"6:1", "win in 0.5", "A"},
                                                                       {"6:0", "lose in 0.5", "A"},
                                                                       {"7", "next in 0.75", "."},
                                                                       {"2:1,1", "next in 0.2", "A"},
                                                                       {"2:0", "next", "A"},
                                                                       {"4:", "next", "A"},
                                                                       {"6", "next", "A"},
                                                                       {"9:1", "none", "A"},
                                                                       {"", "none", "A"}};
    for (const auto& [action, asked, board] : cases)
    {
        SCOPED_TRACE(action);
        RecordingHost host("A");
        EXPECT_EQ(host.Run(Always(action)), asked);
        ExpectBoard(host.table, board);
    }
}

// The unit changes places with what stands at the target; "A" sent two lanes along an empty row
// stays. Widths may differ: in "L | a / | | b" the large unit moves one lane, while a and b cross
// two to fill the lane it left.
TEST(Script, MovesAlongTheRow)
{
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"b A", 1, -1, "A b"},
        {"A b", 0, 1, "b A"},
        {"A", 0, 2, "A"},
        {"A", 0, -1, "A"},
        {". . . . A", 4, 1, ". . . . A"},
        {"A", 0, 2'000'000'000, "A"},
        {"M . a / | . b", 0, 2, "a . M / b . |"},
        {"A M / b |", 0, 1, "M A / | b"},
        {"L | a / | | b", 0, 1, "a L | / b | |"},
        {"M L | / | | |", 1, -1, "L | M / | | |"},
        {"M / | ma / a |", 0, 1, "M / | ma / a |"}, // the other middle unit has nowhere to go
    };
    for (const auto& [before, lane, lanes, after] : cases)
    {
        RecordingHost host(before);
        // The answer of Run is ignored, as some of these moves are refused; only the board counts.
        host.Run(Always("2:0," + std::to_string(lanes)), 0, lane);
        ExpectBoard(host.table, after);
    }
}

TEST(Script, TheFirstRuleThatHoldsRunsAndItsNumberTravelsWithTheUnit)
{
    // On the first run A has state 1, so it swaps with b and takes state 5 along to lane 1. There
    // the second run skips the first rule and wins by the second. The last rule would hold both
    // times, but it comes too late. The leading "junk>" must not disturb the reading.
    const std::string script = "junk>" + Rule("9:1", "2:0,1", 5) + Rule("9:5", "6:1") + Always("7");
    RecordingHost host("A b");
    EXPECT_EQ(host.Run(script), "next in 0.2");
    EXPECT_EQ(host.table.Own(0, 0).behaviourState, 1);
    EXPECT_EQ(host.Run(script, 0, 1), "win in 0.5");
}

TEST(Script, AMalformedTextRunsNothingUnfinished)
{
    RecordingHost host("A");
    EXPECT_EQ(host.Run("0"), "none");
    EXPECT_EQ(host.Run("<execute>(7><behaviourSet>(2"), "none");
    const std::string whole = Always("1");
    // The longest piece tried ends with "<behaviourSet>", three characters short of the whole.
    // Each has to give "none", even where the precondition and the action are already complete.
    for (std::size_t length = 0; length < whole.size() - 2; ++length)
        EXPECT_EQ(host.Run(whole.substr(0, length)), "none") << length;
}
