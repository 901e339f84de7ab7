/*
 * Lists achievements in a table that reads its rows straight from the mission list. Loading the
 * page also requests the data anew, and EVENT_ACHIEVEMENTS_CHANGED then refreshes the table.
 */
#include "economy/missions/AchievementPage.h"

#include "economy/missions/MissionCell.h"
#include "ui/lists/Tables.h"

void CAchievementPage::LoadView()
{
    table = Place(AddFrame("text_zh_achievement.png"), MakeTopDownTable(this, {640, height() - 122}), {0, 30});
    table->reloadData();
    // The table has just been filled with what the list already held. The flag gives the next
    // change one full reload; later ones keep the scroll position.
    firstLoad = true;
    MissionList().RequestData(MISSION_ACHIEVEMENT, true, false);
}

void CAchievementPage::OnShow()
{
    whileShown.Add({EVENT_ACHIEVEMENTS_CHANGED}, this, &CAchievementPage::OnEvent);
    CFramedPage::OnShow();
}

void CAchievementPage::OnHide()
{
    table = nullptr;
    CFramedPage::OnHide();
}

// After a claim the player goes on reading where they were.
void CAchievementPage::ReloadData()
{
    if (std::exchange(firstLoad, false))
        table->reloadData();
    else
        table->reloadInPlace();
}

int CAchievementPage::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(MissionList().GetMissions(MISSION_ACHIEVEMENT).size());
}

TableViewCell* CAchievementPage::tableCellAtIndex(TableView* view, int index)
{
    return ReuseOrCreateCell<CAchievementCell>(view, index);
}
