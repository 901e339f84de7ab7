// The result page of a section or PvP battle, shown once the game server has accepted the result.
// Closing it only tells the battle's host, which removes the whole battle.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/Widgets.h"

class COtherPlayerData;

class CGameOver : public Layer
{
public:
    // `starsShown` is the section's stars before the battle. The last argument is not read.
    static CGameOver* Create(bool win, unsigned chapterUid, unsigned sectionUid, int starsShown, int extraWord = 0);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch&) override { return isVisible(); }

private:
    void Init(bool win, unsigned chapterUid, unsigned sectionUid, int starsShown);
    void AddFrame();
    void AddHonourChange();
    void AddTeam(bool isPvp);
    void AddAssistant(const COtherPlayerData& assistant);
    void OnAddFriendClick();
    void OnCloseClick();
    void OnEvent(stEventArg* arg);

    Ref<NineSlice> resultPanel;
    Layout resultAnimation;
    Ref<Button> addFriendButton;
    Ref<Label> assistantMessage;
    EventSubscriptions subscriptions;
};
