/*
 * Shows an animated box in one of several kinds and, for the reward kind, a scrolling grid of
 * items. RefreshContent sets the kind and fills the grid; confirming adds the items to the local
 * stock, reports the kind and closes the box. The grid and the payment each call PromotionRewards,
 * which reads the player's level at that moment, so the level must already be the new one and must
 * not change while the box is open.
 */
#include "pvp/division/PvpAdvanceTips.h"

#include "core/config/EconomyTables.h"
#include "core/config/PvpTables.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "pvp/division/PvpDataInfo.h"

namespace
{
// By kind, from 1.
constexpr const char* kTimelines[] = {"pvp_start", "pvp_fail", "pvp_success", "item", "pvp_black", "up_skill"};
constexpr Size kRewardWindow{350, 240};
constexpr int kColumns = 3;
constexpr int kRowHeight = 120;

std::vector<CItemNeeded> PromotionRewards()
{
    // At pvp_level 4 the list comes from the row of level 3. Without such a row it is empty: the
    // grid stays blank and confirming adds nothing.
    const CDivisionConfig* left = CBaseData::GetDivisionConfigByLv(CPvpDataInfo::SharedPvpDataInfo()->pvp_level - 1);
    return left ? left->LvUpItemUidForDisplay : std::vector<CItemNeeded>();
}
} // namespace

CPvpAdvanceRewardCell* CPvpAdvanceRewardCell::Create(int itemUid, int count)
{
    auto* cell = make<CPvpAdvanceRewardCell>();
    cell->setContentSize({100, 100});
    if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid))
    {
        Place(cell, MakeSprite(item->icon), {45, 58});
        Place(cell, MakeNumber(count, "14x22.png"), {45, 15});
    }
    return cell;
}

void CPvpAdvanceRewardTable::ReloadData()
{
    removeAllChildren();
    const std::vector<CItemNeeded> rewards = PromotionRewards();
    const int count = static_cast<int>(rewards.size());
    // Rounds up to whole rows: 4 items give (4 + 2) / 3 = 2 rows, 240 high. The size must be set
    // before the loop, which places the cells down from height().
    setContentSize({kRewardWindow.width, (count + kColumns - 1) / kColumns * kRowHeight});
    for (int i = 0; i < count; ++i)
    {
        const int row = i / kColumns;
        Place(this, CPvpAdvanceRewardCell::Create(rewards[i].itemUid, rewards[i].count),
              {113 * (i % kColumns) + 20, height() - 100 - kRowHeight * row});
    }
}

bool CPvpAdvanceTips::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({450, 430});
    AddTitleStrip({305, 30}, {width() / 2, height() - 55});
    starsAnimation = playLayout(this, "par_stars.ccbi", "pvp_start", centre());
    Place(this, MakeButton("button_normal_l_orange.png", "icon_button_03.png", [this] { OnConfirmClick(); }),
          {width() / 2, 55});

    rewardFrame = Place(this, Hidden(Tinted(MakePanel("base_01_inside.png", {345, 240}), {66, 177, 186})), {222, 215});
    rewardTable = CPvpAdvanceRewardTable::Create();
    rewardView = Place(rewardFrame, make<ScrollView>(kRewardWindow, ScrollView::Direction::Vertical, rewardTable), {});
    return true;
}

void CPvpAdvanceTips::RefreshContent(int value)
{
    kind = value;
    rewardFrame->setVisible(kind == PVP_TIPS_REWARDS);
    // Kinds count from 1 and timelines from 0, so kind 4 runs "item".
    if (kind >= PVP_TIPS_SERIES_START && kind <= PVP_TIPS_SKILL_UP)
        starsAnimation.run(kTimelines[kind - 1]);
    if (kind != PVP_TIPS_REWARDS)
        return;
    rewardTable->ReloadData();
    // Follows ReloadData because the offset depends on the new content height.
    rewardView->setContentOffset({0, rewardView->minContainerOffset().y});
}

void CPvpAdvanceTips::OnConfirmClick()
{
    // The server has stored them without telling: the client adds them to its own stock.
    if (kind == PVP_TIPS_REWARDS)
    {
        for (const CItemNeeded& reward : PromotionRewards())
            if (CMaterialList::GetItemConfigByUid(reward.itemUid))
                Warehouse().ChangeMaterialCountFromList(reward.itemUid, reward.count, false);
        SendEvent(EVENT_USER_VALUES_CHANGED);
    }
    SendEvent(EVENT_PVP_ADVANCE_TIPS_CONFIRMED, kind);
    Close();
}
