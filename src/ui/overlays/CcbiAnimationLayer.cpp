/*
 * Works through a queue of timelines: ReloadAnima fills it, and RunAnimation plays the entry at
 * next, then calls itself again a second later until the queue is spent and the layer hides.
 */
#include "ui/overlays/CcbiAnimationLayer.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/player/MaterialList.h"

namespace
{
constexpr float kSecondsPerItem = 1;
constexpr float kBurstSeconds = 2;
} // namespace

CCcbiAnimationLayer::CCcbiAnimationLayer()
{
    Layer::setContentSize(CUtility::GetLayerSize());
    claim = playLayout(this, "item_claim.ccbi", "", centre());
    OnHide();
}

CCcbiAnimationLayer* CCcbiAnimationLayer::ShareCcbiAnimationLayer()
{
    static KeptUntilReset<CCcbiAnimationLayer> shared([] { return new CCcbiAnimationLayer; });
    return shared.Get();
}

void CCcbiAnimationLayer::Reset(bool shown)
{
    // Also stops the pending step, so an earlier reward cannot advance the new queue.
    stopAllActions();
    setVisible(shown);
    InitTimelines();
}

void CCcbiAnimationLayer::InitTimelines()
{
    timelines.clear();
    next = 0;
}

void CCcbiAnimationLayer::ReloadAnima(const std::vector<int>& itemUids)
{
    if (itemUids.empty())
        return;
    OnShow();
    // Items without a config row are skipped; if none remain, RunAnimation hides the layer at
    // once.
    for (const int uid : itemUids)
        if (const CItemConfig* item = CMaterialList::GetItemConfigByUid(uid))
            timelines.push_back(item->BuyTimeline);
    RunAnimation();
}

void CCcbiAnimationLayer::RunAnimation()
{
    if (next >= timelines.size())
        return OnHide();
    claim.run(timelines[next++]);
    // A burst outlasts its item's second, so two can overlap; each removes itself.
    if (const Layout burst = playLayout(this, "item_par.ccbi", "idle", {320, 480}))
        burst.root()->runAction(sequence({delay(kBurstSeconds), removeSelf()}));
    RunAfter(this, kSecondsPerItem, [this] { RunAnimation(); });
}
