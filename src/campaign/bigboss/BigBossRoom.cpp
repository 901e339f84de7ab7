/*
 * Fills the shared collection page with large pets: the owned ones, then the list of those that
 * can be composed. ReloadData rebuilds that second list before handing both to ShowPets, and
 * LoadView lays out the panels and the grid and may put an introduction on top. Choosing a boss is
 * a separate path that sends a request for the selected uid.
 */
#include "campaign/bigboss/BigBossRoom.h"

#include "campaign/map/Introduction.h"
#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "pets/cards/BigBossTable.h"
#include "pets/list/PetListing.h"

namespace
{
// Among pets with equally many fragments the higher uid comes first here, unlike in the pets' room.
constexpr std::greater<unsigned> SortByPetUid;
} // namespace

void CBigBossRoom::OnShow()
{
    whileShown.Add({EVENT_BIG_BOSS_CHANGED}, this, &CBigBossRoom::OnEvent);
    CPetCollectionPage::OnShow();
}

void CBigBossRoom::LoadView()
{
    const float middle = width() / 2;
    PlacePanel(this, "base_01.png", {{}, getContentSize()});
    Place(this, Tinted(MakePanel("base_01_inside.png", {width() - 40, 42}), {48, 60, 75}), {middle, height() - 45}, 1);
    AddPortraitAndButtons({middle, height() - 85});
    Node* panel = Place(this, Tinted(MakePanel("base_02_inside.png", {580, height() - 370}), {120, 136, 140}),
                        {middle, height() - 340}, kTop);
    // No clip rectangle: the grid's own window is the limit, so all of the top row takes touches.
    FillGrid(Place(panel, CBigBossTable::Create({580, height() - 380}, {}, false), {5, 0}));
    ShowIntroOnce();
}

// Plays while bigBossFlag is set. OpenBigBossFlag is called as soon as the animation is placed,
// without waiting for the player to finish it.
void CBigBossRoom::ShowIntroOnce()
{
    if (!BaseData().bigBossFlag)
        return;
    Place(this, CAnimaPage::Create("tutorial_intro_16.ccbi", {"step_1", "step_2"}, {}, {}, getContentSize()),
          {width() / 2, CUtility::GetLayerSize().height / 2}, kCentre, kIntroductionZ, kIntroductionTag);
    BaseData().OpenBigBossFlag();
}

void CBigBossRoom::ReloadData()
{
    InitUngotPetUids();
    PickPetByType();
}

void CBigBossRoom::InitUngotPetUids()
{
    // Selects config rows of the large size; the comparator settles ties in fragment count.
    ungotUids = ComposablePets([](const CPetDataConfig& row) { return row.petSize == kPetSizeLarge; }, SortByPetUid);
}

void CBigBossRoom::PickPetByType()
{
    ShowPets(OwnedPetUids(CPetList::PICK_LARGE), ungotUids);
}

void CBigBossRoom::OnChooseBigBossButton()
{
    // Without a grid the selection is 0, which equals the initial currentBigBoss, so nothing is
    // sent.
    const int selected = grid ? grid->GetSelectedUid() : 0;
    if (selected == currentBigBoss || !PetList().GetPetDataByUid(selected))
        return;
    // Noted before any answer arrives, so pressing again with the same pet sends no second
    // request.
    currentBigBoss = selected;
    PetList().RequestSetBigBossUid(selected, BIG_BOSS_PVE);
}
