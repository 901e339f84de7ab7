// The four kinds of cell, and what a level step does to each. They hold no state, so all cells share four objects.
#pragma once

#include "battle/rules/Board.h"
#include "core/player/PetData.h"

#include <map>

class CGridCell;

// Slot to pet. A battle owns copies of its pets, so skills never change the player's own records.
using BattleTeam = std::map<unsigned char, CPetData>;

class CGridCellType
{
public:
    virtual ~CGridCellType() = default;

    virtual eCellType GetCellType() const = 0;
    virtual void LevelUpCell(const BattleTeam& team, CGridCell* cell) const = 0;
};

class CGridCelltypeFactory
{
public:
    // Null for a number that is no kind.
    static const CGridCellType* CreatType(int type);
};
