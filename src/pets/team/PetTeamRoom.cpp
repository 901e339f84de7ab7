/*
 * Shows one of the player's teams with the big boss beside it and the totals of both, and sends
 * changes to the server. A single number, `room`, covers PVE and PVP teams, and the small helpers
 * turn it into the kind of team and its number. A pet put into the team is checked and sent but
 * not drawn; the panel redraws when EVENT_TEAMS_CHANGED arrives. Events about a pet's growth renew
 * only the totals.
 */
#include "pets/team/PetTeamRoom.h"

#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/TableRules.h"
#include "core/player/Tips.h"
#include "economy/base/RoomList.h"
#include "ui/boxes/CcbiTips.h"

namespace
{
constexpr int kSlotContentTag = 987;
constexpr int kBigBossFromLevel = 9;
constexpr int kTipNeedsSmallPet = 16010001;
constexpr int kTipNeedsMiddlePet = 16010002;
// The slot that a new player's team has still to fill.
constexpr unsigned char kAwaitedSlot = 2;

struct SlotFrame
{
    float x;
    Color tint;
};

constexpr SlotFrame kSlotFrames[kTeamSlots] = {
    {20, {183, 41, 0}}, {133, {213, 92, 0}}, {248, {96, 69, 48}}, {360, {96, 69, 48}}, {472, {96, 69, 48}},
};

int PveRoomCount()
{
    return CRoomList::GetSubRoomCountByType(kSubRoomPveTeam);
}

bool BigBossesOpen()
{
    return BaseData().GetUserLevel() >= kBigBossFromLevel;
}

// Below the level that opens big bosses, one that is set neither shows nor counts.
const CPetData* BigBoss()
{
    // A uid of 0 or less means that none is set.
    const int uid = PetList().bigBossUid;
    return BigBossesOpen() && uid > 0 ? PetList().GetPetDataByUid(uid) : nullptr;
}

Node* AddTotalsBox(Node* background, const Rect& place, Color tint)
{
    CTipsLayer* box = Place(background, CTipsLayer::Create("base_01_inside.png", "rules_07.ccbi"), place.origin());
    box->setContentSize(place.size());
    box->background->setColor(tint);
    return box;
}
} // namespace

void ShowTeamMisfit(eTeamFit fit)
{
    // A fit shows nothing. Apart from a pet not owned, each misfit that does not ask for a middle
    // pet gets the tip for a small one.
    if (fit == TEAM_PET_NOT_OWNED)
        ShowTip("其他错误");
    else if (fit != TEAM_FITS)
        ShowTipByUid(fit == TEAM_NEEDS_MIDDLE_PET ? kTipNeedsMiddlePet : kTipNeedsSmallPet);
}

CPetTeamRoom* CPetTeamRoom::Create(unsigned char room)
{
    auto* panel = make<CPetTeamRoom>();
    panel->room = room;
    panel->LoadView();
    // If an answer is still to come, the frames stay empty until EVENT_TEAMS_CHANGED, which the
    // panel hears from onEnter on.
    if (!PetList().RequestData(false))
        panel->ReloadData();
    return panel;
}

void CPetTeamRoom::LoadView()
{
    setHonoursAnchor(true);
    setContentSize(kSize);
    background = PlacePanel(this, "base_01.png", {{}, kSize});
    totals.AddBoxes({281, 132}, {416, 132}, std::bind_front(AddTotalsBox, background.get()));
    // Frames are appended in slot order, and ReloadData finds slot n at index n - 1. A second run
    // of LoadView would append five more.
    for (const auto& [x, tint] : kSlotFrames)
        slotFrames.emplace_back(PlacePanel(background, "case_pet_02.png", {{x, 20}, CPetIcon::kSize}, tint));

    bigBossFrame = Place(background, Scaled(MakeSprite("case_skill_05.png"), 10.f / 7), {0, 128}, kBottomLeft);
    Place(bigBossFrame, MakeSprite("text_ui_25.png"), {bigBossFrame->width() - 5, bigBossFrame->height() - 40},
          kBottomLeft);
    changeButton =
        Place(background, Rotated(MakeButton("button_choose_03.png", [this] { OnChangeBigBossClick(); }), 90),
              {140, 140}, kBottomRight);
    Place(changeButton, MakeSprite("icon_button_01.png"), changeButton->centre() - Vec2{0, 10});
}

void CPetTeamRoom::onEnter()
{
    Layer::onEnter();
    subscriptions.Add({EVENT_TEAMS_CHANGED}, [this](stEventArg*) { ReloadData(); });
    // The cards follow these by themselves.
    subscriptions.Add(
        {EVENT_PET_EQUIP_LEVEL_UP, EVENT_PET_EVOLVED, EVENT_PET_EQUIP_FITTED, EVENT_PET_COMPOSED, EVENT_PET_LEVEL_UP},
        [this](stEventArg*) { ShowTotals(BigBoss()); });
}

void CPetTeamRoom::onExit()
{
    subscriptions.Clear();
    Layer::onExit();
}

bool CPetTeamRoom::IsPveRoom() const
{
    // Rooms count from 1, PVE first. With 3 PVE rooms, rooms 1 to 3 are PVE and room 5 is PVP team
    // 2.
    return room <= PveRoomCount();
}

int CPetTeamRoom::TeamNumber() const
{
    return IsPveRoom() ? room : room - PveRoomCount();
}

const PetTeam& CPetTeamRoom::Team() const
{
    return IsPveRoom() ? PetList().GetPVEPetDataByIndex(TeamNumber()) : PetList().GetPVPPetDataByIndex(TeamNumber());
}

CPetIcon* CPetTeamRoom::MakeCard(const CPetData* pet)
{
    CPetIcon* card = CPetIcon::Create(pet);
    // With dragging and the second tap off, a card here answers only to a plain tap, which goes to
    // TouchIconFirstTime.
    card->dragEnabled = card->secondTapEnabled = false;
    card->delegate = this;
    card->SetHasFlag(true);
    return card;
}

void CPetTeamRoom::ReloadData()
{
    const PetTeam& team = Team();
    for (unsigned char slot = 1; slot <= kTeamSlots; ++slot)
    {
        Node* frame = slotFrames[slot - 1];
        // The frames stay from one reload to the next, so the old card or question mark is taken
        // out by its tag before a new one goes in.
        frame->removeChildByTag(kSlotContentTag);
        if (team.contains(slot))
            Place(frame, MakeCard(team.at(slot)), {}, 0, kSlotContentTag);
        else if (slot == kAwaitedSlot && isCurrentTeam)
            PlaceCentred(frame, MakeSprite("icon_unknown.png"), 0, kSlotContentTag);
    }

    const bool bigBossesOpen = BigBossesOpen();
    // Null below the opening level even if a uid is set, so the card and the totals always agree.
    const CPetData* bigBoss = BigBoss();
    bigBossFrame->setVisible(bigBossesOpen);
    changeButton->setVisible(bigBossesOpen);
    changeButton->setEnabled(bigBossesOpen);
    Discard(bigBossCard);
    if (bigBoss)
    {
        bigBossCard = Place(background, MakeCard(bigBoss), {15, 148});
        bigBossCard->SetProgressVisible(false);
    }
    ShowTotals(bigBoss);
}

// Reads the team afresh, so it can run without a reload of the cards. The caller passes the big
// boss, or null to leave it out of the sum.
void CPetTeamRoom::ShowTotals(const CPetData* bigBoss)
{
    totals.Show(SumTeam(BaseData().GetUserLevel(), Team(), bigBoss));
}

void CPetTeamRoom::AddPetIntoRoom(unsigned uid, unsigned char slot)
{
    // The big boss is no member of the team: it has a request of its own, and choosing the present
    // one again sends nothing.
    if (slot == kBigBossSlot)
    {
        if (static_cast<int>(uid) != PetList().bigBossUid)
            PetList().RequestSetBigBossUid(uid, BIG_BOSS_PVE);
        return;
    }
    // A copy, so a pet that is refused leaves the player's team as it was.
    PetTeam team = Team();
    // Slots count from 1, so 0 means that the pet is not in the team yet.
    if (CPetList::ReturnPetIndexInTeam(uid, team) != 0)
        return ShowTip(kTipAlreadyInTeam);
    if (const eTeamFit fit = PetList().CheckPetIntoTeam(uid, slot); fit != TEAM_FITS)
        return ShowTeamMisfit(fit);
    // Replaces whichever pet held the slot. The request then describes the whole team, not just
    // this slot.
    team[slot] = PetList().GetPetDataByUid(uid);
    SendRequest(IsPveRoom() ? kCmdModifyPveTeam : kCmdModifyPvpTeam, CPetList::DescribeTeam(TeamNumber(), team));
}

void CPetTeamRoom::SetCurPVPRoomNum()
{
    // The reverse of TeamNumber: PVP team 2 behind 3 PVE rooms becomes room 5.
    room = PveRoomCount() + BaseData().GetCurPVPTeam();
    ReloadData();
}

void CPetTeamRoom::OnSelectedButtonClick()
{
    OpenSelectBox(isCurrentTeam ? SELECT_PVE_TEAM : SELECT_ANY_TEAM, this);
}

void CPetTeamRoom::SelectBoxCellOnChick(unsigned row)
{
    // Rows count from 0 and teams from 1, so row 0 is team 1. When any team may be chosen, the
    // result is used as a room number, which runs on from the PVE teams into the PVP ones.
    const int team = row + 1;
    if (isCurrentTeam)
    {
        // A team with too few pets cannot become the current one: the tip is shown, and the panel
        // keeps its room.
        if (PetList().GetPVEPetDataByIndex(team).size() < kFewestPetsToFight)
            return ShowTip("请先将该队伍配置完整再参加战斗！");
        // Sent without waiting for the answer, so the panel turns to the new team at once.
        SendRequest(kCmdSetPveTeam, {{"troop_id", team}}, Wait::No);
    }
    room = team;
    ReloadData();
}

void CPetTeamRoom::OnChangeBigBossClick()
{
    if (delegate)
        delegate->OnChangeBigBoss();
}

void CPetTeamRoom::TouchIconFirstTime(CPetIcon* card)
{
    // The tap's own mark is taken off again, as the panel keeps no selection; what the tap means
    // is left to the delegate.
    card->SetSelected(false, true);
    if (delegate)
        delegate->OnTeamPetIconChick(card->getPetUid());
}
