/*
 * Shows one PvP troop in three variants, chosen by teamType: the player's defence, the player's
 * attack or an opponent's troop. LoadData throws away the old cards, sets the type, and then
 * rebuilds the heading, cards and totals from what it is given. The change buttons only send
 * events, and AddPetIntoRoom checks a dropped pet and sends a request without touching the panel,
 * so new content shows after the next LoadData.
 */
#include "pvp/division/TeamLayer.h"

#include "core/net/NetworkMgr.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "core/player/Tips.h"
#include "pets/detail/PetDetailBox.h"
#include "pets/team/PetTeamRoom.h"
#include "pvp/division/PvpDataInfo.h"
#include "pvp/division/PvpWidgets.h"

namespace
{
// Marks the cards of the five slots; the big boss's card keeps kNoTag.
constexpr int kCardTag = 987;

Button* MakeChangeButton(std::function<void()> onClick)
{
    Button* button = MakeButton("button_choose_03.png", std::move(onClick));
    Place(button, MakeSprite("icon_button_01.png"), button->centre() - Vec2{0, 10});
    return button;
}

// Until an opponent is chosen, the opponent panel also falls back to the player's own division.
int DivisionOf(eTeamType type)
{
    const CPvpDataInfo& pvp = DivisionPvp();
    return type == TEAM_OPPONENT && pvp.curOpponent ? pvp.curOpponent->pvpLevel.Get() : pvp.pvp_level;
}
} // namespace

CTeamLayer* CTeamLayer::Create()
{
    auto* panel = make<CTeamLayer>();
    panel->Init();
    return panel;
}

void CTeamLayer::Init()
{
    setHonoursAnchor(true);
    setContentSize({620, 305});
    background = PlaceCentred(this, MakePanel("chapter_bg_03.png", {620, 280}, {{30, 26}, {3, 3}}));
    AddHeading();
    changeTeamButton = Place(background, MakeChangeButton([this] { OnChangeTeamClick(); }), {550, 250});
    base = Place(background, MakePanel("base_01.png", {600, 182}), {width() / 2, 40}, kBottom);
    totals.AddTo(base, {281, 132}, {416, 132});
    AddBigBossFrame();
}

void CTeamLayer::AddHeading()
{
    const float middle = background->width() / 2;
    namePlate = Place(background, MakePanel("button_choose_05.png", {250, 60}), {375, 250});
    defenceTitle = Place(background, MakeSprite("text_ui_28.png"), {middle + 65, 240});
    rankText = Place(background, MakeSprite("text_eng_rank.png"), {middle - 20, 240});
    levelLabel = Place(background, MakeNumber("", "14x22.png"), {middle + 40, 240}, kRight);
    nickLabel = Place(background, MakeLabel("", 24), {middle + 120, 240});

    // Above the base, which the badge overlaps.
    divisionHolder = Place(background, make<Node>(), {middle + 25, 20}, kCentre, 1);
    divisionHolder->setContentSize({200, 40});
    // An empty stand for the badge until the first load; ShowHeading discards it and builds
    // another at the same spot.
    divisionBadge = Place(divisionHolder, make<Node>(), {45, 20});
    for (const char* picture : {"pvpui_levelicon_01.png", "pvpui_section_01.png"})
        Place(divisionBadge, MakeSprite(picture), {});
    honourLabel = Place(divisionHolder, MakeNumber("", kHonourDigits), {160, 20}, kRight);
    Place(divisionHolder, MakeSprite("icon_object_13.png"), {180, 20});
}

void CTeamLayer::AddBigBossFrame()
{
    bigBossFrame = PlacePanel(base, "case_skill_05.png", {{0, 128}, {130, 130}});
    Place(bigBossFrame, MakeSprite("text_ui_25.png"), {125, 90}, kBottomLeft);
    changeBigBossButton =
        Place(bigBossFrame, Rotated(MakeChangeButton([this] { OnChangeBigBossClick(); }), 90), {130, 50}, kBottomLeft);
}

// Drops the cards together with the borrowed big boss pointer, so nothing here refers to the old
// pets once their owner frees them.
void CTeamLayer::ClearData()
{
    // The member is emptied before the loop, which then walks a private list that still holds a
    // reference to each card while it leaves its parent.
    for (CPetIcon* card : std::exchange(cards, {}))
        card->removeFromParent();
    bigBossPet = nullptr;
}

void CTeamLayer::LoadData(eTeamType type, int level, const std::string& nick, int honour, const PetTeam& team,
                          const CPetData* bigBoss)
{
    ClearData();
    // Set before the heading and the cards, since ShowHeading and AddCard both read it.
    teamType = type;
    bigBossPet = bigBoss;
    ShowHeading(level, nick, honour);
    if (bigBoss)
        AddCard(bigBossFrame, bigBoss, {12, 12});
    // Slots count from 1 and stand 114 apart: slot 1 lies at x = 20, slot 5 at 4 * 114 + 20 = 476.
    for (const auto& [slot, pet] : team)
        AddCard(base, pet, {(slot - 1) * 114 + 20, 20}, kCardTag);
    totals.Show(SumTeam(level, team, bigBoss));
}

// The attack panel shows only the division and honour, the defence panel only its title, and the
// opponent panel the level and nick with the division below. Texts are set even on hidden parts,
// which does no harm because visibility is decided anew at each load.
void CTeamLayer::ShowHeading(int level, const std::string& nick, int honour)
{
    const bool isOpponent = teamType == TEAM_OPPONENT;
    namePlate->setVisible(teamType != TEAM_ATTACK);
    defenceTitle->setVisible(teamType == TEAM_DEFENCE);
    for (Node* part : std::initializer_list<Node*>{rankText, levelLabel, nickLabel})
        part->setVisible(isOpponent);
    levelLabel->setString(std::to_string(level));
    nickLabel->setString(nick);
    for (Button* button : {changeTeamButton, changeBigBossButton})
    {
        // An opponent's troop can't be changed, so both buttons are hidden and disabled there.
        button->setVisible(!isOpponent);
        button->setEnabled(!isOpponent);
    }

    divisionHolder->setVisible(teamType != TEAM_DEFENCE);
    // For an opponent the top row is taken by the level and nick, so the division moves down to
    // the lower edge.
    divisionHolder->setPositionY(isOpponent ? 20 : 240);
    Discard(divisionBadge);
    divisionBadge = Place(divisionHolder, MakeDivisionBadge(DivisionOf(teamType)), {45, 20});
    honourLabel->setString(std::to_string(honour));
}

void CTeamLayer::AddCard(Node* parent, const CPetData* pet, Vec2 position, int tag)
{
    CPetIcon* card = cards.emplace_back(Place(parent, CPetIcon::Create(pet), position, 0, tag));
    card->delegate = this;
    // Cards here are neither dragged nor tapped twice; a first tap opens the details through
    // TouchIconFirstTime.
    card->dragEnabled = card->secondTapEnabled = false;
    card->SetProgressVisible(false);
    card->SetHasFlag(teamType != TEAM_OPPONENT);
}

// Handles the big boss's slot first, as it has its own request and skips the team checks. For
// other slots a pet already in the troop is refused before the fit is checked, and each refusal
// ends in a tip with nothing sent.
void CTeamLayer::AddPetIntoRoom(unsigned uid, unsigned char slot)
{
    if (slot == CPetTeamRoom::kBigBossSlot)
    {
        if (teamType != TEAM_OPPONENT)
            PetList().RequestSetBigBossUid(uid, teamType == TEAM_ATTACK ? BIG_BOSS_PVP_ATTACK : BIG_BOSS_PVP_DEFENCE);
        return;
    }
    const int troop = teamType == TEAM_ATTACK ? kPvpAttackTroop : teamType == TEAM_DEFENCE ? kPvpDefenceTroop : 0;
    const PetTeam& team = PetList().GetPVPPetDataByIndex(troop);
    // Returns the pet's slot, so 0 means that it isn't in the team yet.
    if (CPetList::ReturnPetIndexInTeam(uid, team) != 0)
        return ShowTip(kTipAlreadyInTeam);
    if (const eTeamFit fit = PetList().CheckPvpPetIntoTeam(uid, slot, troop); fit != TEAM_FITS)
        return ShowTeamMisfit(fit);
    // Sends the troop as it stands with the dropped pet put in; for slot 3 the key is "pet3".
    SendRequest(kCmdModifyPvpTeam, CPetList::DescribeTeam(troop, team).Put(format("pet%d", slot), uid));
}

void CTeamLayer::TouchIconFirstTime(CPetIcon* card)
{
    // The selection is taken back at once, so the card doesn't stay marked behind the details.
    card->SetSelected(false, true);
    ShowPetDetail(card->GetPetData(), {.upgrades = teamType != TEAM_OPPONENT});
}

void CTeamLayer::OnBigBossClick()
{
    ShowPetDetail(bigBossPet, {});
}
