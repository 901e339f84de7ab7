/*
 * Fills, empties, upgrades and reports the cells of a board. A new unit passes through BecomeHead
 * and then one fill function for its kind, and its event goes out last, when the content is
 * complete. Later steps change that content in place and ask for a new look through further
 * events, which carry a pointer to the cell. The script tree is tied to the content, so refilling,
 * overwriting or emptying a cell drops it.
 */
#include "battle/rules/GridCell.h"

#include "battle/ai/AITree.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleSources.h"
#include "core/config/CampaignTables.h"

#include <algorithm>

namespace
{
// Row 0 is the front on both sides. Own row 2 lies two cell heights below 610, enemy row 2 two
// above 643.
constexpr int kBoardLeft = 32;
constexpr int kOwnFrontY = 610;
constexpr int kEnemyFrontY = 643;
constexpr unsigned char kHeroSlot = 1;
} // namespace

int UnitSizeOf(const CPetData& pet)
{
    // A pet without a table row counts as small.
    const int size = pet.config ? pet.config->petSize : kSizeSmall;
    return size == kSizeSmall || size == kSizeMiddle ? size : kSizeLarge;
}

CGridCell& CGridCell::operator=(const CGridCell& other)
{
    // Without this test a self-assignment would lose the script tree.
    if (this == &other)
        return *this;
    stCellContent::operator=(other);
    ClearAITree();
    return *this;
}

bool CGridCell::IsWorldBossPet() const
{
    return specialConfig && specialConfig->isBoss != 0;
}

bool CGridCell::IsOperable() const
{
    return !specialConfig || specialConfig->isOperable != 0;
}

bool CGridCell::HasSpeed() const
{
    return !specialConfig || specialConfig->hasSpeed != 0;
}

stBoardPoint CGridCell::MatrixToPoint() const
{
    return {kBoardLeft + kCellWidth * lane,
            isEnemy ? kEnemyFrontY + kCellHeight * row : kOwnFrontY - kCellHeight * row};
}

void CGridCell::Init()
{
    stCellContent empty;
    // The big boss's additions are not the unit's own, so they must outlast it.
    empty.bigBossLives = bigBossLives;
    empty.bigBossDefend = bigBossDefend;
    // This flag survives emptying; BecomeHead clears it when the cell is filled again.
    empty.enteredFromOutside = enteredFromOutside;
    // The number of a killing blow is shown after the unit has gone.
    empty.shownNumber = shownNumber;
    empty.numberEffect = std::move(numberEffect);
    stCellContent::operator=(std::move(empty));
    head = this;
    frontLink = backLink = leftLink = rightLink = nullptr;
    ClearAITree();
}

void CGridCell::InitNullCell(eRemoveKind kind, float delay)
{
    // The event goes first, because it hands out this cell and Init wipes the content that a
    // receiver may read.
    EventForDeleteGamePet(kind, delay);
    Init();
}

// The pet may be null only for a wall: the common and attack branches read it at once. For a
// middle or large common unit colourUid must be set beforehand, as FillCommon copies it into the
// lane match.
void CGridCell::FillMainCell(const BattleTeam& team, CPetData* pet, eCellType kind, int unitLevel, bool onEnemySide,
                             const CSpecialCellConfig* special)
{
    BecomeHead(pet, kind, onEnemySide, special);
    if (kind == CELL_COMMON)
        FillCommon();
    else if (kind == CELL_ATTACK)
        FillAttack(unitLevel);
    else if (kind == CELL_DEFEND)
        FillDefend(team, unitLevel);
    EventForAddGamePet();
}

void CGridCell::BecomeHead(CPetData* pet, eCellType kind, bool onEnemySide, const CSpecialCellConfig* special)
{
    isOccupied = isHead = true;
    attackMark = wallMark = isDestroyed = enteredFromOutside = false;
    head = this;
    isEnemy = onEnemySide;
    petData = pet;
    SetKind(kind);
    // This has to be set before the fill functions run, since they take match numbers and speed
    // from it.
    specialConfig = special;
    behaviourState = 1;
    ClearAITree();
}

void CGridCell::FillCommon()
{
    petUid = petData->petUid;
    unitSize = UnitSizeOf(*petData);
    // A small unit is matched by its own pet in both directions. A larger one looks for its small
    // pet behind it and for nothing to its right.
    laneMatchUid = IsSmall() ? petUid : colourUid;
    rowMatchUid = IsSmall() ? petUid : 0;
    if (specialConfig)
    {
        laneMatchUid = specialConfig->columnUid;
        rowMatchUid = IsSmall() ? specialConfig->rowUid : 0;
    }
    level = 0;
    countdown = 0;
    SetFullValue(petData->strongValue);
}

void CGridCell::FillAttack(int unitLevel)
{
    petUid = petData->petUid;
    unitSize = UnitSizeOf(*petData);
    laneMatchUid = specialConfig ? static_cast<unsigned>(specialConfig->columnUid) : petUid;
    rowMatchUid = 0;
    level = unitLevel;
    SetCountdown(petData->speed);
    // Such a boss counts as ready from the start, while maxCountdown keeps the pet's speed.
    if (isEnemy && IsWorldBossPet() && !HasSpeed())
        countdown = 0;
    // A level 2 unit whose pet has attack 150 starts with 300.
    SetFullValue(Truncate(static_cast<double>(level) * petData->attack));
}

void CGridCell::FillDefend(const BattleTeam& team, int unitLevel)
{
    petData = nullptr;
    petUid = kWallPetUid;
    unitSize = kSizeSmall;
    laneMatchUid = specialConfig ? static_cast<unsigned>(specialConfig->rowUid) : kWallPetUid;
    rowMatchUid = 0;
    level = unitLevel;
    countdown = 0;
    // With a layer worth 120, a level 2 wall gets 240.
    SetFullValue(Truncate(static_cast<double>(level) * WallLayerValue(team)));
}

// A part gets no value, level or event of its own; those belong to the head. The pet must not be
// null, because its size is read.
void CGridCell::FillSubCell(CPetData* pet, eCellType kind, CGridCell* headCell, bool onEnemySide)
{
    isOccupied = true;
    isHead = isDestroyed = false;
    head = headCell;
    isEnemy = onEnemySide;
    petData = pet;
    SetKind(kind);
    unitSize = UnitSizeOf(*pet);
}

void CGridCell::NewBigCell(CPetData* pet, bool onEnemySide)
{
    // Unlike FillMainCell this sends no event, which suits a unit that is put into the pet box.
    BecomeHead(pet, CELL_ATTACK, onEnemySide, nullptr);
    FillAttack(1);
}

void CGridCell::FillLifeData(BattleTeam& team, bool onEnemySide)
{
    const auto hero = team.find(kHeroSlot);
    // This points into the team's map, so the team must outlive the cell's use of it.
    petData = hero == team.end() ? nullptr : &hero->second;
    petUid = kTeamCellPetUid;
    isOccupied = true;
    isEnemy = onEnemySide;
    unitSize = kSizeTeamCell;
    countdown = 0;

    // The big boss's lives must be in place before this sum. With 50 from the boss, a player base
    // of 100 and pets of 300 and 200, the own side starts with 650.
    int lives = AddSaturated(bigBossLives, isEnemy ? 0 : PlayerBaseLives());
    for (const auto& [slot, pet] : team)
        lives = AddSaturated(lives, pet.lives);
    SetFullValue(lives);
}

void CGridCell::LevelUpCell(const BattleTeam& team)
{
    isDestroyed = false;
    laneMatchUid = petUid;
    rowMatchUid = 0;
    level = std::min(level + pendingLevel, kMaxUnitLevel);
    // The kind's step reads pendingLevel, so it is zeroed only afterwards. A common unit with 2
    // pending levels becomes a level 2 formation.
    cellType->LevelUpCell(team, this);
    pendingLevel = 0;
    EventForGamePet(&IUnitFigure::ReLoadData);
}

void CGridCell::ProductDefendCell(const BattleTeam& team)
{
    isDestroyed = false;
    petData = nullptr;
    SetKind(CELL_DEFEND);
    petUid = laneMatchUid = kWallPetUid;
    rowMatchUid = colourUid = 0;
    // A common unit has level 0 and so becomes a wall of level 1, worth one layer.
    level = std::min(level + 1, kMaxUnitLevel);
    SetFullValue(WallLayerValue(team));
    EventForGamePet(&IUnitFigure::ReLoadData);
    EventForGamePet(&IUnitFigure::RunCreateDefendEffect);
}

int CGridCell::WallLayerValue(const BattleTeam& team) const
{
    // Only the own side gets the player's base defence; the enemy's layer rests on its boss and
    // pets.
    int defend = AddSaturated(bigBossDefend, isEnemy ? 0 : PlayerBaseDefend());
    for (const auto& [slot, pet] : team)
        defend = AddSaturated(defend, pet.defend);
    return defend;
}

void CGridCell::SetFullValue(int amount)
{
    value = amount;
    maxValue = amount;
}

void CGridCell::SetCountdown(int bouts)
{
    countdown = bouts;
    maxCountdown = bouts;
}

void CGridCell::ClearMarks()
{
    attackMark = wallMark = keepsAsHead = false;
    pendingLevel = 0;
}

void CGridCell::ClearShownNumber()
{
    shownNumber = 0;
    numberEffect.clear();
}

void CGridCell::ClearBuff()
{
    buff.Init();
    ClearBuffEffects();
}

void CGridCell::ClearBuffEffects()
{
    // These are the neutral values: 100 percent leaves damage as it is, and shield rates of 0 hold
    // nothing back.
    damageTakenRate = 100;
    isStunned = isUndying = false;
    shieldRateA = shieldRateB = 0;
    EventForGamePet(&IUnitFigure::RefreshData);
}

CAITree* CGridCell::CreateTree()
{
    ClearAITree();
    // A script name of "0" stands for no script. The cell keeps ownership, so the returned pointer
    // is good only until the tree is next cleared.
    if (specialConfig && specialConfig->AiScript != "0")
        aiTree = CAITree::CreateAIByScript(specialConfig->AiScript);
    return aiTree.get();
}

void CGridCell::EventForAddGamePet()
{
    SendEvent(EVENT_BOARD_UNIT_ADDED, stEventArg().With(this));
}

void CGridCell::EventForMoveGamePet(stBoardPoint target, float seconds)
{
    // The time travels as a word, so a receiver has to turn it back into a float.
    SendEvent(EVENT_BOARD_UNIT_MOVED, stEventArg(target.x, target.y, FloatToWord(seconds)).With(this));
}

void CGridCell::EventForDeleteGamePet(eRemoveKind kind, float delay)
{
    SendEvent(EVENT_BOARD_UNIT_REMOVED, stEventArg(kind, 0, FloatToWord(delay)).With(this));
}

void CGridCell::EventForGamePet(FigureAction action)
{
    stEventArg_fun arg;
    arg.With(this);
    arg.fun = action;
    SendEvent(EVENT_BOARD_UNIT_ACTION, arg);
}
