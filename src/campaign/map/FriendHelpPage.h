// The full-screen box before a PvE or world-boss battle: the team, the pets and assistants to choose from, how hard
// the enemy is for that team, and the start button.
#pragma once

#include "pets/team/PetTeamRoom.h"
#include "pets/team/PvpBigBossTable.h"
#include "platform/engine/layout/Layout.h"
#include "ui/boxes/MessageBox.h"

class CPvePetChooseView;

class CFriendHelpPageDelegate
{
public:
    virtual void OnFriendHelpPageCloseClick() = 0;
    virtual void OnFriendHelpPageConfirmClick() = 0;

protected:
    ~CFriendHelpPageDelegate() = default;
};

class CFriendHelpPage : public IMessageBox, private CPetTeamRoomDelegate, private CPvpBigBossTableDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_FRIEND_HELP;
    static CFriendHelpPage* Create() { return CreateBox<CFriendHelpPage>("button_room_01.png"); }

    bool init(const char* background) override;
    void Show() override;
    void Close() override;
    void onExit() override;

    // For a section: with the assistants and, at the first visit, an introduction.
    void RefreshContent() override;
    // For the world boss.
    void ReloadData() { Refill(true); }
    void ShowPVEAnimation() { candy.run("pve"); }

    CFriendHelpPageDelegate* delegate = nullptr;

private:
    void AddBottomBar();
    void Refill(bool worldBoss);
    void ReloadDifficultyFactor();
    void OnCloseClick();
    void OnConfirmClick();
    void OnEvent(stEventArg* arg);

    void OnTeamPetIconChick(unsigned petUid) override;
    void OnChangeBigBoss() override;
    void BigDragIconEnded(CPetIcon* card, Vec2 point) override;

    Ref<CPetTeamRoom> teamRoom;
    CPvePetChooseView* chooser = nullptr;
    Ref<CPvpBigBossTable> bigBossPopup;
    Ref<Sprite> difficultyIndicator;
    Layout candy;
};
