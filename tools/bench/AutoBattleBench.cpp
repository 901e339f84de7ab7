// Whole battles on auto, without drawing. They should run at least 200 times faster than real time.
#include "support/AutoBattle.h"

#include <benchmark/benchmark.h>

namespace
{
void AutoBattle(benchmark::State& state)
{
    test::Session session(server::Profile::Veteran);
    unsigned seed = 0;
    double playedSeconds = 0;
    for (auto _ : state)
    {
        const test::AutoBattleReport report = test::PlayAutoBattle(session, ++seed);
        if (!report.fault.empty())
            state.SkipWithError(report.fault.c_str());
        playedSeconds += report.frames * Driver::kFrameSeconds;
    }
    state.counters["times_real_time"] = benchmark::Counter(playedSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(AutoBattle)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
