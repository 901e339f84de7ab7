// A frame of scrolling must not cost more because the list is long.
#include "support/RowSource.h"
#include "tools/bench/SharedDriver.h"

#include <benchmark/benchmark.h>

namespace
{
void ScrollList(benchmark::State& state)
{
    test::RowSource rows(static_cast<int>(state.range(0)));
    Scene* scene = SharedDriver().HostScene();
    auto* list = Place(scene, CMyTableView::Create({300, 700}, 5), {});
    list->SetDataSource(&rows, true);
    const float top = list->minContainerOffset().y;
    int frame = 0;
    for (auto _ : state)
    {
        list->setContentOffset({0, top + 20 * std::abs(++frame % 800 - 400)});
        director().update(Driver::kFrameSeconds);
    }
    list->removeFromParent();
}
} // namespace

BENCHMARK(ScrollList)->Arg(100)->Arg(10'000);
