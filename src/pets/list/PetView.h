// The page of the pets' room: the selected pet's portrait over a grid of the owned pets, in the chosen order, and then
// of those that can still be composed. The big bosses have a room of their own.
#pragma once

#include "core/player/PetList.h"
#include "pets/cards/PetTable.h"
#include "pets/detail/PetDetailBox.h"
#include "ui/pages/TabPage.h"

// The page's five-column grid.
class CPetTableInPetPage : public Layer
{
public:
    static CPetTableInPetPage* Create();
    void ReloadData() { grid->ReloadData(); }

    Ref<CPetTable> grid;
};

class CPetView_2 : public CCTabPage, private CPetTableDelegate, public CPetDetailBoxDelegate
{
public:
    static CPetView_2* Create() { return CreatePage<CPetView_2>(); }

    bool init() override;
    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

private:
    void AddSortPanel(Node* background);
    void AddPortrait();
    void AddPickRow(float y);
    void ReloadData();
    void InitUngotPetUids(CPetList::ePickType type);
    void PickPetByType();
    void OnEvent(stEventArg*) { ReloadData(); }

    void OnBackToMainClick();
    void OnExtentButtonClick();
    void OnSortButtonClick(Button* sender);
    void OnPickButtonClick(int type);
    void OnDetailClick();
    void OnPokedexClick() { SendEvent(EVENT_OPEN_PET_ENCYCLOPEDIA); }

    const std::vector<unsigned>& GetPetUidList() override { return gridUids; }
    void TouchIconByIndex(int uid) override { portrait->ShowPetOfUid(uid); }
    void TouchIconDouble(int uid) override;
    const CPetData* GetPrevPetData() override;
    const CPetData* GetNextPetData() override;
    const CPetData* SelectOwned(unsigned uid);

    // The sort key outlives a hiding; the filter does not.
    CPetList::eSortType sortKey = CPetList::SORT_BY_POWER;
    CPetList::ePickType pickType = CPetList::PICK_ALL;
    std::vector<unsigned> ownedUids;
    std::vector<unsigned> ungotUids;
    std::vector<unsigned> gridUids;

    std::vector<Ref<CCRadioButton>> pickButtons;
    Ref<Button> extendButton;
    Ref<Node> sortPanel;
    Ref<Node> sortMarker;
    Ref<CPetInfoShowPage> portrait;
    Ref<CPetTableInPetPage> holder;
};
