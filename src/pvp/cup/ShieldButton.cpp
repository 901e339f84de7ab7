/*
 * Keeps the shield picture, its two time labels, the attempt points and the cooldown countdown in
 * step with the cup model. EVENT_PVP_INFO_CHANGED leads to LoadData, which starts or stops two
 * one-second timers. Their ticks read the seconds left from the model again instead of counting
 * down by themselves, so a late tick adds no error. When the cooldown runs out, CollectDueAttempt
 * changes the attempts and the recovery time in the model, and the points are recoloured from
 * there. Init has to run before LoadData, as it makes the labels and points.
 */
#include "pvp/cup/ShieldButton.h"

#include "core/Utility.h"
#include "core/player/Globals.h"
#include "core/player/PlayerData.h"
#include "platform/host/Clock.h"
#include "pvp/cup/ChooseShield.h"
#include "pvp/cup/PvpData.h"

namespace
{
constexpr const char* kShieldTimer = "shield";
constexpr const char* kCooldownTimer = "cooldown";
constexpr int kLongestShortTime = 86400;
constexpr float kTapTravel = 60;
} // namespace

CShieldButton* CShieldButton::Create()
{
    auto* button = make<CShieldButton>();
    button->Init();
    return button;
}

void CShieldButton::Init()
{
    setContentSize({139, 166});
    shield = playLayout(this, "pvp_shield.ccbi", "on");
    Node* root = shield ? shield.root() : this;
    // Both time labels stand at the same place, so at most one of them may hold text at a time;
    // OnShieldSecond sees to that.
    shortTimeLabel = Place(root, MakeNumber("", "9x14_white.png"), {12, 14}, kBottomLeft);
    longTimeLabel = Place(root, MakeLabel("", 14), {12, 14}, kBottomLeft);
    const int count = GlobalInt("iGlobalPVPChance");
    for (int i = 0; i < count; ++i)
        points.emplace_back(Place(root, MakeSprite("icon_point.png"), {151 + 20 * i, 43}));
    // More than six points would run under the countdown, so it then moves along.
    searchTimeCounter = Place(root, MakeNumber("", "9x14_red.png"), {std::max(301, 181 + 20 * count), 43}, kCentre);
    enableTouch(Swallow::No);
}

void CShieldButton::onEnter()
{
    subscriptions.Add({EVENT_PVP_INFO_CHANGED}, [this](stEventArg*) { LoadData(); });
    Layer::onEnter();
}

void CShieldButton::onExit()
{
    subscriptions.Clear();
    Layer::onExit();
}

void CShieldButton::LoadData()
{
    const CPvpData& cup = CupPvp();
    if (cup.ShieldSecondsLeft() == 0)
        ShowShieldOff();
    else
    {
        SetShieldStatus("on");
        schedule(kShieldTimer, 1, [this](float) { OnShieldSecond(); });
    }

    setGreenPointCount(cup.attemptsLeft);
    // Stopped before the check below, so that its early return leaves no timer running for a
    // cooldown that is over.
    unschedule(kCooldownTimer);
    // The game server may have given the attempt back before this countdown ended.
    if (cup.RecoverySecondsLeft() == 0)
        return searchTimeCounter->setString("");
    schedule(kCooldownTimer, 1, [this](float) { OnCooldownSecond(); });
    // One cooldown is already running, so only the attempts after it need a full one. With 5
    // attempts in all, 2 left, 100 seconds to go and a cooldown of 600, that is 5 - 1 - 2 = 2, and
    // 100 + 2 * 600 = 1300 seconds until all are back. The sum is done in double, so large
    // settings do not overflow an int.
    const double laterAttempts = GlobalInt("iGlobalPVPChance") - 1.0 - cup.attemptsLeft;
    CPlayerData::SharedPlayerData()->links.addLocalNoti(
        "local noti pvp", TruncateToInt(cup.RecoverySecondsLeft() + laterAttempts * GlobalInt("iGlobalPVPColddown")));
}

void CShieldButton::SetShieldStatus(const std::string& name)
{
    if (name == "on" || name == "off")
        shield.run(name);
}

void CShieldButton::setGreenPointCount(int count)
{
    shownAttempts = count;
    for (int i = 0; i < std::ssize(points); ++i)
        points[i]->setColor(i < count ? kGreen : kRed);
}

void CShieldButton::ShowShieldOff()
{
    unschedule(kShieldTimer);
    SetShieldStatus("off");
    shortTimeLabel->setString("");
    longTimeLabel->setString("");
}

void CShieldButton::OnShieldSecond()
{
    const int left = CupPvp().ShieldSecondsLeft();
    if (left == 0)
        return ShowShieldOff();
    const std::string time = CUtility::TimeToStringFormate(left);
    // Exactly 86400 seconds still goes to the digit strip; 86401 goes to the text label.
    shortTimeLabel->setString(left <= kLongestShortTime ? time : "");
    longTimeLabel->setString(left <= kLongestShortTime ? "" : time);
}

void CShieldButton::OnCooldownSecond()
{
    if (const int left = CupPvp().RecoverySecondsLeft(); left > 0)
        searchTimeCounter->setString(CUtility::TimeToStringFormate(left));
    else
        CollectDueAttempt();
    setGreenPointCount(CupPvp().attemptsLeft);
}

void CShieldButton::CollectDueAttempt()
{
    CPvpData& cup = CupPvp();
    // Makes an early or repeated call harmless: once a new cooldown is running, nothing more is
    // handed out.
    if (cup.RecoverySecondsLeft() > 0)
        return;
    const int most = static_cast<int>(points.size());
    if (cup.attemptsLeft < most)
        ++cup.attemptsLeft;
    // The next cooldown counts from now. With all attempts back no time is added, and the timer
    // stops.
    cup.recoveryTime = host::nowSeconds();
    if (cup.attemptsLeft < most)
        cup.recoveryTime += GlobalInt("iGlobalPVPColddown");
    else
    {
        unschedule(kCooldownTimer);
        searchTimeCounter->setString("");
    }
    setGreenPointCount(cup.attemptsLeft);
}

bool CShieldButton::onTouchBegan(const Touch& touch)
{
    touchStart = touch.location;
    return isVisible() && containsWorldPoint(touch.location);
}

void CShieldButton::onTouchEnded(const Touch& touch)
{
    // Only sideways travel is measured; up and down, the finger just has to end on the button.
    if (std::abs(touch.location.x - touchStart.x) <= kTapTravel && containsWorldPoint(touch.location))
        OpenBox<CChooseShield>();
}
