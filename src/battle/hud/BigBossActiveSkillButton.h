// A side's big boss at the edge of the battle, under a shade that recedes as its gauge fills.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/Widgets.h"

class CBigBossActiveSkillButton;
class CPetEffect;

class CBigBossActiveSkillButtonDelegate
{
public:
    virtual void OnBigBossClick(CBigBossActiveSkillButton*) {}

protected:
    ~CBigBossActiveSkillButtonDelegate() = default;
};

class CBigBossActiveSkillButton : public Node
{
public:
    // It starts with the player's own big boss.
    static CBigBossActiveSkillButton* Create();

    void Refresh(int uid);
    void SetProgressPercent(float percent);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

    CBigBossActiveSkillButtonDelegate* listener = nullptr;

private:
    void Init();
    void OnEvent(stEventArg* arg);

    Ref<Node> figure;
    Ref<Progress> chargeBar;
    CPetEffect* readyEffect = nullptr;
    EventSubscriptions subscriptions;
};
