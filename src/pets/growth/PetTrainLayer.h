// The tab that raises the levels of a pet's four equipment slots, for gold and a training chance each, up to the pet's
// own level. The server refills the chances over time.
#pragma once

#include "pets/detail/PetInfoLayer.h"
#include "pets/growth/GrowthWidgets.h"

class CPetTrainCell : public Node
{
public:
    // Empty for a pet that is not owned.
    static CPetTrainCell* Create(int petUid, int slot);

    void onEnter() override;
    void onExit() override;

private:
    void Init();
    void Refresh();
    void OnButtonClick();
    void OnEvent(stEventArg* arg);
    void ShowPropertyPromotion(std::vector<CPropertyPromotion> earned);

    const CPetData* pet = nullptr;
    int slot = 0;
    Ref<NumberLabel> levelLabel;
    Ref<NumberLabel> costLabel;
    Ref<Button> button;
    // Of the level-up that the cell offers now.
    std::vector<CPropertyPromotion> gains;
    EventSubscriptions subscriptions;
};

class CPetTrainLayer : public CTabbarLayer
{
public:
    static CPetTrainLayer* Create() { return CreatePetTab<CPetTrainLayer>(); }

    void OnShow(const CPetData* pet, bool isStatic, bool upgrades) override;
    void OnHide() override;
    void LoadView(const CPetData* pet, bool isStatic, bool upgrades) override;

private:
    void ShowChances();
    void Refresh();
    void UpdateTime();
    void OnEvent(stEventArg*) { Refresh(); }
    void OnAddTimesButtonClick();

    Ref<NumberLabel> chancesLabel;
    Ref<NumberLabel> countdownLabel;
    Ref<Node> chanceMarker;
    Ref<Node> buyButton;
};
