/*
 * Shows the world boss's prizes in two boxes. The prize list is a table that takes its rows from
 * WorldBossData and draws them in reusable cells. The box after a battle lays the boss's damage
 * reward out in a grid, with the same function that the world boss page uses, and its confirm
 * button ends the battle. Both draw an item as an icon with its count below.
 */
#include "campaign/worldboss/WorldBossRewards.h"

#include "campaign/worldboss/WorldBossData.h"
#include "core/config/ConfigDataMgr.h"
#include "core/config/EconomyTables.h"
#include "core/config/PvpTables.h"
#include "ui/lists/Tables.h"

namespace
{
void AddRewardItem(Node* parent, const CItemNeeded& reward, Vec2 position, float countDrop)
{
    // An item without a row or an icon loses just its picture. Its count is still drawn and it
    // still takes up its place.
    if (const CItemConfig* item = FindConfig<CItemConfig>(reward.itemUid); item && !item->icon.empty())
        Place(parent, MakeSprite(item->icon), position);
    // The z-order of 1 keeps the count in front of the icon where the two overlap.
    Place(parent, MakeNumber(format(">%d", reward.count), "11x15.png"), position - Vec2{0, countDrop}, kBottomLeft, 1);
}
} // namespace

void AddDamageReward(Node* parent, const stRewardGrid& grid)
{
    const WorldBossConfig* boss = WorldBossData::GetWordBossConfigByChapterUid();
    if (!boss)
        return;
    int place = 0;
    for (const CDamageReward& reward : boss->BossDamageRewardShowItem)
    {
        // With three columns, a first icon at 65, 190 and steps of 100 and -70, the fifth item has
        // place 4: row 1, column 1, so its icon stands at 165, 120. `columns` must not be zero.
        // The y step is negative because y grows upwards.
        const int row = place / grid.columns;
        const Vec2 offset{place % grid.columns * grid.step.x, row * grid.step.y};
        AddRewardItem(parent, reward, grid.first + offset, grid.countDrop);
        ++place;
    }
}

WorldRewardCell* WorldRewardCell::Create(const WorldBossRewardConfig* row)
{
    auto* cell = make<WorldRewardCell>();
    cell->setContentSize({520, 140});
    cell->ReloadData(row);
    return cell;
}

void WorldRewardCell::ReloadData(const WorldBossRewardConfig* row)
{
    // A reused cell still holds the contents of another row, which have to go before the new ones
    // are added.
    removeAllChildren();
    Node* bar = Place(this, Tinted(MakePanel("base_01_inside.png", {520, 40}), kRed), {260, 125}, kTop);
    if (!row->BossRewardDesc.empty())
        Place(bar, MakeLabel(row->BossRewardDesc, 20), {50, bar->height() / 2}, kLeft);
    float x = 30;
    // The exchange hands over the old x and moves on by 100, so icons stand at 30, 130, 230 and so
    // on, with their counts at a height of 12.
    for (const CWorldReward& reward : row->BossRewardForDisplay)
        AddRewardItem(this, reward, {std::exchange(x, x + 100), 44}, 32);
}

bool WorldRewardPage::init(const char* background)
{
    IMessageBox::init(background);
    setContentSize({625, 880});
    Node* strip = AddTitleStrip({580, 40}, {312.5, 825});
    PlaceCentred(strip, MakeSprite("text_zh_prize.png"));
    AddCloseButton({strip->width(), strip->height() / 2}, kRight, strip);
    Node* frame =
        Place(this, Tinted(MakePanel("base_01_inside.png", {545, 785}), {128, 128, 128}), {312.5, 30}, kBottom);
    // It fills from the bottom up, so the first prize, which comes last, is at the top.
    Place(frame, make<TableView>(static_cast<TableViewDataSource*>(this), Size{520, 780}), {12, 0})->reloadData();
    return true;
}

int WorldRewardPage::numberOfCellsInTableView(TableView*)
{
    // The count comes from the same list that tableCellAtIndex reads, so the two agree as long as
    // the configuration stays the same.
    return static_cast<int>(WorldBossData::GetWorldBossRewardConfig().size());
}

TableViewCell* WorldRewardPage::tableCellAtIndex(TableView* table, int index)
{
    // The largest uid comes first, so index 0, the bottom cell, shows it. The list is a temporary
    // one, but the cell is given a pointer to the row itself, not into the list.
    const auto rows = WorldBossData::GetWorldBossRewardConfig();
    // An index past the end gives no cell instead of reading beyond the list.
    return index < std::ssize(rows) ? ReuseOrCreateCell<WorldRewardCell>(table, rows[index]) : nullptr;
}

bool WorldBossGameReward::init(const char* background)
{
    IMessageBox::init(background);
    setContentSize({450, 430});
    AddTitleStrip({305, 30}, {225, 375});
    playLayout(this, "par_stars.ccbi", "item", centre());
    Place(this, MakeLabel("获得踢馆奖励！", 20, kBlack), {225, 350});
    Node* frame = Place(this, Tinted(MakePanel("base_01_inside.png", {345, 240}), {66, 177, 186}), {222, 215});
    AddDamageReward(frame, {.first = {65, 190}, .step = {100, -70}, .columns = 3, .countDrop = 30});
    Place(this, MakeButton("button_normal_l_orange.png", "icon_button_03.png", [this] { OnConfirmClick(); }),
          {225, 55});
    return true;
}

void WorldBossGameReward::OnConfirmClick()
{
    // This is the event that WorldBossGameOver::OnCloseClick leaves to this box when it opens it.
    // Without it the run-in would not be hidden.
    SendEvent(EVENT_BATTLE_CLOSED);
    Close();
}
