// A board model with five known pets, whose boards are laid out and read back as text.
//
// Rows run from the front and are separated by "/"; trailing empty cells and rows are left out.
//     a b c    small common units        A B C    their formations       #    a wall
//     ma la    a middle, a large common unit of colour a                 M L  their formations
//     .        an empty cell             |        a part of a middle or large unit
// A digit after a formation or wall is its level, when that is above 1.
#pragma once

#include "battle/rules/GameData.h"

#include <string>

namespace test
{
//         attack  strong  speed  class
//     a      100      10      2      1     Every pet has 100 lives and 10 defence, so a team has 500 life and a
//     b      200      20      3      2     layer of wall is worth 50. The slots are 1 m, 2 l, 3 a, 4 b and 5 c.
//     c      300      30      1      3
//     m      400      40      4      4
//     l     1000     200      5      5
unsigned PetUid(char letter);
// Adds the five pets and the global values of battle to the tables. BattleTable does this too.
void AddBattleRows();
// Records of those pets, for InitBothTeam. They last as long as the process.
PetTeam MakeTeam(const std::string& letters = "mlabc");

void LayOut(CGameData& game, const std::string& text, bool isEnemy = kOwnSide);
std::string BoardText(CGameData& game, bool isEnemy = kOwnSide);
// Check, erase and fall, until nothing more forms. False when that does not end.
bool Settle(CGameData& game, bool isEnemy = kOwnSide);

class BattleTable
{
public:
    explicit BattleTable(const std::string& own = "", const std::string& enemy = "");

    CGameData* operator->() { return game.get(); }
    operator CGameData&() { return *game; }
    operator CGameData*() { return game.get(); }

    CGridCell& Own(int row, int lane) { return game->ownCells[row][lane]; }
    CGridCell& Enemy(int row, int lane) { return game->enemyCells[row][lane]; }
    std::string Text(bool isEnemy = kOwnSide) { return BoardText(*game, isEnemy); }
    CPetData& Pet(char letter, bool isEnemy = kOwnSide);
    // Units such as "a ma", oldest first.
    void FillBox(const std::string& units);

private:
    std::unique_ptr<CGameData> game;
};
} // namespace test
