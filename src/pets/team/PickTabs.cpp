/*
 * Builds the tabs as radio buttons tagged with their index, which the click handler casts back to
 * an ePickType; kPickIcons must therefore follow that enum's order.
 */
#include "pets/team/PickTabs.h"

#include "pets/list/PetListing.h"
#include "ui/pages/RadioButton.h"

void AddPickTabs(Node* parent, float x, const std::function<void(CPetList::ePickType)>& onPick)
{
    std::vector<CCRadioButton*> tabs;
    for (int type = 0; type < std::ssize(kPickIcons); ++type)
    {
        CCRadioButton* tab = Rotated(CCRadioButton::Create("button_choose_04.png", "button_choose_03.png"), -90);
        tabs.push_back(Place(parent, tab, {x, 536 - 68 * type}, 0, type));
        Place(tab, Rotated(MakeSprite(kPickIcons[type]), 90), {30, 18});
        tab->setSelected(type == CPetList::PICK_ALL);
    }
    // The handlers wait for a second loop because each copies the vector, which must hold every
    // tab by then.
    for (CCRadioButton* tab : tabs)
        tab->setOnClick([=] {
            if (tab->isSelected())
                return;
            for (CCRadioButton* other : tabs)
                other->setSelected(other == tab);
            onPick(static_cast<CPetList::ePickType>(tab->getTag()));
        });
}
