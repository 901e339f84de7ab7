/*
 * Shows the running activities with a badge for the rewards waiting in each, and opens an
 * activity's page beside the list. That page is a child of this one, placed just past its right
 * edge, so moving the list carries it into view. The way back starts with an event from the child.
 */
#include "economy/missions/ActivityPage.h"

#include "core/player/ActivityList.h"
#include "economy/missions/ActivityInfoPage.h"
#include "ui/CountBadge.h"
#include "ui/lists/Tables.h"

namespace
{
constexpr float kSlideSeconds = 0.5f;
}

CActivityCell* CActivityCell::Create(unsigned index)
{
    auto* cell = make<CActivityCell>();
    cell->setContentSize({552, 180});
    cell->ReloadData(index);
    return cell;
}

void CActivityCell::ReloadData(unsigned index)
{
    removeAllChildren();
    const int activity = static_cast<int>(index);
    // An index that the list no longer knows leaves an empty cell.
    if (!ActivityList().GetActivityDataByIdx(activity))
        return;
    AddActivityIcon(this, activity, {30, 20});
    playLayout(this, "room_tip.ccbi", BadgeTimeline(ActivityList().GetCanReceiveCount(activity)), {30, 30});
}

CActivityPage* CActivityPage::Create()
{
    auto* page = make<CActivityPage>();
    page->init();
    return page;
}

void CActivityPage::init()
{
    setHonoursAnchor(true);
    setPosition(centre());
    Dim(getContentSize());
    table = Place(background, MakeTopDownTable(this, {552, 592}), {0, 30});
    table->setDelegate(this);
    // Shows what is already known; the answer to the request below reloads the table.
    ReloadData();
    ActivityList().RequestData();
}

void CActivityPage::onEnter()
{
    CPopOverPage::onEnter();
    inScene.Add({EVENT_ACTIVITIES_ARRIVED, EVENT_ACTIVITY_COUNTS_CHANGED, EVENT_ACTIVITY_INFO_CLOSED}, this,
                &CActivityPage::OnEvent);
}

void CActivityPage::OnEvent(stEventArg* arg)
{
    if (arg->Type() == EVENT_ACTIVITY_INFO_CLOSED)
        runAction(sequence({SlideTo(320), call([this] { RemoveAcitivityInfoPage(); })}));
    else
        ReloadData();
}

// Moves that overlap would add up and carry the page off the screen, so the one under way stops.
Action* CActivityPage::SlideTo(float x)
{
    // This runs while the argument of runAction is being built, so it stops earlier moves and not
    // the new one. It also drops a removal that was still waiting behind a slide.
    stopAllActions();
    return moveTo(kSlideSeconds, {x, getPosition().y});
}

int CActivityPage::numberOfCellsInTableView(TableView*)
{
    return ActivityList().GetActivityCount();
}

TableViewCell* CActivityPage::tableCellAtIndex(TableView*, int index)
{
    return ReuseOrCreateCell<CActivityCell>(table, index);
}

void CActivityPage::tableCellTouched(TableView*, TableViewCell* cell)
{
    // Discards the page of an earlier touch first, since its delayed removal may be cancelled by
    // the slide below.
    RemoveAcitivityInfoPage();
    infoPage = Place(this, CActivityInfoPage::Create(cell->getIndex()), {width(), 0}, kBottomLeft);
    // From the resting x of 320 this is 640 to the left, in half a second.
    runAction(SlideTo(-320));
}
