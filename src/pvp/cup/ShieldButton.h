// The shield of the cup page, with its remaining time and the search attempts beside it. It hands the model each
// attempt whose cooldown ends, without asking the game server. A tap opens the shield box.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/Widgets.h"

class CShieldButton : public Layer
{
public:
    static CShieldButton* Create();

    void LoadData();
    // "on" or "off"; any other name does nothing.
    void SetShieldStatus(const std::string& name);
    void setGreenPointCount(int count);
    // Hands the model the attempt whose cooldown has ended, if any; the page calls it so that what it offers does not
    // depend on which of the two timers comes first.
    void CollectDueAttempt();
    int getGreenPointCount() const { return shownAttempts; }
    NumberLabel* getSearchTimeCounter() const { return searchTimeCounter; }
    void setSearchTimeCounter(NumberLabel* label) { searchTimeCounter = label; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void Init();
    void ShowShieldOff();
    void OnShieldSecond();
    void OnCooldownSecond();

    Vec2 touchStart;
    Layout shield;
    Ref<NumberLabel> shortTimeLabel;
    // The digit strip has no glyph for "days".
    Ref<Label> longTimeLabel;
    int shownAttempts = 0;
    std::vector<Ref<Sprite>> points;
    Ref<NumberLabel> searchTimeCounter;
    EventSubscriptions subscriptions;
};
