#include "battle/hud/BigBossActiveSkillButton.h"

#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "ui/animation/PetEffect.h"
#include "ui/animation/PetWithAnima.h"

#include <algorithm>

namespace
{
constexpr int kChargeBarZ = 100;
// A big boss stands on two board cells, 192 points wide: at half its size it would stand out of the card, and out of
// the window when the full card slides in, so it is fitted to the card's width.
constexpr float kTwoCellsWide = 192;
constexpr float kFigureScale = 0.5f;
} // namespace

CBigBossActiveSkillButton* CBigBossActiveSkillButton::Create()
{
    auto* button = make<CBigBossActiveSkillButton>();
    button->Init();
    return button;
}

void CBigBossActiveSkillButton::Init()
{
    setAnchorPoint({0.5, 0.5});
    setContentSize(Place(this, MakeSprite("case_skill_05.png"), {}, kBottomLeft)->getContentSize());
    chargeBar = PlaceCentred(this, make<Progress>("case_skill_06.png", Progress::Fill::FromBottom), kChargeBarZ);
    readyEffect = Place(this, CPetEffect::Create("effect_big.ccbi", "idle_1"), centre() - Vec2(10, 10), kBottomLeft);
    enableTouch(Swallow::Yes);
    OnEvent(nullptr);
}

void CBigBossActiveSkillButton::Refresh(int uid)
{
    Discard(figure);
    figure =
        Place(this, Scaled(CPetWithAnima::Create(uid, true), std::min(kFigureScale, width() / kTwoCellsWide)), {0, 10});
}

void CBigBossActiveSkillButton::SetProgressPercent(float percent)
{
    readyEffect->RunAnimaWithName(std::abs(100 - percent) < 0.000001f ? "idle_2" : "idle_1");
    chargeBar->setPercentage(100 - percent);
}

void CBigBossActiveSkillButton::OnEvent(stEventArg*)
{
    if (PetList().bigBossUid > 0)
        Refresh(PetList().bigBossUid);
}

void CBigBossActiveSkillButton::onEnter()
{
    Node::onEnter();
    subscriptions.Add({EVENT_BIG_BOSS_CHANGED}, this, &CBigBossActiveSkillButton::OnEvent);
}

void CBigBossActiveSkillButton::onExit()
{
    subscriptions.Clear();
    Node::onExit();
}

bool CBigBossActiveSkillButton::onTouchBegan(const Touch& touch)
{
    return isVisible() && containsWorldPoint(touch.location);
}

void CBigBossActiveSkillButton::onTouchEnded(const Touch& touch)
{
    if (listener && containsWorldPoint(touch.location))
        listener->OnBigBossClick(this);
}
