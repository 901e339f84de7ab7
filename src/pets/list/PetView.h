// The page of the pets' room: the selected pet's portrait over a grid of the owned pets, in the chosen order, and then
// of those that can still be composed. The big bosses have a room of their own.
#pragma once

#include "core/player/PetList.h"
#include "pets/list/PetCollectionPage.h"

// The page's five-column grid.
class CPetTableInPetPage : public Layer
{
public:
    static CPetTableInPetPage* Create();
    void ReloadData() { grid->ReloadData(); }

    Ref<CPetTable> grid;
};

class CPetView_2 : public CPetCollectionPage
{
public:
    static CPetView_2* Create() { return CreatePage<CPetView_2>(); }

    void LoadView() override;
    void OnHide() override;

private:
    void AddSortPanel(Node* background);
    void AddPickRow(float y);
    void ReloadData() override;
    void InitUngotPetUids(CPetList::ePickType type);
    void PickPetByType();

    void OnBackToMainClick() override;
    void OnExtentButtonClick();
    void OnSortButtonClick(Button* sender);
    void OnPickButtonClick(int type);
    void TouchIconDouble(int uid) override;

    // The sort key outlives a hiding; the filter does not.
    CPetList::eSortType sortKey = CPetList::SORT_BY_POWER;
    CPetList::ePickType pickType = CPetList::PICK_ALL;
    std::vector<unsigned> ungotUids;

    std::vector<Ref<CCRadioButton>> pickButtons;
    Ref<Button> extendButton;
    Ref<Node> sortPanel;
    Ref<Node> sortMarker;
};
