/*
 * Shows the chapter list's last rewards as a horizontal table. Cells and panel keep no copy: both
 * read the list when they are reloaded, so the panel needs ReloadData after new rewards arrive.
 */
#include "campaign/map/RewardCell.h"

#include "campaign/progress/ChapterList.h"
#include "core/player/PlayerData.h"
#include "ui/items/CommonCell.h"
#include "ui/lists/Tables.h"

CRewardCell* CRewardCell::Create(unsigned index)
{
    auto* cell = make<CRewardCell>();
    cell->setContentSize(kSize);
    cell->ReloadData(index);
    return cell;
}

void CRewardCell::ReloadData(unsigned index)
{
    // The table reuses cells, so the item shown before must go first, even when the new index has
    // no reward.
    removeAllChildren();
    const auto& rewards = ChapterList().lastRewards;
    if (index < rewards.size())
        Place(this, CCommonCell::Create(rewards[index].itemUid, rewards[index].count), {0, 19}, kBottomLeft)
            ->showJumps = false;
}

CRewardPanel* CRewardPanel::Create()
{
    return adopt(new CRewardPanel);
}

CRewardPanel::CRewardPanel() : NineSlice("base_02_inside.png")
{
    setContentSize({565, 134});
    // The data source is a private base, so the conversion has to happen here inside the class;
    // make could not do it from a CRewardPanel pointer.
    TableViewDataSource* source = this;
    rewardTable = Place(this, make<TableView>(source, Size(512, 126), ScrollView::Direction::Horizontal), {25, 4});
    ReloadData();
}

int CRewardPanel::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(ChapterList().lastRewards.size());
}

TableViewCell* CRewardPanel::tableCellAtIndex(TableView* table, int index)
{
    return ReuseOrCreateCell<CRewardCell>(table, index);
}
