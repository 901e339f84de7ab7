/*
 * Shows a chest on the map and follows its claim. A tap opens the box with the chest's data; when
 * EVENT_CHEST_RECEIVED names this chest, the cell plays its rewards and reloads into the "got"
 * state. It keeps the chest's uid and looks the data up again each time.
 */
#include "campaign/map/ChestCell.h"

#include "campaign/map/ChestPage.h"
#include "campaign/progress/ChapterList.h"
#include "ui/overlays/CcbiAnimationLayer.h"

CChestCell* CChestCell::Create(const CChestData* chest)
{
    auto* cell = make<CChestCell>();
    if (chest)
        cell->LoadPicture(chest->config->strCcbi);
    cell->ReloadData(chest);
    return cell;
}

void CChestCell::ReloadData(const CChestData* chest)
{
    claimItems.clear();
    if (!chest)
        return;
    chestUid = chest->chestUid;
    picture.run(chest->taken ? "got" : ChapterList().ChestCanGet(chest) ? "idle" : "lock");
    for (const CRewardsInChest& reward : chest->config->contents)
        claimItems.push_back(reward.itemUid);
}

void CChestCell::ShowAnimation()
{
    CCcbiAnimationLayer::ShareCcbiAnimationLayer()->ReloadAnima(claimItems);
}

void CChestCell::OnEvent(stEventArg* arg)
{
    // Other chests' claims arrive here too.
    if (arg->word1 != chestUid)
        return;
    // Played before the reload, which empties claimItems and leaves them empty if the chest is no
    // longer found.
    ShowAnimation();
    ReloadData(ChapterList().GetChestDataByChestUid(chestUid));
}

void CChestCell::OnTap()
{
    const CChestData* chest = ChapterList().GetChestDataByChestUid(chestUid);
    // A locked chest opens as well, so its needs can be read.
    if (chest && !chest->taken)
        OpenBox<CChestPage>(chest);
}

void CChestCell::onEnter()
{
    inScene.Add({EVENT_CHEST_RECEIVED}, this, &CChestCell::OnEvent);
    CMapSpot::onEnter();
}

void CChestCell::onExit()
{
    inScene.Clear();
    CMapSpot::onExit();
}
