/*
 * Runs a sliding panel with three buttons: undo, battle speed and auto battle. The player's data
 * holds what is unlocked and the current speed, and the timelines of the buttons are derived from
 * it, so they are run again after a click or when new VIP data arrives. The battle itself is
 * driven through the listener, which may be null. Leaving the scene drops the subscriptions and
 * puts the speed back to 1.
 */
#include "battle/hud/VIPBattleButton.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"

namespace
{
constexpr int kTipAutoBattleLocked = 16310042;
constexpr int kTipSpeedLocked = 16310046;
// The panel is 280 wide, so at -210 just its last 70 stay in view, which is the width of one
// button.
constexpr float kClosedX = -210;

bool IsSpeedLocked()
{
    return BaseData().battleSpeed <= 1;
}

std::string SpeedTimeline()
{
    // A current speed below 1 is shown as "speed_1", the lowest timeline used for an unlocked
    // button.
    return IsSpeedLocked() ? "speed_lock" : format("speed_%d", std::max(BaseData().curBattleSpeed.Get(), 1));
}

const char* AutoTimeline(bool on)
{
    // The lock wins over `on`.
    return BaseData().autoBattle == 0 ? "auto_lock" : on ? "auto_2" : "auto_1";
}
} // namespace

stAnimatedButton stAnimatedButton::Make(const std::string& timeline, std::function<void()> onClick)
{
    Button* button = MakeButton("button_room_05.png", std::move(onClick));
    return {button, playLayout(button, "effect_vipbutton.ccbi", timeline)};
}

CVIPBattleButton* CVIPBattleButton::Create()
{
    auto* buttons = make<CVIPBattleButton>();
    buttons->Init();
    return buttons;
}

void CVIPBattleButton::Init()
{
    panel = PlacePanel(this, "ingame_case_10.png", {kClosedX, 0, 280, 70});
    vipToggle = stAnimatedButton::Make("vip_1", [this] { OnVIPButtonClick(); });
    Place(this, vipToggle.button.get(), {0, 0}, kBottomLeft);

    // Its animation is not kept because this button stays on the one timeline; only the count on
    // it changes.
    const stAnimatedButton undo = stAnimatedButton::Make("regret", [this] { OnRollbackClick(); });
    Place(panel, undo.button.get(), {70, 0}, kBottomLeft);
    rollbackLabel = Place(undo.button, MakeNumber(BaseData().battleRollback.Get(), "9x14_red.png"), {54, 54}, kCentre);

    speed = stAnimatedButton::Make(SpeedTimeline(), [this] { OnSpeedClick(); });
    Place(panel, speed.button.get(), {140, 0}, kBottomLeft);

    autoSwitch = stAnimatedButton::Make(AutoTimeline(false), [this] { OnAutoClick(); });
    // Starts hidden and disabled to match the closed panel; SetButtonSelected turns it on.
    Place(panel, Hidden(autoSwitch.button.get()), {210, 0}, kBottomLeft)->setEnabled(false);
}

void CVIPBattleButton::onEnter()
{
    Node::onEnter();
    subscriptions.Add({EVENT_ROLLBACK_COUNT_CHANGED}, this, &CVIPBattleButton::OnEvent);
    // The battle asks for fresh VIP data as it starts, so the answer may come after the panel was built from the old.
    subscriptions.Add({EVENT_VIP_INFO_ARRIVED}, [this](stEventArg*) { ShowVipData(); });
}

void CVIPBattleButton::onExit()
{
    subscriptions.Clear();
    // The chosen speed lasts no longer than the panel's time in the scene.
    BaseData().curBattleSpeed = 1;
    Node::onExit();
}

void CVIPBattleButton::OnEvent(stEventArg*)
{
    rollbackLabel->setString(std::to_string(BaseData().battleRollback.Get()));
}

void CVIPBattleButton::ShowVipData()
{
    rollbackLabel->setString(std::to_string(BaseData().battleRollback.Get()));
    speed.look.run(SpeedTimeline());
    // The button's own state is passed in, so new data does not switch auto battle on or off.
    autoSwitch.look.run(AutoTimeline(autoSwitch.button->isSelected()));
}

// Closed, the panel leaves its last button under the toggle, so that one is taken away.
void CVIPBattleButton::SetButtonSelected(bool open)
{
    vipToggle.button->setSelected(open);
    vipToggle.look.run(open ? "vip_2" : "vip_1");
    // A second tap during a slide would otherwise leave two moves running on the panel. The next
    // line then jumps to the end where the new slide begins.
    panel->stopAllActions();
    panel->setPositionX(open ? kClosedX : 0);
    panel->runAction(moveTo(kVIPPanelSeconds, {open ? 0 : kClosedX, 0}));
    autoSwitch.button->setEnabled(open);
    autoSwitch.button->setVisible(open);
    if (listener)
        listener->OnPanelToggled();
}

float CVIPBattleButton::Reach() const
{
    const Rect toggle = vipToggle.button->getBoundingBox();
    // Uses the position where the slide will end, not where the panel is now: 70 when closed and
    // 280 when open. The listener can therefore call this from OnPanelToggled, as the toggle is
    // already switched by then.
    const float panelRight = (vipToggle.button->isSelected() ? 0 : kClosedX) + panel->getContentSize().width;
    return std::max(toggle.x + toggle.width, panelRight);
}

void CVIPBattleButton::OnVIPButtonClick()
{
    // Blocks only the player's taps; a direct call of SetButtonSelected still moves the panel.
    if (toggleEnabled)
        SetButtonSelected(!vipToggle.button->isSelected());
}

void CVIPBattleButton::OnRollbackClick()
{
    const CBaseData& player = BaseData();
    if (player.autoBattleOn)
        return;
    // With no undo left a tip is shown; otherwise the price is confirmed first, and a yes comes
    // back through OnFirstButtonClick.
    if (player.battleRollback <= 0)
        ShowOneButtonTip("购买反悔次数不足,提升VIP等级可获得更多次数！");
    else
        ShowQuestion(format("是否消耗%d钻石进行反悔？", player.buyRollbackPrice.Get()), this);
}

void CVIPBattleButton::OnFirstButtonClick()
{
    // The question can outlast the battle.
    if (listener && isRunning())
        listener->OnRollbackClick();
}

void CVIPBattleButton::OnAutoClick()
{
    // While locked, the button keeps its selected state and the listener hears nothing.
    if (BaseData().autoBattle == 0)
    {
        ShowTipByUid(kTipAutoBattleLocked);
        autoSwitch.look.run("auto_lock");
        return;
    }
    const bool on = !autoSwitch.button->isSelected();
    autoSwitch.button->setSelected(on);
    autoSwitch.look.run(on ? "auto_2" : "auto_1");
    if (listener)
        listener->OnAutoClick(on);
}

int CVIPBattleButton::NextSpeed(int current, int highest)
{
    // Whole-number steps that skip some speeds: 1, 2, 3, 4, 6, 8. From 4 it is 5 * 6 / 5 = 6. A
    // step past `highest` wraps to 1, so with a limit of 4 the speed after 4 is 1.
    const int next = (current + 1) * 6 / 5;
    return current < 0 || next > highest ? 1 : next;
}

void CVIPBattleButton::OnSpeedClick()
{
    CBaseData& player = BaseData();
    if (IsSpeedLocked())
        ShowTipByUid(kTipSpeedLocked);
    else
    {
        player.curBattleSpeed = NextSpeed(player.curBattleSpeed, player.battleSpeed);
        // The speed multiplies the battle's base time scale, so it must be stored before this line
        // reads it.
        setTimeScale(kBattleTimeScale * static_cast<float>(player.curBattleSpeed.Get()));
        if (listener)
            listener->OnSpeedClick();
    }
    // Run in both cases: it shows the new speed or plays the lock again.
    speed.look.run(SpeedTimeline());
}
