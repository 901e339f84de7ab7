/*
 * Parses a script into an ordered list of rules and runs at most one of them for each trigger.
 * While parsing, a rule is open from its first precondition until its behaviourSet, which stores
 * it; a rule without that last token is never stored.
 */
#include "battle/ai/AITree.h"

#include "battle/rules/GridCell.h"
#include "core/Utility.h"

#include <algorithm>
#include <optional>

namespace
{
// Counted from "0", so ":", ";" and "<" stand for 10, 11 and 12. A token too short has type 0, which is nothing.
int TypeOf(const std::string& argument)
{
    return argument.size() > 1 ? argument[1] - '0' : 0;
}

// "(3:9001" gives "9001"; an argument of three characters or fewer gives an empty text.
std::string ParameterOf(const std::string& argument)
{
    return argument.size() > 3 ? argument.substr(3) : std::string();
}
} // namespace

std::shared_ptr<CAITree> CAITree::CreateAIByScript(std::string_view script)
{
    auto tree = std::make_shared<CAITree>();
    tree->ParseScript(script);
    return tree;
}

void CAITree::ParseScript(std::string_view script)
{
    const std::vector<std::string> tokens = CUtility::Split(script, '>');
    std::optional<CAIDetail> open;
    // A keyword needs an argument after it, so the last token is never read as a keyword.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    {
        const std::string& keyword = tokens[i];
        const std::string& argument = tokens[i + 1];
        if (keyword == "<precondition")
        {
            if (!open)
                open.emplace();
            if (auto precondition = CAIDetailFactory::CreateAIPrecondition(TypeOf(argument), ParameterOf(argument)))
                open->preconditions.push_back(std::move(precondition));
        }
        else if (keyword == "<execute")
        {
            // Ignored while no rule is open; a second action in the same rule replaces the first.
            if (open)
                open->action = CAIDetailFactory::CreateAINode(TypeOf(argument), ParameterOf(argument));
        }
        else if (keyword == "<behaviourSet")
        {
            if (open)
            {
                // The state is a single character in the place of the type: "(2" gives 2.
                open->behaviourSet = TypeOf(argument);
                rules.push_back(std::move(*open));
                open.reset();
            }
        }
        else
            continue;
        ++i; // the argument is used up too
    }
}

bool CAITree::ExecTree(IScriptHost* matrix, stEventArg* arg)
{
    // An action that moves or removes the unit makes the cell let go of this tree.
    const std::shared_ptr<CAITree> keepAlive = weak_from_this().lock();
    const CGridCell* cell = arg->word6.As<CGridCell>();
    const auto holds = [&](const auto& precondition) { return precondition->Condition(matrix, cell, arg->word1); };
    for (const CAIDetail& rule : rules)
    {
        if (!std::ranges::all_of(rule.preconditions, holds))
            continue;
        if (rule.action)
            rule.action->execute(matrix, arg, rule.behaviourSet);
        // The first rule that holds ends the search even without an action, and later rules are
        // not tried. The rule is read after its action ran, which keepAlive makes possible.
        return rule.action != nullptr;
    }
    return false;
}
