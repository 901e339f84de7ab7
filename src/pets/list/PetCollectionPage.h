// The base of the pages that browse the collection: the selected pet's portrait over a grid of the owned pets and then
// of those still to be composed. The arrows of the detail box walk through the owned ones.
#pragma once

#include "pets/cards/PetTable.h"
#include "pets/detail/PetDetailBox.h"
#include "ui/pages/TabPage.h"

class CPetCollectionPage : public CCTabPage, protected CPetTableDelegate, public CPetDetailBoxDelegate
{
public:
    bool init() override;
    void OnShow() override;
    void OnHide() override;

protected:
    // Works the two lists out and hands them to ShowPets.
    virtual void ReloadData() = 0;
    // The back and encyclopedia buttons, and the portrait with its detail button.
    void AddPortraitAndButtons(Vec2 portraitTop);
    // Takes the grid on, and fills it now or when the pets have arrived.
    void FillGrid(CPetTable* value);
    void ShowPets(std::vector<unsigned> owned, const std::vector<unsigned>& lacking);

    virtual void OnBackToMainClick() { OnHide(); }
    void OnEvent(stEventArg*) { ReloadData(); }
    void TouchIconDouble(int) override { OnDetailClick(); }

    Ref<CPetInfoShowPage> portrait;
    Ref<CPetTable> grid;

private:
    void OnDetailClick() { ShowPetDetailByUid(grid->GetSelectedUid(), this); }
    void OnPokedexClick() { SendEvent(EVENT_OPEN_PET_ENCYCLOPEDIA); }
    const std::vector<unsigned>& GetPetUidList() override { return gridUids; }
    void TouchIconByIndex(int uid) override { portrait->ShowPetOfUid(uid); }
    const CPetData* GetPrevPetData() override;
    const CPetData* GetNextPetData() override;
    const CPetData* SelectOwned(unsigned uid);

    std::vector<unsigned> ownedUids;
    std::vector<unsigned> gridUids;
};
