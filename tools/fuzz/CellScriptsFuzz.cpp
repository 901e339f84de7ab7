// A special cell's script from a table cell, run on a board at each point of a bout. The refresh rows that a script
// may call include rows that place nothing sensible. Whatever the script says, the board must stay whole.
#include "battle/ai/AITree.h"
#include "battle/rules/GridCell.h"
#include "core/config/CampaignTables.h"
#include "core/events/EventArg.h"
#include "platform/host/Random.h"
#include "support/BoardInvariants.h"
#include "support/Tables.h"
#include "support/TextBoard.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Some of each kind of unit, on both sides, with room left.
constexpr const char* kBoards[][2] = {
    {"a L | / . | | / . B", "A . # M / . L | | / . | |"},
    {"a a / b b / c c / a a / ma b / | c", "a b c c c # / a b . . . # / a b"},
    {"A L2 | / . | |", "L | / | | / #"},
    {". / . . A", ""},
};

constexpr eTriggerPhase kPhases[] = {TRIGGER_PLAYER_BOUT_BEGUN,     TRIGGER_PLAYER_OPERATIONS_DONE,
                                     TRIGGER_OWN_BOUT_STEP_DONE,    TRIGGER_OWN_SKILLS_DONE,
                                     TRIGGER_OWN_ATTACKS_DONE,      TRIGGER_ENEMY_REFILLED,
                                     TRIGGER_ENEMY_BOUT_STEP_DONE,  TRIGGER_ENEMY_SKILLS_DONE,
                                     TRIGGER_UNIT_KILLED_BY_ATTACK, TRIGGER_ATTACKER_SPENT};

// Refresh rows 1 to 60 for "3:uid"; specials 1 to 3 for those that place a special cell.
void AddOddRows()
{
    test::AddRows(CONFIG_SPECIAL_CELL,
                  {"specialUid|petUid|cellType|rowUid|columnUid|cellPhase|AiScript",
                   "1|1001|1|0|0|1|<precondition>(1:6><execute>(7><behaviourSet>(1>", "2|1004|3|0|1004|9|0",
                   "3|9999|77|0|0|-5|<precondition>(8:0><execute>(2:0,-9><behaviourSet>(2>"});
    std::vector<std::string> lines = {"refreshUid|cellType|row|column|isEnemy|indexInTeam|erasePetUid|cellPhase|"
                                      "specialUid"};
    const int cellTypes[] = {1, 2, 3, 4, 0, 99};
    const int places[] = {0, 1, 4, 5, 7, -1, 8, 40};
    for (int uid = 1; uid <= 60; ++uid)
    {
        char line[128];
        std::snprintf(line, sizeof line, "%d|%d|%d|%d|%d|%d|%d|%d|%d", uid, cellTypes[uid % 6], places[uid % 8],
                      places[(uid / 8) % 8], uid % 2, uid % 7, (uid / 3) % 7, uid % 5 - 1, uid % 4);
        lines.emplace_back(line);
    }
    test::AddRows(CONFIG_REFRESH_PET, lines);
}

// Like the battle scene, it frees the argument as soon as the trigger goes on.
class Host : public IScriptHost
{
public:
    explicit Host(CGameData* game) : game(game) {}

    std::unique_ptr<stEventArg> argument;

private:
    CGameData* GetGameData() override { return game; }
    void DoAfterCellAI(stEventArg*) override { argument.reset(); }
    void DoAfterCellAILater(stEventArg*, float) override { argument.reset(); }
    void ShowScriptAnimation(const std::string&, const std::vector<std::string>&, stEventArg*) override
    {
        argument.reset();
    }
    bool ShowScriptStory(int, stEventArg*) override { return false; }
    void EndBattleByScript(bool, float) override {}

    CGameData* game;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    test::LoadSampleTables();
    test::AddBattleRows();
    AddOddRows();
    return 0;
}

// Byte 0 picks the board and the side, byte 1 the cell; the rest is the script.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    host::pinRandom(data[1]);
    const auto& [own, enemy] = kBoards[data[0] % std::size(kBoards)];
    test::BattleTable table(own, enemy);
    const bool isEnemy = data[0] & 0x80;
    CGridCell& cell = *table->CellAt(data[1] % RowsOf(isEnemy), data[1] / kBoardRows % kBoardLanes, isEnemy);
    CSpecialCellConfig special;
    special.AiScript.assign(reinterpret_cast<const char*>(data) + 2, size - 2);
    cell.specialConfig = &special;

    Host host(table);
    for (const eTriggerPhase phase : kPhases)
    {
        CAITree* tree = cell.CreateTree();
        if (!tree)
            break;
        host.argument = std::make_unique<stEventArg>(phase);
        host.argument->word6 = &cell;
        tree->ExecTree(&host, host.argument.get());
        const std::string broken = test::BrokenInvariant(table);
        if (!broken.empty())
        {
            std::fprintf(stderr, "The board broke: %s\n%s\n", broken.c_str(), table.Text().c_str());
            std::abort();
        }
    }
    return 0;
}
