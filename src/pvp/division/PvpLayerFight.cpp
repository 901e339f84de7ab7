// One match on the PvP page: the end of the search, the opponent, the battle or the give-up, and the promotion boxes.
#include "battle/scene/GridMatrix.h"
#include "core/config/PvpTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/Globals.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Tips.h"
#include "platform/host/Clock.h"
#include "pvp/division/PvpAdvanceTips.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpLayer.h"
#include "pvp/division/PvpWidgets.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
// The dim layer lies one step below the radar and the troop panels, which are at 22, so it darkens
// the page but not the match itself.
constexpr int kDimZ = 21;
constexpr int kRadarZ = 22;
constexpr int kTipsNoOpponent = 16320008;

// An outcome's icon, the honour at stake in it, and the honour icon.
NumberLabel* AddStake(Node* box, const char* icon, float iconX, float pointsX, float honourX, float y)
{
    Place(box, MakeSprite(icon), {iconX, y}, kBottomLeft);
    Place(box, MakeSprite("icon_object_13.png"), {honourX, y}, kBottomLeft);
    return Place(box, MakeNumber("", kHonourDigits), {pointsX, y}, kBottomRight);
}

// The sign is written as a character of the digit strip: 15 becomes ";15" and -15 becomes "<15".
// Zero counts as positive and becomes ";0".
std::string WithSignGlyph(int points)
{
    // The negation is done in double because the lowest int has no positive counterpart in int.
    return points >= 0 ? format(";%d", points) : format("<%d", TruncateToInt(-static_cast<double>(points)));
}
} // namespace

void CPvpLayer::AddMatchDisplay()
{
    view.dimLayer = PlaceCentred(view.contentLayer, Hidden(make<ColorLayer>(kBlack, 200, Size{900, 1960})), kDimZ);
    // The stakes box and its labels are made before the radar's layout is tried, so
    // RefreshBattleCenter can write to them even when that layout fails to load.
    Node* box = view.battleCentreBox = make<Layer>();
    box->setContentSize({500, 140});
    view.giveUpPointsLabel = AddStake(box, "icon_object_17.png", 16, 100, 106, 81);
    view.winPointsLabel = AddStake(box, "icon_object_18.png", 360, 460, 467, 108);
    view.losePointsLabel = AddStake(box, "icon_object_19.png", 360, 460, 467, 81);

    view.radar = playLayout(view.contentLayer, "pvp_radar.ccbi", "start", centre(), kRadarZ);
    if (!view.radar)
        return;
    Node* radar = Hidden(view.radar.root());
    Place(radar, MakeButton("button_normal_l_orange.png", "text_zh_start.png", [this] { OnFightClick(); }), {178, -40});
    Place(radar, MakeButton("button_normal_l_red.png", "text_zh_giveup.png", [this] { OnGiveUpClick(); }), {-170, -40});
    Place(radar, box, {-250, -75});
}

// The panel may not exist yet, or may have been rebuilt, hidden, in the middle of the search.
void CPvpLayer::ShowIdlePanel()
{
    if (!view.mainUI)
        return;
    view.mainUI->setVisible(true);
    view.mainUI->SetStatus();
}

void CPvpLayer::OnSearchStarted()
{
    // While this is set, ReloadOwnTeam fills the own panel with the attack troop instead of the
    // top tier's defence.
    busy = true;
    DivisionPvp().LoadSeriesResults();
    // The reply frees the last opponent's pets.
    view.opponentTeam->ClearData();
    // Outside a match only the top tier has its own panel in sight, so only there does it have to
    // move away.
    if (IsTopTier())
        SlideTeam(view.ownTeam, kOwnTeamAwayY);
}

// Undoes OnSearchStarted: in the top tier PetTeamLoadData slides the defence back in, and in the
// other tiers it does nothing.
void CPvpLayer::OnSearchFailed()
{
    busy = false;
    ShowIdlePanel();
    PetTeamLoadData();
}

void CPvpLayer::PvpOppNotExists()
{
    CSwallowLayer::ShareSwallowLayer()->SetEffect(false);
    ShowIdlePanel();
    ShowTipByUid(kTipsNoOpponent);
    PetTeamLoadData();
}

// Turns the page from idle to match. curOpponent must be set before this is called, since it is
// read without a check.
void CPvpLayer::RefreshPvpOpp()
{
    CSwallowLayer::ShareSwallowLayer()->SetEffect(false);
    busy = true;
    // The panel is reset while it is being hidden, so its radar is at rest and its button works
    // when ShowIdlePanel brings it back.
    if (view.mainUI)
        Hidden(view.mainUI.get())->SetStatus();
    // The attack troop is the one that fights, so it replaces the defence that a top-tier panel
    // was showing.
    LoadOwnTeam(TEAM_ATTACK);
    view.ownTeam->setVisible(true);
    SlideTeam(view.ownTeam, kOwnTeamShownY);
    view.dimLayer->setVisible(true);
    SetShown(view.radar, true);
    RefreshBattleCenter();

    const COtherPlayerData& opponent = *DivisionPvp().curOpponent;
    // The opponent's honour is converted with the opponent's own level, which may differ from the
    // player's.
    view.opponentTeam->LoadData(TEAM_OPPONENT, opponent.level, opponent.nick,
                                CPvpDataInfo::HonourInDivision(opponent.honour, opponent.pvpLevel), opponent.team,
                                opponent.bigBossPet.get());
    // The panel hangs from its top edge, which ends 30 below the top of the page.
    // RefreshHidePvpOpp sends it back to 320 above.
    SlideTeam(view.opponentTeam, height() - 30);
}

// The games of a series put no honour at stake.
void CPvpLayer::RefreshBattleCenter()
{
    view.battleCentreBox->setVisible(false);
    if (pvpType == PVP_TYPE_SERIES)
        return;
    // A series game returns before this line and leaves the last level in place. RememberStanding
    // copies the value for the promotion check.
    shownLevel = DivisionPvp().pvp_level;
    const CDivisionConfig* row = CBaseData::GetDivisionConfigByLv(shownLevel);
    if (!row)
        return;
    view.battleCentreBox->setVisible(true);
    // Giving up costs as much as losing, so both labels read LosePoint. With WinPoint 15 and
    // LosePoint -10 the box shows "<10", ";15" and "<10".
    view.giveUpPointsLabel->setString(WithSignGlyph(row->LosePoint));
    view.winPointsLabel->setString(WithSignGlyph(row->WinPoint));
    view.losePointsLabel->setString(WithSignGlyph(row->LosePoint));
}

// Takes the match out of sight but leaves curOpponent alone, because the battle is still to be
// built from it.
void CPvpLayer::RefreshHidePvpOpp()
{
    // The troop is swapped only when the panel has slid out, so the change isn't seen. In the top
    // tier it then returns with the defence; in the other tiers PetTeamLoadData does nothing and
    // it stays out.
    SlideTeam(view.ownTeam, kOwnTeamAwayY, [this] { PetTeamLoadData(); });
    view.dimLayer->setVisible(false);
    SetShown(view.radar, false);
    SlideTeam(view.opponentTeam, height() + 320);
    busy = false;
}

// Has to run before the match's result can change the tier or the level. CheckStaus compares
// against the saved type and ContinuePromotion against the saved level.
void CPvpLayer::RememberStanding()
{
    typeBeforeFight = pvpType;
    levelBeforeFight = shownLevel;
}

void CPvpLayer::OnFightClick()
{
    if (PetList().GetPVPPetDataByIndex(kPvpAttackTroop).size() < kTeamSlots)
        return ShowTip("请先将队伍配置完整再参加战斗！");
    RememberStanding();
    // Kept from before the battle, because its result may change the honour.
    DivisionPvp().honourBeforeBattle = BaseData().GetHonour();
    RefreshHidePvpOpp();
    SetShown(view.candy, true);
    view.candy.run("pvp");
    // Leaving the page now would end the match without a result. The run-in takes the overlay down.
    CSwallowLayer::ShareSwallowLayer()->setVisible(true);
    // The second's delay gives the "pvp" animation time to play before the run-in starts.
    RunAfter(this, 1, [this] { BattleBeginAfterDelay(); });
}

void CPvpLayer::OnGiveUpClick()
{
    RememberStanding();
    DivisionPvp().RequestBattleResult(DivisionPvp().curOpponent->uid, PVP_GIVEN_UP, host::nowMicros());
    ShowIdlePanel();
    RefreshHidePvpOpp();
    // The wait outlasts the 0.2 second slide that takes the opponent away, so a promotion box
    // doesn't open over it.
    RunAfter(this, 0.3f, [this] { CheckStaus(); });
}

// The grid takes its enemy team from curOpponent, which must therefore stay set from the search
// reply until the battle is built.
void CPvpLayer::AddBattlePageDelegate()
{
    const COtherPlayerData* opponent = DivisionPvp().curOpponent.get();
    AddBattleScene(
        this, CGridMatrix::Create(CGameData::BATTLE_PVP, 0, 0, PetList().GetPVPPetData(), opponent->team, opponent));
}

void CPvpLayer::OnBattleClosed()
{
    SetShown(view.candy, false);
    view.runIn->OnHide();
    ShowIdlePanel();
}

void CPvpLayer::RemoveBattlePageDelegate()
{
    RemoveBattleScene(this);
    RunAfter(this, 2, [this] { CheckPvpStatusAfterBattle(); });
}

// There is no run-out, so what it would undo is undone here.
void CPvpLayer::DropMatch()
{
    RemoveBattleScene(this);
    // Must come before RaiseHeldNotices, because OnNoticePushed ignores a push while a battle is
    // shown.
    BaseData().battleShown = false;
    SetShown(view.candy, false);
    ShowIdlePanel();
    RefreshHidePvpOpp();
    RaiseHeldNotices();
}

// Counts the series results in order and stops at the game that decides it. If three games decide,
// then won, lost, won, won opens the promotion box at the fourth. Each result raises at most one
// of the counts, so they can't both reach the limit at once.
void CPvpLayer::CheckStaus()
{
    int wins = 0;
    int losses = 0;
    for (const int result : DivisionPvp().seriesResults)
    {
        wins += result == PVP_WON;
        losses += result == PVP_LOST;
        if (wins == kSeriesDecidingGames || losses == kSeriesDecidingGames)
        {
            OpenBox<CPvpAdvanceTips>(wins > losses ? PVP_TIPS_PROMOTED : PVP_TIPS_SERIES_FAILED);
            return;
        }
    }
    // Announces a series only when this match led into it: the type was normal at RememberStanding
    // and is a series now. Later games of the same series start as PVP_TYPE_SERIES and stay
    // silent.
    if (pvpType == PVP_TYPE_SERIES && typeBeforeFight == PVP_TYPE_NORMAL)
        OpenBox<CPvpAdvanceTips>(PVP_TIPS_SERIES_START);
}

// Each confirmed box leads to the next: promotion, then rewards, then the top tier if it was just
// reached. With a top level of 20, going from 19 to 20 opens that last box, while going from 18 to
// 19 ends with the rewards.
void CPvpLayer::ContinuePromotion(int confirmedKind)
{
    const int topLevel = GlobalInt("iGlobalPVPDivisionMax");
    if (confirmedKind == PVP_TIPS_PROMOTED)
        OpenBox<CPvpAdvanceTips>(PVP_TIPS_REWARDS);
    else if (confirmedKind == PVP_TIPS_REWARDS && levelBeforeFight + 1 == topLevel &&
             DivisionPvp().pvp_level == topLevel)
        OpenBox<CPvpAdvanceTips>(PVP_TIPS_TOP_TIER);
    else if (confirmedKind == PVP_TIPS_TOP_TIER)
    {
        // The top tier has a defence of its own, which starts as a copy of the attack troop.
        SendRequest(kCmdModifyPvpTeam,
                    CPetList::DescribeTeam(kPvpDefenceTroop, PetList().GetPVPPetDataByIndex(kPvpAttackTroop)));
        PetTeamLoadData();
    }
}
