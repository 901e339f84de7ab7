// Seeded random play. FROSTMOOR_MOVES sets the length of the run, and FROSTMOOR_SEED the seed of its first game.
#include "battle/BattleFixtures.h"
#include "battle/ai/TreeFactory.h"
#include "battle/rules/OperCommand.h"

#include <random>

using namespace test;

namespace
{
constexpr int kMovesPerGame = 250;

// The fallback is used only when the variable is not set. Text that is no number counts as 0.
int NumberFromEnvironment(const char* name, int otherwise)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
}

// Mixes the moves of a player, auto battle, half bouts and direct shifts of units on one board.
// Moves that the rules refuse are simply skipped, so a game runs on through odd positions.
class RandomPlayer
{
public:
    explicit RandomPlayer(int seed) : dice(seed)
    {
        // The game's own draws have to follow the seed as well, or a failing game could not be
        // played again.
        host::pinRandom(seed);
        // Gives the player a limit from 18 to 36 units and the enemy one from 8 to 18, so both
        // sparse and crowded boards occur.
        table->ownLimit = 18 + Roll(19);
        table->enemyMax = 8 + Roll(11);
        table->assistantPet = std::make_unique<CPetData>(table.Pet('m'));
        table->FillBothMatrix();
        // The tree only asks for a move; these handlers carry it out. For a slide just the lane is
        // used, because SlideUp looks up the row itself.
        subscriptions.Add({EVENT_AUTO_OP_SLIDE_UP}, [this](stEventArg*) { SlideUp(table->aiTargetLane); });
        subscriptions.Add({EVENT_AUTO_OP_DRAG_DOWN}, [this](stEventArg*) { DragDown(table->aiTargetLane); });
        subscriptions.Add({EVENT_AUTO_OP_REMOVE}, [this](stEventArg*) {
            Run(COperShuangji::CreateCommand(table, table->aiTargetRow, table->aiTargetLane));
        });
        subscriptions.Add({EVENT_AUTO_OP_REFILL}, [this](stEventArg*) { Run(COperTianchong::CreateCommand(table)); });
        subscriptions.Add({EVENT_AUTO_OP_PASS}, [this](stEventArg*) { ClearBox(); });
    }

    // Makes one move, and says what is wrong afterwards.
    std::string Move()
    {
        // Out of 16, two each drag, slide, undo and play a half bout, three let the tree choose,
        // and the rest have one each. A half bout that settles matches no further branch and goes
        // straight to the check.
        const int kind = Roll(16);
        const int row = Roll(kBoardRows);
        const int lane = Roll(kBoardLanes);
        const bool side = Roll(3) == 0;
        if (kind < 2)
            DragDown(lane);
        else if (kind < 4)
            SlideUp(lane);
        else if (kind < 5)
            Run(COperShuangji::CreateCommand(table, row, lane));
        else if (kind < 6)
            Run(COperTianchong::CreateCommand(table));
        else if (kind < 8)
            Undo();
        else if (kind < 11)
            AutoMove();
        else if (kind < 13 && !PlayHalfBout(side))
            return "the erase loop does not end";
        else if (kind == 13)
            BringReinforcements(row, lane, side);
        else if (kind == 14)
            table->MoveCellsHorizontal(lane, 1 + row % 2, row % RowsOf(side), lane + 1 + row % 2, side);
        else if (kind == 15)
            table->MoveCells(Roll(kBoardRows), 1 + Roll(2), lane, row, side);

        const std::string fault = BrokenInvariant(table) + figures.Mismatch(table);
        return fault.empty() ? fault : fault + " after a move of kind " + std::to_string(kind) + ": " + table.Text();
    }

private:
    // Gives 0 up to sides - 1, so sides must be at least 1.
    int Roll(int sides) { return static_cast<int>(dice() % sides); }

    void Run(std::unique_ptr<COperCommand> command)
    {
        // Kept after it has run, so that Undo can take it back. The command must not be null.
        command->execute();
        commands.push_back(std::move(command));
    }

    void DragDown(int lane)
    {
        // Takes row and lane from the unit found, as a large unit also covers a lane that is not
        // its own.
        if (const CGridCell* unit = table->EnableXiaxi(lane))
            Run(COperXiaxi::CreateCommand(table, unit->row, unit->lane));
    }

    void SlideUp(int lane)
    {
        // Filled in by EnableShanghua: how many units slide up together.
        int count = 0;
        if (const CGridCell* target = table->EnableShanghua(lane, count))
            Run(COperShanghua::CreateCommand(table, count, target->row, target->lane));
    }

    // Takes back the latest command first. Reinforcements and direct shifts do not empty the list,
    // so an undo can meet a board that has changed since.
    void Undo()
    {
        if (commands.empty())
            return;
        commands.back()->undo();
        commands.pop_back();
    }

    void ClearBox()
    {
        // Discarding the box is final: undoing an older command would bring back units that are
        // gone.
        commands.clear();
        table->ClearPetBoxCells();
    }

    void AutoMove()
    {
        table->ResetLink(kOwnSide);
        EXPECT_TRUE(CTreeFactory::ShareTreeFactory()->Run(table));
    }

    void BringReinforcements(int row, int lane, bool isEnemy)
    {
        // The boss comes in one of four calls, the friend in a quarter of the others. The placing
        // by a config row follows in any case, with the row, lane and side of the move.
        if (Roll(4) == 0)
            table->FillBigBossIntoBox(&table.Pet('l'));
        else if (Roll(4) == 0)
            table->FillFriendPetIntoMatrix(lane, table->CanFillFriendPetIntoMatrix(lane));
        CRefreshPetConfig refresh;
        refresh.row = row;
        refresh.column = lane;
        refresh.isEnemy = isEnemy;
        refresh.cellType = Roll(5);
        refresh.cellPhase = 1 + Roll(kMaxUnitLevel);
        refresh.indexInTeam = Roll(6);
        refresh.erasePetUid = Roll(6);
        table->FillCellByConfig(&refresh);
    }

    bool PlayHalfBout(bool isEnemy)
    {
        // Nothing from before the bout may be undone after it, as erasing and attacks change the
        // units the commands refer to.
        commands.clear();
        if (isEnemy)
            table->FillEnemyInBout(nullptr);
        // False means that erasing and moving up did not come to rest, which Move reports as a
        // fault.
        if (!Settle(table, isEnemy))
            return false;
        table->CalBuff(isEnemy);
        for (CGridCell* unit : table->Units(isEnemy))
            unit->countdown = std::max(0, unit->countdown - 1);
        table->InitVectorCellsOfTriggerSkill(isEnemy);
        table->CalCellInAttack(isEnemy);
        for (CGridCell* attacker : table->attackList)
        {
            // Targets are removed only once the attack has been walked to its end, and only those
            // with no value left. The attacker goes afterwards in any case.
            for (CGridCell* target : CSkillConfigMgr::WalkAttack(table, attacker).targets)
                if (target->value == 0)
                    table->SetCellNULL(target, REMOVE_DEATH);
            table->SetCellNULL(attacker, REMOVE_DEATH);
        }
        // The attack tore its gaps in the other side, so that is the side to close up.
        table->SortAllCell(!isEnemy);
        return true;
    }

    // The order of the members counts when a game ends: the subscriptions, whose handlers use this
    // object, go first, then the commands, and only then the table they work on.
    std::mt19937 dice;
    FigureTracker figures;
    BattleTable table;
    std::vector<std::unique_ptr<COperCommand>> commands;
    EventSubscriptions subscriptions;
};
} // namespace

TEST(BoardInvariants, HoldAfterEveryMoveOfRandomPlay)
{
    // The default 5000 makes 20 games. A remainder is dropped, so 600 gives two games and anything
    // below 250 none.
    const int games = NumberFromEnvironment("FROSTMOOR_MOVES", 5000) / kMovesPerGame;
    const int firstSeed = NumberFromEnvironment("FROSTMOOR_SEED", 1);
    for (int seed = firstSeed; seed < firstSeed + games; ++seed)
    {
        RandomPlayer player(seed);
        // Stops at the first fault, since later moves on a broken board say nothing. Setting
        // FROSTMOOR_SEED to the reported seed makes the failing game the first one.
        for (int move = 0; move < kMovesPerGame; ++move)
            ASSERT_EQ(player.Move(), "") << "FROSTMOOR_SEED=" << seed << ", move " << move;
    }
}
