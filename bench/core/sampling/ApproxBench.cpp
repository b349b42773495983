#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "ExactReliability.h"
#include "GraphTexts.h"
#include "ReliabilityEstimator.h"

// The estimates with a known error: each run is one estimate to the relative error asked for,
// on both cores, its figures in the counters.
namespace netrel {
namespace {

using namespace netrel::testing;

void ShowEstimate(benchmark::State& run, const ReliabilityEstimate& estimate) {
    run.counters["log10_R"] = static_cast<double>(std::log10(estimate.value));
    run.counters["rel_err"] = estimate.relativeHalfWidth;
    run.counters["samples"] = static_cast<double>(estimate.samples);
    run.counters["guided"] = estimate.guided ? 1 : 0;
}

// Opposite corners of the 30 x 30 grid to 1 %, p in thousandths.
void BM_ApproxGridCorners(benchmark::State& run) {
    const double p = static_cast<double>(run.range(0)) / 1000;
    const UnitGraph grid = PlainGraph(900, GridEdges(30, 30));
    const ReliabilityEstimator estimator(grid);
    EstimateSettings settings;
    settings.seconds = 60;  // so that the figure shows the time 1 % takes
    for (auto _ : run)
        ShowEstimate(run, estimator.estimate(1, 900, p, settings));
}
BENCHMARK(BM_ApproxGridCorners)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Twenty random pairs of a random 3-regular graph of 500 vertices at p = 0.05, to 2 %: the
// slowest pair and the largest error.
void BM_ApproxRegularPairs(benchmark::State& run) {
    const UnitGraph graph = PlainGraph(500, RandomRegularEdges(500, 3, 1));
    const ReliabilityEstimator estimator(graph);
    EstimateSettings settings;
    settings.relativeError = 0.02;
    settings.seconds = 60;
    for (auto _ : run) {
        std::mt19937 random(2);
        double slowest = 0, largest = 0;
        for (int k = 0; k < 20; ++k) {
            const int i = 1 + static_cast<int>(random() % 500);
            const int j = 1 + static_cast<int>(random() % 500);
            const auto start = std::chrono::steady_clock::now();
            const ReliabilityEstimate estimate = estimator.estimate(i, j, 0.05, settings);
            slowest = std::max(
                slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            largest = std::max(largest, estimate.relativeHalfWidth);
        }
        run.counters["slowest_pair_s"] = slowest;
        run.counters["largest_rel_err"] = largest;
    }
}
BENCHMARK(BM_ApproxRegularPairs)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

struct KnownGraph {
    int n;
    Edges edges;
};

// How often the 95 % interval of an estimate to 1 % holds the exact value, over 300 random
// pairs of grids up to 10 x 10, ladders and random graphs at p from 0.001 to 0.9.
void BM_ApproxCoverage(benchmark::State& run) {
    std::vector<KnownGraph> graphs;
    for (const int side : {4, 6, 8, 10})
        graphs.push_back({side * side, GridEdges(side, side)});
    for (const int length : {8, 20, 40})
        graphs.push_back({2 * length, GridEdges(2, length)});
    for (const std::uint32_t seed : {3U, 4U, 5U})
        graphs.push_back({18, RandomEdges(18, 0.2, seed)});
    const double probabilities[] = {0.001, 0.01, 0.05, 0.1, 0.3, 0.5, 0.7, 0.9};
    EstimateSettings settings;
    settings.seconds = 5;
    for (auto _ : run) {
        std::mt19937 random(300);
        int held = 0, total = 0;
        while (total < 300) {
            const KnownGraph& graph = graphs[random() % graphs.size()];
            const UnitGraph unit = PlainGraph(graph.n, graph.edges);
            const int i = 1 + static_cast<int>(random() % graph.n);
            const int j = 1 + static_cast<int>(random() % graph.n);
            const double p = probabilities[random() % std::size(probabilities)];
            const long double exact = ExactReliability(unit).probability(i, j, p);
            if (i == j || exact == 0)
                continue;
            settings.seed = static_cast<std::uint64_t>(total);
            const ReliabilityEstimate estimate =
                ReliabilityEstimator(unit).estimate(i, j, p, settings);
            ++total;
            held += estimate.low <= exact && exact <= estimate.high ? 1 : 0;
        }
        run.counters["coverage"] = static_cast<double>(held) / total;
        run.counters["pairs"] = total;
    }
}
BENCHMARK(BM_ApproxCoverage)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace netrel
