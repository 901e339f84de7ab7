/*
 * Plays layouts from JSON files written to the writable folder and checks the nodes, timelines and
 * completion callbacks that result. Most tests go through Play(), which writes kSign, starts a
 * timeline and counts its completions; they then advance the driver by frames or seconds and
 * compare poses with values worked out from the keys. The last test feeds in malformed files
 * instead.
 */
#include "platform/engine/layout/Layout.h"

#include "platform/engine/files/Files.h"
#include "platform/engine/scene/Label.h"
#include "platform/host/Disk.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Tracks name nodes by number, counted from the root as 0, so 1 is Arm and 2 is Words. A key is a
// time in seconds and a value.
constexpr const char* kSign = R"({
  "root": {"class": "Sign", "size": [200, 100], "anchor": [0.5, 0.5], "children": [
    {"member": "Arm", "position": [10, 20], "children": [{"kind": "label", "text": "关门", "member": "Words"}]}]},
  "timelines": {
    "slide": {"duration": 1, "tracks": [{"node": 1, "property": "position", "keys": [[0, [0, 0]], [1, [60, 0]]]}]},
    "open": {"duration": 1, "tracks": [{"node": 2, "property": "text", "keys": [[0, "稍等"], [0.5, "营业"]]}]},
    "intro": {"duration": 0.5, "next": "loop"},
    "loop": {"duration": 0.5, "next": "loop"},
    "still": {}},
  "ambient": [{"duration": 2, "tracks": [{"node": 2, "property": "rotation", "keys": [[0, 0], [2, 360]]}]}]
})";

class LayoutTest : public testing::Test
{
protected:
    void Write(const std::string& name, std::string_view text)
    {
        ASSERT_TRUE(host::writeFile(files::writableFolder() + name, text));
    }

    Layout Play(std::string_view timeline)
    {
        Write("sign.ccbi", kSign);
        const Layout layout = playLayout(scene, "sign.ccbi", timeline, {320, 480});
        // Set only after the timeline has been started, so the count relies on no completion being
        // reported from within playLayout.
        layout.onCompleted([this] { ++completions; });
        return layout;
    }

    Driver driver;
    Scene* scene = driver.HostScene();
    int completions = 0;
};

TEST_F(LayoutTest, BuildsCustomClassesMembersAndLabels)
{
    struct Sign : Layer
    {
    };
    registerLayoutClass("Sign", [] { return make<Sign>(); });
    const Layout sign = Play("");

    EXPECT_NE(dynamic_cast<Sign*>(sign.root()), nullptr);
    // The anchor is the middle of the 200 x 100 root, placed at (320, 480): its corner is at 320 -
    // 100 = 220 and 480 - 50 = 430. Arm, at (10, 20) within it, comes to (230, 450).
    EXPECT_EQ(sign.root()->getWorldBox(), Rect(220, 430, 200, 100));
    EXPECT_EQ(sign.member("Arm")->toWorld({}), Vec2(230, 450));
    EXPECT_EQ(driver.Find("关门"), sign.member("Words"));
    EXPECT_EQ(sign.member("Leg"), nullptr);
    EXPECT_TRUE(driver.Shows("sign.ccbi"));
}

TEST_F(LayoutTest, TimelineOutlivesStoppedActionsAndCompletesOnce)
{
    const Layout sign = Play("slide");
    sign.root()->stopAllActions();
    // A frame is 1/60 s and the track moves x by 60 in a second, so 59 frames give 59 and the next
    // one completes the timeline.
    driver.Step(59);
    EXPECT_NEAR(sign.member("Arm")->getPosition().x, 59, 0.01);
    EXPECT_EQ(completions, 0);
    driver.Step();
    EXPECT_EQ(completions, 1);

    driver.Wait(1.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sign.member("Arm")->getPosition(), Vec2(60, 0));
    // 2.5 s have passed since the start; the ambient track turns 360 degrees in 2 s, so it has
    // gone round once and a quarter: 450 - 360 = 90.
    EXPECT_NEAR(sign.member("Words")->getRotation(), 90, 0.1) << "the ambient loop goes on";
}

TEST_F(LayoutTest, NewTimelineReplacesTheOldAndRestsWhatItDoesNotMove)
{
    const Layout sign = Play("slide");
    driver.Wait(0.5f);
    sign.run("open");
    // "open" has no position track, so Arm returns at once to its place in the file instead of
    // staying where "slide" had brought it.
    EXPECT_EQ(sign.member("Arm")->getPosition(), Vec2(10, 20));
    EXPECT_TRUE(driver.Shows("稍等"));
    driver.Wait(0.9f);
    EXPECT_TRUE(driver.Shows("营业"));
    // "slide" would have ended 0.5 s into this wait; a replaced timeline must not report a
    // completion.
    EXPECT_EQ(completions, 0);
}

TEST_F(LayoutTest, TweenGlidesToTheOpeningPoseBeforeTheTimelineStarts)
{
    const Layout sign = Play("");
    sign.run("slide", 0.5f);
    driver.Wait(0.25f);
    // Halfway through the 0.5 s tween, y is halfway from the file's 20 to the first key's 0. The
    // timeline's own second starts after the tween, so completion is due at 1.5 s, not at 1.
    EXPECT_NEAR(sign.member("Arm")->getPosition().y, 10, 0.01);
    driver.Wait(1.2f);
    EXPECT_EQ(completions, 0);
    driver.Wait(0.05f);
    EXPECT_EQ(completions, 1);
}

TEST_F(LayoutTest, EmptyAndUnknownTimelinesCompleteInALaterFrame)
{
    driver.ExpectMissing("sign.ccbi:dance");
    const Layout sign = Play("");
    for (const char* name : {"still", "dance"})
    {
        completions = 0;
        // Starts the timeline from inside the next frame, so that a completion reported in that
        // same frame would be caught by the first check.
        postToGameThread([&] { sign.run(name); });
        driver.Step();
        EXPECT_EQ(completions, 0) << name;
        driver.Step(3);
        EXPECT_EQ(completions, 1) << name;
    }
}

TEST_F(LayoutTest, ChainsUnlessTheCallbackStartsAnotherTimeline)
{
    const Layout sign = Play("intro");
    driver.Wait(1.6f);
    // "intro" ends at 0.5 s, then "loop" at 1.0 and 1.5 s; each link of the chain reports its own
    // completion.
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(sign.timeline(), "loop");

    sign.onCompleted([&] {
        // Replaces the callback while it is running, and the next line still uses its capture. The
        // timeline started there must win over the "next" of "loop".
        sign.onCompleted(nullptr);
        sign.run("slide");
    });
    driver.Wait(0.5f);
    EXPECT_EQ(sign.timeline(), "slide");
}

TEST_F(LayoutTest, WaitsOutOfTheSceneAndFollowsTheTimeScale)
{
    const Layout sign = Play("slide");
    sign.root()->removeFromParent();
    driver.Wait(2);
    EXPECT_EQ(completions, 0);
    scene->addChild(sign.root());
    setTimeScale(2);
    // At twice the speed, half a second covers the whole of "slide", which shows that the 2 s
    // spent outside the scene counted for nothing.
    driver.Wait(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(LayoutTest, CallbackMayRemoveTheLayoutAndNothingLeaks)
{
    const int before = Node::liveCount();
    Node* root = Play("loop").root();
    // Layout::of finds the layout again from its root, as the Layout that Play() returned is
    // already gone. The callback replaces the counting one and removes the root at the first
    // completion, although "loop" would go on to itself.
    Layout::of(root).onCompleted([root] { root->removeFromParent(); });
    driver.Wait(2);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(LayoutTest, CorruptFilesGiveNoRoot)
{
    // The file has two nodes, 0 and 1, so a track on node 2 or -1 points at none.
    const auto withTrack = [](const std::string& track) {
        return R"({"root": {"children": [{}]}, "timelines": {"a": {"tracks": [)" + track + "]}}}";
    };
    const std::string corrupt[] = {"",
                                   "[1]",
                                   "{}",
                                   std::string(kSign).substr(0, 200),
                                   std::string(5000, '['),
                                   R"({"root": {"kind": "teapot"}})",
                                   R"({"root": {"position": [1, 2, 3, 4]}})",
                                   R"({"root": {"z": 1e30}})",
                                   R"({"root": {"children": 5}})",
                                   R"({"root": {}, "timelines": [1]})",
                                   withTrack(R"({"node": 2, "keys": [[0, 1]]})"),
                                   withTrack(R"({"node": -1, "keys": [[0, 1]]})"),
                                   withTrack(R"({"node": 1, "keys": []})"),
                                   withTrack(R"({"node": 1, "keys": [7]})"),
                                   withTrack(R"({"node": 1, "keys": [[1, 0], [0, 1]]})")};
    // The control: the same file with a valid track loads, so the corrupt variants fail for their
    // node or keys and not for the text around them.
    Write("sound.ccbi", withTrack(R"({"node": 1, "keys": [[0, 1]]})"));
    EXPECT_TRUE(loadLayout("sound.ccbi"));
    driver.ExpectMissing("bad.ccbi");
    EXPECT_FALSE(loadLayout("bad.ccbi")) << "absent";
    for (const std::string& text : corrupt)
    {
        Write("bad.ccbi", text);
        const Layout layout = playLayout(scene, "bad.ccbi", "a");
        EXPECT_EQ(layout.root(), nullptr) << text;
        // A layout without a root must still accept run().
        layout.run("a");
    }
    EXPECT_TRUE(scene->getChildren().empty());
}
} // namespace
