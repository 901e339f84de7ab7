// A layout file as the resource update may deliver it: parsed, built on the screen, and every timeline that it names
// played, with tweens, through its end and whatever comes next, and drawn. Each must report that it has ended, as an
// unknown one does at once.
#include "platform/engine/files/Missing.h"
#include "platform/engine/layout/Layout.h"
#include "platform/engine/layout/LayoutFile.h"
#include "platform/host/Clock.h"
#include "tools/fuzz/OffScreen.h"

#include <cstdlib>

namespace
{
int completions = 0;

void Play(const engine::LayoutFile& file, const engine::Layout& layout, const std::string& timeline, float tween)
{
    Driver& driver = fuzz::Screen().driver;
    const int before = completions;
    layout.run(timeline, tween);
    driver.Step(2);
    // Past its end in one frame, as after a stall.
    const auto played = file.timelines.find(timeline);
    const float stall = tween + 1 + (played == file.timelines.end() ? 0 : std::max(played->second.duration, 0.f));
    host::advanceClock(stall);
    engine::director().update(stall);
    driver.Step();
    if (completions == before)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Screen();
    // The file may name pictures that the content lacks.
    engine::setMissingHandler([](std::string_view, std::string_view) {});
    engine::registerLayoutClass("Custom", [] { return engine::make<engine::Layer>(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = engine::LayoutFile::parse("fuzzed.ccbi", {reinterpret_cast<const char*>(data), size});
    const engine::Layout layout = engine::buildLayout(file);
    if (!layout)
        return 0;
    layout.onCompleted([] { ++completions; });
    fuzz::Screen().scene->addChild(layout.root());
    layout.root()->setPosition({320, 480});
    fuzz::Screen().driver.Step();
    for (const auto& [name, timeline] : file->timelines)
    {
        Play(*file, layout, name, 0);
        Play(*file, layout, timeline.next, 0.25f);
    }
    Play(*file, layout, "", 0);
    layout.root()->removeFromParent();
    fuzz::Screen().driver.Step();
    return 0;
}
