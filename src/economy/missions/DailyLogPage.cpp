/*
 * Lays the sign-in missions out as a grid of day cells in a scroll view, under the picture of the
 * cycle's pet. A rebuild discards the view and the picture, makes a cell for each day that has a
 * reward, and scrolls towards the day just granted. A cell keeps the mission's id and not a
 * pointer, and looks the record up when it needs it, so a list replaced in between leaves nothing
 * dangling. Taps reach the page through the delegate.
 */
#include "economy/missions/DailyLogPage.h"

#include "core/config/EconomyTables.h"
#include "core/config/PetTables.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "economy/missions/MissionList.h"
#include "economy/missions/PopOverPage.h"
#include "ui/animation/PetWithAnima.h"

#include <algorithm>

namespace
{
constexpr int kDaysPerRow = 4;
constexpr int kRowHeight = 110;
constexpr Size kViewSize{500, 420};
// In the scroll view's space.
constexpr Rect kTouchClip{0, 0, 512, 430};
} // namespace

CDailyLogCell* CDailyLogCell::Create(unsigned missionUid, unsigned itemUid, int itemCount)
{
    auto* cell = make<CDailyLogCell>();
    // The three values go in before Init, which draws from them.
    cell->setMissionUid(missionUid);
    cell->setItemUid(itemUid);
    cell->setItemCount(itemCount);
    cell->Init();
    return cell;
}

const CMissionData* CDailyLogCell::Day() const
{
    return MissionList().GetMissionDataByMissionUid(static_cast<int>(missionUid));
}

void CDailyLogCell::Init()
{
    setContentSize({100, 100});
    // Touches are not swallowed, so that a drag starting on a cell can still scroll the calendar.
    enableTouch(Swallow::No);
    background = PlacePanel(this, "case_time_01.png", {{}, getContentSize()}, {64, 98, 157});
    if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid))
        Place(background, MakeSprite(item->icon), {37, 15}, kBottom);
    Place(background, MakeNumber(format(">%d", itemCount), "11x15.png"), {50, 0}, kBottom);

    const CMissionData* day = Day();
    if (!day)
        return;
    Place(background, MakeLabel(format("%d天", day->finCnt), 20, kBlack), {37, 72}, kBottom, 2);
    if (day->level != kSignInNeverDoubled)
        Place(background, MakeSprite(format("state_double_%d.png", day->level)), {55, 55}, kBottomLeft);
    if (!day->isReceived)
        return;
    // A day received earlier gets its settled mark at once. The day just granted shows another
    // mark first, its claim effect after one second and the settled mark after two.
    if (day->missionId != MissionList().dailyLoginReceived)
        return showReceiveAnimation();
    mark = playLayout(background, "choose_02.ccbi", "idle", {36, 74}).root();
    scheduleOnce("claim", 1, [this](float) { showGotPriseAnimation(); });
    scheduleOnce("mark", 2, [this](float) { showReceiveAnimation(); });
}

void CDailyLogCell::showGotPriseAnimation() const
{
    if (const CMissionData* day = Day())
        day->PlayRewardClaim();
}

void CDailyLogCell::showReceiveAnimation()
{
    Discard(mark);
    mark = playLayout(background, "choose_01.ccbi", "idle", {60, 45}).root();
}

bool CDailyLogCell::isTouchInside(const Touch& touch) const
{
    // Two parents up is the scroll view. A cell scrolled out of sight still contains its own
    // points, so the touch must also fall inside the clip.
    const Node* view = getParent() ? getParent()->getParent() : nullptr;
    return view && containsWorldPoint(touch.location) && kTouchClip.contains(view->toLocal(touch.location));
}

bool CDailyLogCell::onTouchBegan(const Touch& touch)
{
    tap.Begin(*this, touch);
    return delegate && enabled && isTouchInside(touch);
}

void CDailyLogCell::onTouchEnded(const Touch& touch)
{
    if (delegate && tap.IsTapInside(*this, touch))
        delegate->OnDailyLogCellChick(this);
}

bool CDailyLogPage::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize(kPopOverPanelSize);
    AddPopOverTitleBar(this, [this] { Close(); });
    playLayout(this, "event_01.ccbi", "idle", {3, 680}, 1);
    PlacePanel(this, "base_02_inside.png", {20, 25, 512, 430}, {120, 136, 140});
    petNameLabel = Place(this, MakeLabel("", 24, kBlack), {100, 540}, kBottom);
    return true;
}

void CDailyLogPage::ReloadData()
{
    // Both go before the pet is looked up, so a missing pet leaves an empty page and not the old
    // calendar.
    Discard(scrollView);
    Discard(petPicture);
    const CPetDataConfig* pet = CPetList::GetStaticPetDataByUid(MissionList().dailyLoginPetId);
    petNameLabel->setString(pet ? pet->petName : "");
    if (!pet)
        return;

    CPetWithAnima* picture = CPetWithAnima::Create(pet->uid, true);
    petPicture = Place(this, picture, {pet->petSize >= kPetSizeLarge ? 175 : 225, 475}, kBottom);
    picture->RunIdleAction();
    scrollView = Place(this, make<ScrollView>(kViewSize, ScrollView::Direction::Vertical, MakeCalendar()), {25, 32});
    ScrollToGrantedDay();
}

Node* CDailyLogPage::MakeCalendar()
{
    const CMissionList::Missions& days = MissionList().GetMissions(MISSION_SIGN_IN);
    const int count = static_cast<int>(days.size());
    // Rounds up: 30 days take (30 + 3) / 4 = 8 rows, 880 high. An empty list still gets one row.
    const int rows = std::max(1, (count + kDaysPerRow - 1) / kDaysPerRow);
    auto* calendar = make<Layer>();
    calendar->setContentSize({kViewSize.width, rows * kRowHeight});
    for (int i = 0; i < count; ++i)
    {
        const std::vector<CItemNeeded>& rewards = days[i]->config->itemUidForDisplay;
        // The day's place stays blank, since positions follow from i and not from the cells made.
        if (rewards.empty())
            continue;
        auto* cell = CDailyLogCell::Create(days[i]->missionId, rewards.front().itemUid, rewards.front().count);
        cell->delegate = this;
        // y grows upwards, so the first row gets the highest y. With 8 rows, i = 5 lands at x = 1
        // * 125 + 25 = 150 and y = (8 - 1 - 1) * 110 = 660.
        Place(calendar, cell, {i % kDaysPerRow * 125 + 25, (rows - 1 - i / kDaysPerRow) * kRowHeight}, kBottomLeft);
    }
    return calendar;
}

// Puts the row before that day's at the top, as far as the calendar goes.
void CDailyLogPage::ScrollToGrantedDay()
{
    const CMissionData* day = MissionList().GetMissionDataByMissionUid(MissionList().dailyLoginReceived);
    if (!day)
        return;
    // Up to day 8 nothing is scrolled away. Day 14 lies in the fourth row, and 13 / 4 - 1 = 2 rows
    // go above the view.
    const int rowsAbove = day->finCnt > 2 * kDaysPerRow ? (day->finCnt - 1) / kDaysPerRow - 1 : 0;
    const float top = scrollView->minContainerOffset().y;
    // The cap at 0 stops the calendar at its last row when the granted day is near the end.
    scrollView->setContentOffset({0, std::min(top + static_cast<float>(rowsAbove) * kRowHeight, 0.f)});
}
