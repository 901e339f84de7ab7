// The nodes of the move behaviour tree. A leaf answers whether it acted; the first one that does ends the run.
#pragma once

#include "battle/rules/Board.h"

#include <memory>
#include <vector>

class CGameData;

class CBevNodePrecondition
{
public:
    virtual ~CBevNodePrecondition() = default;
    virtual bool ExternalCondition(CGameData* game) const = 0;
};

class CBevNode
{
public:
    explicit CBevNode(const CBevNodePrecondition* guard = nullptr) : precondition(guard) {}
    virtual ~CBevNode() = default;

    bool Evaluate(CGameData* game) const;
    CBevNode* AddChildNode(std::unique_ptr<CBevNode> child);

protected:
    virtual bool DoEvaluate(CGameData*) const { return true; }

    std::vector<std::unique_ptr<CBevNode>> children;

private:
    const CBevNodePrecondition* precondition;
};

// Tries its children in order, until one acts.
class CBevNodePrioritySelector final : public CBevNode
{
public:
    using CBevNode::CBevNode;

private:
    bool DoEvaluate(CGameData* game) const override;
};

// The leaves of auto battle. Each checks its operation, and asks the control layer for it with an event.
class CBevNode_shanghua final : public CBevNode
{
    bool DoEvaluate(CGameData* game) const override;
};

class CBevNode_xiaxi final : public CBevNode
{
    bool DoEvaluate(CGameData* game) const override;
};

class CBevNode_delete final : public CBevNode
{
    bool DoEvaluate(CGameData* game) const override;
};

class CBevNode_fill final : public CBevNode
{
    bool DoEvaluate(CGameData* game) const override;
};

class CBevNode_skip final : public CBevNode
{
    bool DoEvaluate(CGameData* game) const override;
};

// The leaves of the hint tree announce their operation without checking it. A pass gets no hint.
void AnnounceHint(eGuidOperType kind);

template <eGuidOperType Kind>
class CBevNodeHint final : public CBevNode
{
    bool DoEvaluate(CGameData*) const override
    {
        AnnounceHint(Kind);
        return true;
    }
};

using CBevNode_shanghua4Reminder = CBevNodeHint<OPER_SLIDE_UP>;
using CBevNode_xiaxi4Reminder = CBevNodeHint<OPER_DRAG_DOWN>;
using CBevNode_delete4Reminder = CBevNodeHint<OPER_REMOVE>;
using CBevNode_fill4Reminder = CBevNodeHint<OPER_REFILL>;
using CBevNode_skip4Reminder = CBevNode;
