/*
 * Runs a tree of guarded nodes in which a leaf acts by sending an event. A guard is asked before
 * its node, and may write the target that the leaves below then read from the game data.
 */
#include "battle/ai/BevNode.h"

#include "battle/rules/GameData.h"

#include <algorithm>

namespace
{
// Sends the event only if the operation is possible; the answer tells the selector whether to
// stop.
bool AskIf(bool isPossible, eEventType operation, int word1 = 0)
{
    if (isPossible)
        SendEvent(operation, word1);
    return isPossible;
}
} // namespace

bool CBevNode::Evaluate(CGameData* game) const
{
    return (!precondition || precondition->ExternalCondition(game)) && DoEvaluate(game);
}

CBevNode* CBevNode::AddChildNode(std::unique_ptr<CBevNode> child)
{
    // The tree keeps ownership. The pointer stays valid as children grows, because only the
    // unique_ptrs move.
    return children.emplace_back(std::move(child)).get();
}

bool CBevNodePrioritySelector::DoEvaluate(CGameData* game) const
{
    return std::ranges::any_of(children, [game](const auto& child) { return child->Evaluate(game); });
}

bool CBevNode_shanghua::DoEvaluate(CGameData* game) const
{
    int count = 0;
    // The count filled in here travels with the event.
    const CGridCell* target = game->EnableShanghua(game->aiTargetLane, count);
    return AskIf(target != nullptr, EVENT_AUTO_OP_SLIDE_UP, count);
}

bool CBevNode_xiaxi::DoEvaluate(CGameData* game) const
{
    return AskIf(game->EnableXiaxi(game->aiTargetLane) != nullptr, EVENT_AUTO_OP_DRAG_DOWN);
}

bool CBevNode_delete::DoEvaluate(CGameData* game) const
{
    const CGridCell* unit = game->UnitAt(game->aiTargetRow, game->aiTargetLane);
    return AskIf(unit && unit->IsOperable(), EVENT_AUTO_OP_REMOVE);
}

bool CBevNode_fill::DoEvaluate(CGameData* game) const
{
    return AskIf(game->ownCount < game->ownLimit, EVENT_AUTO_OP_REFILL);
}

bool CBevNode_skip::DoEvaluate(CGameData*) const
{
    // Acts without a check, so siblings placed after it are never reached.
    SendEvent(EVENT_AUTO_OP_PASS);
    return true;
}

void AnnounceHint(eGuidOperType kind)
{
    SendEvent(EVENT_AUTO_OP_HINT, kind);
}
