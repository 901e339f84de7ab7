// frostmoor-bench: the benchmarks of single parts, or with the name of a run, the figures of the whole game.
#include "platform/host/Log.h"
#include "support/TestEnvironment.h"
#include "tools/bench/GameRuns.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

int main(int argc, char** argv)
{
    const std::map<std::string, bool (*)()> runs{
        {"frames", MeasureFrames}, {"pages", MeasurePages}, {"pets", MeasurePetList}, {"memory", MeasureMemory}};
    if (argc == 2 && runs.contains(argv[1]))
    {
        const TestEnvironment environment;
        testing::InitGoogleTest();
        host::setLogSink([](host::LogLevel, std::string_view) {});
        const bool met = runs.at(argv[1])();
        return met && !testing::Test::HasFailure() ? 0 : 1;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--help")
        std::cout << "frostmoor-bench [frames|pages|pets|memory], or Google Benchmark's flags\n";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
