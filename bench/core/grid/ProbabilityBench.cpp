#include <benchmark/benchmark.h>

#include "GraphTexts.h"
#include "ProbabilityTable.h"

// The show-probabilities action's core: convert p and write the whole table.
namespace netrel {
namespace {

using namespace netrel::testing;

void BM_FillProbabilityTable(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    CellTable grid = AdjacencyTable(n, RandomEdges(n, 6.0 / (n - 1), 7));
    const GraphState state = ComputedState(grid, n);
    for (auto _ : run) {
        FillProbabilityTable(grid, state, "0,9", ',');
        benchmark::DoNotOptimize(grid.text(n, 1));
    }
}
BENCHMARK(BM_FillProbabilityTable)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netrel
