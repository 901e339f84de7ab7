// The large portrait of a pet, 390 x 244. For a pet that the player lacks it is dark, and shows the fragments
// collected and the button that composes it.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "pets/detail/PetWidgets.h"
#include "pets/growth/GrowthWidgets.h"
#include "ui/animation/PetEffect.h"

class CPetInfoShowPage : public Layer
{
public:
    static constexpr Size kSize{390, 244};

    static CPetInfoShowPage* Create() { return adopt(new CPetInfoShowPage); }

    // It only borrows the record.
    void ReloadData(const CPetData* record);
    // A pet that is not owned. A uid without a row, such as 0, leaves the portrait blank.
    void ReloadData(int uid);
    // The owned pet of that uid if there is one, else the pet that is not owned.
    void ShowPetOfUid(int uid);
    void ClearNumActions();

    void onEnter() override;
    void onExit() override;

    // Whether a change of battle power floats up as a number.
    bool showsPowerChanges = false;

private:
    // What is made anew for each pet.
    struct Parts
    {
        Ref<NumberLabel> power;
        Ref<NumberLabel> level;
        Ref<CPetExpBar> exp;
        Ref<NumberLabel> fragments;
        Ref<CGoldPriceButton> compose;
    };

    CPetInfoShowPage();
    void ShowRecord(const CPetData* record);
    void ClearFor(int uid, const CPetData* record);
    void AddFigure(const CPetDataConfig& row, bool idles);
    void AddFragments();
    void AddComposeButton();
    // The fragments in stock, and what they allow.
    void RefreshComposeButton();
    int FragmentsOwned() const;
    void OnComposeButtonClick();
    void ShowMeterial(int itemUid);
    void OnEvent(stEventArg* arg);
    void OnPetRemade(const stEventArg& arg, const CPetData& owned);
    void ShowNumAction(const CPetData& owned);

    int petUid = 0;
    const CPetData* pet = nullptr;
    // What the next floating number is measured from.
    int rememberedPower = 0;
    Ref<CPetEffect> background;
    Ref<CPetEffect> light;
    Ref<CPetEffect> stars;
    Ref<Label> name;
    // Under and over the light and the stars.
    Ref<Node> backLayer;
    Ref<Node> frontLayer;
    Ref<Node> gradeRules;
    Parts parts;
    std::vector<Ref<Node>> numActions;
    EventSubscriptions subscriptions;
};
