/*
 * Builds the conditions and actions of a cell script, and runs the actions. The factory turns a
 * type number and a text into an object, and a rule's conditions then answer without changing the
 * cell. CAINode::execute first stores the rule's new state in the cell, then calls the action's
 * Start. From there the trigger must go on in one way only: the action tells the host when, hands
 * it the argument or ends the battle, or else Start returns false and execute goes on at once.
 */
#include "battle/ai/AIDetail.h"

#include "battle/rules/BattleMath.h"
#include "battle/rules/GameData.h"
#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"

#include <algorithm>

namespace
{
// How long the host waits before it goes on after a move or a call; the other two are for the end
// of the battle and for a death.
constexpr float kStepSeconds = 0.2F;
constexpr float kEndSeconds = 0.5F;
constexpr float kDeathSeconds = 0.75F;

// The percentage divides, and scripts are written for that: 200 means at most half, 400 at most a quarter.
bool IsWornDown(const CGridCell& cell, int percent)
{
    // With maxValue 1000 and 200 the limit is 1000 * 100.0 / 200 = 500, so a value of 500 passes
    // and 501 does not. Zero is answered apart because it cannot divide: it holds for whatever has
    // a positive maximum. The 100.0 makes this floating-point arithmetic, so a large maximum
    // cannot overflow an int and no fraction is cut off.
    return percent == 0 ? cell.maxValue > 0 : cell.maxValue * 100.0 / percent >= cell.value;
}

struct CTriggerPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    // The trigger is the word1 of the event argument, passed in by CAITree::ExecTree.
    bool Condition(IScriptHost*, const CGridCell*, int trigger) const override { return trigger == number; }
};

struct CCurValuePercentPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost*, const CGridCell* cell, int) const override
    {
        return cell && IsWornDown(*cell, number);
    }
};

struct CCurValueValuePrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    // The limit itself counts here, while the two life bar value tests below need less: with 500,
    // a cell at 500 passes but a bar at 500 does not.
    bool Condition(IScriptHost*, const CGridCell* cell, int) const override { return cell && cell->value <= number; }
};

struct COwnLifebarPercentPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost* matrix, const CGridCell*, int) const override
    {
        // The own team's bar is a cell of its own in the game data, so this test works without a
        // script cell.
        return IsWornDown(matrix->GetGameData()->ownTeamCell, number);
    }
};

struct COwnLifebarValuePrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost* matrix, const CGridCell*, int) const override
    {
        return matrix->GetGameData()->ownTeamCell.value < number;
    }
};

struct CEnemyLifebarPercentPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost* matrix, const CGridCell*, int) const override
    {
        return IsWornDown(matrix->GetGameData()->enemyTeamCell, number);
    }
};

struct CEnemyLifebarValuePrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost* matrix, const CGridCell*, int) const override
    {
        return matrix->GetGameData()->enemyTeamCell.value < number;
    }
};

struct CBoutPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost* matrix, const CGridCell*, int) const override
    {
        return matrix->GetGameData()->bout == number;
    }
};

struct CBehaviourCountPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost*, const CGridCell* cell, int) const override
    {
        // Compares with the state that CAINode::execute stored when an earlier rule ran. A rule
        // that asks for 1 can thus follow one whose behaviourSet is 1, which lets a script go
        // through phases.
        return cell && cell->behaviourState == number;
    }
};

struct CRandomPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    // Draws anew at each check. ExecTree stops at the first precondition that fails, so the draw
    // is made only if those listed before it hold.
    bool Condition(IScriptHost*, const CGridCell*, int) const override { return DrawBelow(100) <= number; }
};

struct CRowPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost*, const CGridCell* cell, int) const override { return cell && cell->row == number; }
};

struct CColumnPrecondition final : CAIPrecondition
{
    using CAIPrecondition::CAIPrecondition;
    bool Condition(IScriptHost*, const CGridCell* cell, int) const override { return cell && cell->lane == number; }
};

struct CIdleNode final : CAINode
{
    using CAINode::CAINode;
    bool Start(IScriptHost& matrix, stEventArg* arg, CGridCell*) const override
    {
        // Goes on within this call, with no delay.
        matrix.DoAfterCellAI(arg);
        return true;
    }
};

// "a,b": b lanes along the row, to the left when negative. Any a but 0 only waits.
struct CMoveNode final : CAINode
{
    using CAINode::CAINode;
    bool Start(IScriptHost& matrix, stEventArg* arg, CGridCell* cell) const override
    {
        const std::vector<int> numbers = CUtility::SplitInts(parameter);
        if (!cell || numbers.size() < 2)
            return false;
        // Bounds the script's number before it is used, so that neither the sum below nor std::abs
        // can overflow.
        const int lanes = std::clamp(numbers[1], -kBoardLanes, kBoardLanes);
        const int goal = cell->lane + lanes;
        // The span is given by its lower and upper lane. From lane 3 with -2 the goal is 1, and
        // the call gets 1, 2 lanes, the row and 3.
        if (numbers[0] == 0)
            matrix.GetGameData()->MoveCellsHorizontal(std::min(cell->lane, goal), std::abs(lanes), cell->row,
                                                      std::max(cell->lane, goal), cell->isEnemy);
        // The wait is the same whether or not something moved, which is what makes the other
        // values a pause.
        matrix.DoAfterCellAILater(arg, kStepSeconds);
        return true;
    }
};

// Places the unit of a refresh row.
struct CCallNode final : CAINode
{
    using CAINode::CAINode;
    bool Start(IScriptHost& matrix, stEventArg* arg, CGridCell*) const override
    {
        // The parameter is the uid looked up in the refresh table; the script's own cell plays no
        // part.
        matrix.GetGameData()->FillCellByConfig(FindConfig<CRefreshPetConfig>(CUtility::ToInt(parameter)));
        matrix.DoAfterCellAILater(arg, kStepSeconds);
        return true;
    }
};

// "layout,timeline,timeline..."
struct CAnimaNode final : CAINode
{
    using CAINode::CAINode;
    bool Start(IScriptHost& matrix, stEventArg* arg, CGridCell*) const override
    {
        const std::vector<std::string> names = CUtility::Split(parameter);
        // A layout needs at least one timeline. Otherwise nothing is started, and execute goes on.
        if (names.size() < 2)
            return false;
        // The host gets the argument along with the timelines, so no DoAfterCellAI call belongs
        // here; it would go on a second time.
        matrix.ShowScriptAnimation(names.front(), {names.begin() + 1, names.end()}, arg);
        return true;
    }
};

struct CStoryNode final : CAINode
{
    using CAINode::CAINode;
    bool Start(IScriptHost& matrix, stEventArg* arg, CGridCell*) const override
    {
        // The host's answer is passed on: if it shows no story, execute goes on with the trigger.
        return matrix.ShowScriptStory(CUtility::ToInt(parameter), arg);
    }
};

struct CWinOrLoseNode final : CAINode
{
    using CAINode::CAINode;
    bool Start(IScriptHost& matrix, stEventArg*, CGridCell*) const override
    {
        // A broken script must not read as 0 and lose the battle.
        if (parameter.find_first_of("0123456789") == std::string::npos)
            return false;
        // Any number but 0 wins. The argument is left alone, since the battle ends here instead of
        // going on.
        matrix.EndBattleByScript(CUtility::ToInt(parameter) != 0, kEndSeconds);
        return true;
    }
};

struct CSuicideNode final : CAINode
{
    using CAINode::CAINode;
    bool Start(IScriptHost& matrix, stEventArg* arg, CGridCell* cell) const override
    {
        matrix.GetGameData()->SetCellNULL(cell, REMOVE_DEATH);
        // Waits 0.75 seconds, longer than the 0.2 of a move or a call.
        matrix.DoAfterCellAILater(arg, kDeathSeconds);
        return true;
    }
};

// The class at place `type` of the list, counted from 1.
template <class Base, class... Classes>
std::unique_ptr<Base> CreateByType(int type, const std::string& parameter)
{
    std::unique_ptr<Base> made;
    // The fold runs from left to right and raises place once for each class, so type 2 builds the
    // second class alone. A type of 0, or one past the end of the list, matches no place and
    // leaves the pointer null.
    int place = 0;
    ((++place == type ? void(made = std::make_unique<Classes>(parameter)) : void()), ...);
    return made;
}
} // namespace

// The text is converted once, here, so a check only compares numbers.
CAIPrecondition::CAIPrecondition(const std::string& parameter) : number(CUtility::ToInt(parameter)) {}

void CAINode::execute(IScriptHost* matrix, stEventArg* arg, int behaviourSet) const
{
    // Stored first: the action may take the unit to another cell, and the host may free the argument.
    auto* cell = arg->word6.As<CGridCell>();
    // Written before Start, since afterwards the cell may no longer hold this unit. The state
    // therefore changes even when the action cannot be carried out.
    if (cell)
        cell->behaviourState = behaviourSet;
    // A Start that returns false must not have scheduled anything itself, or the trigger would go
    // on twice.
    if (!Start(*matrix, arg, cell))
        matrix->DoAfterCellAI(arg);
}

std::unique_ptr<CAIPrecondition> CAIDetailFactory::CreateAIPrecondition(int type, const std::string& parameter)
{
    // The order is part of the script format: a class put in anywhere but at the end shifts the
    // types after it and changes what existing scripts mean.
    return CreateByType<CAIPrecondition,
                        CTriggerPrecondition,             // 1
                        CCurValuePercentPrecondition,     // 2
                        CCurValueValuePrecondition,       // 3
                        COwnLifebarPercentPrecondition,   // 4
                        COwnLifebarValuePrecondition,     // 5
                        CEnemyLifebarPercentPrecondition, // 6
                        CEnemyLifebarValuePrecondition,   // 7
                        CBoutPrecondition,                // 8
                        CBehaviourCountPrecondition,      // 9
                        CRandomPrecondition,              // 10
                        CRowPrecondition,                 // 11
                        CColumnPrecondition               // 12
                        >(type, parameter);
}

std::unique_ptr<CAINode> CAIDetailFactory::CreateAINode(int type, const std::string& parameter)
{
    // Here too the place in the list is the type in the script, so new actions belong at the end.
    return CreateByType<CAINode,
                        CIdleNode,      // 1
                        CMoveNode,      // 2
                        CCallNode,      // 3
                        CAnimaNode,     // 4
                        CStoryNode,     // 5
                        CWinOrLoseNode, // 6
                        CSuicideNode    // 7
                        >(type, parameter);
}
