// One cell of a board. A unit's data lives in its head, the front-most, left-most cell that it covers; its other
// cells are parts that point to the head. An empty cell is its own head.
#pragma once

#include "battle/rules/BoardObserver.h"
#include "battle/rules/GridCellType.h"
#include "core/Masked.h"
#include "core/config/PetTables.h"

#include <memory>
#include <string>

class CAITree;
class CSpecialCellConfig;

// Layouts of the number that pops up over a unit.
inline constexpr const char* kNumberHit = "number_high.ccbi";
inline constexpr const char* kNumberHeal = "number_green.ccbi";
inline constexpr const char* kNumberBoost = "number_orange.ccbi";
inline constexpr const char* kNumberSkillDamage = "number_skill.ccbi";
inline constexpr const char* kNumberCountdown = "number_count.ccbi";

// Everything that travels with a unit when it changes cells. The initial values are those of an empty cell.
struct stCellContent
{
    const CGridCellType* cellType = CGridCelltypeFactory::CreatType(CELL_NONE);
    int unitSize = kSizeSmall;
    bool isOccupied = false;
    bool isHead = true;
    int level = 0;   // 0 for a common unit, else 1 to 3
    MaskedInt value; // a formation's attack, a wall's or common unit's life, a team cell's team life
    MaskedInt maxValue;
    MaskedInt countdown = -1; // bouts until a formation fires
    MaskedInt maxCountdown;

    CPetData* petData = nullptr; // null for walls
    unsigned petUid = 0;
    unsigned laneMatchUid = 0; // the pet that continues a run behind this unit
    unsigned rowMatchUid = 0;  // the pet that continues a run to its right; 0 for none
    unsigned colourUid = 0;    // middle and large common units: the small pet that they match

    // Set by the formation check, used up by the erase.
    bool attackMark = false;
    bool wallMark = false;
    bool keepsAsHead = false;
    int pendingLevel = 0;

    // Read by the next skill step.
    const CSkillConfig* pendingSkill = nullptr;
    bool isNewFormation = false;
    bool isLinked = false; // fires in the same bout as another formation
    bool enteredFromOutside = false;

    int attackDamage = 0; // what the attack in progress still carries
    int attacksLeft = 1;
    int attackRate = 100;
    bool isDestroyed = true; // attacks pass the cell by
    unsigned animSkillUid = 0;
    int shownNumber = 0;
    std::string numberEffect;

    CBuffConfig buff; // uid 0 is no buff
    bool isStunned = false;
    bool isUndying = false;
    int damageTakenRate = 100;
    int shieldRateA = 0;
    int shieldRateB = 0;

    const CSpecialCellConfig* specialConfig = nullptr;
    int behaviourState = 1; // the number of the last script rule that ran

    // What the side's big boss adds to the team life and to every layer of wall.
    MaskedInt bigBossLives;
    MaskedInt bigBossDefend;
};

class CGridCell : public stCellContent
{
public:
    CGridCell() = default;
    // A copy takes the content only: not the place, the links or the script tree.
    CGridCell(const CGridCell& other) : stCellContent(other) {}
    CGridCell& operator=(const CGridCell& other);

    eCellType Kind() const { return cellType->GetCellType(); }
    bool IsUnitHead() const { return isOccupied && isHead; }
    bool IsFormation() const { return IsUnitHead() && Kind() == CELL_ATTACK; }
    bool IsWall() const { return IsUnitHead() && Kind() == CELL_DEFEND; }
    bool IsMainCommonCell() const { return IsUnitHead() && level == 0; }
    bool IsTeamCell() const { return unitSize == kSizeTeamCell; }
    bool IsSmall() const { return unitSize == kSizeSmall; }
    bool IsMiddle() const { return unitSize == kSizeMiddle; }
    bool IsLarge() const { return unitSize == kSizeLarge; }
    int Height() const { return HeightOf(unitSize); }
    int Width() const { return WidthOf(unitSize); }
    int BoxWeight() const { return IsLarge() ? kPetBoxCapacity : unitSize; }
    // The next three are decided by a special cell's row; an ordinary unit is no boss, is operable and has speed.
    bool IsWorldBossPet() const;
    bool IsOperable() const;
    bool HasSpeed() const;
    // The cell's corner at which its figure stands: top left on the own board, bottom left on the enemy's.
    stBoardPoint MatrixToPoint() const;

    void Init();
    void InitNullCell(eRemoveKind kind, float delay);
    void FillMainCell(const BattleTeam& team, CPetData* pet, eCellType kind, int unitLevel, bool onEnemySide,
                      const CSpecialCellConfig* special);
    void FillSubCell(CPetData* pet, eCellType kind, CGridCell* headCell, bool onEnemySide);
    void NewBigCell(CPetData* pet, bool onEnemySide);
    void FillLifeData(BattleTeam& team, bool onEnemySide);

    void LevelUpCell(const BattleTeam& team);
    void ProductDefendCell(const BattleTeam& team);
    int WallLayerValue(const BattleTeam& team) const;
    void SetKind(eCellType kind) { cellType = CGridCelltypeFactory::CreatType(kind); }
    void SetFullValue(int amount);
    void SetCountdown(int bouts);
    void ClearMarks();
    void ClearShownNumber();
    void ClearBuff();
    // Lifts what a buff was doing, but leaves the buff on the unit.
    void ClearBuffEffects();

    // Null unless this is a special cell with a script.
    CAITree* CreateTree();
    void ClearAITree() { aiTree.reset(); }

    void EventForAddGamePet();
    void EventForMoveGamePet(stBoardPoint target, float seconds);
    void EventForDeleteGamePet(eRemoveKind kind, float delay);
    void EventForGamePet(FigureAction action);

    int row = -1;
    int lane = -1;
    bool isEnemy = false;
    CGridCell* head = this;
    // Heads of the neighbouring units, as of the last CGameData::ResetLink.
    CGridCell* frontLink = nullptr;
    CGridCell* backLink = nullptr;
    CGridCell* leftLink = nullptr;
    CGridCell* rightLink = nullptr;
    std::shared_ptr<CAITree> aiTree;

private:
    void BecomeHead(CPetData* pet, eCellType kind, bool onEnemySide, const CSpecialCellConfig* special);
    void FillCommon();
    void FillAttack(int unitLevel);
    void FillDefend(const BattleTeam& team, int unitLevel);
};

// The size of a pet's units. A size that the table gets wrong counts as large.
int UnitSizeOf(const CPetData& pet);
