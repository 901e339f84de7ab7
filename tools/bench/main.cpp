// frostmoor-bench: the benchmarks of single parts, or with the name of a run, the figures of the whole game.
#include "platform/host/Log.h"
#include "support/TestEnvironment.h"
#include "tools/bench/GameRuns.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace
{
constexpr const char* kHelp = R"(frostmoor-bench [frames|pages|idle|pets|memory], or Google Benchmark's flags

Plays the game off screen against the local server with the software renderer, and prints each figure beside its
limit; the exit status says whether every limit was met. Measure a release build (cmake --preset release).

  frames  The main page and a battle on auto, 1,200 frames each: the game's own work in a frame (the update and the
          scene walk), and a whole frame against the same drawing calls made directly, one after the other. With
          stills, what stays the same is copied back from a picture of the frame, so the whole frame takes less than
          the calls; with stills off, it is the game's work and the calls, and shows what the engine adds to them.
  pages   Every room's page and every box, each opened once before, 30 frames each, after a second of the main page:
          no frame over 16 ms, the first included. That holds also while other work keeps four cores busy, for
          instance for three minutes with
            for i in 1 2 3 4; do timeout 180 sh -c 'while :; do :; done' & done
          A page with a frame over 16 ms is listed with each such frame's update and drawing.
  idle    The main page left alone, 1,200 frames: the drawing's share of a core per second of frames, in processor
          time, and the share of the frame's pixels made again, where the page changed since the frame before.
  pets    A frame of scrolling the pets' grid with 1,000 cards against one with 20.
  memory  The resident memory at the main page, and once every page has been opened.
)";
} // namespace

// Exactly one argument that names a run plays the game and returns its verdict. Everything else,
// such as no argument at all or "frames" followed by a flag, goes to Google Benchmark, and the
// process then ends with 0.
int main(int argc, char** argv)
{
    const std::map<std::string, bool (*)()> runs{{"frames", MeasureFrames},
                                                 {"pages", MeasurePages},
                                                 {"idle", MeasureIdle},
                                                 {"pets", MeasurePetList},
                                                 {"memory", MeasureMemory}};
    if (argc == 2 && runs.contains(argv[1]))
    {
        // The environment stands until the run has returned. InitGoogleTest is needed although
        // main runs no tests: it readies the library to record an assertion that fails outside a
        // test, which HasFailure reads below.
        const TestEnvironment environment;
        testing::InitGoogleTest();
        host::setLogSink([](host::LogLevel, std::string_view) {});
        const bool met = runs.at(argv[1])();
        // A run that reports true still ends with 1 if a GoogleTest assertion failed on the way.
        return met && !testing::Test::HasFailure() ? 0 : 1;
    }
    // There is no return here, because Initialize reads the same flag: it prints the library's own
    // help after this text and ends the process.
    if (argc == 2 && std::string_view(argv[1]) == "--help")
        std::cout << kHelp;
    // Initialize has to come first, as it takes the flags, such as the filter, that decide what
    // RunSpecifiedBenchmarks runs.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
