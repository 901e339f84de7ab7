/*
 * Lays the page out and turns its two choices, the sort key and the pick type, into the lists for
 * the grid. Sorting acts on the player's pet list itself, from which the owned pets are then read
 * in order, while the filter acts on owned and lacking pets alike. Both choices end in ReloadData,
 * which works out the lacking pets before it shows them behind the owned. Going back and opening a
 * pet's details also move the guide on.
 */
#include "pets/list/PetView.h"

#include "core/Utility.h"
#include "core/player/PlayerData.h"
#include "pets/list/PetListing.h"
#include "ui/ShellLinks.h"

namespace
{
// What lies above and below the grid.
constexpr float kGridMargin = 382;
constexpr Size kSortPanelSize{310, 64};

struct SortButton
{
    CPetList::eSortType key;
    const char* icon;
    float x;
};

constexpr SortButton kSortButtons[] = {
    {CPetList::SORT_BY_POWER, "icon_object_05.png", 30},
    {CPetList::SORT_BY_LEVEL, "icon_lv.png", 100},
    {CPetList::SORT_BY_STAR, "icon_object_20.png", 160},
    {CPetList::SORT_BY_REBIRTH, "icon_object_21.png", 220},
};

// Filters the pets still to be composed. Large ones are turned away for any type, even PICK_LARGE.
bool IsPicked(const CPetDataConfig& row, CPetList::ePickType type)
{
    if (row.petSize == kPetSizeLarge)
        return false;
    if (type == CPetList::PICK_SMALL || type == CPetList::PICK_MIDDLE)
        return row.petSize == (type == CPetList::PICK_SMALL ? kPetSizeSmall : kPetSizeMiddle);
    // The remaining types share their numbers with the pet classes, so the two compare directly.
    return type == CPetList::PICK_ALL || row.petClass == type;
}
} // namespace

CPetTableInPetPage* CPetTableInPetPage::Create()
{
    auto* holder = make<CPetTableInPetPage>();
    // The same height as the frame that LoadView puts around it: the page is already shorter than
    // the layer by the header, and both take kGridMargin off.
    holder->setContentSize({580, CUtility::GetLayerSize().height - kMainHeaderHeight - kGridMargin});
    holder->grid = Place(holder, CPetTable::Create(5, holder->getContentSize(), {}, false), {});
    return holder;
}

void CPetView_2::OnHide()
{
    pickButtons.clear();
    extendButton = nullptr;
    sortPanel = sortMarker = nullptr;
    CPetCollectionPage::OnHide();
}

void CPetView_2::LoadView()
{
    // Set before the pick row and the lists are made, as both read it.
    pickType = CPetList::PICK_ALL;
    // Must come before FillGrid, which may list the pets at once in whatever order they have then.
    PetList().SortPetList(sortKey, false);

    Node* background = PlacePanel(this, "base_01.png", {{}, getContentSize()});
    AddSortPanel(background);
    AddPortraitAndButtons({10 + width() / 2, height() - 50});

    // The portrait hangs from its top edge, so this is 40 below its bottom. It has to be placed
    // first for its position and height to be known.
    const float pickRowY = portrait->getPosition().y - portrait->height() - 40;
    AddPickRow(pickRowY);
    Node* frame = Place(this, Tinted(MakePanel("base_02_inside.png", {580, height() - kGridMargin}), {120, 136, 140}),
                        {width() / 2, pickRowY - 31}, kTop);
    // Comes last, since it may show the pets straight away, and that needs the portrait.
    FillGrid(Place(frame, CPetTableInPetPage::Create(), {5, 0})->grid);
}

void CPetView_2::AddSortPanel(Node* background)
{
    const auto toggle = [this] { OnExtentButtonClick(); };
    extendButton = Place(background, MakeButton("base_03.png", "icon_button_02.png", toggle), {width(), height() - 77},
                         kBottomRight);
    // Above the portrait, which it slides over.
    sortPanel = Place(this, MakePanel("base_03.png", kSortPanelSize), {width() + kSortPanelSize.width, height() - 77},
                      kBottomRight, 10);
    sortPanel->setVisible(false);
    Place(sortPanel, Rotated(MakeButton("button_close_02.png", toggle), -90), {283, 35});
    sortMarker = Place(sortPanel, MakeSprite("icon_menu_17.png"), {}, kTopLeft);
    for (const auto& [key, icon, x] : kSortButtons)
    {
        // The tag carries the sort key back to OnSortButtonClick. The handler is set afterwards
        // because it captures the button itself.
        Button* button = Place(sortPanel, MakeButton("button_room_05.png", icon, {}), {x, 35}, 10, key);
        button->setContentSize({70, 70});
        button->setOnClick([this, button] { OnSortButtonClick(button); });
        if (key == sortKey)
            sortMarker->setPosition(button->getPosition());
    }
}

void CPetView_2::AddPickRow(float y)
{
    pickButtons.clear();
    // The index is icon, pick type and tag in one, so the order of kPickIcons must match the pick
    // types. Eight buttons stand at x 72 to 576.
    for (int type = 0; type < std::ssize(kPickIcons); ++type)
    {
        CCRadioButton* button =
            pickButtons.emplace_back(Place(this, CCRadioButton::Create("button_choose_04.png", "button_choose_03.png"),
                                           {72 * (type + 1), y}, 0, type));
        Place(button, MakeSprite(kPickIcons[type]), {button->width() / 2, 18});
        button->setOnClick([this, type] { OnPickButtonClick(type); });
        button->setSelected(type == pickType);
    }
}

void CPetView_2::ReloadData()
{
    // Goes first, because the next call passes on the `ungotUids` filled here.
    InitUngotPetUids(pickType);
    PickPetByType();
}

void CPetView_2::InitUngotPetUids(CPetList::ePickType type)
{
    ungotUids = ComposablePets([type](const CPetDataConfig& row) { return IsPicked(row, type); });
}

void CPetView_2::PickPetByType()
{
    ShowPets(OwnedPetUids(pickType), ungotUids);
}

void CPetView_2::OnBackToMainClick()
{
    OnHide();
    // Sent only between the end of guide step 31 and the end of step 32, after the page has been
    // hidden.
    if (Guide().HaveFinishGuidStep(31) && !Guide().HaveFinishGuidStep(32))
        SendEvent(EVENT_RETURNED_TO_MAIN_PAGE, 32);
}

void CPetView_2::OnExtentButtonClick()
{
    // The button's selected state is the only record of whether the panel is open, and the panel's
    // own close button flips it too.
    const bool open = !extendButton->isSelected();
    extendButton->setSelected(open);
    // The panel is anchored at its right edge. Closed, it is 310 further right, so its left edge
    // just meets the page's right edge.
    sortPanel->setPositionX(width() + (open ? 0 : kSortPanelSize.width));
    sortPanel->setVisible(open);
}

void CPetView_2::OnSortButtonClick(Button* sender)
{
    sortKey = static_cast<CPetList::eSortType>(sender->getTag());
    sortMarker->setPosition(sender->getPosition());
    // Changes the order of the owned pets only; the lacking ones stay ranked by fragments.
    PetList().SortPetList(sortKey, false);
    ReloadData();
}

void CPetView_2::OnPickButtonClick(int type)
{
    pickType = static_cast<CPetList::ePickType>(type);
    // Marks by tag over the whole row, so that the earlier choice is cleared.
    for (CCRadioButton* button : pickButtons)
        button->setSelected(button->getTag() == type);
    ReloadData();
}

void CPetView_2::TouchIconDouble(int uid)
{
    CPetCollectionPage::TouchIconDouble(uid);
    IGuide& guide = Guide();
    // The first range leads to step 16 and the second to step 25, wherever in the range the guide
    // stands. The flag is taken before the step is finished, as that may move the guide.
    const bool toEvolving = guide.IsBetween(15, 16);
    if (toEvolving || guide.IsBetween(24, 31))
    {
        guide.OnFinisGuidStep();
        guide.ShowGuidStep(toEvolving ? 16 : 25);
    }
    else
        guide.Advance(36, 37);
}
