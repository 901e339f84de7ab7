// The board model: everything that one battle knows about its two boards, and the rules that change them. It draws
// nothing; whatever happens to a unit is announced by an event (see BoardObserver.h).
#pragma once

#include "battle/rules/GridCell.h"

#include <array>
#include <list>
#include <memory>
#include <vector>

class CChapterConfig;
class CRefreshPetConfig;

// One triggered skill of a skill step.
class CSkillOnce
{
public:
    CGridCell* caster = nullptr;
    std::vector<CGridCell*> targets;
    const CSkillConfig* skill = nullptr;
};

// What the rules need to know about another player whose team is the enemy.
struct stOpponent
{
    bool isFriendChallenge = false;
    const CPetData* bigBoss = nullptr;
};

struct stPetsBySize
{
    std::vector<CPetData*> small;
    std::vector<CPetData*> middle;
    std::vector<CPetData*> large;
};

class CGameData
{
public:
    enum BattleTye
    {
        BATTLE_PVE = 0,
        BATTLE_PVP = 1,
        BATTLE_OTHER_PLAYER = 2,
        BATTLE_WORLD_BOSS = 3,
    };

    using Board = std::array<std::array<CGridCell, kBoardLanes>, kBoardRows>;

    CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;

    // Set-up, cells and counters (GameData.cpp).
    void ClearData();
    void InitBothTeam(const PetTeam& ownPets, const PetTeam& enemyPets, unsigned chapter, unsigned section,
                      const stOpponent* otherPlayer);
    void SetFriendPet(const CPetData* pet);
    bool IsPVE() const { return GetSection() != nullptr; }
    const CChapterConfig* GetSection() const;

    // Null off the board.
    CGridCell* CellAt(int row, int lane, bool isEnemy = kOwnSide);
    // The head of the unit that covers a cell; null for an empty cell and off the board.
    CGridCell* UnitAt(int row, int lane, bool isEnemy = kOwnSide);
    // The heads of a side's units, lane by lane, each lane from the front.
    std::vector<CGridCell*> Units(bool isEnemy);
    // Whether a unit of this size, with its head here, would lie on the board and on free cells.
    bool Fits(int unitSize, int row, int lane, bool isEnemy);
    CGridCell& TeamCell(bool isEnemy) { return isEnemy ? enemyTeamCell : ownTeamCell; }
    BattleTeam& Team(bool isEnemy) { return isEnemy ? enemyTeam : ownTeam; }
    CPetData* BigBoss(bool isEnemy) { return (isEnemy ? enemyBigBoss : ownBigBoss).get(); }

    // These three place a unit but leave the counting to the caller. A small unit replaces whatever is in its cell;
    // the other sizes need free cells.
    bool FillSmallCell(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy,
                       const CSpecialCellConfig* special = nullptr);
    bool FillMiddleCell(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy, unsigned colour = 0,
                        const CSpecialCellConfig* special = nullptr);
    bool FillLargeCell(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy, unsigned colour = 0,
                       const CSpecialCellConfig* special = nullptr);
    // Whichever of the three suits the pet. A wall is always small.
    bool FillCellBySize(int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy, unsigned colour = 0,
                        const CSpecialCellConfig* special = nullptr);
    void AddToCount(int cells, bool isEnemy);
    // Removes the unit that covers the cell, and returns its size.
    int SetCellNULL(CGridCell* cell, eRemoveKind kind = REMOVE_PLAIN, float delay = 0);
    void ResetLink(bool isEnemy);
    void CalculateStarCond(const CGridCell* cell);

    void SetBigBossValue(int gauge);
    void AddBigBossValueByBout();
    void AddBigBossValueByCombo(int chains);
    bool IsBigBossValueFull() const;
    void SetPVPEnemyBigBossValue(int gauge);
    void AddPVPEnemyBigBossValueByBout();
    bool IsPVPEnemyBigBossValueFull() const;

    // Finding runs (GameDataCheck.cpp). The check marks them and scores each lane run or merge, and each row run.
    static constexpr int kLaneRunScore = 1000;
    static constexpr int kRowRunScore = 1;
    int ErasableCheck(bool isEnemy);
    bool ErasableCheck4NoMark(bool isEnemy);
    bool IsCellsConnect(CGridCell* cell);

    // Applying the marks, and the fall to the front (GameDataErase.cpp). True when a unit moved.
    bool Erase(bool isEnemy);
    bool SortAllCell(bool isEnemy);

    // Moving units (GameDataMoves.cpp).
    void ExchangeCell(CGridCell* first, CGridCell* second, bool isEnemy);
    // Shifts rows targetRow to fromRow of a lane back, and brings the `rows` rows behind them to targetRow. A large
    // unit always moves whole. Units pushed past the last row are lost. False when nothing moved.
    bool MoveCells(int targetRow, int rows, int lane, int fromRow, bool isEnemy);
    bool MoveCellsHorizontal(int fromLane, int lanes, int row, int toLane, bool isEnemy);
    // Frees the cells of an own unit of this size by pushing back everything from there on.
    void MakeRoom(int unitSize, int row, int lane);

    // Fills (GameDataFills.cpp).
    void FillBothMatrix();
    void FillOwnMatrixInBout(int count);
    bool FillUnorderedSmallCell(int lane, int row, int index);
    bool FillAttackEnemyMatrix(int count);
    bool FillDefendEnemyMatrix(int count);
    void FillEnemyInBout(const CChapterConfig* section);
    bool FillCellByConfig(const CRefreshPetConfig* refresh);
    // These two give a row and a lane, or -1.
    int CanFillFriendPetIntoMatrix(int lane);
    int CanFillBigBossIntoMatrix(bool isEnemy);
    void FillFriendPetIntoMatrix(int lane, int row);
    bool FillEnemyBigBossIntoMatrix(int lane);

    // The player's operations and the pet box (GameDataOperations.cpp).
    CGridCell* EnableXiaxi(int lane);
    CGridCell* EnableShanghua(int lane, int& count);
    CGridCell* LastUnitOfLane(int lane);
    void PopCellFromMatrixIntoTmp(int count, int row, int lane);
    void PushCellIntoMatrixFromTmp(int count, int row, int lane);
    bool FillCellWithCell(const CGridCell& unit, int row, int lane);
    bool EraseCellOper(int row, int lane);
    void UndoEraseOper(const CGridCell& copy, int row, int lane);
    void UndoOwnMatrixFill(const std::vector<CGridCell*>& cells);
    // Needs an empty box.
    void FillBigBossIntoBox(CPetData* pet);
    bool ClearPetBoxCells();

    // The buff, skill and attack steps of a bout (GameDataSteps.cpp).
    bool CalBuff(bool isEnemy);
    bool InitSkillConfig4Cell(CGridCell* cell, int trigger);
    void InitVectorCellsOfTriggerSkill(bool isEnemy);
    void CalCellInAttack(bool isEnemy);

    Board ownCells; // [row][lane]
    Board enemyCells;
    CGridCell ownTeamCell; // the team's life and buff
    CGridCell enemyTeamCell;
    unsigned chapterUid = 0;
    unsigned sectionUid = 0;
    bool isWorldBoss = false;
    bool isResult = false; // from the end of the player's operations until the next player bout

    BattleTeam ownTeam;
    BattleTeam enemyTeam;
    std::unique_ptr<CPetData> ownBigBoss;
    std::unique_ptr<CPetData> enemyBigBoss;
    std::unique_ptr<CPetData> assistantPet;
    std::list<CPetData> specialPets;

    // Cells in use. The own count includes the pet box.
    MaskedInt ownCount;
    MaskedInt ownLimit;
    int enemyCount = 0;
    int enemyMax = 0;
    std::list<CGridCell> petBox; // oldest first
    int petBoxWeight = 0;
    std::vector<CGridCell*> lastFillCells;
    int attackFillChance = 0; // per mille
    int defenceFillChance = 0;

    std::vector<CGridCell*> newFormations; // one entry for each run since the last skill step
    std::vector<CSkillOnce> skillList;
    std::size_t skillCursor = 0;
    std::vector<CGridCell*> attackList;
    std::size_t attackCursor = 0;

    // The move that the behaviour tree chose.
    unsigned aiAppointedUid = 0; // the pet that the move needs; 0 when it removes a blocker
    int aiTargetRow = 0;
    int aiTargetLane = 0;
    int aiSecondLane = 0;

    // What the star conditions read. The bout cycle keeps the bout, idle, combo and link counters.
    MaskedInt bout;
    MaskedInt ownIdleBouts;
    MaskedInt enemyIdleBouts;
    MaskedInt ownCommonsLost;
    MaskedInt ownFormationsLost;
    MaskedInt ownWallsLost;
    MaskedInt ownMiddlesLost;
    MaskedInt ownLargesLost;
    MaskedInt enemyWallsDestroyed;
    MaskedInt enemyFormationsDestroyed;
    MaskedInt combosOfTwo; // at least two, and so on
    MaskedInt combosOfThree;
    MaskedInt combosOfFour;
    MaskedInt ownLinks;

    int ownBigBossBar = 0;
    int enemyBigBossBar = 0;
    MaskedInt assistantCountdown;
    MaskedInt worldBossDamage;

private:
    void TakeExtraPets(const stOpponent* otherPlayer);
    void ApplySkillsBeforeBattle();
    void ApplyBigBoss(bool isEnemy);
    const stPetsBySize& SortPetsBySize(bool isEnemy);
    bool FillTallCell(int unitSize, int lane, int row, CPetData* pet, eCellType kind, int level, bool isEnemy,
                      unsigned colour, const CSpecialCellConfig* special);
    CGridCell* PlaceDrawnOwnUnit(int middlesInFront, int largesInFront);
    CGridCell* PlaceDrawnEnemyFormation();

    stPetsBySize ownPetsBySize;
    stPetsBySize enemyPetsBySize;
};

inline CGridCell* CGameData::CellAt(int row, int lane, bool isEnemy)
{
    if (row < 0 || row >= RowsOf(isEnemy) || lane < 0 || lane >= kBoardLanes)
        return nullptr;
    return &(isEnemy ? enemyCells : ownCells)[row][lane];
}

inline CGridCell* CGameData::UnitAt(int row, int lane, bool isEnemy)
{
    CGridCell* cell = CellAt(row, lane, isEnemy);
    return cell && cell->isOccupied ? cell->head : nullptr;
}
