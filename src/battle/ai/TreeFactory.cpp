/*
 * Wires conditions to leaves as a tree in which earlier branches take precedence. InitTree lists
 * the branches of the root, and When hangs a selector with its condition under the parent, then
 * calls a function that adds a leaf or a whole sub-tree below it. The search sub-trees depend on
 * the run condition above them, because they read the pet and lanes that it has appointed in the
 * game data. The forHints flag is handed down unchanged, so one tree never mixes the two kinds of
 * leaf.
 */
#include "battle/ai/TreeFactory.h"

#include "battle/ai/MoveConditions.h"

namespace
{
// Conditions hold no state, so every branch that uses one shares one object.
template <class Condition>
CBevNode* CreateSelectorNode(CBevNode* parent)
{
    // Nodes keep only the address. The static object is complete before the factory's constructor
    // ends, so it is also destroyed after the factory.
    static const Condition condition;
    return parent->AddChildNode(std::make_unique<CBevNodePrioritySelector>(&condition));
}

template <class Acting, class Hinting>
void NewLeaf(CBevNode* parent, bool forHints)
{
    if (forHints)
        parent->AddChildNode(std::make_unique<Hinting>());
    else
        parent->AddChildNode(std::make_unique<Acting>());
}

constexpr auto NewShanghuaNode = NewLeaf<CBevNode_shanghua, CBevNode_shanghua4Reminder>; // slide up
constexpr auto NewXiaxiNode = NewLeaf<CBevNode_xiaxi, CBevNode_xiaxi4Reminder>;          // drag down
constexpr auto NewDeleteNode = NewLeaf<CBevNode_delete, CBevNode_delete4Reminder>;
constexpr auto NewFillNode = NewLeaf<CBevNode_fill, CBevNode_fill4Reminder>;
constexpr auto NewSkipNode = NewLeaf<CBevNode_skip, CBevNode_skip4Reminder>;

// One branch: when the condition holds, go on with a leaf or a sub-tree.
template <class Condition>
void When(CBevNode* parent, void (*then)(CBevNode*, bool), bool forHints)
{
    then(CreateSelectorNode<Condition>(parent), forHints);
}

void SearchOneUnit(CBevNode* node, bool forHints)
{
    When<COneAppointedPetInMatrix>(node, NewXiaxiNode, forHints);
    When<CBlockedOneAppointedPetInMatrix>(node, NewDeleteNode, forHints);
}

// Branches that can drag a unit down at once come before those that must first spend an operation
// on removing a blocker.
void SearchTwoUnits(CBevNode* node, bool forHints)
{
    When<COneAndOneAppointedPetInMatrix>(node, NewXiaxiNode, forHints);
    When<CTwoAppointedPetInMatrix>(node, NewXiaxiNode, forHints);
    When<CBlockedOneAndOneAppointedPetInMatrix>(node, NewXiaxiNode, forHints);
    When<CBlockedTwoAppointedPetInMatrix>(node, NewDeleteNode, forHints);
    When<CBlockedOneAndBlockedOneAppointedPetInMatrix>(node, NewDeleteNode, forHints);
    When<CBlockedBlockedTwoAppointedPetInMatrix>(node, NewDeleteNode, forHints);
}

void BringOneUnit(CBevNode* node, bool forHints)
{
    When<CMoreThanTwoAppointedPetInBox>(node, NewShanghuaNode, forHints);
    When<COneAppointedPetInBox>(node, NewShanghuaNode, forHints);
    When<CNoneAppointedPetInBox>(node, SearchOneUnit, forHints);
}

// With one unit already in the box only one more is searched for; once it is dragged down, a later
// run finds two in the box and slides them up.
void BringTwoUnits(CBevNode* node, bool forHints)
{
    When<CMoreThanTwoAppointedPetInBox>(node, NewShanghuaNode, forHints);
    When<COneAppointedPetInBox>(node, SearchOneUnit, forHints);
    When<CNoneAppointedPetInBox>(node, SearchTwoUnits, forHints);
}
} // namespace

CTreeFactory* CTreeFactory::ShareTreeFactory()
{
    static CTreeFactory factory(false);
    return &factory;
}

CTreeFactory* CTreeFactory::ShareTreeFactory4Reminder()
{
    static CTreeFactory factory(true);
    return &factory;
}

// The strategy, best move first.
void CTreeFactory::InitTree(bool forHints)
{
    When<CLargeLackTwoWithTwoInPetBox>(&root, NewShanghuaNode, forHints);
    When<CAnySizeExceptLargeLackTwoWithTwoInPetBox>(&root, NewShanghuaNode, forHints);
    When<CAnySizeLackOneWithOneInPetBox>(&root, NewShanghuaNode, forHints);
    When<CLargeSizeLeakOne4Attack>(&root, NewDeleteNode, forHints);
    When<CAnySizeExceptLargeLeakOne4Attack>(&root, NewDeleteNode, forHints);
    When<CAnySizeLackOne>(&root, BringOneUnit, forHints);
    When<CLargeSizeLeakTwo4Attack>(&root, NewDeleteNode, forHints);
    When<CAnySizeExceptLargeLeakTwo4Attack>(&root, NewDeleteNode, forHints);
    When<CLargeLackTwo>(&root, BringTwoUnits, forHints);
    When<CAnySizeExceptLargeBlockByOne>(&root, NewDeleteNode, forHints);
    When<CAnySizeExceptLargeLackTwo>(&root, BringTwoUnits, forHints);
    // With a limit of 30, a count of 18 leaves room for 12 and refills here; a count of 25 waits
    // for the later refill branch, after the removals.
    When<CCellCanFillMoreThan10>(&root, NewFillNode, forHints);
    When<CAnySizeLeakOne4Defend>(&root, NewDeleteNode, forHints);
    When<CDeleteAnyLargeCell>(&root, NewDeleteNode, forHints);
    When<CCellCanFillMoreThan1>(&root, NewFillNode, forHints);
    // This condition always holds, so a branch added below it would never get its turn.
    When<CSkipAtLastTree>(&root, NewSkipNode, forHints);
}
