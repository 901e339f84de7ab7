/*
 * Fills a popup with a grid of the player's PICK_LARGE pets and passes each drop on to the
 * delegate. Create builds the view first, because ReloadPetTableData needs the grid that LoadView
 * makes.
 */
#include "pets/team/PvpBigBossTable.h"

#include "core/player/PlayerData.h"
#include "pets/detail/PetDetailBox.h"
#include "pets/list/PetListing.h"

CPvpBigBossTable* CPvpBigBossTable::Create()
{
    auto* popup = make<CPvpBigBossTable>();
    popup->LoadView();
    popup->ReloadPetTableData();
    return popup;
}

void CPvpBigBossTable::LoadView()
{
    setHonoursAnchor(true);
    setContentSize({600, 594});
    enableTouch(Swallow::Yes);
    // Centred on the 600 wide popup, the 900 wide shade runs from x -150 to 750 and so darkens 150
    // on either side.
    Place(this, make<ColorLayer>(kBlack, 150, Size{900, 960}), {300, 0}, kBottom);
    Node* background = Place(this, MakePanel("base_02.png", getContentSize()), {300, 0}, kBottom);
    Place(background, MakeButton("button_close_01.png", [this] { OnCloseClick(); }), {600, 594}, kTopRight);
    Place(background, MakeSprite("text_tips_01.png"), {20, height() - 30}, kLeft);
    Node* frame =
        Place(background, Tinted(MakePanel("base_01_inside.png", {570, 510}), {120, 136, 140}), {300, 20}, kBottom);
    grid = Place(frame, CBigBossTable::Create({560, 490}, {{36, 344}, {560, 630}}, true), {0, 10});
    grid->delegate = this;
}

void CPvpBigBossTable::ReloadPetTableData()
{
    ClearPetDrag();
    petUids = OwnedPetUids(CPetList::PICK_LARGE);
    grid->ReloadData();
}

void CPvpBigBossTable::TouchIconDouble(int uid)
{
    ShowPetDetail(PetList().GetPetDataByUid(uid), {.upgrades = true});
}

void CPvpBigBossTable::DragIconEnded(CPetIcon* card, Vec2 position)
{
    // Without a delegate a drop does nothing here.
    if (delegate)
        delegate->BigDragIconEnded(card, position);
}
