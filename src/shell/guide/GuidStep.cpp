/*
 * Defines three kinds of guide step and the factory that makes them. The factory's overloads
 * choose the kind by their arguments: a file with timelines gives an animation, a tip's uid a
 * bubble, and a timeline with a rectangle a finger. A step holds nothing but its data, and
 * GuidEffect builds a new visual from it and hands that to the manager's ShowVisual. An animation
 * reports its end to DoAfterAnima, while a bubble is given the next step when it is made.
 */
#include "shell/guide/GuidStep.h"

#include "core/player/PlayerData.h"
#include "core/player/TipsList.h"
#include "shell/guide/ArrowPage.h"
#include "shell/guide/NewGuidManager.h"
#include "shell/guide/SingleTips.h"
#include "ui/animation/AnimaPage.h"

#include <numbers>

namespace
{
constexpr uint8_t kShadeOpacity = 150;
constexpr int kHoleCorners = 200;
constexpr float kHoleRadius = 70;

Polygon* MakePulsingHole(Vec2 centre)
{
    std::vector<Vec2> corners;
    for (int i = 0; i < kHoleCorners; ++i)
    {
        // The corners lie 1.8 degrees apart, close enough to look round. Corner 50 is at a quarter
        // turn, 70 straight above the centre.
        const float angle = 2 * std::numbers::pi_v<float> * i / kHoleCorners;
        corners.push_back(Vec2{std::cos(angle), std::sin(angle)} * kHoleRadius);
    }
    auto* hole = make<Polygon>(std::move(corners));
    // Drops the fractions, so a centre at 612.5 becomes 612.
    hole->setPosition({std::trunc(centre.x), std::trunc(centre.y)});
    // One beat lasts 0.175 seconds, in which the radius goes from 70 to 66.5 and back.
    hole->runAction(repeatForever(sequence({scaleTo(0.05f, 0.95f), scaleTo(0.125f, 1)})));
    return hole;
}

class CGuidStepCCbi : public CGuidStep
{
public:
    CGuidStepCCbi(eGuidStepType step, eGuidStepType next, std::string file, std::vector<std::string> timelines)
        : CGuidStep(step, next), file(std::move(file)), timelines(std::move(timelines))
    {
    }

    void GuidEffect(CNewGuidManager* manager) const override
    {
        // The callback keeps a bare pointer, so the manager must outlive the page.
        const auto done = [manager](stEventArg* arg) { manager->DoAfterAnima(arg); };
        manager->ShowVisual(CAnimaPage::Create(file, timelines, done, stEventArg(step), manager->getContentSize()),
                            manager->centre());
    }

private:
    std::string file;
    std::vector<std::string> timelines;
};

class CGuidStepArrow : public CGuidStep
{
public:
    CGuidStepArrow(eGuidStepType step, eGuidStepType next, std::string timeline, Rect target)
        : CGuidStep(step, next), timeline(std::move(timeline)), target(target)
    {
    }

    void GuidEffect(CNewGuidManager* manager) const override
    {
        CArrowPage* page = CArrowPage::Create(timeline, target, manager->getContentSize());
        // The shade is drawn everywhere but in the circle. The circle is for the eye alone: which
        // touches pass is decided by the page from the target rectangle.
        Node* clip = Place(page, make<ClipNode>(MakePulsingHole(target.centre()), true), {});
        // At twice the page's size and centred, the shade reaches half a page beyond every edge.
        Place(clip, Scaled(make<ColorLayer>(kBlack, kShadeOpacity, manager->getContentSize()), 2), manager->centre(),
              kCentre);
        manager->ShowVisual(page, manager->centre());
    }

private:
    std::string timeline;
    Rect target;
};

class CGuidStepTips : public CGuidStep
{
public:
    CGuidStepTips(eGuidStepType step, eGuidStepType next, int tipsUid) : CGuidStep(step, next), tipsUid(tipsUid) {}

    void GuidEffect(CNewGuidManager* manager) const override
    {
        const CTipsConfig* row = CPlayerData::SharedPlayerData()->GetTipsList()->GetNoticeTipsByUid(tipsUid);
        // Without a row there is no bubble, and the manager is not called.
        if (!row)
            return;
        Node* bubble = CSingleTips::Create(row, next);
        manager->ShowVisual(bubble, {660, 250});
        // The move starts from where ShowVisual has put the bubble, so it must follow that call.
        // It slides in from the right, 550 to the left.
        bubble->runAction(moveTo(0.15f, {110, 250}));
    }

private:
    int tipsUid;
};
} // namespace

std::unique_ptr<CGuidStep> CGuidStepFactory::CreateGuidStep(eGuidStepType step, eGuidStepType next, std::string file,
                                                            std::vector<std::string> timelines)
{
    return std::make_unique<CGuidStepCCbi>(step, next, std::move(file), std::move(timelines));
}

std::unique_ptr<CGuidStep> CGuidStepFactory::CreateGuidStep(eGuidStepType step, eGuidStepType next, int tipsUid)
{
    // next goes to the bubble as well as to the base class, because GuidEffect passes it on.
    return std::make_unique<CGuidStepTips>(step, next, tipsUid);
}

std::unique_ptr<CGuidStep> CGuidStepFactory::CreateGuidStep(eGuidStepType step, eGuidStepType next,
                                                            std::string timeline, Rect target)
{
    return std::make_unique<CGuidStepArrow>(step, next, std::move(timeline), target);
}
