// The rules that run between two frames of a battle. Each should take under 50 microseconds.
#include "battle/ai/TreeFactory.h"
#include "support/TextBoard.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
// All 36 cells are taken. It holds a large pattern, two lane runs, a merge and a row run that pushes units back.
constexpr const char* kBusyBoard =
    "la | b c A mb / | | c b A | / a a c a b b / a a c b a b / b c a c c c / c b b a b a";
// No branch of the tree before the last finds anything to do here, so every condition is tried.
constexpr const char* kQuietBoard = "A B C A B C / # # # # # # / a b c a b c / B C A B C A / c a b c a b / A B C A B C";

void CheckEraseAndFallOfAFullBoard(benchmark::State& state)
{
    for (auto _ : state)
    {
        test::BattleTable table(kBusyBoard);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(table->ErasableCheck(kOwnSide));
        benchmark::DoNotOptimize(table->Erase(kOwnSide));
        benchmark::DoNotOptimize(table->SortAllCell(kOwnSide));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(CheckEraseAndFallOfAFullBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);

void MoveTreeDecision(benchmark::State& state, const char* board)
{
    test::BattleTable table(board);
    for (auto _ : state)
    {
        table->ResetLink(kOwnSide);
        benchmark::DoNotOptimize(CTreeFactory::ShareTreeFactory()->Run(table));
    }
}
BENCHMARK_CAPTURE(MoveTreeDecision, Busy, kBusyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MoveTreeDecision, Quiet, kQuietBoard)->Unit(benchmark::kMicrosecond);
} // namespace
