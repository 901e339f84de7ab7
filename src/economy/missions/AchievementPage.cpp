#include "economy/missions/AchievementPage.h"

#include "core/Utility.h"
#include "economy/missions/MissionCell.h"
#include "ui/lists/Tables.h"

bool CAchievementPage::init()
{
    const Size layer = CUtility::GetLayerSize();
    setContentSize({layer.width, layer.height - 83});
    return CCTabPage::init();
}

void CAchievementPage::LoadView()
{
    Node* background = PlacePanel(this, "base_01.png", {{}, getContentSize()});
    const float top = background->height();
    Place(background, Tinted(MakePanel("base_01_inside.png", {521, 42}), {48, 60, 75}), {105, top - 45}, kLeft);
    Place(background, MakeButton("button_normal_m_orange.png", "icon_button_back.png", [this] { OnBackToMainClick(); }),
          {70, top - 45});
    Place(background, MakeSprite("text_zh_achievement.png"), {175, top - 42});
    table = Place(background, MakeTopDownTable(this, {640, top - 122}), {0, 30});
    table->reloadData();
    firstLoad = true;
    MissionList().RequestData(MISSION_ACHIEVEMENT, true, false);
}

void CAchievementPage::OnShow()
{
    whileShown.Add({EVENT_ACHIEVEMENTS_CHANGED}, this, &CAchievementPage::OnEvent);
    CCTabPage::OnShow();
}

void CAchievementPage::OnHide()
{
    table = nullptr;
    CCTabPage::OnHide();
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
