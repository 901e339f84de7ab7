// The first tab of the pet detail box: level, battle values and skills. In upgrade mode it also leads to the
// experience and skill-point boxes.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "pets/detail/PetWidgets.h"
#include "ui/pages/TabbarView.h"

constexpr Size kPetTabSize{488, 452};

// A tab page of the pet detail box.
template <class Tab>
Tab* CreatePetTab()
{
    Tab* tab = make<Tab>();
    tab->init();
    tab->setContentSize(kPetTabSize);
    return tab;
}

class CPetInfoLayerDelegate
{
public:
    virtual void showPetAddExpLayer(const CPetData* pet) = 0;
    virtual void showPetAddSkillLayer(const CPetData* pet, bool isStatic, bool upgrades) = 0;
    virtual void showPetBuffLayer(int buffUid) = 0;

protected:
    ~CPetInfoLayerDelegate() = default;
};

class CPetInfoLayer : public CTabbarLayer
{
public:
    static CPetInfoLayer* Create() { return CreatePetTab<CPetInfoLayer>(); }

    void OnShow(const CPetData* record, bool isStatic, bool upgrades) override;
    void LoadView(const CPetData* record, bool isStatic, bool upgrades) override;

    CPetInfoLayerDelegate* delegate = nullptr;

private:
    void AddLevel(bool upgradeMode);
    void AddBattleValues();
    void AddFirstSkill();
    void AddTrainedSkill(int slot);
    void AddPointsPanel();
    void OnSkillsClick();
    void OnEvent(stEventArg* arg);

    const CPetData* pet = nullptr;
};

// The pet's description and its group-skill partners.
class CPetIdentityLayer : public CTabbarLayer
{
public:
    static CPetIdentityLayer* Create() { return CreatePetTab<CPetIdentityLayer>(); }

    void LoadView(const CPetData* pet, bool isStatic, bool upgrades) override;

private:
    void AddPartner(int skillUid, float y);
};
