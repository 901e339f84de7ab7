// What the world boss pays: the box of the ranking's prizes, and the box of the damage reward just earned.
#pragma once

#include "platform/engine/widgets/TableView.h"
#include "ui/boxes/MessageBox.h"

class WorldBossRewardConfig;

// Where reward items go: the centre of the first icon, the distance to the next column and row, and how far under an
// icon's centre its count stands.
struct stRewardGrid
{
    Vec2 first;
    Vec2 step;
    int columns;
    float countDrop;
};

// The items of the boss's damage reward.
void AddDamageReward(Node* parent, const stRewardGrid& grid);

class WorldRewardCell : public TableViewCell
{
public:
    static WorldRewardCell* Create(const WorldBossRewardConfig* row);
    void ReloadData(const WorldBossRewardConfig* row);
};

class WorldRewardPage : public IMessageBox, private TableViewDataSource
{
public:
    static constexpr eMessageBoxType kType = BOX_WORLD_BOSS_REWARDS;
    static WorldRewardPage* Create() { return CreateBox<WorldRewardPage>("base_02.png"); }

    bool init(const char* background) override;

private:
    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override { return {555, 140}; }
    TableViewCell* tableCellAtIndex(TableView* table, int index) override;
};

// It only shows the items, which the game server sends by itself. Confirming ends the battle.
class WorldBossGameReward : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_WORLD_BOSS_RESULT;
    static WorldBossGameReward* Create() { return CreateBox<WorldBossGameReward>("base_02.png"); }

    bool init(const char* background) override;

private:
    void OnConfirmClick();
};
