#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <set>

#include "ExactReliability.h"
#include "GraphTexts.h"
#include "PlainGraph.h"
#include "SecondOrderTerms.h"

// The second-order terms and the exact connectivity probability.
namespace netrel {
namespace {

using namespace netrel::testing;

// W for every pair of the sparse graph of the compute benchmark (average degree about 6), from
// the matrix as read: compare with BM_ComputeSparse, which reads and counts.
void BM_SecondOrderTermsSparse(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    const CellTable table = AdjacencyTable(n, RandomEdges(n, 6.0 / (n - 1), 7));
    const GraphState read = ReadState(table, n);
    for (auto _ : run) {
        const SquareMatrix<std::int64_t> w =
            SecondOrderTerms::Count(*ReadPlainGraph(table, read).graph);
        benchmark::DoNotOptimize(w(1, n));
    }
}
BENCHMARK(BM_SecondOrderTermsSparse)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Whether a matrix is plain, read off its texts: a plain complete graph is scanned whole, every
// cell read and compared with its mirror.
void BM_NotPlainReasonComplete(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    const CellTable table = AdjacencyTable(n, CompleteEdges(n));
    for (auto _ : run)
        benchmark::DoNotOptimize(NotPlainReason(table, n));
}
BENCHMARK(BM_NotPlainReasonComplete)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Choosing the order and estimating the cost of a side x side grid.
void BM_ExactPrepareGrid(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    const UnitGraph graph = PlainGraph(side * side, GridEdges(side, side));
    for (auto _ : run) {
        const ExactReliability exact(graph);
        benchmark::DoNotOptimize(exact.estimatedStates());
    }
}
BENCHMARK(BM_ExactPrepareGrid)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

// Every pair of a side x side grid, preparation included.
void BM_ExactAllPairsGrid(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    const int n = side * side;
    const UnitGraph graph = PlainGraph(n, GridEdges(side, side));
    for (auto _ : run) {
        const ExactReliability exact(graph);
        long double sum = 0;
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j)
                sum += exact.probability(i, j, 0.5);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ExactAllPairsGrid)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// One pair of a side x side grid, preparation included: opposite corners, then the two middle
// vertices of the middle row (the most marked states).
void BM_ExactOnePairGrid(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    const bool corners = run.range(1) == 0;
    const int row = side / 2;
    const int i = corners ? 1 : row * side + side / 2;
    const int j = corners ? side * side : i + 1;
    const UnitGraph graph = PlainGraph(side * side, GridEdges(side, side));
    for (auto _ : run) {
        const ExactReliability exact(graph);
        benchmark::DoNotOptimize(exact.probability(i, j, 0.5));
    }
}
BENCHMARK(BM_ExactOnePairGrid)
    ->Args({8, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);

// A random 3-regular graph: three link ends at each vertex, paired at random until no pair
// repeats a link or joins a vertex to itself.
Edges RandomCubicEdges(int n, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (;;) {
        std::vector<int> ends;
        for (int v = 1; v <= n; ++v)
            ends.insert(ends.end(), 3, v);
        std::shuffle(ends.begin(), ends.end(), random);
        std::set<std::pair<int, int>> links;
        bool simple = true;
        for (std::size_t k = 0; k < ends.size() && simple; k += 2) {
            const auto link = std::minmax(ends[k], ends[k + 1]);
            simple = link.first != link.second && links.insert(link).second;
        }
        if (simple)
            return Edges(links.begin(), links.end());
    }
}

// The work of the exact method as netrel-cli does it: the cost check of the whole run (of each
// pair asked for by its own cost, as the command line does), then the values when within the
// default limits, else the refusal alone (counter "refused").
void RunExact(benchmark::State& run, const UnitGraph& graph,
              const std::vector<std::pair<int, int>>& pairs) {
    bool refused = false;
    for (auto _ : run) {
        const ExactReliability exact(graph);
        const ExactCost cost = pairs.empty() ? exact.allPairsCost() : exact.pairsCost(pairs);
        refused = pairs.empty() ? !exact.withinLimit()
                                : std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
                                      return !exact.pairRefusal(pair.first, pair.second).empty();
                                  });
        refused = refused || !exact.runRefusal(cost).empty();
        if (refused)
            continue;
        if (pairs.empty()) {
            benchmark::DoNotOptimize(exact.allPairs(0.5)(1, 2));
        } else {
            for (const auto& [i, j] : pairs)
                benchmark::DoNotOptimize(exact.probability(i, j, 0.5));
        }
    }
    run.counters["refused"] = refused ? 1 : 0;
}

// The opposite corners of a side x side grid.
void BM_ExactGridCorners(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    RunExact(run, PlainGraph(side * side, GridEdges(side, side)), {{1, side * side}});
}
BENCHMARK(BM_ExactGridCorners)->Arg(12)->Arg(14)->Unit(benchmark::kSecond)->Iterations(1);

// Every pair of a rows x columns grid.
void BM_ExactAllPairsOfGrid(benchmark::State& run) {
    const int rows = static_cast<int>(run.range(0)), columns = static_cast<int>(run.range(1));
    RunExact(run, PlainGraph(rows * columns, GridEdges(rows, columns)), {});
}
BENCHMARK(BM_ExactAllPairsOfGrid)
    ->Args({10, 10})
    ->Args({333, 3})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_ExactAllPairsOfPath(benchmark::State& run) {
    RunExact(run, PlainGraph(1000, PathEdges(1000)), {});
}
BENCHMARK(BM_ExactAllPairsOfPath)->Unit(benchmark::kMillisecond);

// A ring is one chain around two kept vertices: its pairs one by one would each set up a
// transfer of a few states, half a million times.
void BM_ExactAllPairsOfRing(benchmark::State& run) {
    RunExact(run, PlainGraph(1000, RingEdges(1000)), {});
}
BENCHMARK(BM_ExactAllPairsOfRing)->Unit(benchmark::kMillisecond);

void BM_ExactCubicPair(benchmark::State& run) {
    RunExact(run, PlainGraph(40, RandomCubicEdges(40, 1)), {{1, 40}});
}
BENCHMARK(BM_ExactCubicPair)->Unit(benchmark::kMillisecond);

// A side x side grid whose links are chains of 3 to 5 inner vertices, preparation included: the
// corners' pair, a pair of two vertices inside chains (argument 1), or every pair (argument 2).
void BM_ExactChainedGrid(benchmark::State& run) {
    const int side = static_cast<int>(run.range(0));
    const Edges edges = ChainedEdges(side * side, GridEdges(side, side), 4, 6);
    const int n = HighestVertex(edges);
    if (run.range(1) == 2) {
        RunExact(run, PlainGraph(n, edges), {});
    } else if (run.range(1) == 1) {
        RunExact(run, PlainGraph(n, edges), {{side * side + 1, n}});
    } else {
        RunExact(run, PlainGraph(n, edges), {{1, side * side}});
    }
}
BENCHMARK(BM_ExactChainedGrid)
    ->Args({6, 0})
    ->Args({6, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({6, 2})
    ->Unit(benchmark::kMillisecond);

// A random 3-regular graph of 40 vertices whose links are chains of 0 to 3 inner vertices: a
// sparse network with many vertices of two links.
void BM_ExactChainedCubicPair(benchmark::State& run) {
    const Edges edges = ChainedEdges(40, RandomCubicEdges(40, 1), 1, 4);
    RunExact(run, PlainGraph(HighestVertex(edges), edges), {{1, 40}});
}
BENCHMARK(BM_ExactChainedCubicPair)->Unit(benchmark::kMillisecond);

// Dense graphs over the limits: the time until they are refused (counter "refused"), the census
// stopped by its own work.
void BM_ExactDenseRefused(benchmark::State& run) {
    const int n = static_cast<int>(run.range(0));
    const double density = static_cast<double>(run.range(1)) / 100;
    const Edges edges = density >= 1 ? CompleteEdges(n) : RandomEdges(n, density, 1);
    RunExact(run, PlainGraph(n, edges), {{1, n}});
}
BENCHMARK(BM_ExactDenseRefused)
    ->Args({13, 100})
    ->Args({30, 50})
    ->Args({60, 10})
    ->Args({40, 15})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace netrel
