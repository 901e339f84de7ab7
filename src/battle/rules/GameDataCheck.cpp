// The formation check: which units stand in a run. It only marks them; Erase applies the marks.
#include "battle/rules/GameData.h"

#include <algorithm>
#include <span>

namespace
{
constexpr int kShortestRun = 3;
constexpr int kShortestDoubleRun = 5;
constexpr float kGatherSeconds = 0.5F;

// A unit at the top level takes in another only once it is nearly worn down.
bool IsTooStrongToMerge(const CGridCell& unit)
{
    return unit.level == kMaxUnitLevel && unit.value >= 0.3 * unit.maxValue;
}

// The two units are asked for different things: the one in front for its laneMatchUid, the one
// behind for its petUid. With no unit behind there is no match.
bool MatchesUnitBehind(const CGridCell& cell)
{
    return cell.backLink && cell.backLink->petUid == cell.laneMatchUid;
}

bool ContinuesRowRun(const CGridCell& cell)
{
    const CGridCell* right = cell.rightLink;
    return cell.IsMainCommonCell() && cell.IsSmall() && right && right->IsSmall() && right->level == 0 &&
           right->petUid == cell.rowMatchUid;
}

// One pass over one side. The lanes come first and yield lane runs, patterns around large units
// and merges; the rows follow and yield walls. Each find adds to the score in both modes, while
// marks, events and entries in newFormations come only when isMarking is set.
class FormationCheck
{
public:
    FormationCheck(CGameData& model, bool onEnemySide, bool marking)
        : game(model), isEnemy(onEnemySide), isMarking(marking)
    {
    }

    int Run()
    {
        game.ResetLink(isEnemy);
        for (int lane = 0; lane < kBoardLanes; ++lane)
            WalkLane(lane);
        for (int row = 0; row < RowsOf(isEnemy); ++row)
            WalkRow(row);
        return score;
    }

private:
    void WalkLane(int lane)
    {
        const int lastRow = RowsOf(isEnemy) - 1;
        runLength = 0;
        for (int row = 0; row < lastRow;)
        {
            CGridCell& cell = *game.CellAt(row, lane, isEnemy);
            // A unit marked by an earlier find is not free, so a small unit taken by a large
            // pattern in one lane is not used again in the next.
            const bool isFreeHead = cell.IsUnitHead() && !cell.attackMark;
            if (isFreeHead && cell.level > 0)
            {
                CloseLaneRun();
                TryMerge(cell);
            }
            else if (isFreeHead && cell.IsLarge())
            {
                CloseLaneRun();
                TryLargePattern(cell);
            }
            else if (isFreeHead && MatchesUnitBehind(cell))
            {
                // A unit behind of the same colour but another level is not added, and the run
                // stays open for now. That unit is not at level 0, so the next step closes the run
                // before it tries a merge.
                if (cell.backLink->level == cell.level)
                    ExtendLaneRun(cell);
                // The loop never visits the last row, so a run that reaches it has to be closed
                // here, at the last pair.
                if (row == lastRow - 1)
                    CloseLaneRun();
            }
            else
                CloseLaneRun();
            row += cell.Height();
        }
    }

    void ExtendLaneRun(CGridCell& cell)
    {
        if (runLength == 0)
            run[runLength++] = &cell;
        run[runLength++] = game.CellAt(cell.row + cell.Height(), cell.lane, isEnemy);
    }

    void CloseLaneRun()
    {
        const int length = std::exchange(runLength, 0);
        if (length < kShortestRun)
            return;
        // A run of four forms only three; the last unit stays common.
        const int used = length < kShortestDoubleRun ? kShortestRun : length;
        // Three or four units give a head with two members and one level; five give a head with
        // four members and two levels.
        FormAround(*run[0], std::span(run).subspan(1, used - 1), length < kShortestDoubleRun ? 1 : 2);
    }

    // A large unit needs four small ones of its colour: two rows behind it, in both of its lanes.
    void TryLargePattern(CGridCell& large)
    {
        CGridCell* first = large.backLink;
        CGridCell* second = first ? first->backLink : nullptr;
        // This one test also covers a missing first unit. The right neighbours may still be null;
        // hasItsColour turns those down.
        if (!second)
            return;
        const std::array members{first, second, first->rightLink, second->rightLink};
        const auto hasItsColour = [&](const CGridCell* unit) {
            return unit && unit->level == 0 && unit->petUid == large.laneMatchUid;
        };
        if (std::ranges::all_of(members, hasItsColour))
            FormAround(large, members, 1);
    }

    // A formation or wall takes in a level-1 unit of its own kind that stands right behind it.
    void TryMerge(CGridCell& unit)
    {
        if (!MatchesUnitBehind(unit) || unit.backLink->level != 1 || IsTooStrongToMerge(unit))
            return;
        score += CGameData::kLaneRunScore;
        if (!isMarking)
            return;
        Gather(unit, std::array{unit.backLink}, 1);
        if (unit.IsFormation())
            NoteNewFormation(unit);
    }

    void FormAround(CGridCell& head, std::span<CGridCell* const> members, int levels)
    {
        score += CGameData::kLaneRunScore;
        if (!isMarking)
            return;
        NoteNewFormation(head);
        if (game.IsCellsConnect(&head))
            SendEvent(EVENT_FORMATION_LINKED, isEnemy);
        Gather(head, members, levels);
    }

    // Sets the marks that Erase reads: attackMark with keepsAsHead raises a unit, attackMark alone
    // removes it. A run of five thus leaves one unit with a pendingLevel of 2 and four to be
    // cleared.
    static void Gather(CGridCell& head, std::span<CGridCell* const> members, int levels)
    {
        head.attackMark = head.keepsAsHead = true;
        head.pendingLevel = levels;
        head.EventForGamePet(&IUnitFigure::RunCreateEffect);
        for (CGridCell* member : members)
        {
            member->attackMark = true;
            member->keepsAsHead = false;
            member->pendingLevel = levels;
            member->EventForMoveGamePet(head.MatrixToPoint(), kGatherSeconds);
        }
    }

    void WalkRow(int row)
    {
        int start = 0;
        for (int lane = 0; lane < kBoardLanes; ++lane)
        {
            // The cell that fails this test is still the last one of its run. If lanes 2 to 4
            // match, lanes 2 and 3 continue, lane 4 does not, and 4 - 2 + 1 = 3 cells become
            // walls.
            if (ContinuesRowRun(*game.CellAt(row, lane, isEnemy)))
                continue;
            if (lane - start + 1 >= kShortestRun)
                MarkWalls(row, start, lane);
            start = lane + 1;
        }
    }

    void MarkWalls(int row, int firstLane, int lastLane)
    {
        score += CGameData::kRowRunScore;
        if (!isMarking)
            return;
        // attackMark is left as it is, so a unit can stand in a lane run and a row run at once.
        // Erase looks at wallMark first and builds the wall.
        for (int lane = firstLane; lane <= lastLane; ++lane)
            game.CellAt(row, lane, isEnemy)->wallMark = true;
        NoteNewFormation(*game.CellAt(row, firstLane, isEnemy));
    }

    void NoteNewFormation(CGridCell& cell)
    {
        cell.isNewFormation = true;
        game.newFormations.push_back(&cell);
    }

    CGameData& game;
    const bool isEnemy;
    const bool isMarking;
    int score = 0;
    std::array<CGridCell*, kBoardRows> run{};
    int runLength = 0;
};
} // namespace

int CGameData::ErasableCheck(bool isEnemy)
{
    return FormationCheck(*this, isEnemy, true).Run();
}

bool CGameData::ErasableCheck4NoMark(bool isEnemy)
{
    return FormationCheck(*this, isEnemy, false).Run() != 0;
}

// Not a mere query: it sets isLinked on the cell and on every formation of its side whose
// countdown equals the speed of the cell's pet, and Erase then raises the values of linked
// formations. Walls and cells without pet data link to nothing.
bool CGameData::IsCellsConnect(CGridCell* cell)
{
    if (cell->IsWall() || !cell->petData)
        return false;
    const int firesIn = cell->petData->speed;
    bool found = false;
    for (CGridCell* unit : Units(cell->isEnemy))
        if (unit->IsFormation() && unit->countdown == firesIn)
            unit->isLinked = cell->isLinked = found = true;
    return found;
}
