/*
 * Translates between board text and the cells of a CGameData. LayOut splits the text into tokens
 * and Place turns each into a unit; BoardText does the reverse through CellText. Both directions
 * rest on a pet's uid being a fixed base plus its letter. Place finds its pets in the game's own
 * teams, so a game must have been given its teams, as BattleTable does, before anything is laid
 * out.
 */
#include "support/TextBoard.h"

#include "platform/host/Fresh.h"
#include "support/Tables.h"

#include <sstream>
#include <stdexcept>

namespace test
{
namespace
{
struct stTestPet
{
    char letter;
    int size;
    int attack;
    int strong;
    int speed;
};

// The order counts: AddBattleRows numbers the classes along it, from 1 for a to 5 for l.
constexpr stTestPet kPets[] = {{'a', kSizeSmall, 100, 10, 2},
                               {'b', kSizeSmall, 200, 20, 3},
                               {'c', kSizeSmall, 300, 30, 1},
                               {'m', kSizeMiddle, 400, 40, 4},
                               {'l', kSizeLarge, 1000, 200, 5}};
constexpr unsigned kFirstUid = 1000;
constexpr int kMaxSettleRounds = 100;

// 'a' is 97, so uid 1097 reads as a. Uids outside 1001 to 1122, such as the 0 of no pet, give '?'.
char LetterOf(unsigned petUid)
{
    return petUid > kFirstUid && petUid <= PetUid('z') ? static_cast<char>(petUid - kFirstUid) : '?';
}

// The result points into the game's team, so changes through it reach the game. It is null when
// that side has no such pet, as for the '#' of a wall.
CPetData* FindPet(CGameData& game, char letter, bool isEnemy)
{
    for (auto& [slot, pet] : game.Team(isEnemy))
        if (pet.petUid == PetUid(letter))
            return &pet;
    return nullptr;
}

// "ma" is a common m with the colour uid of a, 1097; "M3" is a formation of m at level 3; "#2" is
// a wall at level 2, placed with a null pet. A small common unit has one letter and passes colour
// 0.
void Place(CGameData& game, const std::string& token, int row, int lane, bool isEnemy)
{
    const char letter = token[0];
    const eCellType kind = letter == '#' ? CELL_DEFEND : std::isupper(letter) ? CELL_ATTACK : CELL_COMMON;
    const int level = std::isdigit(token.back()) ? token.back() - '0' : 1;
    const unsigned colour = kind == CELL_COMMON && token.size() > 1 ? PetUid(token[1]) : 0;
    CPetData* pet = FindPet(game, static_cast<char>(std::tolower(letter)), isEnemy);
    // FillCellBySize takes the lane first, while UnitAt and CellAt take the row first.
    if (!game.FillCellBySize(lane, row, pet, kind, level, isEnemy, colour))
        throw std::invalid_argument("cannot place " + token);
    // The size is read back from the board, since a wall has no pet to tell it.
    game.AddToCount(game.UnitAt(row, lane, isEnemy)->unitSize, isEnemy);
}

std::string CellText(const CGridCell& cell)
{
    // A unit is written once, at its head; its other cells become "|", which LayOut skips.
    if (!cell.IsUnitHead())
        return cell.isOccupied ? "|" : ".";
    const char letter = LetterOf(cell.petUid);
    if (cell.Kind() == CELL_COMMON)
        return cell.IsSmall() ? std::string{letter} : std::string{letter, LetterOf(cell.colourUid)};
    const std::string level = cell.level > 1 ? std::to_string(cell.level) : "";
    return (cell.IsWall() ? '#' : static_cast<char>(std::toupper(letter))) + level;
}

void DropTrailing(std::string& text, const std::string& ending)
{
    while (text.ends_with(ending))
        text.resize(text.size() - ending.size());
}
} // namespace

unsigned PetUid(char letter)
{
    return kFirstUid + letter;
}

void AddBattleRows()
{
    // The row of a stands for the whole set. Returning here also keeps any global that a test has
    // changed since the first call.
    if (FindConfig<CPetDataConfig>(PetUid('a')))
        return;
    std::uint8_t petClass = 0;
    for (const stTestPet& pet : kPets)
    {
        CPetDataConfig& row = AddRow<CPetDataConfig>(PetUid(pet.letter));
        row.petSize = pet.size;
        row.petClass = ++petClass;
        row.petAttack = pet.attack;
        row.petStrongValue = pet.strong;
        row.petSpeed = pet.speed;
        row.petLives = 100;
        row.petDefend = 10;
    }
    const std::pair<const char*, float> globals[] = {
        {"iGlobalBattlePetCount", 24},    {"iGlobalEnemyMax", 14},           {"iGlobalEnemyDefenceMax", 6},
        {"iGlobalSmallArmyFill", 10},     {"iGlobalMediumArmyFill", 4},      {"iGlobalLargeArmyFill", 3},
        {"iGlobalMediumFillMax", 2},      {"iGlobalLargeFillMax", 2},        {"iGlobalSmallEnemyFill", 10},
        {"iGlobalMediumEnemyFill", 5},    {"iGlobalLargeEnemyFill", 5},      {"iGlobalChainAttackAdd", 500},
        {"iGlobalAttackFillRound", 700},  {"iGlobalAttackFillRoundMin", 1},  {"iGlobalAttackRefreshCount", 3},
        {"iGlobalDefenceFillRound", 500}, {"iGlobalDefenceFillRoundMin", 1}, {"iGlobalDefenceRefreshCount", 3}};
    for (const auto& [name, value] : globals)
        SetGlobal(name, value);
}

PetTeam MakeTeam(const std::string& letters)
{
    // The team holds pointers into this map, whose elements stay where they are when others are
    // added. A later call with the same letter resets the record that earlier teams point to.
    static fresh::Fresh<std::map<char, CPetData>> kept;
    std::map<char, CPetData>& records = kept.value;
    // Has to come before FindConfig below, whose result is used unchecked.
    AddBattleRows();
    PetTeam team;
    for (const char letter : letters)
    {
        CPetData& pet = records[letter];
        pet.petUid = PetUid(letter);
        pet.config = FindConfig<CPetDataConfig>(pet.petUid);
        pet.attack = pet.config->petAttack;
        pet.strongValue = pet.config->petStrongValue;
        pet.lives = pet.config->petLives;
        pet.defend = pet.config->petDefend;
        pet.speed = pet.config->petSpeed;
        team.emplace(team.size() + 1, &pet);
    }
    return team;
}

void LayOut(CGameData& game, const std::string& text, bool isEnemy)
{
    std::istringstream tokens(text);
    int row = 0;
    int lane = 0;
    for (std::string token; tokens >> token; ++lane)
    {
        if (token == "/")
        {
            ++row;
            // The loop's own ++lane brings this to 0 for the next token. In "a . b / c", b stands
            // at row 0, lane 2 and c at row 1, lane 0.
            lane = -1;
        }
        else if (token != "." && token != "|")
            Place(game, token, row, lane, isEnemy);
    }
}

std::string BoardText(CGameData& game, bool isEnemy)
{
    std::string text;
    for (int row = 0; row < RowsOf(isEnemy); ++row)
    {
        std::string line;
        for (int lane = 0; lane < kBoardLanes; ++lane)
            line += (lane > 0 ? " " : "") + CellText(*game.CellAt(row, lane, isEnemy));
        // An empty row shrinks to "." here, and the last call below removes it as " / ."; a board
        // with nothing on it reads ".".
        DropTrailing(line, " .");
        text += (row > 0 ? " / " : "") + line;
    }
    DropTrailing(text, " / .");
    return text;
}

bool Settle(CGameData& game, bool isEnemy)
{
    for (int round = 0; round < kMaxSettleRounds; ++round)
    {
        const bool found = game.ErasableCheck(isEnemy) != 0;
        if (found)
            game.Erase(isEnemy);
        // Runs even when nothing was erased, so units laid out with gaps before them fall too.
        game.SortAllCell(isEnemy);
        // The fall may have brought new matches together, so the board is looked at once more
        // before it counts as settled.
        if (!found && !game.ErasableCheck4NoMark(isEnemy))
            return true;
    }
    return false;
}

BattleTable::BattleTable(const std::string& own, const std::string& enemy)
{
    const PetTeam team = MakeTeam();
    game = std::make_unique<CGameData>();
    game->InitBothTeam(team, team, 0, 0, nullptr);
    LayOut(*game, own, kOwnSide);
    LayOut(*game, enemy, kEnemySide);
}

CPetData& BattleTable::Pet(char letter, bool isEnemy)
{
    // The letter must be in that side's team, as the pointer is not checked.
    return *FindPet(*game, letter, isEnemy);
}

void BattleTable::FillBox(const std::string& units)
{
    std::istringstream tokens(units);
    for (std::string token; tokens >> token;)
    {
        // Each passes through the back right corner of the board, which has to be free.
        const int size = UnitSizeOf(Pet(token[0]));
        // A unit of height h starts h rows before the end, so its last row is the board's last;
        // the same goes for lanes.
        const int row = kBoardRows - HeightOf(size);
        const int lane = kBoardLanes - WidthOf(size);
        Place(*game, token, row, lane, kOwnSide);
        // Taking the unit off at once frees the corner for the next token, and makes the box's
        // order that of the text.
        game->PopCellFromMatrixIntoTmp(1, row, lane);
    }
}
} // namespace test
