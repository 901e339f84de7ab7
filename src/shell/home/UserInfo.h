// The header bar: the player's name, level and leader pet, the currencies, the team power and the stamina.
// Touches on it open the account, gold and stamina boxes.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/text/TextNode.h"

class CUserInfo : public Layer
{
public:
    static CUserInfo* Create();

    // Refreshes every value.
    void LoadData();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    void init();
    void AddCurrencies();
    void AddIdentity();
    void AddStamina();
    void AddPower();
    void ShowLeader();
    void ShowVipLevel();
    void ShowPower();
    void ShowStamina();
    void StartCountdown(float interval);
    void StopCountdown();
    void SweetCDTimeCount();
    void ShowGoldGain(int amount);
    void ShowGoldBought();
    void OnEvent(stEventArg* arg);

    Ref<NumberLabel> goldLabel, diamondLabel, vipLabel, levelLabel, staminaLabel, countdownLabel, powerLabel;
    Ref<TextNode> nickname;
    Ref<Progress> staminaBar;
    Ref<CPetWithAnima> leader;
    Ref<Node> purchaseEffect;
    EventSubscriptions subscriptions;
};
