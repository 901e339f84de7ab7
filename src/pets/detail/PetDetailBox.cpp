/*
 * Keeps a portrait, a number, two arrows and a set of tabs in step with one pet record.
 * RefreshContent is the centre: it settles which record to hold, fits the arrows and tabs to the
 * status, and then hands the record to the pages. The status has to be set before the content and
 * the delegate after the status, because setStatus closes the box and closing drops the delegate;
 * ShowPetDetail keeps that order. The info page calls back through CPetInfoLayerDelegate to open
 * further boxes on top.
 */
#include "pets/detail/PetDetailBox.h"

#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "pets/cards/PetIcon.h"
#include "pets/detail/PetInfoTipBox.h"
#include "pets/growth/PetAddExpLayer.h"
#include "pets/growth/PetAddSkillPointLayer.h"
#include "pets/growth/PetAdvancedLayer.h"
#include "pets/growth/PetEvolveLayer.h"
#include "pets/growth/PetTrainLayer.h"
#include "ui/ShellLinks.h"

namespace
{
constexpr Size kTabButtonSize{85, 40};
// The inner panel's top edge is at 870 - 362 = 508; the page's height is taken off that.
constexpr float kTabPageY = CPetDetailBox::kSize.height - 362 - kPetTabSize.height;
} // namespace

bool CPetDetailBox::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize(kSize);
    AddCloseButton({width(), height()});
    number = AddNumberPlate(this);
    portrait = Place(this, CPetInfoShowPage::Create(), {width() / 2, height() - 160}, kCentre);
    portrait->showsPowerChanges = true;
    tabbar = Place(this, CTabbarView::Create(nullptr), {});
    Place(this, Tinted(MakePanel("base_01_inside.png", {488, 485}), {96, 121, 152}), {width() / 2, height() - 362},
          kTop);

    // This tab is made once and stays first in the list; RefreshTabs adds and removes only those
    // behind it.
    CPetInfoLayer* info = CPetInfoLayer::Create();
    info->delegate = this;
    AddTab(info, kTabPageY, "pettip_title_1.png", 80, [](const CPetData& shown) { return shown.PetSkillCanlUp(); });
    tabs.front().button->setSelected(true);
    return true;
}

void CPetDetailBox::AddTab(CTabbarLayer* page, float pageY, const char* title, float x,
                           bool (*beckons)(const CPetData&))
{
    CCRadioButton* button = CCRadioButton::Create(MakePanel("button_choose_06.png", kTabButtonSize),
                                                  MakePanel("button_choose_05.png", kTabButtonSize));
    button->setZoomsOnTouch(false);
    Place(this, button, {x, height() - 302}, kTop);
    Place(button, MakeSprite(title), button->centre() - Vec2{0, 10});
    Node* marker = Place(button, Hidden(Rotated(MakeSprite("icon_menu_14.png"), -90)), {80, 40});
    tabbar->AddLayer(Place(this, page, {0, pageY}), button);
    tabs.push_back({button, page, marker, beckons});
}

void CPetDetailBox::RefreshTabs()
{
    // Tabs go from the back until the info tab is left. The entry is popped in the loop's step,
    // after the body, so its references keep the button and page alive while they are taken out of
    // the bar and the box.
    for (; !OffersUpgrades() && tabs.size() > 1; tabs.pop_back())
    {
        tabs.back().page->OnHide();
        tabbar->DelLayer(tabs.back().page, tabs.back().button);
        removeChild(tabs.back().button);
        removeChild(tabs.back().page);
    }
    // The upgrade tabs are kept when one upgradable pet follows another, as with the arrows.
    if (!OffersUpgrades() || tabs.size() > 1)
        return;
    AddTab(CPetTrainLayer::Create(), kTabPageY - 13, "pettip_title_5.png", 275, nullptr);
    AddTab(CPetEvolveLayer::Create(), kTabPageY - 10, "pettip_title_3.png", 370,
           [](const CPetData& shown) { return shown.PetCanEvolution() || shown.PetEquiCanUp(); });
    AddTab(CPetAdvancedLayer::Create(), kTabPageY - 10, "pettip_title_4.png", 465,
           [](const CPetData& shown) { return shown.PetCanAdvance(); });
}

void CPetDetailBox::RefreshArrows()
{
    const auto arrow = [this](float x, float rotation, auto step) {
        return Place(this, Rotated(MakeButton("button_close_02.png", [this, step] { OnArrowClick(step); }), rotation),
                     {x, height() - 160});
    };
    // Both arrows are made and discarded together, so testing one is enough.
    if (!status.arrows)
    {
        Discard(previousButton);
        Discard(nextButton);
    }
    else if (!previousButton)
    {
        previousButton = arrow(40, 90, &CPetDetailBoxDelegate::GetPrevPetData);
        nextButton = arrow(500, -90, &CPetDetailBoxDelegate::GetNextPetData);
    }
}

void CPetDetailBox::OnArrowClick(const CPetData* (CPetDetailBoxDelegate::*step)())
{
    // At the end of a list the step may give null, which RefreshContent ignores.
    if (delegate)
        RefreshContent((delegate->*step)());
}

void CPetDetailBox::setStatus(bool arrows, bool isStatic, bool upgrades)
{
    status = {arrows, isStatic, upgrades};
    Close();
}

void CPetDetailBox::SetDelegate(CPetDetailBoxDelegate* value)
{
    delegate = value;
    // A delegate that is also an Object is kept alive by this reference. For any other the cast
    // gives null, and its owner must keep it alive until the box closes or gets another delegate.
    heldDelegate = dynamic_cast<Object*>(value);
}

void CPetDetailBox::RefreshContent(const CPetData* record)
{
    if (!record || !record->config)
        return;
    // The test compares addresses, not uids: the list's own record is used in place so that later
    // changes to it show, while any other goes into borrowedPet. Everything below must use pet,
    // since record may be gone once the caller returns.
    pet = record == PetList().GetPetDataByUid(record->petUid) ? record : &(borrowedPet = *record);
    number->setString(DisplayNumberOf(*pet->config));
    RefreshArrows();
    // The tabs must be settled before the bar is reloaded, so that new pages get the pet as well.
    // The markers come last, as they belong to the tabs and read the pet.
    RefreshTabs();
    tabbar->ReloadTabbarView(pet, status.staticPet, status.upgrades);
    portrait->ReloadData(pet);
    TipsRefresh();
}

void CPetDetailBox::RefreshContent(const CPetIcon* card)
{
    RefreshContent(card->GetPetData());
}

void CPetDetailBox::TipsRefresh()
{
    for (const Tab& tab : tabs)
        tab.marker->setVisible(OffersUpgrades() && pet && tab.beckons && tab.beckons(*pet));
}

void CPetDetailBox::Show()
{
    // These events can change the answer of a tab's check without a call to RefreshContent, so the
    // markers are worked out again.
    whileShown.Add({EVENT_PET_COMPOSED, EVENT_PET_EQUIP_FITTED, EVENT_PET_EVOLVED, EVENT_PET_SKILL_POINTS_CHANGED,
                    EVENT_PET_SKILLS_RESET, EVENT_PET_LEVEL_UP},
                   [this](stEventArg*) { TipsRefresh(); });
    IMessageBox::Show();
}

void CPetDetailBox::Close()
{
    // This also runs from setStatus, before the box is shown, so each step has to cope with a box
    // that is not open.
    portrait->ClearNumActions();
    tabbar->RemoveAllLayer();
    SetDelegate(nullptr);
    IMessageBox::Close();
}

void CPetDetailBox::showPetAddExpLayer(const CPetData* record)
{
    OpenBox<CPetAddExpLayer>(record);
}

void CPetDetailBox::showPetAddSkillLayer(const CPetData* record, bool isStatic, bool upgrades)
{
    OpenBox<CPetAddSkillPointLayer>(record, isStatic, upgrades);
    Guide().Advance(27, 28);
}

void CPetDetailBox::showPetBuffLayer(int buffUid)
{
    OpenBox<CPetInfoTipBox>(buffUid);
}

void ShowPetDetail(const CPetData* pet, stPetDetailStatus status, CPetDetailBoxDelegate* delegate)
{
    // A pet without a row is refused before the box is fetched, so a box already open keeps its
    // content.
    CPetDetailBox* box = pet && pet->config ? GetBox<CPetDetailBox>() : nullptr;
    if (!box)
        return;
    // Setting the status closes the box and clears its delegate; handing over the delegate any
    // earlier would lose it.
    box->setStatus(status.arrows, status.staticPet, status.upgrades);
    box->RefreshContent(pet);
    box->SetDelegate(delegate);
    box->Show();
}

void ShowPetDetailByUid(int uid, CPetDetailBoxDelegate* delegate)
{
    if (const CPetData* owned = PetList().GetPetDataByUid(uid))
        ShowPetDetail(owned, {.arrows = true, .upgrades = true}, delegate);
    else
        ShowPetDetail(CPetList::MakePet(uid, 1, 0).get(), {.staticPet = true});
}
