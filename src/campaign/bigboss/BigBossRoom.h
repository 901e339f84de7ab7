// The page of the big bosses' room, where the large pets are browsed and composed. Which of them fights is chosen in
// a team room.
#pragma once

#include "pets/list/PetCollectionPage.h"

class CBigBossRoom : public CPetCollectionPage
{
public:
    static CBigBossRoom* Create() { return CreatePage<CBigBossRoom>(); }

    void LoadView() override;
    void OnShow() override;
    // Makes the selected pet, if it is owned, the PvE big boss. The page has no button for this.
    void OnChooseBigBossButton();

private:
    void ReloadData() override;
    void InitUngotPetUids();
    void PickPetByType();
    void ShowIntroOnce();

    int currentBigBoss = 0;
    std::vector<unsigned> ungotUids;
};
