/*
 * Shows the reward steps of one activity as table rows and lets the player claim a step or jump to
 * where it can be earned. Page and cells keep indices, not data, and look the activity up in the
 * activity list whenever they need it. A claim goes out as a request; the event that answers it
 * rebuilds the one row it concerns. Slipping to a neighbour changes the index and reloads the same
 * page.
 */
#include "economy/missions/ActivityInfoPage.h"

#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/ActivityList.h"
#include "core/player/MaterialList.h"
#include "core/player/Protocol.h"
#include "economy/base/RoomList.h"
#include "platform/host/Disk.h"
#include "ui/lists/Tables.h"

namespace
{
constexpr int kRewardsWidth = 380;
constexpr int kSlipButtonZ = 2;
} // namespace

Node* AddActivityIcon(Node* parent, int activityIndex, Vec2 position)
{
    const CActivityData* data = ActivityList().GetActivityDataByIdx(activityIndex);
    // The name comes from the server, and must not lead out of the resource folders.
    if (!data || !host::isBareFileName(data->ccbiName))
        return nullptr;
    return playLayout(parent, data->ccbiName, "idle", position).root();
}

CActivityInfoCell* CActivityInfoCell::Create(unsigned stepIndex, unsigned activityIndex)
{
    auto* cell = make<CActivityInfoCell>();
    cell->setContentSize({512, 120});
    cell->ReloadData(stepIndex, activityIndex);
    return cell;
}

const CPriseInActivity* CActivityInfoCell::Prise() const
{
    return ActivityList().GetPriseByActIdxAndActInfoIdx(activity, step);
}

void CActivityInfoCell::ReloadData(unsigned stepIndex, unsigned activityIndex)
{
    // Both indices must be stored before Prise() is called, because it looks the step up by them.
    step = static_cast<int>(stepIndex);
    setActivityCellIdx(static_cast<int>(activityIndex));
    // The table reuses cells, so whatever the last step left behind has to go.
    removeAllChildren();
    Node* bar = PlacePanel(this, "base_01_inside.png", {10, 75, 477, 40}, {109, 29, 246});
    const CPriseInActivity* prise = Prise();
    if (!prise)
        return;

    Place(bar, MakeLabel(prise->text, 20, {255, 168, 0}), {10, 20}, kLeft);
    const std::vector<int>& flags = ActivityList().GetActivityDataByIdx(activity)->receivedFlags;
    // The list of flags may be shorter than the list of steps. With three flags, step index 3 has
    // none and counts as not reached.
    AddControl(bar, stepIndex < flags.size() ? flags[stepIndex] : kStepNotReached, prise->pageJump);
    AddRewards(bar, *prise);
}

// Shows one control at most: the claim button, the received mark, a lock or the jump button. A
// flag outside the three known states leaves the place empty.
void CActivityInfoCell::AddControl(Node* bar, int flag, int pageJump)
{
    if (flag == kStepClaimable)
        Place(bar, MakeClaimButton("button_normal_m_green.png", [this] { OnGetBtnClick(); }), {370, -60}, kBottomLeft);
    else if (flag == kStepReceived)
        playLayout(bar, "choose_01.ccbi", "idle", {420, -20});
    else if (flag == kStepNotReached && RoomList().JumpNeedShowLock(pageJump))
        Place(bar, MakeSprite("icon_lock_03.png"), {415, -60}, kBottomLeft);
    else if (flag == kStepNotReached)
        Place(bar, MakeJumpButton([this] { OnJumpBtnClick(); }), {480, -60}, kBottomLeft);
}

// Shares the width out in whole pixels: three rewards stand 380 / 3 = 126 apart. A count of 0
// gives 1 and so avoids a division by zero.
int CActivityInfoCell::GetWidthBySize(int count)
{
    return count > 0 ? kRewardsWidth / count : 1;
}

void CActivityInfoCell::AddRewards(Node* bar, const CPriseInActivity& prise)
{
    int x = 20;
    for (const auto& [uid, count] : prise.rewards)
    {
        if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(uid))
        {
            Place(bar, MakeSprite(item->icon), {x + 15, -37});
            Place(bar, MakeNumber(format(">%d", count), "11x15.png"), {x, -80}, kBottomLeft);
        }
        // Moves on even when the item is unknown, so the others keep their places. Three rewards
        // start at 20, 146 and 272.
        x += GetWidthBySize(static_cast<int>(prise.rewards.size()));
    }
}

void CActivityInfoCell::OnGetBtnClick() const
{
    // The step is looked up again at the tap, since the list may have changed after the row was
    // built. If it is gone, nothing is sent.
    if (const CPriseInActivity* prise = Prise())
        SendRequest(kCmdReceiveActivity, {{"activity_id", ActivityList().GetActivityDataByIdx(activity)->config->uid},
                                          {"factor_id", prise->factorId}});
}

void CActivityInfoCell::OnJumpBtnClick() const
{
    if (const CPriseInActivity* prise = Prise())
        JumpFromPopOver(prise->pageJump, kActivityPageTag);
}

CActivityInfoPage* CActivityInfoPage::Create(int activityIndex)
{
    auto* page = make<CActivityInfoPage>();
    page->init(activityIndex);
    return page;
}

void CActivityInfoPage::init(int activityIndex)
{
    setHonoursAnchor(true);
    // Has to come before the list buttons and the table, which both depend on the index.
    setActivityCellIdx(activityIndex);
    Dim(getContentSize());
    // The seven-day activity stands alone, with no list to go back to and no neighbours to slip
    // to.
    if (activity != kSevenDayActivityIndex)
        AddListButtons();
    Node* panel = PlacePanel(background, "base_02_inside.png", {20, 25, 512, 430}, {120, 136, 140});
    table = Place(panel, MakeTopDownTable(this, {512, 420}), {0, 5});
    ReloadData();
}

void CActivityInfoPage::AddListButtons()
{
    Place(titleBar, MakeButton("button_normal_m_orange.png", "icon_button_back.png", [this] { OnBackClick(); }),
          {-5, titleBar->height() / 2 - 5}, kLeft);
    Place(background, Rotated(MakeButton("button_close_02.png", [this] { OnSlipLeftActivity(); }), 90), {40, 590},
          kLeft, kSlipButtonZ);
    Place(background, Rotated(MakeButton("button_close_02.png", [this] { OnSlipRightActivity(); }), -90), {510, 590},
          kRight, kSlipButtonZ);
}

void CActivityInfoPage::onEnter()
{
    CPopOverPage::onEnter();
    inScene.Add({EVENT_ACTIVITY_REWARD_RECEIVED}, this, &CActivityInfoPage::OnEvent);
}

void CActivityInfoPage::ReloadData()
{
    showActivityIcon();
    table->reloadData();
}

void CActivityInfoPage::showActivityIcon()
{
    // The old icon goes even if the new activity has no layout to show; icon is then null.
    Discard(icon);
    icon = AddActivityIcon(background, activity, {35, 470});
}

void CActivityInfoPage::Slip(int direction)
{
    const int count = ActivityList().GetActivityCount();
    if (count <= 1)
        return;
    // Goes round at both ends. Adding count keeps the left side from turning negative: of 5
    // activities, index 0 slipped by -1 gives 4 % 5 = 4, and index 4 slipped by 1 gives 10 % 5 =
    // 0.
    setActivityCellIdx((activity + count + direction) % count);
    ReloadData();
}

void CActivityInfoPage::OnBackClick()
{
    // The page does not remove itself here: the list hears the event, slides back and then
    // discards it.
    if (getParent())
        SendEvent(EVENT_ACTIVITY_INFO_CLOSED);
}

// A listed activity's page is a child of the list, and both go.
void CActivityInfoPage::OnCloseClick()
{
    if (activity == kSevenDayActivityIndex)
        removeFromParent();
    else if (getParent())
        getParent()->removeFromParent();
}

void CActivityInfoPage::OnEvent(stEventArg* arg)
{
    // word1 is the row of the claimed step. A row without a cell at the moment fails the cast and
    // is passed over; it reads its flag when it is next built.
    if (auto* cell = dynamic_cast<CActivityInfoCell*>(table->cellAtIndex(arg->word1)))
        cell->ReloadData(arg->word1, activity);
}

int CActivityInfoPage::numberOfCellsInTableView(TableView*)
{
    const CActivityData* data = ActivityList().GetActivityDataByIdx(activity);
    // An activity that is no longer listed gives an empty table.
    return data ? static_cast<int>(data->config->priseForDisplay.size()) : 0;
}

TableViewCell* CActivityInfoPage::tableCellAtIndex(TableView*, int index)
{
    return ReuseOrCreateCell<CActivityInfoCell>(table, index, activity);
}
