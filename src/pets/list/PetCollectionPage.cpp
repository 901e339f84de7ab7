/*
 * Holds what the collection pages have in common, from an empty start at each showing to the
 * stepping of the detail box. A derived page adds its portrait and grid, and its ReloadData passes
 * the uid lists to ShowPets, at first and whenever the pet list changes. From then on the grid's
 * selection decides what the portrait and the detail box show.
 */
#include "pets/list/PetCollectionPage.h"

#include "core/Utility.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "pets/list/PetListing.h"

bool CPetCollectionPage::init()
{
    setContentSize({CUtility::GetLayerSize().width, CUtility::GetLayerSize().height - kMainHeaderHeight});
    return CCTabPage::init();
}

void CPetCollectionPage::OnShow()
{
    // Children left from an earlier showing would otherwise lie under the new ones.
    removeAllChildren();
    ownedUids = gridUids = {};
    whileShown.Add({EVENT_PET_LIST_CHANGED}, this, &CPetCollectionPage::OnEvent);
    CCTabPage::OnShow();
}

void CPetCollectionPage::OnHide()
{
    portrait = nullptr;
    // With no grid, the detail box's previous and next calls give null instead of reaching into a
    // page that is gone.
    grid = nullptr;
    CCTabPage::OnHide();
}

void CPetCollectionPage::AddPortraitAndButtons(Vec2 portraitTop)
{
    Place(this, MakeButton("button_normal_m_orange.png", "icon_button_back.png", [this] { OnBackToMainClick(); }),
          {70, height() - 45}, 2);
    Button* book = Place(this, MakeButton("button_room_06.png", [this] { OnPokedexClick(); }), {70, height() - 150});
    playLayout(book, "button_book.ccbi", "idle", {65, 0});

    portrait = Place(this, CPetInfoShowPage::Create(), portraitTop, kTop, 1);
    Button* detail = Place(portrait, MakeButton("base_03.png", "icon_info_01.png", [this] { OnDetailClick(); }),
                           {portrait->width(), 50}, kLeft);
    detail->getBackground()->setScaleX(-1);
    detail->getTitle()->setScaleX(-1);
}

void CPetCollectionPage::FillGrid(CPetTable* value)
{
    grid = value;
    grid->delegate = this;
    Warehouse().RequestData(ITEM_FRAGMENT, false);
    Warehouse().RequestData(ITEM_STORAGE, false);
    // False means that no answer is to be awaited, so the grid is filled now. Otherwise
    // EVENT_PET_LIST_CHANGED fills it.
    if (!PetList().RequestData(false))
        ReloadData();
}

void CPetCollectionPage::ShowPets(std::vector<unsigned> owned, const std::vector<unsigned>& lacking)
{
    // Owned {7, 9} and lacking {4} give a grid of {7, 9, 4}, while the arrows walk only {7, 9}.
    // Both lists must be in place before the grid reloads, as it gets its uids from this page.
    gridUids = ownedUids = std::move(owned);
    gridUids.insert(gridUids.end(), lacking.begin(), lacking.end());
    grid->ReloadData();
    // An empty grid still remembers the pet that it selected last.
    if (gridUids.empty())
        grid->SetSelectedCell(0);
    TouchIconByIndex(grid->GetSelectedUid());
}

const CPetData* CPetCollectionPage::GetPrevPetData()
{
    // A selected pet that is not owned is not in the list and gives null.
    return grid ? SelectOwned(UidBefore(ownedUids, grid->GetSelectedUid())) : nullptr;
}

const CPetData* CPetCollectionPage::GetNextPetData()
{
    return grid ? SelectOwned(UidAfter(ownedUids, grid->GetSelectedUid())) : nullptr;
}

const CPetData* CPetCollectionPage::SelectOwned(unsigned uid)
{
    if (uid == 0)
        return nullptr;
    // The page behind the box moves along, so it shows the pet looked at last.
    grid->SetSelectedCell(uid);
    TouchIconByIndex(uid);
    return PetList().GetPetDataByUid(uid);
}
