#include <benchmark/benchmark.h>

#include "AdjacencyMatrix.h"

// The build action's core: the empty adjacency matrix template.
namespace netrel {
namespace {

// The first build into a fresh table, which grows the store.
void BM_BuildAdjacencyTemplateFresh(benchmark::State& run) {
    const std::string n = std::to_string(run.range(0));
    for (auto _ : run) {
        CellTable grid;
        GraphState state;
        BuildAdjacencyTemplate(grid, state, n);
        benchmark::DoNotOptimize(grid.text(1, 1));
    }
}
BENCHMARK(BM_BuildAdjacencyTemplateFresh)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A build over a table that already holds a full grid.
void BM_BuildAdjacencyTemplateAgain(benchmark::State& run) {
    const std::string n = std::to_string(run.range(0));
    CellTable grid;
    GraphState state;
    BuildAdjacencyTemplate(grid, state, n);
    for (auto _ : run) {
        BuildAdjacencyTemplate(grid, state, n);
        benchmark::DoNotOptimize(grid.text(1, 1));
    }
}
BENCHMARK(BM_BuildAdjacencyTemplateAgain)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netrel
