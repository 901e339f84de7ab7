// How the rules reach the screen. The board only sends events, so it runs with no scene at all; whoever shows it
// implements these two interfaces.
#pragma once

#include "battle/rules/Board.h"
#include "core/events/EventHandleQueue.h"

class CGridCell;

// What a cell can ask of its unit's figure.
class IUnitFigure
{
public:
    virtual ~IUnitFigure() = default;

    virtual void ReLoadData(CGridCell* cell) = 0;
    virtual void RefreshData(CGridCell* cell) = 0;
    virtual void RunCreateEffect(CGridCell* cell) = 0;
    virtual void RunCreateDefendEffect(CGridCell* cell) = 0;
    virtual void BuffHit(CGridCell* cell) = 0;
    virtual void RunSpeedEffect(CGridCell* cell) = 0;
};

using FigureAction = void (IUnitFigure::*)(CGridCell*);

// Keeps one figure for each unit, in the slot of the unit's head cell. Every call but OnUnitAdded may name a cell
// that has no figure.
class IBoardObserver
{
public:
    virtual ~IBoardObserver() = default;

    virtual void OnUnitAdded(CGridCell* cell) = 0;
    virtual void OnUnitMoved(CGridCell* cell, stBoardPoint target, float seconds) = 0;
    virtual void OnUnitsSwapped(CGridCell* first, CGridCell* second) = 0;
    virtual void OnUnitRemoved(CGridCell* cell, eRemoveKind kind, float delay) = 0;
    virtual void OnUnitAction(CGridCell* cell, FigureAction action) = 0;
};

// Turns the board's five figure events into calls of the observer, for as long as the subscriptions last.
void ObserveBoard(EventSubscriptions& subscriptions, IBoardObserver* observer);
