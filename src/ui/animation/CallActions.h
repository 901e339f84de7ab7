// Call actions that carry arguments for a member function, for the steps of the battle's sequences:
// `CCallBoolFun::create(this, &CGridMatrix::Attack, true)`. They hold their target, but not what the arguments point
// to.
#pragma once

#include "platform/engine/actions/Action.h"

class CGridCell;
class CSkillConfig;
struct stEventArg;

template <class... Arguments>
class CCallMemberFun : public engine::Call
{
public:
    // With a null function the action does nothing.
    template <class Target, class Owner>
    static CCallMemberFun* create(Target* target, void (Owner::*function)(Arguments...), Arguments... arguments)
    {
        auto* action = engine::make<CCallMemberFun>();
        action->initWithTarget(target, function, arguments...);
        return action;
    }

    template <class Target, class Owner>
    void initWithTarget(Target* target, void (Owner::*function)(Arguments...), Arguments... arguments)
    {
        setTarget(target);
        bound = [=] {
            if (target && function)
                (target->*function)(arguments...);
        };
    }

    CCallMemberFun* clone() const
    {
        auto* copy = engine::make<CCallMemberFun>();
        copy->setTarget(getTarget());
        copy->bound = bound;
        return copy;
    }

    void execute() override { bound(); }

private:
    std::function<void()> bound = [] {};
};

using CCallEventFun = CCallMemberFun<stEventArg*>;
using CCallBoolFun = CCallMemberFun<bool>;
using CCallAttackSkillFun =
    CCallMemberFun<CGridCell*, std::vector<CGridCell*>*, bool, const CSkillConfig*, const char*>;
using CCallAttackAnimaFun = CCallMemberFun<CGridCell*, const CSkillConfig*>;
