// The pre-battle page's chooser: the player's pets, to be dragged onto the team room, and the candidates for assistant.
#pragma once

#include "pets/cards/PetTable.h"
#include "pets/detail/PetDetailBox.h"
#include "pets/team/PetTeamRoom.h"

class CPvePetChooseView : public Layer,
                          private TableViewDataSource,
                          private TableViewDelegate,
                          private CPetTableDelegate,
                          public CPetDetailBoxDelegate
{
public:
    // It is placed by its centre. Against the world boss there are no assistants, and the grid is wider.
    // A new chooser shows no assistant as chosen, so it forgets the one chosen before.
    static CPvePetChooseView* Create(bool worldBoss);

    void ReloadPetTableData();
    void ReloadFriendTableData();

    // Where dropped pets go.
    Ref<CPetTeamRoom> teamRoom;

private:
    static constexpr int kNoRow = -1;

    void init(bool worldBoss);
    void AddAssistantList(Node* background);
    void OnTabButtonClick(CPetList::ePickType type);
    void ChooseAssistant(int row);

    const std::vector<unsigned>& GetPetUidList() override { return petUids; }
    void TouchIconByIndex(int) override {}
    void TouchIconDouble(int uid) override;
    void DragIconEnded(CPetIcon* card, Vec2 position) override;
    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override;
    TableViewCell* tableCellAtIndex(TableView* table, int row) override;
    void tableCellTouched(TableView* table, TableViewCell* cell) override;
    const CPetData* GetPrevPetData() override { return nullptr; }
    const CPetData* GetNextPetData() override { return nullptr; }

    Ref<CPetTable> grid;
    Ref<TableView> assistantList;
    int selectedAssistantRow = kNoRow;
    CPetList::ePickType pickType = CPetList::PICK_ALL;
    std::vector<unsigned> petUids;
};
