#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace netrel
