// The picker from which a pet is dragged onto a PvP troop. It blocks every touch above its bottom edge. Its owner
// places it by its centre, decides where a pet lands, and removes it on EVENT_PVP_PICKER_CLOSED.
#pragma once

#include "core/player/PetList.h"
#include "pets/cards/PetTable.h"

class CPvpTableDelegate
{
public:
    // The position is in the space of CBoxLayer.
    virtual void DragIconEnded(CPetIcon* card, Vec2 position) = 0;

protected:
    ~CPvpTableDelegate() = default;
};

class CPvpTable : public Layer, private CPetTableDelegate
{
public:
    static CPvpTable* Create();

    void ReloadPetTableData();
    bool onTouchBegan(const Touch& touch) override { return isVisible() && toLocal(touch.location).y > 0; }

    CPvpTableDelegate* delegate = nullptr;

private:
    void Init();
    void InitCurPetUids();
    void OnTabButtonClick(CPetList::ePickType type);
    void OnCloseClick();
    const std::vector<unsigned>& GetPetUidList() override { return petUids; }
    void TouchIconByIndex(int) override {}
    void TouchIconDouble(int uid) override;
    void DragIconEnded(CPetIcon* card, Vec2 position) override;

    std::vector<unsigned> petUids;
    Ref<CPetTable> grid;
    CPetList::ePickType filter = CPetList::PICK_ALL;
};
