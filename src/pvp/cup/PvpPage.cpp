/*
 * Runs the cup page from show to hide: it builds the nodes, turns server and interface events into
 * page states, and passes taps on to other pages or to the server. LoadView fills the view struct
 * and then asks for data, and the replies come back through OnEvent, which mostly ends in
 * SetStatus or ReloadData. Handlers use the view's nodes without checking them, so they count on
 * LoadView having run. OnHide ends the timers before it empties the struct, and the next show
 * starts again from the loading state.
 */
#include "pvp/cup/PvpPage.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "pets/detail/PetDetailBox.h"
#include "platform/host/Random.h"
#include "pvp/cup/PvpData.h"
#include "pvp/cup/SortPage.h"
#include "pvp/division/PvpLinks.h"
#include "ui/boxes/CcbiTips.h"
#include "ui/overlays/DragOverlays.h"
#include "ui/overlays/SwallowLayer.h"

#include <algorithm>

namespace
{
constexpr int kRunInZ = 9999;
// Where drops count, and where each slot but the last ends; in the space of CBoxLayer.
constexpr Rect kDropArea{{0, 0}, {640, 335}};
constexpr float kSlotEnds[] = {144, 258, 379, 491};
} // namespace

bool CPvpPage::init()
{
    setContentSize(CUtility::GetLayerSize());
    return CCTabPage::init();
}

void CPvpPage::OnShow()
{
    // The switch in OnEvent and this list go together: an event missing here never reaches its
    // case.
    whileShown.Add({EVENT_TEAMS_CHANGED, EVENT_PVP_INFO_CHANGED, EVENT_CUP_PVP_INFO_REFRESHED,
                    EVENT_CUP_PVP_COOLDOWN_CLEARED, EVENT_PVP_NO_OPPONENT, EVENT_PVP_OPPONENT_FOUND,
                    EVENT_PVP_REQUEST_FAILED, EVENT_SERVER_REQUEST_FAILED, EVENT_USER_VALUES_CHANGED,
                    EVENT_BATTLE_CLOSED, EVENT_CUP_PVP_TEAM_SET, EVENT_NOT_ENOUGH_DIAMONDS, EVENT_PVP_PICKER_CLOSED},
                   this, &CPvpPage::OnEvent);
    CCTabPage::OnShow();
}

void CPvpPage::OnHide()
{
    // The overlays are shared, so a page that is hidden already leaves them alone.
    if (isVisible())
    {
        // OnBeginClick may have raised this layer for a battle that has not started yet.
        CSwallowLayer::ShareSwallowLayer()->setVisible(false);
        // The two troop panels and the picker hang in the box layer and not under the page, so
        // hiding the page would not take them away.
        CBoxLayer::ShareBoxLayer()->removeAllChildren();
        BaseData().battleShown = false;
    }
    // The cooldown, countdown and battle start timers touch nodes of the view, so they end before
    // it is emptied.
    unscheduleAll();
    stopAllActions();
    // In this state a question that is still open does nothing.
    status = PVP_STATUS_LOADING;
    view = {};
    CCTabPage::OnHide();
}

void CPvpPage::LoadView()
{
    playLayout(this, "pvp.ccbi", "idle", centre());
    view.buttonLayer = Place(this, make<Layer>(), {});
    view.buttonLayer->setContentSize(getContentSize());
    AddTopBar();
    AddHonourBox();
    view.shieldButton = Place(view.buttonLayer, CShieldButton::Create(), centre() + Vec2{-166, 204});
    AddRadar();
    AddPanels();
    view.runIn = Place(this, CAnimationBeforeBattle::Create(kDuelRunIn), {}, kRunInZ);
    view.runIn->delegate = this;
    // Last of the building steps, since SetStatus reaches into the shield button, the radar, the
    // stakes and both panels.
    SetStatus(PVP_STATUS_LOADING);

    if (!PetList().RequestData(false))
        view.troopEditor->SetCurPVPRoomNum();
    if (PetList().GetPVPPetData().empty())
        CPetList::RequestTeams();
    // EVENT_PVP_INFO_CHANGED normally takes the page out of the loading state, through ReloadData.
    CupPvp().RequestData();
}

void CPvpPage::ReloadData()
{
    StopCooldown();
    if (CupPvp().RecoverySecondsLeft() == 0)
        SetStatus(PVP_STATUS_READY);
    else
        StartCooldown();
    ShowTroopNumber();
}

void CPvpPage::OnEvent(stEventArg* arg)
{
    switch (arg->Type())
    {
    case EVENT_USER_VALUES_CHANGED:
        return ShowHonour();
    case EVENT_PVP_INFO_CHANGED:
        return ReloadData();
    case EVENT_CUP_PVP_INFO_REFRESHED:
        // The state has to be fresh before the question is asked, because OnFirstButtonClick
        // spends diamonds only while cooling down.
        ReloadData();
        return OnImdeSearchClick();
    case EVENT_CUP_PVP_COOLDOWN_CLEARED:
    case EVENT_PVP_REQUEST_FAILED:
    case EVENT_NOT_ENOUGH_DIAMONDS:
        // If the next attempt is still on its way and the cooldown timer runs, OnCooldownSecond
        // puts the page back to cooling down within a second.
        return SetStatus(PVP_STATUS_READY);
    // A search seems to take a while, whatever it finds.
    case EVENT_PVP_NO_OPPONENT:
        // A fraction of 0.5 makes this wait 2 seconds.
        RunAfter(this, 1 + 2 * host::randomFraction(), [this] { OnNoOpponent(); });
        return;
    case EVENT_PVP_OPPONENT_FOUND:
        RunAfter(this, 0.5f + 1.5f * host::randomFraction(), [this] { RefreshPvpOpp(); });
        return;
    case EVENT_CUP_PVP_TEAM_SET:
        ShowTroopNumber();
        [[fallthrough]];
    case EVENT_TEAMS_CHANGED:
        return view.troopEditor->SetCurPVPRoomNum();
    case EVENT_BATTLE_CLOSED:
        return view.runIn->OnHide();
    case EVENT_SERVER_REQUEST_FAILED:
        return DropMatch();
    case EVENT_PVP_PICKER_CLOSED:
        return Discard(view.picker);
    default:
        return;
    }
}

void CPvpPage::onArmyClick()
{
    if (view.picker)
        return;
    Node* boxLayer = CBoxLayer::ShareBoxLayer();
    view.picker = Place(boxLayer, CPvpTable::Create(), boxLayer->centre() + Vec2{0, 145});
    view.picker->delegate = this;
}

void CPvpPage::onRankClick()
{
    // Kept outside the view, so it outlives the OnHide below and the callback can still use it.
    if (!rankingPage)
        rankingPage = Place(getParent(), CSortPage::Create(), getPosition(), getZOrder());
    OnHide();
    VisitFromPvp([this] { rankingPage->OnShow(); });
}

void CPvpPage::onPinkClick()
{
    OnHide();
    VisitPvpShop();
}

void CPvpPage::onMailClick()
{
    OnHide();
    VisitPvpReports();
}

void CPvpPage::onPriseClick()
{
    OpenBox<CCcbiTips>(kSeasonRulesSheet, kSeasonRulesPage);
}

int CPvpPage::NeighbourTroop(int current, int count, bool forward)
{
    if (count < 1)
        return current;
    // With 3 troops, forward from 3 gives 1 and back from 1 gives 3. A current number out of
    // range, such as 7, gives 1 forward and 3 back.
    if (forward)
        return current >= 1 && current < count ? current + 1 : 1;
    return current > 1 && current <= count ? current - 1 : count;
}

void CPvpPage::SwitchTroop(bool forward)
{
    // Without a room row the count is 0, NeighbourTroop returns the current troop, and the player
    // gets the tip instead of a request.
    const CRoomConfig* room = RoomList().GetRoomConfigById(kRoomPvp);
    const int current = BaseData().GetCurPVPTeam();
    const int target = NeighbourTroop(current, room ? CUtility::ToInt(room->roomInfluenceValues) : 0, forward);
    if (target == current)
        return ShowTip("当前只有一个可用的PVP队伍！");
    // The number on the plate waits for EVENT_CUP_PVP_TEAM_SET.
    SendRequest(kCmdSetPvpTeam, {{"pvp_troop_id", target}});
}

void CPvpPage::OnOwnBigBossClick()
{
    OnTeamPetIconChick(PetList().pvpAttackBigBossUid);
}

void CPvpPage::OnTeamPetIconChick(unsigned uid)
{
    ShowPetDetail(PetList().GetPetDataByUid(uid), {.upgrades = true});
}

void CPvpPage::DragIconEnded(CPetIcon* card, Vec2 position)
{
    // The slot is one more than the count of ends at or left of the drop: x 200 gives slot 2, x
    // 144 exactly also gives 2, and x 600 gives 5. A drop outside the area changes nothing.
    if (kDropArea.contains(position))
        view.troopEditor->AddPetIntoRoom(card->getPetUid(),
                                         std::ranges::upper_bound(kSlotEnds, position.x) - kSlotEnds + 1);
}
