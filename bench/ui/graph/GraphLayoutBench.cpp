#include <benchmark/benchmark.h>

#include "GraphLayout.h"
#include "GraphTexts.h"

// The layout of the graph window.
namespace netrel::ui {
namespace {

using namespace netrel::testing;

// A sparse random graph of average degree 3, the size the window must stay responsive at.
void BM_LayOutSparse(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    const Edges edges = RandomEdges(n, 3.0 / (n - 1), 11);
    for (auto _ : run) {
        const std::vector<VertexPosition> positions = LayOutGraph(n, edges);
        benchmark::DoNotOptimize(positions.back().x);
    }
}
BENCHMARK(BM_LayOutSparse)->Arg(30)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The largest graph laid out several times for the fewest crossings, dense enough that none
// of its layouts is free of them, so that every start is tried: the slowest small layout.
void BM_LayOutSmallDense(benchmark::State& run) {
    const int n = kLargestChosenLayout;
    const Edges edges = RandomEdges(n, 0.3, 11);
    for (auto _ : run) {
        const std::vector<VertexPosition> positions = LayOutGraph(n, edges);
        benchmark::DoNotOptimize(positions.back().x);
    }
}
BENCHMARK(BM_LayOutSmallDense)->Unit(benchmark::kMillisecond);

// A grid graph: a large plain network with many equal shortest paths.
void BM_LayOutGrid(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    const Edges edges = GridEdges(side, side);
    for (auto _ : run) {
        const std::vector<VertexPosition> positions = LayOutGraph(side * side, edges);
        benchmark::DoNotOptimize(positions.back().x);
    }
}
BENCHMARK(BM_LayOutGrid)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netrel::ui
