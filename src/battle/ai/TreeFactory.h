// The move behaviour tree: the whole strategy of auto battle, and the source of the move hints. It picks one
// operation for the player's side. The same tree is built twice, with leaves that act and with leaves that announce.
#pragma once

#include "battle/ai/BevNode.h"

class CTreeFactory
{
public:
    static CTreeFactory* ShareTreeFactory();
    static CTreeFactory* ShareTreeFactory4Reminder();

    // The own board's links must be fresh (CGameData::ResetLink). May be called again from a leaf's event.
    bool Run(CGameData* game) const { return root.Evaluate(game); }

private:
    explicit CTreeFactory(bool forHints) { InitTree(forHints); }
    void InitTree(bool forHints);

    CBevNodePrioritySelector root;
};
