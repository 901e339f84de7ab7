// The sliding panel at the bottom left of a battle: the paid undo, the battle speed and the auto-battle switch.
#pragma once

#include "ui/boxes/LabelTips.h"

// The time scale of a battle at speed 1.
constexpr float kBattleTimeScale = 1.2f;
// How long the panel takes to open or fold.
constexpr float kVIPPanelSeconds = 0.1f;

class CVIPBattleButtonDelegate
{
public:
    virtual void OnRollbackClick() = 0;
    virtual void OnAutoClick(bool on) = 0;
    virtual void OnSpeedClick() = 0;
    virtual bool GetIsResult() = 0;
    // The panel starts to open or fold.
    virtual void OnPanelToggled() = 0;

protected:
    ~CVIPBattleButtonDelegate() = default;
};

// A transparent button that gets its look from a timeline of the VIP buttons' layout.
struct stAnimatedButton
{
    static stAnimatedButton Make(const std::string& timeline, std::function<void()> onClick);

    Ref<Button> button;
    Layout look;
};

class CVIPBattleButton : public Node, public CLabelTipsDelegate
{
public:
    static CVIPBattleButton* Create();
    // The speeds run 1, 2, 3, 4, 6, 8, 10, 13 and so on, as far as the highest allows, and then start again.
    static int NextSpeed(int current, int highest);

    void SetButtonSelected(bool open);
    // How far right of its origin the buttons reach once the panel has stopped.
    float Reach() const;
    void OnFirstButtonClick() override;
    void OnSecondButtonClick() override {}
    void onEnter() override;
    void onExit() override;

    CVIPBattleButtonDelegate* listener = nullptr;
    bool toggleEnabled = true;

private:
    void Init();
    void OnVIPButtonClick();
    void OnRollbackClick();
    void OnSpeedClick();
    void OnAutoClick();
    void OnEvent(stEventArg* arg);
    void ShowVipData();

    Ref<NineSlice> panel;
    stAnimatedButton vipToggle;
    stAnimatedButton speed;
    stAnimatedButton autoSwitch;
    Ref<NumberLabel> rollbackLabel;
    EventSubscriptions subscriptions;
};
