/*
 * Builds the pet picker: tabs choose a filter, the filter gives a list of uids, and the grid reads
 * that list back through its delegate, which is this class. Drops are passed on to the picker's
 * own delegate, and closing only sends an event.
 */
#include "pvp/division/PvpTable.h"

#include "core/player/PlayerData.h"
#include "pets/detail/PetDetailBox.h"
#include "pets/list/PetListing.h"
#include "pets/team/PickTabs.h"
#include "pets/team/PvpBigBossTable.h"

CPvpTable* CPvpTable::Create()
{
    auto* picker = make<CPvpTable>();
    picker->Init();
    return picker;
}

void CPvpTable::Init()
{
    setHonoursAnchor(true);
    setContentSize({580, 594});
    enableTouch(Swallow::Yes);
    // Centred on the panel (290 is half of 580) but wider and taller, so the shade reaches past
    // its edges.
    Place(this, make<ColorLayer>(kBlack, 150, Size{900, 960}), {290, 0}, kBottom);
    Node* background = PlacePanel(this, "base_02.png", {{}, getContentSize()});
    AddPickTabs(background, 26, [this](CPetList::ePickType type) { OnTabButtonClick(type); });
    Node* frame = PlacePanel(background, "base_01_inside.png", {{55, 20}, {473, 550}}, {120, 136, 140});
    grid = Place(frame, CPetTable::Create(4, {463, 540}, {{97, 344}, {463, 540}}, true), {5, 10});
    // Must precede the first reload, since the grid gets its uids from the delegate.
    grid->delegate = this;
    Place(background, MakeButton("button_close_01.png", [this] { OnCloseClick(); }), {580, 594}, kTopRight);
    ReloadPetTableData();
}

void CPvpTable::ReloadPetTableData()
{
    ClearPetDrag();
    InitCurPetUids();
    grid->ReloadData();
}

void CPvpTable::InitCurPetUids()
{
    petUids = OwnedPetUids(filter);
}

void CPvpTable::OnTabButtonClick(CPetList::ePickType type)
{
    filter = type;
    ReloadPetTableData();
}

void CPvpTable::OnCloseClick()
{
    SendEvent(EVENT_PVP_PICKER_CLOSED, kTeamPicker);
}

void CPvpTable::TouchIconDouble(int uid)
{
    ShowPetDetail(PetList().GetPetDataByUid(uid), {.upgrades = true});
}

void CPvpTable::DragIconEnded(CPetIcon* card, Vec2 position)
{
    if (delegate)
        delegate->DragIconEnded(card, position);
}
