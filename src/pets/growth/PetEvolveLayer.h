// The tab that takes a pet through its rebirths. Each stage has four equipment slots to raise with materials; when all
// four are at the stage's top grade and the pet has the level, it can be reborn, and the slots start again.
#pragma once

#include "pets/detail/PetInfoLayer.h"
#include "pets/growth/GrowthWidgets.h"

// One equipment slot, with the material of its next grade.
class CEvolveCell : public Node
{
public:
    // Empty for a pet that is not owned.
    static CEvolveCell* Create(int petUid, int slot);

    void onEnter() override;
    void onExit() override;

private:
    void SetStatusOK(bool done);
    void AddMaterial();
    void ShowStockState();
    int MaterialsOwned() const;
    void OnButtonClick();
    void ShowMaterial() { ShowItemSources(material.itemUid); }
    void OnEvent(stEventArg* arg);
    void ShowPropertyPromotion(std::vector<CPropertyPromotion> gained);
    void ShowPropertyPromotionOver() { SendEvent(EVENT_EVOLVE_PROMOTION_SHOWN, pet->petUid); }

    const CPetData* pet = nullptr;
    int slot = 0;
    // Both of the step that the cell offers now.
    CItemNeeded material;
    std::vector<CPropertyPromotion> gains;
    Ref<Node> frame;
    Ref<NumberLabel> countLabel;
    Ref<Button> fitButton;
    Ref<Button> plusButton;
    EventSubscriptions subscriptions;
};

class CPetEvolveLayer : public CTabbarLayer
{
public:
    static CPetEvolveLayer* Create() { return CreatePetTab<CPetEvolveLayer>(); }

    void OnShow(const CPetData* record, bool isStatic, bool upgrades) override;
    void LoadView(const CPetData* record, bool isStatic, bool upgrades) override;

private:
    void AddRebirthRow(bool slotsDone);
    void OnRebornButtonClick();
    void OnEvent(stEventArg* arg);

    const CPetData* pet = nullptr;
};
