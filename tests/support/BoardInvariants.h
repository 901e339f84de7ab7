// What must hold of a board model between any two moves, and of the figures that follow its events.
#pragma once

#include "battle/rules/GameData.h"

#include <map>
#include <string>

namespace test
{
// Describes the first invariant that is broken; empty when all hold.
std::string BrokenInvariant(CGameData& game);

// Follows the figure events as the battle scene does, with a point for a figure.
class FigureTracker : public IBoardObserver
{
public:
    FigureTracker() { ObserveBoard(subscriptions, this); }

    // Empty when every unit has a figure on its cell, and there is no other figure.
    std::string Mismatch(CGameData& game) const;

private:
    void OnUnitAdded(CGridCell* cell) override { figures[cell] = cell->MatrixToPoint(); }
    void OnUnitMoved(CGridCell* cell, stBoardPoint target, float seconds) override;
    void OnUnitsSwapped(CGridCell* first, CGridCell* second) override;
    void OnUnitRemoved(CGridCell* cell, eRemoveKind, float) override { figures.erase(cell); }
    void OnUnitAction(CGridCell*, FigureAction) override {}

    std::map<const CGridCell*, stBoardPoint> figures;
    EventSubscriptions subscriptions;
};
} // namespace test
