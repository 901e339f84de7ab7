// One troop panel of the PvP page: five pets, the big boss and the totals, under the owner's division or name. It
// changes nothing by itself: a dropped pet goes to the game server, and the page loads the panel again.
#pragma once

#include "pets/cards/PetIcon.h"
#include "pets/team/TeamTotals.h"

// The numbers of the player's PvP troops.
constexpr int kPvpAttackTroop = 1;
constexpr int kPvpDefenceTroop = 2;

enum eTeamType : int
{
    TEAM_DEFENCE = 0,
    TEAM_ATTACK = 1,
    TEAM_OPPONENT = 2, // read-only
};

class CTeamLayer : public Layer, private CPetIconDelegate
{
public:
    static CTeamLayer* Create();

    // The pets are borrowed until the next LoadData or ClearData. The big boss may be null.
    void LoadData(eTeamType type, int level, const std::string& nick, int honour, const PetTeam& team,
                  const CPetData* bigBoss);
    // Slot 0 is the big boss's place. A pet that does not fit gets a tip.
    void AddPetIntoRoom(unsigned uid, unsigned char slot);
    void ClearData();
    // No control is bound to it: the big boss's card answers taps itself.
    void OnBigBossClick();

private:
    void Init();
    void AddHeading();
    void AddBigBossFrame();
    void ShowHeading(int level, const std::string& nick, int honour);
    void AddCard(Node* parent, const CPetData* pet, Vec2 position, int tag = kNoTag);
    void OnChangeTeamClick() { SendEvent(EVENT_PVP_TEAM_PICKER_REQUESTED); }
    void OnChangeBigBossClick() { SendEvent(EVENT_PVP_BIG_BOSS_PICKER_REQUESTED); }
    void TouchIconFirstTime(CPetIcon* card) override;

    eTeamType teamType = TEAM_DEFENCE;
    Ref<Node> background;
    Ref<Node> base;
    Ref<Node> bigBossFrame;
    CTeamTotalsView totals;
    Ref<Button> changeBigBossButton;
    Ref<Button> changeTeamButton;
    Ref<Node> namePlate;
    Ref<Node> defenceTitle;
    Ref<Node> rankText;
    Ref<NumberLabel> levelLabel;
    Ref<Label> nickLabel;
    Ref<Node> divisionHolder;
    Ref<Node> divisionBadge;
    Ref<NumberLabel> honourLabel;
    std::vector<Ref<CPetIcon>> cards; // the big boss's too
    const CPetData* bigBossPet = nullptr;
};
