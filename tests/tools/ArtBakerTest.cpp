// Runs the art baker as the build does, and reads what it makes through the engine.
#include "platform/engine/files/Files.h"
#include "platform/engine/layout/Layout.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/host/Disk.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::HasSubstr;

namespace
{
// Runs the baker as a separate program on a script in a temporary folder. Its output goes to the
// engine's writable folder, where the tests load it as the game would. That folder is kept between
// two calls of Bake in one test, so the second call works on the results of the first.
class ArtBaker : public testing::Test
{
protected:
    // Returns the baker's complaints; there are none exactly when it succeeds.
    std::string Bake(const std::string& script)
    {
        EXPECT_TRUE(host::writeFile(content / "art/test.art", script));
        // The quotes keep a path with spaces as one argument for the shell.
        const auto quoted = [](const std::filesystem::path& path) { return " '" + path.string() + "'"; };
        const std::string command = quoted(host::installFolder() / "bin/frostmoor-bake-art") + quoted(content.Path()) +
                                    quoted(out) + " 2>" + quoted(content / "errors");
        const bool succeeded = std::system(command.c_str()) == 0;
        const std::string errors = host::readFile(content / "errors").value_or("");
        // Fails both on an error without a message and on a message without an error.
        EXPECT_EQ(succeeded, errors.empty()) << errors;
        return errors;
    }

    Driver driver;
    TempFolder content;
    std::filesystem::path out = files::writableFolder();
};

TEST_F(ArtBaker, SheetsAndLayoutsReachTheScreen)
{
    // The braces run in step: flag_01 is 40 wide with a red top, flag_02 is 60 wide with a lime
    // one. With n at 2, the label's $(n*3+1) becomes 7.
    ASSERT_EQ(Bake(R"(colour lime #00ff00
define flag top: box fill=#0000ff; box size=100%x50% at=0,10 fill=$top
sheet flags
flag_{01..02}.png {40,60}x40: flag {#ff0000,lime}
for n in 2
  pole.ccbi:
    label "第$(n*3+1)面" only=up
    sprite @flag flag_0$n.png at=100,0
    timeline idle
    timeline up: @flag move 0=0,0 1=0,50
)"),
              "");
    Scene* scene = driver.HostScene();
    ASSERT_TRUE(pictures::addSheet("flags.plist"));
    EXPECT_EQ(make<Sprite>("flag_02.png")->getContentSize(), Size(60, 40));

    const Layout pole = playLayout(scene, "pole.ccbi", "", {300, 300});
    EXPECT_EQ(pole.timeline(), "idle");
    // The label belongs to the timeline "up" alone, so it is hidden while "idle" plays.
    EXPECT_FALSE(driver.Shows("第7面"));
    pole.run("up");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("第7面"));
    // The layout stands at 300,300 and the flag 100 to its right; "up" raises it by 50 in one
    // second, to a middle of 400,350. Ten above that is the lime half, ten below the blue ground.
    EXPECT_EQ(driver.ColorAt({400, 360}), kGreen);
    EXPECT_EQ(driver.ColorAt({400, 340}), (Color{0, 0, 255}));
}

TEST_F(ArtBaker, RedoesOnlyWhatAChangeReaches)
{
    // b.png depends on the colour through a.png, while c.png does not use it.
    const std::string pictures = "a.png 8x8: box fill=paint\nb.png: image a.png\nc.png 8x8: oval\n";
    ASSERT_EQ(Bake("colour paint #ff0000\n" + pictures + "old.png 8x8\n"), "");
    // The marker survives just where the next bake leaves the file alone.
    for (const char* name : {"b.png", "c.png"})
        ASSERT_TRUE(host::writeFile(out / name, "untouched"));

    // The blank line moves every entry down by one, which alone must not cause a picture to be
    // made again. old.png is no longer described, so its file has to go.
    ASSERT_EQ(Bake("\ncolour paint #00ff00\n" + pictures), "");
    EXPECT_NE(host::readFile(out / "b.png"), "untouched");
    EXPECT_EQ(host::readFile(out / "c.png"), "untouched");
    EXPECT_FALSE(std::filesystem::exists(out / "old.png"));
}

TEST_F(ArtBaker, RejectsBadEntriesWithFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"first.png 9x9", "already described at content/art/test.art:1"},
        {"../a.png 9x9", "not a plain file name"},
        {"a.png 9x9: box raduis=3", "does not take 'raduis'"},
        {"a.png 9x9: box fill=mauve", "not a colour"},
        {"a.png 9x9: blob", "not a layer"},
        {"a.png: box", "needs a size"},
        {"a.png 9x9: image a.png", "contains itself"},
        {"a.png 9x9: emoji 霜", "lacks a character"},
        {"{a,b}.png {1..3}x9", "differ in length"},
        {"a.png $(1+)x9", "bad arithmetic"},
        {"a.png: text \"open", "not closed"},
        {"define loop: loop\nloop", "uses itself"},
        {"a.ccbi: sprite b.png", "no picture 'b.png'"},
        {"a.ccbi: node only=idle", "no timeline 'idle'"},
        {"a.ccbi: timeline idle: @arm scale 0=1", "no node @arm"},
        {"a.mp3: voice bell H4", "not a note"}};
    for (const auto& [entry, complaint] : cases)
    {
        // One bad entry a bake, so that a complaint can't come from another case.
        const std::string errors = Bake(std::string("first.png 9x9\n") + entry);
        EXPECT_THAT(errors, HasSubstr("test.art:2")) << entry;
        EXPECT_THAT(errors, HasSubstr(complaint));
    }
}
} // namespace
