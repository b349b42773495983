#include <benchmark/benchmark.h>

#include "AdjacencyMatrix.h"
#include "GraphTexts.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

// The compute action's core: read the grid, shortest distances, shortest-path counts.
namespace netrel {
namespace {

using namespace netrel::testing;

void RunCompute(benchmark::State& run, const CellTable& table, int n) {
    GraphState state;  // one for the whole run, as in the window
    state.setN(n);
    for (auto _ : run) {
        ReadAdjacencyMatrix(table, state);
        ComputeDistances(state);
        CountShortestPaths(state);
        benchmark::DoNotOptimize(state.C(1, n));
    }
}

// Average degree about 6.
void BM_ComputeSparse(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    RunCompute(run, AdjacencyTable(n, RandomEdges(n, 6.0 / (n - 1), 7)), n);
}
BENCHMARK(BM_ComputeSparse)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Half of all pairs joined.
void BM_ComputeDense(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    RunCompute(run, AdjacencyTable(n, RandomEdges(n, 0.5, 11)), n);
}
BENCHMARK(BM_ComputeDense)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ComputePath(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    RunCompute(run, AdjacencyTable(n, PathEdges(n)), n);
}
BENCHMARK(BM_ComputePath)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Layers of width 3: 3^32 paths at 98 vertices; width 2 keeps 2^62 within 64 bits at 126.
void BM_ComputeLayered(benchmark::State& run) {
    const int layers = static_cast<int>(run.range(0));
    const int width = static_cast<int>(run.range(1));
    const int n = LayeredVertexCount(layers, width);
    RunCompute(run, AdjacencyTable(n, LayeredEdges(layers, width)), n);
}
BENCHMARK(BM_ComputeLayered)->Args({32, 3})->Args({62, 2})->Unit(benchmark::kMillisecond);

// Not a 0/1 matrix: weight 2 on every edge of a sparse graph, and one triangle typed only.
void BM_ComputeWeightsUpperOnly(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    CellTable table = AdjacencyTable(n, {});
    for (const auto& [u, v] : RandomEdges(n, 6.0 / (n - 1), 5))
        table.setText(v, u, "2");
    RunCompute(run, table, n);
}
BENCHMARK(BM_ComputeWeightsUpperOnly)->Arg(100)->Unit(benchmark::kMillisecond);

// Not a 0/1 matrix: 999 in every cell off the diagonal, the weighted procedure at its heaviest.
void BM_ComputeAllNineNineNine(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    CellTable table = AdjacencyTable(n, {});
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (i != j)
                table.setText(j, i, "999");
        }
    }
    RunCompute(run, table, n);
}
BENCHMARK(BM_ComputeAllNineNineNine)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace netrel
