#include <benchmark/benchmark.h>

#include <algorithm>

#include "GraphTexts.h"
#include "ImportanceEstimator.h"
#include "LinkImportance.h"
#include "LinkList.h"
#include "LinkShares.h"
#include "SparseGraph.h"

// Which links matter to a pair: the shares of the shortest paths, the exact importance, and the
// importance estimated beyond the exact method.
namespace netrel {
namespace {

using namespace netrel::testing;

// The exact importance of every link of a side x side grid for its corner pair at p = 0.5.
void BM_ExactImportanceGridCorners(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    const UnitGraph graph = PlainGraph(side * side, GridEdges(side, side));
    for (auto _ : run) {
        const auto links = ExactLinkImportance(graph, 1, side * side, 0.5);
        benchmark::DoNotOptimize(links.front().importance);
    }
}
BENCHMARK(BM_ExactImportanceGridCorners)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

// The estimated importance of every link of a side x side grid for its corner pair at p = 0.1,
// until the ten most important are within 5 % (95 % confidence), on every core. Reports the
// samples drawn and the largest relative error among those ten.
void BM_EstimatedImportanceGridCorners(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    const UnitGraph graph = PlainGraph(side * side, GridEdges(side, side));
    EstimateSettings settings;
    settings.relativeError = 0.05;
    settings.seconds = 120;
    for (auto _ : run) {
        ImportanceEstimate found =
            ImportanceEstimator(graph).estimate(1, side * side, 0.1, settings, 10);
        RankByImportance(found.links);
        double worst = 0;
        for (int k = 0; k < 10; ++k)
            worst = std::max(worst, found.links[k].relativeError);
        run.counters["samples"] = static_cast<double>(found.samples);
        run.counters["top10_rel_err"] = worst;
    }
}
BENCHMARK(BM_EstimatedImportanceGridCorners)
    ->Arg(10)
    ->Arg(30)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The shares of every link of a sparse random graph (average degree about 6) for one pair.
void BM_SharesSparse(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    LinkList list;
    list.vertexCount = n;
    for (const auto& [u, v] : RandomEdges(n, 6.0 / (n - 1), 7))
        list.add(u - 1, v - 1, 1);
    const SparseGraph graph = SparseGraph::FromLinks(std::move(list));
    for (auto _ : run) {
        const auto shares = ShortestPathShares(graph, 1, n);
        benchmark::DoNotOptimize(shares.data());
    }
}
BENCHMARK(BM_SharesSparse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netrel
