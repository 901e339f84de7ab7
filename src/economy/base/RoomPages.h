// Two small pages about one room of the home base: what it is, and what its next level costs. Nothing in the game
// opens them.
#pragma once

#include "core/player/RoomUids.h"
#include "ui/pages/TabPage.h"

// A panel under the room's name, over the dimmed screen. A tap beside it hides the page.
class CRoomPanelPage : public CCTabPage
{
public:
    explicit CRoomPanelPage(e_MainButtonType room) : roomUid(room) {}

    bool init() override;
    void OnHide() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

protected:
    void AddPanel();

    const e_MainButtonType roomUid;
    Ref<Node> panel;

private:
    void OnCloseClick() { OnHide(); }
    bool IsOnPanel(const Touch& touch) const { return panel && panel->containsWorldPoint(touch.location); }

    bool touchBeganInPanel = false;
};

class CRoomInfo : public CRoomPanelPage
{
public:
    using CRoomPanelPage::CRoomPanelPage;
    static CRoomInfo* Create(e_MainButtonType room) { return CreatePage<CRoomInfo>(room); }

    void LoadView() override;
};

class CRoomLevelUp : public CRoomPanelPage
{
public:
    using CRoomPanelPage::CRoomPanelPage;
    static CRoomLevelUp* Create(e_MainButtonType room) { return CreatePage<CRoomLevelUp>(room); }

    void LoadView() override;
    void OnShow() override;
    void OnHide() override;

private:
    void ReloadData();
    // Whether the player has enough of it.
    bool AddMaterial(int place, int itemUid, int needed);
    void OnEvent(stEventArg*) { ReloadData(); }
    void OnLevelUpClick();

    Ref<Node> materialFrame;
    Ref<Button> upgradeButton;
};
