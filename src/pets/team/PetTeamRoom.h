// The 600 x 182 panel that shows and edits one team: five slots, the big boss and the totals. It keeps no team of its
// own: a change goes to the game server, and the panel is redrawn when the pet list reports it.
#pragma once

#include "core/player/PetList.h"
#include "pets/cards/PetIcon.h"
#include "pets/team/TeamTotals.h"
#include "ui/boxes/SelectBox.h"

// A team may fight with one slot empty.
constexpr std::size_t kFewestPetsToFight = 4;
constexpr const char* kTipAlreadyInTeam = "抱歉，舰长。该队员已经在该队伍中了。";

class CPetTeamRoomDelegate
{
public:
    virtual void OnTeamPetIconChick(unsigned /*uid*/) {}
    virtual void OnChangeBigBoss() {}

protected:
    ~CPetTeamRoomDelegate() = default;
};

class CPetTeamRoom : public Layer, private CPetIconDelegate, private CSelectBoxDelegate
{
public:
    static constexpr Size kSize{600, 182};
    static constexpr unsigned char kBigBossSlot = 0;

    // The rooms count through the PvE teams and then on through the PvP teams.
    static CPetTeamRoom* Create(unsigned char room);

    // The owner calls this when the big boss changes, which the room does not watch.
    void ReloadData();
    // Whoever held the slot leaves the team. A pet that does not fit gets a tip.
    void AddPetIntoRoom(unsigned uid, unsigned char slot);
    void SetCurPVPRoomNum();
    // Opens the list of teams to switch to.
    void OnSelectedButtonClick();

    void onEnter() override;
    void onExit() override;

    CPetTeamRoomDelegate* delegate = nullptr;
    // For the room of the current PvE team: it marks an empty second slot, and its switch changes the current team.
    bool isCurrentTeam = false;

private:
    void LoadView();
    bool IsPveRoom() const;
    int TeamNumber() const;
    const PetTeam& Team() const;
    CPetIcon* MakeCard(const CPetData* pet);
    void ShowTotals(const CPetData* bigBoss);
    void OnChangeBigBossClick();
    void TouchIconFirstTime(CPetIcon* card) override;
    void SelectBoxCellOnChick(unsigned row) override;

    unsigned char room = 1;
    CTeamTotalsView totals;
    std::vector<Ref<Node>> slotFrames;
    Ref<Node> background;
    Ref<Node> bigBossFrame;
    Ref<Button> changeButton;
    Ref<CPetIcon> bigBossCard;
    EventSubscriptions subscriptions;
};

// Tells the player why a pet cannot take a slot; nothing when it can.
void ShowTeamMisfit(eTeamFit fit);
