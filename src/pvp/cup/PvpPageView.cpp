// What is on the cup page, and what each of its states shows.
#include "core/Utility.h"
#include "core/player/BaseData.h"
#include "core/player/Globals.h"
#include "core/player/PlayerData.h"
#include "core/player/TableRules.h"
#include "economy/base/RoomList.h"
#include "pvp/cup/PvpData.h"
#include "pvp/cup/PvpPage.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/overlays/DragOverlays.h"

namespace
{
constexpr int kCandyZ = 9999;
constexpr const char* kDigits = "14x22.png";

Node* MakeTroopPanel()
{
    // The height is also that of kDropArea in PvpPage.cpp, so the two change together.
    return MakePanel("chapter_bg_03.png", {620, 335}, {{30, 26}, {3, 3}});
}

// The price is read from the globals once, when the button is built.
void AddPrice(Button* button, const char* global, float x, const char* currency, float currencyX)
{
    Place(button, MakeNumber(GlobalInt(global), kDigits), {x, button->height() / 2}, kCentre);
    Place(button, MakeSprite(currency), {currencyX, button->height() / 2});
}

// The label starts empty; ShowOpponent writes the amount once there is an opponent.
NumberLabel* AddStake(Node* stakes, const char* icon, Vec2 iconPosition, float cupX, Vec2 labelPosition)
{
    Place(stakes, MakeSprite(icon), iconPosition, kBottomLeft);
    Place(stakes, MakeSprite("icon_object_13.png"), {cupX, iconPosition.y}, kBottomLeft);
    return Place(stakes, MakeNumber("", kDigits), labelPosition, kCentre);
}

// Null leaves the radar as it is.
const char* RadarTimeline(ePvpStatus status, bool hasAttempt)
{
    // A cooldown with an attempt left looks just like the ready state, since a search is possible
    // in both. Loading falls to the default.
    switch (status)
    {
    case PVP_STATUS_READY:
        return "idle_1";
    case PVP_STATUS_SEARCHING:
        return "search_1";
    case PVP_STATUS_COOLING_DOWN:
        return hasAttempt ? "idle_1" : "idle_2";
    case PVP_STATUS_OPPONENT_SHOWN:
        return "search_2";
    default:
        return nullptr;
    }
}
} // namespace

// Both helpers put their buttons into view.topBar, which is how ShowTopBar reaches them; a button
// left out of it would stay up during a search.
void CPvpPage::AddTopBar()
{
    const auto addWide = [&](const char* picture, float x, void (CPvpPage::*onClick)()) {
        Button* button = MakeButton("button_normal_m_orange.png", picture, std::bind_front(onClick, this));
        view.topBar.emplace_back(Place(view.buttonLayer, button, {x, height() - 15}, kTopLeft));
    };
    const auto addSmall = [&](const char* icon, float x, void (CPvpPage::*onClick)()) {
        Button* button = MakeButton("button_normal_s_orange.png", std::bind_front(onClick, this));
        Place(button, MakeSprite(icon), button->centre() + Vec2{0, 12});
        view.topBar.emplace_back(Place(view.buttonLayer, button, {x, height() - 55}));
    };
    addWide("icon_button_back.png", 15, &CPvpPage::OnBackToMainClick);
    addSmall("icon_button_09.png", 190, &CPvpPage::onArmyClick);
    addSmall("icon_button_23.png", 280, &CPvpPage::onRankClick);
    addSmall("icon_button_13.png", 370, &CPvpPage::onPinkClick);
    addSmall("icon_button_05.png", 460, &CPvpPage::onMailClick);
    addWide("text_zh_prize.png", 520, &CPvpPage::onPriseClick);
}

void CPvpPage::AddHonourBox()
{
    view.honourBox = Place(this, MakePanel("case_currency_01.png", {120, 28}), {628, height() - 120}, kBottomRight);
    view.honourLabel = Place(view.honourBox, MakeNumber("", kDigits), {88, 2}, kBottomRight);
    Place(view.honourBox, MakeSprite("icon_object_13.png"), {94, 1}, kBottomLeft);
    // Fills the label at once; later changes come with EVENT_USER_VALUES_CHANGED.
    ShowHonour();
}

void CPvpPage::AddRadar()
{
    const Vec2 origin = centre() - Vec2{86, 80};
    view.radar = playLayout(view.buttonLayer, "pvp_radar.ccbi", "idle_1", origin);
    // If the layout can't be loaded, a bare node at the same origin takes its place, so the
    // buttons below still have a parent and keep their positions.
    Node* radar = view.radar ? view.radar.root() : Place(view.buttonLayer, make<Node>(), origin);

    // The search, immediate search and begin buttons share this spot, so the states must offer no
    // more than one of them at a time.
    view.searchButton = Place(radar, MakeButton("button_normal_l_orange.png", [this] { OnSearchClick(); }), {263, 44});
    AddPrice(view.searchButton, "iGlobalPVPCost", 54, "icon_object_01.png", 100);
    Button* immediate = view.immediateSearchButton =
        Place(radar, MakeButton("button_normal_l_green.png", [this] { OnImdeSearchClick(); }), {263, 44});
    AddPrice(immediate, "iGlobalPVPColddownCost", 30, "icon_object_02.png", 65);
    Place(immediate, MakeSprite("icon_button_28.png"), {107, immediate->height() / 2});

    // The text does not last: the first SetStatus in LoadView clears it through StopCountdown.
    view.countdownLabel = PlaceCentred(view.buttonLayer, MakeNumber("30", "36x36_light.png"));
    view.beginButton = Place(
        radar, MakeButton("button_normal_l_orange.png", "text_zh_start.png", [this] { OnBeginClick(); }), {263, 44});
    // Loaded without a timeline and hidden by ShowOpponent until BeginBattleIn shows it and runs
    // "pvp".
    view.candy = playLayout(view.beginButton, "pet_candy.ccbi", "", view.beginButton->centre(), kCandyZ);
    view.giveUpButton =
        Place(radar, MakeButton("button_normal_l_red.png", "text_zh_giveup.png", [this] { OnQuitClick(); }), {-85, 44});
    AddStakes(radar);
}

void CPvpPage::AddStakes(Node* radar)
{
    // Under the buttons, so that the candy flies over them.
    view.stakes = Place(radar, make<Node>(), {}, -1);
    // The cost of giving up stands on the left, by the give-up button; the two outcomes of a
    // battle stand on the right, by the begin button.
    view.giveUpCupsLabel = AddStake(view.stakes, "icon_object_17.png", {-144, 81}, -54, {-75, 95});
    view.winCupsLabel = AddStake(view.stakes, "icon_object_18.png", {200, 108}, 307, {278, 124});
    view.lossCupsLabel = AddStake(view.stakes, "icon_object_19.png", {200, 81}, 307, {278, 95});
}

void CPvpPage::AddPanels()
{
    // On a screen taller than the box layer, the panels go out to the screen's edges.
    Node* boxLayer = CBoxLayer::ShareBoxLayer();
    // With a layer 1136 high and a box layer of 960, the overhang is 88: the own panel's bottom
    // goes to -88 and the opponent's top to 1048. On a shorter screen it is 0 and the panels keep
    // to the box layer's edges.
    const float overhang = std::max(CUtility::GetLayerSize().height - boxLayer->height(), 0.f) / 2;
    ownPanelBottom = static_cast<int>(-overhang);
    opponentPanelTop = static_cast<int>(boxLayer->height() + overhang);

    // Has to exist before AddOwnTroop, which hangs everything in it.
    view.ownPanel = Place(boxLayer, MakeTroopPanel(), {10, ownPanelBottom}, kBottomLeft);
    AddOwnTroop();
    view.opponentPanel = Place(boxLayer, MakeTroopPanel(), {10, opponentPanelTop}, kTopLeft);
    view.opponentCard = Place(view.opponentPanel, CTeamCard::Create(), {10, 70}, kBottomLeft);
}

void CPvpPage::AddOwnTroop()
{
    // The PvP team rooms are numbered after the PvE ones: with 5 PvE rooms, PvP team 2 is room 7.
    const int room = CRoomList::GetSubRoomCountByType(kSubRoomPveTeam) + BaseData().GetCurPVPTeam();
    view.troopEditor = Place(view.ownPanel, CPetTeamRoom::Create(room), {310, 126}, kBottom);
    view.troopEditor->delegate = this;
    // Read only while the page is being built; with no big boss there is neither a button nor a
    // figure, so OnOwnBigBossClick can't be reached with an empty uid.
    if (const int bigBoss = PetList().pvpAttackBigBossUid; bigBoss > 0)
    {
        Place(view.troopEditor, MakeButton("button_room_01.png", [this] { OnOwnBigBossClick(); }), {33, 148},
              kBottomLeft);
        Place(view.troopEditor, Scaled(CPetWithAnima::Create(bigBoss, true), 0.7f), {33, 192})->RunIdleAction();
    }

    Node* plate = Place(view.ownPanel, Tinted(MakeSprite("button_team_01.png"), {227, 0, 10}), {310, 84});
    // A starting text, replaced when ReloadData calls ShowTroopNumber.
    view.troopLabel = PlaceCentred(plate, TextNode::create("PVP 1", 24, kWhite, kBlack, "impact.ttf"));
    // One picture serves both arrows, turned a quarter either way.
    Place(view.ownPanel, Rotated(MakeButton("button_close_02.png", [this] { OnSetLastPvpTeamClick(); }), 90),
          {195, 84});
    Place(view.ownPanel, Rotated(MakeButton("button_close_02.png", [this] { OnSetNextPvpTeamClick(); }), -90),
          {426, 84});
}

void CPvpPage::Offer(Button* button, bool offered)
{
    button->setVisible(offered);
    button->setEnabled(offered);
}

// Called apart from SetStatus too: the end of the countdown and the begin button bring the bar
// back while the opponent is still shown.
void CPvpPage::ShowTopBar(bool shown)
{
    for (Button* button : view.topBar)
        Offer(button, shown);
}

void CPvpPage::ShowHonour()
{
    view.honourLabel->setString(std::to_string(BaseData().GetHonour()));
}

void CPvpPage::ShowTroopNumber()
{
    view.troopLabel->setString(format("PVP %d", BaseData().GetCurPVPTeam()));
}

// Undoes the shift of 600 that BattleBeginAfterDelay gives the panel. The opponent's panel is put
// back by ShowOpponent instead.
void CPvpPage::ShowOwnTeam()
{
    view.ownPanel->setPosition({10, ownPanelBottom});
}

// Sets every state-dependent part anew rather than only what changed, so it may be called from any
// state and again with the same one, as the cooldown does each second. The one exception is the
// opponent state, where a repeat starts the slide and the countdown over.
void CPvpPage::SetStatus(ePvpStatus value)
{
    // A reply may have taken the opponent away while the radar was still turning.
    status = value == PVP_STATUS_OPPONENT_SHOWN && !CupPvp().opponent ? PVP_STATUS_READY : value;
    if (status > PVP_STATUS_OPPONENT_SHOWN)
        return;
    const bool matched = status == PVP_STATUS_OPPONENT_SHOWN;
    const bool coolingDown = status == PVP_STATUS_COOLING_DOWN;
    const bool hasAttempt = view.shieldButton->getGreenPointCount() >= 1;

    // During a search or a match the bar is gone, and with it the ways to other pages and to the
    // troop picker.
    ShowTopBar(status != PVP_STATUS_SEARCHING && !matched);
    view.shieldButton->setVisible(status != PVP_STATUS_LOADING && !matched);
    view.honourBox->setVisible(status != PVP_STATUS_SEARCHING);
    // While cooling down with one attempt left the normal search is offered; with none left, only
    // the one for diamonds.
    Offer(view.searchButton, status == PVP_STATUS_READY || (coolingDown && hasAttempt));
    Offer(view.immediateSearchButton, coolingDown && !hasAttempt);
    // The cooldown comes here every second, which must not restart the sweep.
    if (const char* timeline = RadarTimeline(status, hasAttempt); timeline && view.radar.timeline() != timeline)
        view.radar.run(timeline);
    // Runs for the other states as well, so leaving the opponent state for any of them also stops
    // the countdown.
    ShowOpponent(matched);
}

// When shown is true there must be an opponent, as it is dereferenced below; SetStatus falls back
// to ready without one.
void CPvpPage::ShowOpponent(bool shown)
{
    const CPvpData& cup = CupPvp();
    Offer(view.beginButton, shown);
    Offer(view.giveUpButton, shown);
    if (view.candy)
        view.candy.root()->setVisible(false);
    view.stakes->setVisible(shown);
    // The amounts carry no sign of their own, so a character of the digit font goes in front: '<'
    // for cups lost and ';' for cups won. A win worth 25 is written ";25".
    view.giveUpCupsLabel->setString(shown ? format("<%d", cup.cupsForGivingUp) : "");
    view.winCupsLabel->setString(shown ? format(";%d", cup.cupsForWin) : "");
    view.lossCupsLabel->setString(shown ? format("<%d", cup.cupsForLoss) : "");
    // A slide still under way would otherwise pull the panel back down after it is moved.
    view.opponentPanel->stopAllActions();
    // The panel hangs from its top edge and is 335 high, so 400 up puts its lower edge 65 above
    // its resting top, out of sight.
    view.opponentPanel->setPosition({10, opponentPanelTop + 400});
    if (!shown)
    {
        view.opponentCard->ClearData();
        return StopCountdown();
    }
    const COtherPlayerData& opponent = *cup.opponent;
    view.opponentCard->LoadData(opponent.level, opponent.nick, opponent.team, opponent.bigBossPet.get());
    view.opponentPanel->runAction(moveTo(0.5f, {10, opponentPanelTop}));
    // From here the battle starts by itself unless the player begins, gives up, or the state
    // changes first.
    StartCountdown();
}
