/*
 * Shows the daily missions as table rows inside the pop-over frame. init builds the nodes and
 * sends the request for the daily list; onEnter subscribes to its arrival and to claimed rewards,
 * and both events run ReloadData. The table takes its row count from the shared mission list each
 * time it asks, so the page holds no copy that could go stale.
 */
#include "economy/missions/MissionPage.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/missions/MissionCell.h"
#include "platform/host/Random.h"
#include "ui/lists/Tables.h"

namespace
{
constexpr std::array kIdleTimelines{"idle_01", "idle_02", "idle_03"};
}

CMissionPage* CMissionPage::Create()
{
    auto* page = make<CMissionPage>();
    page->init();
    return page;
}

void CMissionPage::init()
{
    Dim({800, 1200});
    Place(titleBar, MakeSprite("text_zh_journal.png"), {18, titleBar->height() / 2}, kLeft);
    playLayout(background, "mission_player.ccbi", kIdleTimelines[host::randomBelow(kIdleTimelines.size())], {320, 672});
    table = Place(background, MakeTopDownTable(this, {552, 575}), {0, 20});
    table->reloadData();
    daysLabel = Place(background, MakeText("", 24, kRed), {background->width() / 2, background->height() - 55}, kTop);
    daysLabel->setShadowColor(kBlack);
    MissionList().RequestData(MISSION_DAILY, true, false);
}

void CMissionPage::onEnter()
{
    CPopOverPage::onEnter();
    inScene.Add({EVENT_DAILY_MISSIONS_ARRIVED, EVENT_DAILY_MISSION_REWARD_RECEIVED}, this, &CMissionPage::OnEvent);
}

// The count includes today.
void CMissionPage::ReloadData()
{
    const int days = BaseData().monthCardDays;
    // The number shown is the full days left after today: 30 gives 29, and the last day gives 0,
    // which still differs from the text for no licence at 0.
    daysLabel->setString(days > 0 ? format("外交官执照还剩%d天", days - 1) : "还未购买外交官执照");
    table->reloadData();
}

int CMissionPage::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(MissionList().GetMissions(MISSION_DAILY).size());
}

Size CMissionPage::tableCellSizeForIndex(TableView*, int)
{
    return CMissionCell::kSize;
}

TableViewCell* CMissionPage::tableCellAtIndex(TableView*, int index)
{
    return ReuseOrCreateCell<CMissionCell>(table, index);
}
