/*
 * Finds the config row for a moment of the battle and turns it into a visual or a board check,
 * according to its guideType. Animations and stories carry the row's uid with them, and
 * GuideOverEvent uses it to find the row again and send the event that lets the battle go on. A
 * finger has no such callback and stays until the guide is cleared. A board check either asks for
 * a rollback and plays a page about it, or ends the operations if none remain.
 */
#include "shell/guide/BattleGuide.h"

#include "battle/rules/GameData.h"
#include "core/Utility.h"
#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"
#include "core/events/EventHandleQueue.h"
#include "shell/guide/ArrowPage.h"
#include "ui/animation/AnimaPage.h"
#include "ui/overlays/DragOverlays.h"
#include "ui/story/StoryPage.h"

namespace
{
// The "guideType" column.
enum GuideType
{
    kTapThroughPage = 1,
    kAnimation = 2,
    kStory = 3,
    kFinger = 4,
    kBoardCheck = 5,
};

constexpr int kPageTag = 975;

void EndOperations()
{
    constexpr float kDelay = 0.3f;
    // The event's arguments are words, so the delay in seconds is packed into one.
    SendEvent(EVENT_PLAYER_OPERATIONS_DONE, 0, 0, FloatToWord(kDelay));
}

bool HoldsPet(CGameData& board, int column, int row, int petUid)
{
    // CellAt takes the row first, while the guide's values name the column first. A place without
    // a cell counts as not holding the pet.
    const CGridCell* cell = board.CellAt(row, column);
    return cell && cell->petUid == static_cast<unsigned>(petUid);
}
} // namespace

CBattleGuide* CBattleGuide::Create()
{
    auto* guide = make<CBattleGuide>();
    guide->setContentSize(kDesignSize);
    return guide;
}

const CBattleGuideConfig* CBattleGuide::GetBattleConfig(int sectionUid, eGuideTime time, int bout,
                                                        std::optional<int> operationsLeft)
{
    return FindConfigIf<CBattleGuideConfig>([&](const CBattleGuideConfig& row) {
        if (row.sectionUid != sectionUid || row.guideTime != time)
            return false;
        // Section and moment already match here. For the other moments the bout must match too,
        // and the operations left count only if the caller gave them: with bout 2 and 1 left, a
        // row of bout 2 with 1 remaining fits, and one with 0 does not.
        return time == GUIDE_AFTER_FIRST_FILL || time == GUIDE_ANY_TIME ||
               (row.boutCount == bout && (!operationsLeft || row.operTimeRemainCount == *operationsLeft));
    });
}

const char* CBattleGuide::GetFingerTimeline(eGuidOperType operation)
{
    switch (operation)
    {
    case OPER_DRAG_DOWN:
        return "finger_06";
    case OPER_SLIDE_UP:
        return "finger_07";
    case OPER_REMOVE:
    case OPER_VIEW_BUTTON:
        return "finger_01";
    case OPER_REFILL:
    case OPER_PASS_BUTTON:
        return "finger_02";
    default:
        return "";
    }
}

Rect CBattleGuide::GetRectByRowAndColumn(eGuidOperType operation, int column, int row)
{
    // Columns are 96 wide and start at 32, so column 2 begins at 224.
    const float x = 96.f * column + 32;
    switch (operation)
    {
    case OPER_DRAG_DOWN:
    case OPER_SLIDE_UP:
        // Dragging and sliding work on a whole column, so the row is ignored.
        return {x, 0, 96, 776};
    case OPER_REMOVE:
        // Rows count downwards from the top: row 0 lies at 536 and row 3 at 314.
        return {x, 536 - 74.f * row, 96, 74};
    case OPER_REFILL:
        return {493, 0, 142, 66};
    case OPER_PASS_BUTTON:
        return {585, 183, 55, 57};
    case OPER_VIEW_BUTTON:
        return {518, 905, 123, 55};
    default:
        return {};
    }
}

void CBattleGuide::ReloadGuide(const CBattleGuideConfig* row, CGameData* board)
{
    // Comes before the tests, so a null row simply takes away what is shown.
    ClearGuide();
    // A check of no cells passes, or its bout would never end.
    if (!row || (row->guideValue.empty() && row->guideType != kBoardCheck))
        return;
    switch (row->guideType)
    {
    case kTapThroughPage:
        return PlayPage<CAnimaPage>(*row, row->guideValue);
    case kAnimation:
        return PlayPage<CAnimaDirectlyOver>(*row, row->guideValue);
    case kStory:
        return addChild(CStoryPage::Create(
            CUtility::ToInt(row->guideValue), [this](stEventArg* arg) { GuideOverEvent(arg); }, stEventArg(row->uid),
            kDesignSize));
    case kFinger:
        return PointAt(CUtility::SplitInts(row->guideValue));
    case kBoardCheck:
        return CheckBoard(*row, *board);
    default:
        return;
    }
}

template <class Page>
void CBattleGuide::PlayPage(const CBattleGuideConfig& row, const std::string& fileAndTimelines)
{
    const std::vector<std::string> items = CUtility::Split(fileAndTimelines);
    // Without this, front() and begin() + 1 below would reach into an empty list.
    if (items.empty())
        return;
    // The page hands back the stEventArg it was given, and its uid tells GuideOverEvent which row
    // has ended.
    const auto done = [this](stEventArg* arg) { GuideOverEvent(arg); };
    PlaceCentred(this,
                 Page::Create(items.front(), {items.begin() + 1, items.end()}, done, stEventArg(row.uid), kDesignSize),
                 0, kPageTag);
}

// The operation, then the column and the row where it needs them.
void CBattleGuide::PointAt(const std::vector<int>& values)
{
    if (values.empty())
        return;
    const auto operation = static_cast<eGuidOperType>(values.front());
    // The row is read only when there are exactly three values. An operation on a whole column
    // needs two, and a button needs just the first.
    const Rect target =
        GetRectByRowAndColumn(operation, values.size() >= 2 ? values[1] : 0, values.size() == 3 ? values[2] : 0);
    PlaceCentred(this, CArrowPage::Create(GetFingerTimeline(operation), target, kDesignSize));
}

// The values are triplets of column, row and pet.
void CBattleGuide::CheckBoard(const CBattleGuideConfig& row, CGameData& board)
{
    const std::vector<int> values = CUtility::SplitInts(row.guideValue);
    // The bound drops an incomplete triplet at the end: of seven values, the first six are
    // checked.
    for (size_t i = 0; i + 2 < values.size(); i += 3)
    {
        if (HoldsPet(board, values[i], values[i + 1], values[i + 2]))
            continue;
        // The first wrong cell settles it. The return skips EndOperations, so the player's
        // operations are not ended by a failed check.
        SendEvent(EVENT_GUIDE_OPERATION_UNDONE, row.rollbackOperCount);
        return PlayPage<CAnimaPage>(row, row.rollbackCcbi);
    }
    // Earlier checks of the same bout pass silently, because the player still has operations to
    // make.
    if (row.operTimeRemainCount == 0)
        EndOperations();
}

void CBattleGuide::GuideOverEvent(stEventArg* arg)
{
    const auto* row = FindConfig<CBattleGuideConfig>(arg->word1);
    // Happens before the row is tested, so the page goes even if its uid finds nothing.
    removeChildByTag(kPageTag);
    if (!row)
        return;
    if (row->guideTime == GUIDE_AFTER_FIRST_FILL)
        SendEvent(EVENT_ENEMY_BOUT_BEGIN);
    else if (row->guideTime == GUIDE_AFTER_ENEMY_BOUT)
        SendEvent(EVENT_PLAYER_BOUT_DUE);
    else if (row->guideTime == GUIDE_AT_PLAYER_BOUT)
        SendEvent(EVENT_PLAYER_BOUT_BEGUN);
    else if (row->guideTime == GUIDE_AFTER_OPERATION && row->guideType != kFinger && row->guideType != kBoardCheck &&
             row->operTimeRemainCount == 0)
        EndOperations();
}
