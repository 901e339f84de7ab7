/*
 * Hides the change between a page and the battle behind three animations played together. OnShow
 * and OnHide follow the same course: cover the screen and start the animations, call the delegate
 * shortly afterwards, then uncover the screen when the time is up. The delegate is optional, and
 * without it the animations still run their course.
 */
#include "battle/scene/AnimationBeforeBattle.h"

#include "core/Utility.h"
#include "core/events/EventHandleQueue.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "platform/host/Random.h"
#include "ui/overlays/SwallowLayer.h"

namespace
{
// Must stay shorter than both times below, or the battle page would change in plain view.
constexpr float kCoveredSeconds = 0.3f;
constexpr float kRunInSeconds = 3;
constexpr float kRunOutSeconds = 2;
constexpr int kMainVariants = 23;
constexpr int kPetVariants = 3;

std::string AnyRunIn(int variants)
{
    // Timeline names count from 1, so 3 variants give go_1 to go_3.
    return format("go_%d", 1 + host::randomBelow(variants));
}
} // namespace

CAnimationBeforeBattle* CAnimationBeforeBattle::Create(const std::string& fileName)
{
    auto* overlay = make<CAnimationBeforeBattle>();
    overlay->init(fileName);
    return overlay;
}

void CAnimationBeforeBattle::init(const std::string& file)
{
    setContentSize(CUtility::GetLayerSize());
    fileName = file;
    backgroundAnimation = playLayout(this, "anime_run_bg.ccbi", "", centre());
    mainAnimation = playLayout(this, file, "", centre());
    petAnimation = playLayout(this, "anime_run_pet.ccbi", "", centre());
    // Stays hidden until OnShow or OnHide covers the screen.
    SetAnimaVisible(false);
}

void CAnimationBeforeBattle::SetAnimaVisible(bool shown)
{
    for (const Layout* layout : {&backgroundAnimation, &mainAnimation, &petAnimation})
        if (*layout)
            layout->root()->setVisible(shown);
}

void CAnimationBeforeBattle::Cover(bool covered)
{
    // The swallow layer is shared, so each Cover(true) needs a later Cover(false), or it stays
    // visible after the animation.
    CSwallowLayer::ShareSwallowLayer()->setVisible(covered);
    SetAnimaVisible(covered);
}

void CAnimationBeforeBattle::OnShow()
{
    ShowAnimation();
    RunAfter(this, kCoveredSeconds, [this] { AddBattlePage(); });
    RunAfter(this, kRunInSeconds, [this] { HideAnimation(); });
}

void CAnimationBeforeBattle::OnHide()
{
    ShowOutAnimation();
    RunAfter(this, kCoveredSeconds, [this] { RemoveBattlePage(); });
    RunAfter(this, kRunOutSeconds, [this] { HideOutAnimation(); });
}

void CAnimationBeforeBattle::ShowAnimation()
{
    Cover(true);
    // The duel has one fixed timeline and leaves the background and pet animations unstarted.
    if (fileName == kDuelRunIn)
        return mainAnimation.run("go_1");
    mainAnimation.run(AnyRunIn(kMainVariants));
    backgroundAnimation.run("go");
    petAnimation.run(AnyRunIn(kPetVariants));
}

void CAnimationBeforeBattle::HideAnimation()
{
    Cover(false);
}

void CAnimationBeforeBattle::ShowOutAnimation()
{
    Cover(true);
    mainAnimation.run("back_1");
    backgroundAnimation.run("back");
    petAnimation.run("back_1");
}

void CAnimationBeforeBattle::HideOutAnimation()
{
    Cover(false);
    SendEvent(EVENT_BATTLE_EXIT_ANIMATION_DONE);
}

void CAnimationBeforeBattle::AddBattlePage()
{
    if (delegate)
        delegate->AddBattlePageDelegate();
}

void CAnimationBeforeBattle::RemoveBattlePage()
{
    if (delegate)
        delegate->RemoveBattlePageDelegate();
    // Cleared after the delegate has removed the page, and also when there is no delegate.
    BaseData().battleShown = false;
}
