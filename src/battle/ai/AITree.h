// The script of a special cell: a list of rules, of which the first whose preconditions all hold runs its action.
// A script is a text of tokens split at ">", for example
//     <precondition>(1:6><precondition>(8:3><execute>(3:9001><behaviourSet>(2
// In an argument the second character is the type, and the parameter starts at the fourth.
#pragma once

#include "battle/ai/AIDetail.h"

#include <string_view>

class CAITree : public std::enable_shared_from_this<CAITree>
{
public:
    static std::shared_ptr<CAITree> CreateAIByScript(std::string_view script);

    // True when an action was started; it then tells the host when to go on.
    bool ExecTree(IScriptHost* matrix, stEventArg* arg);

private:
    void ParseScript(std::string_view script);

    std::vector<CAIDetail> rules;
};
