// The box that shows one pet in full: its portrait above the info tab and, for a pet that may be upgraded, the train,
// evolve and advance tabs.
#pragma once

#include "core/player/PetData.h"
#include "pets/PetLinks.h"
#include "pets/detail/PetInfoLayer.h"
#include "pets/detail/PetInfoShowPage.h"
#include "ui/boxes/MessageBox.h"

class CPetIcon;

// Answers the arrows; null leaves the box on its pet.
class CPetDetailBoxDelegate
{
public:
    virtual ~CPetDetailBoxDelegate() = default;
    virtual const CPetData* GetPrevPetData() = 0;
    virtual const CPetData* GetNextPetData() = 0;
};

class CPetDetailBox : public IMessageBox, private CPetInfoLayerDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_PET_DETAIL;
    static constexpr Size kSize{542, 870};
    static CPetDetailBox* Create() { return CreateBox<CPetDetailBox>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    void Close() override;

    // Closes the box first, so that its tabs are empty before the next pet comes.
    void setStatus(bool arrows, bool isStatic, bool upgrades);
    using IMessageBox::RefreshContent; // the overloads below add to it
    // Any record but the pet list's own is copied, so its owner may go. One without a row changes nothing.
    void RefreshContent(const CPetData* record);
    void RefreshContent(const CPetIcon* card);
    // It is held until the box closes.
    void SetDelegate(CPetDetailBoxDelegate* value);

private:
    struct Tab
    {
        Ref<CCRadioButton> button;
        Ref<CTabbarLayer> page;
        Ref<Node> marker;
        // Whether there is something to do on the tab; null for a tab without a marker.
        bool (*beckons)(const CPetData&);
    };

    bool OffersUpgrades() const { return status.upgrades && !status.staticPet; }
    void AddTab(CTabbarLayer* page, float pageY, const char* title, float x, bool (*beckons)(const CPetData&));
    void RefreshTabs();
    void RefreshArrows();
    void OnArrowClick(const CPetData* (CPetDetailBoxDelegate::*step)());
    void TipsRefresh();
    void showPetAddExpLayer(const CPetData* record) override;
    void showPetAddSkillLayer(const CPetData* record, bool isStatic, bool upgrades) override;
    void showPetBuffLayer(int buffUid) override;

    stPetDetailStatus status;
    const CPetData* pet = nullptr;
    CPetData borrowedPet;
    CPetDetailBoxDelegate* delegate = nullptr;
    Ref<Object> heldDelegate;
    Ref<NumberLabel> number;
    Ref<CPetInfoShowPage> portrait;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    Ref<CTabbarView> tabbar;
    // The info tab alone, or all four.
    std::vector<Tab> tabs;
};

// Nothing for a null pet.
void ShowPetDetail(const CPetData* pet, stPetDetailStatus status, CPetDetailBoxDelegate* delegate = nullptr);
// The player's own pet of that uid, with arrows and upgrades; or else, read-only, that pet as it would be when new.
void ShowPetDetailByUid(int uid, CPetDetailBoxDelegate* delegate);
