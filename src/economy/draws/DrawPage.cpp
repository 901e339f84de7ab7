/*
 * Runs the reveal of a draw's prizes in steps, with two cursors into the item and pet lists that
 * PetList holds. After a pause, a step either adds an item to the reward panel and schedules the
 * next, or opens a pet's box and stops until ContinueReveal is called. When both lists are used
 * up, the panel gets its button. Hiding the page in the middle of this credits the duplicates not
 * yet shown.
 */
#include "economy/draws/DrawPage.h"

#include "core/Utility.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "platform/host/Random.h"

namespace
{
constexpr float kRevealPause = 0.5f;
constexpr int kRevealChoices = 4;
} // namespace

bool CDrawPage::init()
{
    setContentSize(CUtility::GetLayerSize());
    return CCTabPage::init();
}

// A prize's description can lead to another page in the middle of a reveal.
void CDrawPage::OnHide()
{
    // A step that is still waiting must not run on a hidden page.
    stopAllActions();
    if (tenRewardPage)
    {
        // Pets before the cursor were credited when their boxes were filled, so the loop starts at
        // the cursor. With three pets and the cursor at 1, it credits the pets at 1 and 2.
        CPetList& pets = PetList();
        while (pets.drawnPetCursor < pets.drawnPets.size())
            CreditDuplicate(pets.drawnPets[pets.drawnPetCursor++]);
    }
    // This also clears drawInProgress when no panel was made. A page that is hidden already leaves
    // the flag alone, since it lives in BaseData and not in the page.
    if (isVisible())
        EndReveal();
    CCTabPage::OnHide();
}

Button* CDrawPage::AddBackButton(int z)
{
    return Place(this, MakeButton("button_normal_m_red.png", "icon_button_back.png", [this] { OnBackToMainClick(); }),
                 {15, height() - 15}, kTopLeft, z);
}

Button* CDrawPage::AddPokedexButton(int z)
{
    Button* button = Place(this, MakeButton("button_room_06.png", OnPokedexClick), {width() - 60, height() - 35}, z);
    playLayout(button, "button_book.ccbi", "idle", {65, 0});
    return button;
}

void CDrawPage::OnPokedexClick()
{
    SendEvent(EVENT_OPEN_PET_ENCYCLOPEDIA);
}

void CDrawPage::RequestDraw(int type, int ticketUid)
{
    SendRequest(kCmdDraw, {{"type", type}, {"tick_id", ticketUid}});
}

int CDrawPage::RandomRevealChoice()
{
    return host::randomBelow(kRevealChoices);
}

void CDrawPage::StartReveal(int choice, int z)
{
    // The cursors start over with each reveal, since they are kept in PetList and outlive the
    // page's panel.
    PetList().drawRewardCursor = 0;
    PetList().drawnPetCursor = 0;
    if (!tenRewardPage)
        tenRewardPage = PlaceCentred(this, TenRewardPage::Create(), z);
    ScheduleRevealStep(choice);
}

void CDrawPage::ContinueReveal()
{
    ScheduleRevealStep(RandomRevealChoice());
}

void CDrawPage::ScheduleRevealStep(int choice)
{
    revealChoice = choice;
    RunAfter(this, kRevealPause, [this] { ShowRewardsByTime(); });
}

void CDrawPage::ShowRewardsByTime()
{
    // The pet box of a single draw has closed.
    if (!tenRewardPage)
        return;
    CPetList& pets = PetList();
    const bool itemsLeft = pets.drawRewardCursor < pets.drawRewards.size();
    const bool petsLeft = pets.drawnPetCursor < pets.drawnPets.size();
    // The choice counts only while both lists have something left. A choice of 0 with no pets left
    // still shows an item, and a choice of 2 with no items left shows a pet, so no prize is
    // skipped.
    if (itemsLeft && (revealChoice != 0 || !petsLeft))
    {
        tenRewardPage->RefreshContent(&pets.drawRewards[pets.drawRewardCursor++]);
        ContinueReveal();
    }
    else if (petsLeft) // the next step follows when its box closes
        tenRewardPage->RefreshContent(&pets.drawnPets[pets.drawnPetCursor++]);
    else
        tenRewardPage->AddButton();
}

void CDrawPage::EndReveal()
{
    BaseData().drawInProgress = false;
    Discard(tenRewardPage);
}
