// One room on the planet: its picture, which shows whether it is locked, a notice badge, an upgrade marker, and the
// page behind it. A room can also have tabs, each with a page of its own.
#pragma once

#include "ui/CountBadge.h"
#include "ui/TapTracker.h"
#include "ui/pages/TabPage.h"

#include <map>

class CMainButtonDelegate
{
public:
    virtual void OnMainButtonClick(unsigned roomUid) = 0;
    virtual void OnSubButtonClick(unsigned /*roomUid*/, int /*index*/) {}

protected:
    ~CMainButtonDelegate() = default;
};

// A room's tab.
class CSubButton : public Button
{
public:
    using Button::Button;
    static CSubButton* Create(std::string_view background, std::string_view caption, std::string_view icon);
};

class CMainButton : public Layer
{
public:
    static CMainButton* Create(unsigned roomUid);

    unsigned getRoomId() const { return roomUid; }
    bool getTouchEnable() const { return touchEnabled; }
    void setTouchEnable(bool enabled) { touchEnabled = enabled; }
    // The lock, the upgrade marker and the pet rooms' notice.
    void ReloadData();
    bool CheckCanLevelUp() const;
    void RunTipsAnimation(const std::string& timeline) { notice.run(timeline); }
    void ShowFriendGiftNotice();
    // True for the wishing pool outside its hours, below the VIP level that keeps it open. It tells the player so.
    bool RefusesVisit() const;
    // Selecting also shows the page, and deselecting hides it.
    void setSelected(bool value);
    bool isSelected() const { return selected; }

    // The tab starts hidden, and its tag becomes its index.
    void AddLayer(CCTabPage* tabPage, Button* button);
    void SetSelectedPage(int index);
    void ShowLastPage() { SetSelectedPage(static_cast<int>(tabButtons.size()) - 1); }
    CCTabPage* GetPageByIndex(int index) const;
    static void SetButtonVisible(Node* button) { button->setVisible(false); }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    CMainButtonDelegate* delegate = nullptr;
    Ref<CCTabPage> page;

private:
    void initWithButtonAndLight(unsigned uid);
    void OnEvent(stEventArg* arg);
    void OnOwnRoomEvent(eEventType event);
    void ShowDrawNotice(bool freeDrawDue);
    void SelectedAction() { room.run("room_active"); }
    void UpdateCompentPosision();
    void OnSubButtonClick(int index);

    unsigned roomUid = 0;
    bool touchEnabled = true;
    bool selected = false;
    Layout room;
    Layout notice;
    Layout upgradeMarker;
    std::vector<Ref<Button>> tabButtons;
    std::map<int, Ref<CCTabPage>> tabPages;
    CTapTracker tap;
    EventSubscriptions subscriptions;
};
