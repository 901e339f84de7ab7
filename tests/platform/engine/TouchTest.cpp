/*
 * Sends touches through a driver to a hosted scene and checks who hears them, in what order, and
 * who hears their end. Plain listeners write their names into two shared lists, one for beginnings
 * and one for ends, while buttons add to a count of clicks. The later tests hide, disable or
 * remove nodes between touches or inside their own callbacks, so they also pin down how long a
 * node and its listener last.
 */
#include "support/Driver.h"
#include "ui/Widgets.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
class Touches : public testing::Test
{
protected:
    // A node that claims every touch and writes down what it hears.
    Node* Listener(Node* parent, std::string name, int z = 0, Swallow swallow = Swallow::No, int priority = 0)
    {
        auto* node = make<Node>();
        node->setTouchListener({.began =
                                    [this, name](const Touch&) {
                                        heard.push_back(name);
                                        return true;
                                    },
                                .ended = [this, name](const Touch&) { ended.push_back(name); },
                                .swallow = swallow,
                                .priority = priority});
        return Place(parent, node, {}, z);
    }

    Button* CountingButton(Node* parent)
    {
        Button* button = MakeButton("", [this] { ++clicks; });
        button->setContentSize({100, 40});
        return Place(parent, button, {300, 300});
    }

    Driver driver;
    Scene* scene = driver.HostScene();
    std::vector<std::string> heard;
    std::vector<std::string> ended;
    int clicks = 0;
};
} // namespace

TEST_F(Touches, FixedPrioritiesComeFirstThenTheTopmostDrawn)
{
    Node* page = Listener(scene, "page", 1);
    Listener(page, "child");
    Listener(page, "later child")->setVisible(false);
    Listener(page, "behind", -1);
    Listener(scene, "floor", 0);
    Listener(scene, "boxes", 5, Swallow::No, -110);
    // The lower priority goes first whatever the z: -130 at z -5 comes before -110 at z 5, and
    // both before those left at 0, which go by drawing order. Being hidden does not silence a
    // plain listener.
    Listener(scene, "spinner", -5, Swallow::No, -130);
    const Ref<Node> offScene = make<Node>();
    Listener(offScene, "off the scene");

    driver.Tap({1, 1});
    EXPECT_THAT(heard, ElementsAre("spinner", "boxes", "later child", "child", "page", "behind", "floor"));
}

TEST_F(Touches, OnlyThoseThatClaimedHearTheEnd)
{
    Listener(scene, "under", 0);
    Listener(scene, "swallows", 1, Swallow::Yes);
    Node* leaves = Listener(scene, "leaves", 2);
    driver.Press({1, 1});
    leaves->removeFromParent();
    // Added between press and release, it claimed nothing and so must not hear the end, though it
    // lies on top and swallows.
    Listener(scene, "overlay", 9, Swallow::Yes);
    driver.Release();

    EXPECT_THAT(heard, ElementsAre("leaves", "swallows"));
    EXPECT_THAT(ended, ElementsAre("swallows"));
}

TEST_F(Touches, AButtonFollowsItsTransformAndRefusesWhenHiddenOrDisabled)
{
    Node* holder = Place(scene, make<Node>(), {});
    Button* button = CountingButton(holder);
    button->setRotation(90);
    // After the quarter turn the 100 pixel side stands upright, so 40 to the side misses and 40 up
    // hits.
    driver.Tap({340, 300});
    EXPECT_EQ(clicks, 0);
    driver.Tap({300, 340});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getScaleX(), 1);

    driver.Drag({300, 300}, {500, 500});
    holder->setVisible(false);
    driver.Tap(button);
    // Shown again first, so that only the disabling can refuse the next tap.
    holder->setVisible(true);
    button->setEnabled(false);
    driver.Tap(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Touches, ACachedBoxStillWorksAfterCleanUp)
{
    const Ref<Node> box = Place(scene, make<Node>(), {});
    CountingButton(box);
    box->removeFromParent();
    // Off the scene the button gets no touch; the single click expected comes from the tap after
    // the box is back, which needs its listener to have survived the removal's clean-up.
    driver.Tap({300, 300});
    scene->addChild(box);
    driver.Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Touches, ANodeMayRemoveItselfInAnyCallback)
{
    const int before = Node::liveCount();
    const auto removing = [this](Node* node) {
        return [this, node] {
            node->removeFromParent();
            // Touches the node after its removal: it must stay alive until its callback returns,
            // though its parent has let go of it.
            node->setTag(++clicks);
        };
    };
    Button* button = CountingButton(scene);
    button->setOnClick(removing(button));
    Node* acting = Place(scene, make<Node>(), {});
    acting->runAction(repeatForever(call(removing(acting))));
    Node* timed = Place(scene, make<Node>(), {});
    timed->schedule("tick", 0, [remove = removing(timed)](float) { remove(); });

    driver.Tap({300, 300});
    driver.Step(5);
    // One click from each of the three: the endless action and the timer due at every step must
    // both stop with their first run, or five steps would count more.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Node::liveCount(), before);
}
