// The PvP page's two troop panels, and the pickers from which pets are dropped on the own one.
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "pets/team/PetTeamRoom.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpLayer.h"

#include <algorithm>

namespace
{
// Level with the radar and one above the match's dim layer, so both teams stay bright during a
// match.
constexpr int kTeamZ = 22;
// Above the page's content and below a battle.
constexpr int kPickerZ = 100;
constexpr float kSlideSeconds = 0.2f;

// Where drops count, and where each slot but the last ends; in the space of CBoxLayer.
constexpr Rect kPetDropArea{{-30, -70}, {600, 300}};
constexpr Rect kBigBossDropArea{{20, -70}, {600, 260}};
constexpr float kSlotEnds[] = {150, 265, 380, 495};

// The caller names the delegate type because CPvpLayer derives privately from both interfaces. Its
// own methods may convert `this` to them; this free function could not.
template <class Picker, class Delegate>
Node* MakePicker(Delegate* delegate)
{
    Picker* picker = Picker::Create();
    picker->delegate = delegate;
    return picker;
}
} // namespace

// Both panels start out of view: the own one hidden at its resting height, the opponent's above
// the top edge, ready to slide down.
void CPvpLayer::AddTeamPanels()
{
    const float x = width() / 2;
    view.ownTeam = Place(view.contentLayer, Hidden(CTeamLayer::Create()), {x, kOwnTeamShownY}, kBottom, kTeamZ);
    view.opponentTeam = Place(view.contentLayer, CTeamLayer::Create(), {x, height() + 300}, kTop, kTeamZ);
}

// Only fills the panel; showing and moving it is left to the callers. The type picks the troop and
// its big boss together, so the two can't be mixed.
void CPvpLayer::LoadOwnTeam(eTeamType type)
{
    CPetList& pets = PetList();
    const bool attacks = type == TEAM_ATTACK;
    view.ownTeam->LoadData(type, BaseData().GetUserLevel(), BaseData().GetUserName(),
                           DivisionPvp().OwnHonourInDivision(),
                           pets.GetPVPPetDataByIndex(attacks ? kPvpAttackTroop : kPvpDefenceTroop),
                           pets.GetPetDataByUid(attacks ? pets.pvpAttackBigBossUid : pets.pvpDefenceBigBossUid));
}

// In a match the panel holds the attack troop; otherwise only the top tier has one to show, its defence.
void CPvpLayer::ReloadOwnTeam()
{
    if (busy)
        return LoadOwnTeam(TEAM_ATTACK);
    if (!IsTopTier())
        return;
    view.ownTeam->setVisible(true);
    LoadOwnTeam(TEAM_DEFENCE);
}

// Unlike ReloadOwnTeam this ignores `busy` and also slides the panel in. Callers needn't check the
// tier, since outside the top tier it does nothing.
void CPvpLayer::PetTeamLoadData()
{
    if (!IsTopTier())
        return;
    view.ownTeam->setVisible(true);
    LoadOwnTeam(TEAM_DEFENCE);
    SlideTeam(view.ownTeam, kOwnTeamShownY);
}

void CPvpLayer::OnSpecialFirstButtonClick()
{
    busy = false;
    if (isVisible())
        PetTeamLoadData();
}

void CPvpLayer::SlideTeam(CTeamLayer* panel, float y, std::function<void()> then)
{
    // A slide that is cut short loses its `then` as well, so an old retreat can't load the defence
    // into a panel that has since been called back.
    panel->stopAllActions();
    panel->runAction(sequence({moveTo(kSlideSeconds, {width() / 2, y}), call(std::move(then))}));
}

Ref<Node>& CPvpLayer::PickerOf(int kind)
{
    return kind == kTeamPicker ? view.teamPicker : view.bigBossPicker;
}

void CPvpLayer::TogglePicker(int kind)
{
    // The other picker is told to close first, so the two don't overlap. If this kind is already
    // open, the same call closes it instead.
    SendEvent(EVENT_PVP_PICKER_CLOSED, kind == kTeamPicker ? kBigBossPicker : kTeamPicker);
    if (PickerOf(kind))
        return SendEvent(EVENT_PVP_PICKER_CLOSED, kind);
    if (kind == kTeamPicker)
        view.teamPicker =
            Place(this, MakePicker<CPvpTable, CPvpTableDelegate>(this), centre() + Vec2{0, 120}, kCentre, kPickerZ);
    else
        view.bigBossPicker = Place(this, MakePicker<CPvpBigBossTable, CPvpBigBossTableDelegate>(this),
                                   centre() + Vec2{0, 125}, kCentre, kPickerZ);
}

void CPvpLayer::DragIconEnded(CPetIcon* card, Vec2 position)
{
    if (!kPetDropArea.contains(position))
        return;
    // The slot is one more than the number of ends passed. At x 270 the ends 150 and 265 are
    // passed, which gives slot 3; exactly 150 already belongs to slot 2, and from 495 on it is
    // slot 5.
    const auto slotsPassed = std::ranges::count_if(kSlotEnds, [&](float end) { return position.x >= end; });
    view.ownTeam->AddPetIntoRoom(card->getPetUid(), slotsPassed + 1);
}

void CPvpLayer::BigDragIconEnded(CPetIcon* card, Vec2 position)
{
    // A pet without a static row, or one that isn't large, is ignored. The slot is fixed, so where
    // in the area it lands doesn't matter.
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(card->getPetUid());
    if (kBigBossDropArea.contains(position) && row && row->petSize == kPetSizeLarge)
        view.ownTeam->AddPetIntoRoom(card->getPetUid(), CPetTeamRoom::kBigBossSlot);
}
