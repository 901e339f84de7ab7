// The popup from which one of the player's big bosses is dragged onto a team. It blocks every touch above its bottom
// edge. Its owner places it by its centre, and removes it on EVENT_PVP_PICKER_CLOSED.
#pragma once

#include "pets/cards/BigBossTable.h"

// Word 1 of EVENT_PVP_PICKER_CLOSED.
constexpr int kTeamPicker = 1;
constexpr int kBigBossPicker = 2;

class CPvpBigBossTableDelegate
{
public:
    // The position is in the space of CBoxLayer.
    virtual void BigDragIconEnded(CPetIcon* card, Vec2 position) = 0;

protected:
    ~CPvpBigBossTableDelegate() = default;
};

class CPvpBigBossTable : public Layer, private CBigBossTableDelegate
{
public:
    static CPvpBigBossTable* Create();

    void ReloadPetTableData();
    bool onTouchBegan(const Touch& touch) override { return isVisible() && toLocal(touch.location).y > 0; }

    CPvpBigBossTableDelegate* delegate = nullptr;

private:
    void LoadView();
    void OnCloseClick() { SendEvent(EVENT_PVP_PICKER_CLOSED, kBigBossPicker); }
    const std::vector<unsigned>& GetPetUidList() override { return petUids; }
    void TouchIconByIndex(int) override {}
    void TouchIconDouble(int uid) override;
    void DragIconEnded(CPetIcon* card, Vec2 position) override;

    std::vector<unsigned> petUids;
    Ref<CBigBossTable> grid;
};
