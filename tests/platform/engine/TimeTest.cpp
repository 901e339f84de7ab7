/*
 * Steps a driver's clock through a small scene and checks what timers, actions and scene changes
 * have done by then. The fixture hangs one node in the hosted scene, and callbacks add to a shared
 * count, some by 100 or by a tag, so that the total tells which of them ran.
 */
#include "support/Driver.h"
#include "ui/Widgets.h"

#include <gmock/gmock.h>

namespace
{
class Time : public testing::Test
{
protected:
    Driver driver;
    Scene* scene = driver.HostScene();
    Node* node = Place(scene, make<Node>(), {});
    int calls = 0;
};

class Witness : public Node
{
public:
    Witness(std::string name, std::string& story) : name(std::move(name)), story(story) {}
    void onEnter() override
    {
        story += "+" + name;
        Node::onEnter();
    }
    void onExit() override
    {
        story += "-" + name;
        Node::onExit();
    }

private:
    std::string name;
    std::string& story;
};
} // namespace

TEST_F(Time, TimersFollowTheScaleAndAreNotDoubled)
{
    node->schedule("count", 1, [this](float) { calls += 100; });
    // The same name replaces the first timer, so its 100 never shows in the count.
    node->schedule("count", 1, [this](float) { ++calls; });
    driver.Step(59);
    EXPECT_EQ(calls, 0);
    driver.Step();
    EXPECT_EQ(calls, 1);

    setTimeScale(2.4f);
    driver.Wait(10);
    // Ten seconds at 2.4 make 24 periods, after the one before: 1 + 24.
    EXPECT_EQ(calls, 25);

    director().stopFrameLoop();
    driver.Wait(5);
    EXPECT_EQ(calls, 25);
}

TEST_F(Time, ATimerMayRestartItselfAndOneOutsideAnySceneSurvivesAChange)
{
    const Ref<Node> outside = make<Node>();
    // The callback replaces the very timer that is running it: it runs at 1 s, and the new one
    // counts at 3 s and 5 s.
    outside->schedule("tick", 1, [&](float) { outside->schedule("tick", 2, [this](float) { ++calls; }); });
    node->schedule("tick", 1, [this](float) { calls += 100; });
    director().replaceScene(make<Scene>());
    driver.Wait(5);
    EXPECT_EQ(calls, 2);
}

TEST_F(Time, ActionsWaitOutsideTheSceneAndEndWithCleanUp)
{
    const Ref<Node> kept = node;
    RunAfter(node, 1, [this] { ++calls; });
    RunAfter(node, 3, [this] { ++calls; });
    node->removeFromParent(false);
    driver.Wait(2);
    EXPECT_EQ(calls, 0);

    scene->addChild(node);
    driver.Wait(1);
    EXPECT_EQ(calls, 1);
    // The second action has 2 s left here; this removal cleans up, unlike the one above, so it
    // never runs.
    node->removeFromParent();
    scene->addChild(node);
    driver.Wait(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Time, StoppingATagStopsEveryActionWithIt)
{
    for (const int tag : {7, 7, 8})
        RunAfter(
            node, 1, [this, tag] { calls += tag; }, tag);
    node->stopActionsByTag(7);
    driver.Wait(2);
    EXPECT_EQ(calls, 8);
}

TEST_F(Time, OverlappingMovesAddUpAndSequencesLoseNoTime)
{
    // The delay ends within a frame, and its remainder must go to the move, or the call would miss
    // the end of the second.
    node->runAction(
        sequence({delay(0.105f), parallel({moveBy(0.895f, {100, 0}), fadeOut(0.3f)}), call([this] { ++calls; })}));
    node->runAction(easeElasticOut(moveBy(0.5f, {0, 40})));
    driver.Wait(1);
    EXPECT_NEAR(node->getPosition().x, 100, 0.01);
    EXPECT_NEAR(node->getPosition().y, 40, 0.01);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(Time, ANewSceneTakesTheOverlayBeforeTheOldOneExits)
{
    std::string story;
    Node* overlay = Place(node, make<Witness>("overlay", story), {});
    Place(scene, make<Witness>("old", story), {});
    RunAfter(overlay, 1, [this] { ++calls; });
    story.clear();

    auto* next = make<Scene>();
    Place(next, make<Witness>("new", story), {})->addChild(overlay);
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene);
    driver.Wait(2);
    EXPECT_EQ(story, "-overlay-old+new+overlay");
    EXPECT_EQ(calls, 1);
    // The witnesses write to a local string that dies before the fixture's driver, so the scenes
    // have to go first.
    director().shutDown();
}
