// The tab that raises a pet by one star, for fragments and gold. It previews the first skill and the battle values.
#pragma once

#include "pets/detail/PetInfoLayer.h"
#include "pets/growth/GrowthWidgets.h"

class CPetAdvancedLayer : public CTabbarLayer
{
public:
    static CPetAdvancedLayer* Create() { return CreatePetTab<CPetAdvancedLayer>(); }

    void OnShow(const CPetData* pet, bool isStatic, bool upgrades) override;
    void LoadView(const CPetData* pet, bool isStatic, bool upgrades) override;

private:
    void AddNextSkill(const CPetData& pet);
    void AddValues(const CPetData& pet);
    void AddCosts();
    void RefreshButton();
    void OnComposeButtonClick();
    void OnEvent(stEventArg* arg);

    int petUid = 0;
    Ref<CGoldPriceButton> advanceButton;
};
