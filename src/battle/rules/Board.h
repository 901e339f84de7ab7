// The shape of the two boards and the small enumerations that the battle rules share.
// Row 0 is the front row, next to the other side; lane 0 is the left lane.
#pragma once

#include "core/player/PetData.h"

constexpr int kBoardLanes = 6;
constexpr int kBoardRows = 6;
constexpr int kEnemyRows = 3;
constexpr int kBoardCells = kBoardLanes * kBoardRows;
constexpr int kLastLane = kBoardLanes - 1;

// Values of an "isEnemy" argument.
constexpr bool kOwnSide = false;
constexpr bool kEnemySide = true;

constexpr int RowsOf(bool isEnemy)
{
    return isEnemy ? kEnemyRows : kBoardRows;
}

// Cells that a unit covers: a middle unit is one lane by two rows, a large one two by two.
constexpr int kSizeTeamCell = 0;
constexpr int kSizeSmall = kPetSizeSmall;
constexpr int kSizeMiddle = kPetSizeMiddle;
constexpr int kSizeLarge = kPetSizeLarge;

constexpr int HeightOf(int unitSize)
{
    return unitSize > kSizeSmall ? 2 : 1;
}

constexpr int WidthOf(int unitSize)
{
    return unitSize == kSizeLarge ? 2 : 1;
}

constexpr int kMaxUnitLevel = 3;
constexpr int kPetBoxCapacity = 3;
constexpr unsigned kWallPetUid = 11111;
constexpr unsigned kTeamCellPetUid = 22222;

enum eCellType
{
    CELL_NONE = 0,
    CELL_COMMON = 1, // a plain unit that has not formed anything
    CELL_ATTACK = 2, // a formation: it counts down, then attacks along its lane
    CELL_DEFEND = 3, // a wall
};

// How a unit leaves its cell, which decides what its figure plays.
enum eRemoveKind
{
    REMOVE_PLAIN = 0,
    REMOVE_DOUBLE_TAP = 1,
    REMOVE_DRAG_DOWN = 2,
    REMOVE_DEATH = 3,
    REMOVE_DEATH_DELAYED = 4,
};

// The player's four operations, as hints and the battle guide number them.
enum eGuidOperType : int
{
    OPER_NONE = 0,
    OPER_DRAG_DOWN = 1,
    OPER_SLIDE_UP = 2,
    OPER_REMOVE = 3,
    OPER_REFILL = 4,
    // Buttons that only the guide points at.
    OPER_PASS_BUTTON = 5,
    OPER_VIEW_BUTTON = 6,
};

// A point of the 640 by 960 battle layer.
struct stBoardPoint
{
    int x = 0;
    int y = 0;
};

constexpr int kCellWidth = 96;
constexpr int kCellHeight = 74;
