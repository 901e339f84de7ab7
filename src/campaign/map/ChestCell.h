// A star chest on a chapter's map: locked, ready or taken.
#pragma once

#include "campaign/map/MapSpot.h"
#include "core/events/EventHandleQueue.h"

class CChestData;

class CChestCell : public CMapSpot
{
public:
    static CChestCell* Create(const CChestData* chest);

    void ReloadData(const CChestData* chest);
    int GetChestUid() const { return chestUid; }

    void onEnter() override;
    void onExit() override;

private:
    void ShowAnimation();
    void OnEvent(stEventArg* arg);
    void OnTap() override;

    int chestUid = 0;
    std::vector<int> claimItems;
    EventSubscriptions inScene;
};
