/*
 * Lets the player drag pets from a filtered grid onto the team room and choose an assistant from a
 * list of candidates. A tab refills petUids, the grid gets them through GetPetUidList, and a drop
 * is turned into a slot number for teamRoom. Choosing a row stores the candidate in the shared
 * FriendList and PetList and then sends EVENT_PREBATTLE_PET_PICKED. Against the world boss
 * assistantList stays null, and reloading it does nothing.
 */
#include "pets/team/PvePetChooseView.h"

#include "core/player/PlayerData.h"
#include "pets/list/PetListing.h"
#include "pets/team/FriendHelpCell.h"
#include "pets/team/PickTabs.h"
#include "social/friends/FriendList.h"
#include "ui/lists/Tables.h"

namespace
{
constexpr Color kFrameTint{120, 136, 140};

// Where the team room takes drops, and where each of its slots but the last ends; in the space of CBoxLayer.
constexpr Rect kTeamStrip{{0, 102}, {640, 200}};
constexpr float kSlotEnds[] = {144, 258, 379, 491};

// Null for none.
void SetAssistant(const COtherPlayerData* candidate)
{
    // Uid 0 stands for no assistant; uid and pet change together so that they describe the same
    // candidate.
    FriendList().curAssistantUid = candidate ? candidate->uid : 0;
    PetList().assistantPet = candidate ? PetOnOffer(*candidate) : nullptr;
}
} // namespace

CPvePetChooseView* CPvePetChooseView::Create(bool worldBoss)
{
    auto* view = make<CPvePetChooseView>();
    view->init(worldBoss);
    return view;
}

void CPvePetChooseView::init(bool worldBoss)
{
    setHonoursAnchor(true);
    setContentSize({580, 594});
    setPosition({320, 480});
    SetAssistant(nullptr);

    Node* background = PlacePanel(this, "base_02.png", {{}, getContentSize()});
    AddPickTabs(background, 36, [this](CPetList::ePickType type) { OnTabButtonClick(type); });
    const float frameWidth = worldBoss ? 470 : 355;
    Node* frame = PlacePanel(background, "base_01_inside.png", {{65, 20}, {frameWidth, 550}}, kFrameTint);
    // No clip rectangle: the grid's own window is the limit, so all of the top row takes touches.
    grid = Place(frame, CPetTable::Create(worldBoss ? 4 : 3, {frameWidth - 10, 540}, {}, true), {5, 10});
    grid->delegate = this;
    if (!worldBoss)
        AddAssistantList(background);
    ReloadPetTableData();
}

void CPvePetChooseView::AddAssistantList(Node* background)
{
    Node* frame =
        Place(background, Tinted(MakePanel("base_01_inside.png", {125, 490}), kFrameTint), {495, 21}, kBottom);
    Place(frame, MakeSprite("text_ui_11.png"), {62.5, 500});
    assistantList = Place(frame, MakeTopDownTable(this, {120, 470}), {2.5, 5});
    assistantList->setDelegate(this);
    assistantList->reloadData();
}

void CPvePetChooseView::OnTabButtonClick(CPetList::ePickType type)
{
    pickType = type;
    ReloadPetTableData();
}

void CPvePetChooseView::ReloadPetTableData()
{
    ClearPetDrag();
    // Refilled before the grid reloads, since GetPetUidList hands out this very list.
    petUids = OwnedPetUids(pickType);
    grid->ReloadData();
}

void CPvePetChooseView::TouchIconDouble(int uid)
{
    ShowPetDetail(PetList().GetPetDataByUid(uid), {.upgrades = true}, this);
}

void CPvePetChooseView::DragIconEnded(CPetIcon* card, Vec2 position)
{
    if (!teamRoom || !kTeamStrip.contains(position))
        return;
    // Counts the slot ends at or left of the drop: x 300 has passed 144 and 258, so the pet goes
    // to slot 3. Below 144 it is slot 1, from 491 on slot 5; slot 0, the big boss's, is never
    // reached.
    const auto slotsPassed = std::ranges::count_if(kSlotEnds, [&](float end) { return position.x >= end; });
    teamRoom->AddPetIntoRoom(card->getPetUid(), slotsPassed + 1);
}

void CPvePetChooseView::ReloadFriendTableData()
{
    if (!assistantList)
        return;
    assistantList->reloadData();
    // The chosen row stays, so the choice goes to whoever it holds now.
    ChooseAssistant(selectedAssistantRow);
}

void CPvePetChooseView::ChooseAssistant(int row)
{
    // Catches kNoRow as well as a row beyond a list that has become shorter.
    if (row < 0 || row >= std::ssize(FriendList().assistants))
        return;
    SetAssistant(FriendList().assistants[row].get());
    SendEvent(EVENT_PREBATTLE_PET_PICKED);
}

int CPvePetChooseView::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(FriendList().assistants.size());
}

Size CPvePetChooseView::tableCellSizeForIndex(TableView*, int)
{
    return CFriendHelpCell::kSize;
}

TableViewCell* CPvePetChooseView::tableCellAtIndex(TableView* table, int row)
{
    auto* cell = ReuseOrCreateCell<CFriendHelpCell>(table, row);
    // Set both ways, because a reused cell may still carry the mark of another row.
    cell->SetSelected(row == selectedAssistantRow);
    return cell;
}

void CPvePetChooseView::tableCellTouched(TableView* table, TableViewCell* cell)
{
    // The old mark goes first, so touching the chosen row again leaves it marked. A row out of
    // view may have no cell.
    if (auto* previous = static_cast<CFriendHelpCell*>(table->cellAtIndex(selectedAssistantRow)))
        previous->SetSelected(false);
    static_cast<CFriendHelpCell*>(cell)->SetSelected(true);
    selectedAssistantRow = cell->getIndex();
    ChooseAssistant(selectedAssistantRow);
}
