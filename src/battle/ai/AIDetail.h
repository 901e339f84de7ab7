// One rule of a special cell's script, and the preconditions and actions that rules are made of.
#pragma once

#include "battle/ai/ScriptHost.h"

#include <memory>

class CGridCell;

class CAIPrecondition
{
public:
    explicit CAIPrecondition(const std::string& parameter);
    virtual ~CAIPrecondition() = default;

    // The cell may be null.
    virtual bool Condition(IScriptHost* matrix, const CGridCell* cell, int trigger) const = 0;

protected:
    const int number;
};

class CAINode
{
public:
    explicit CAINode(std::string text) : parameter(std::move(text)) {}
    virtual ~CAINode() = default;

    void execute(IScriptHost* matrix, stEventArg* arg, int behaviourSet) const;

protected:
    // False when the action cannot be carried out; the trigger then goes on at once.
    virtual bool Start(IScriptHost& matrix, stEventArg* arg, CGridCell* cell) const = 0;

    const std::string parameter;
};

class CAIDetail
{
public:
    std::vector<std::unique_ptr<CAIPrecondition>> preconditions;
    std::unique_ptr<CAINode> action; // may be null
    int behaviourSet = 0;
};

// Both give null for an unknown type.
class CAIDetailFactory
{
public:
    static std::unique_ptr<CAIPrecondition> CreateAIPrecondition(int type, const std::string& parameter);
    static std::unique_ptr<CAINode> CreateAINode(int type, const std::string& parameter);
};
