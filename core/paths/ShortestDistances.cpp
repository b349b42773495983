#include "ShortestDistances.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Error.h"
#include "Messages.h"
#include "ParallelSearch.h"
#include "RowParallel.h"
#include "UnitGraph.h"

namespace netrel {
namespace {

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// One squaring pass over the strict upper triangle; reports whether it changed any entry.
// T is complete before anything is written back, so the order of the minimum does not matter.
bool SquaringPass(SquareMatrix<std::int32_t>& d, int n, std::vector<std::int32_t>& t,
                  const StepProgress& report) {
    const std::size_t stride = static_cast<std::size_t>(n) + 1;
    ForEachRow(
        1, n - 1, n >= kParallelFrom,
        [&](int i) {
            std::int32_t* __restrict out = &t[i * stride];
            const std::int32_t* __restrict rowI = d.row(i);
            const std::int32_t* __restrict row1 = d.row(1);
            for (int j = i + 1; j <= n; ++j)
                out[j] = WrappingAdd(rowI[1], row1[j]);
            for (int k = 2; k <= n; ++k) {
                const std::int32_t viaK = rowI[k];
                const std::int32_t* __restrict rowK = d.row(k);
                for (int j = i + 1; j <= n; ++j)
                    out[j] = std::min(out[j], WrappingAdd(viaK, rowK[j]));
            }
        },
        report);
    bool changed = false;
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const std::int32_t value = t[i * stride + j];
            changed = changed || d(i, j) != value || d(j, i) != value;
            d(i, j) = value;
            d(j, i) = value;
        }
    }
    return changed;
}

}  // namespace

int DistancePassCount(std::int32_t n) {
    if (n == 0)
        throw Error(messages::kDivisionByZero);
    if (n < 0)
        throw Error(messages::kInvalidOperation);
    const long double quotient = std::log(static_cast<long double>(n)) / std::log(2.0L);
    return static_cast<int>(std::nearbyint(quotient)) + 1;
}

void ComputeDistances(GraphState& state, Progress* progress) {
    const int n = state.N();
    const int passes = DistancePassCount(n);
    if (const auto graph = UnitGraph::FromReadDistances(state.D, n)) {
        // The passes would end in the breadth-first distances, the no-edge distance kept where
        // no path exists. The search is quick and writes D as it goes, so it reports nothing: a
        // stop leaves D as it was read.
        const auto store = [&](int first, int last, const UnitGraph::Batch& batch) {
            for (int s = first; s <= last; ++s) {
                std::copy_n(&batch.distance[static_cast<std::size_t>(s - first) * (n + 1) + 1], n,
                            state.D.row(s) + 1);
            }
        };
        ExploreAllSources(*graph, n, GraphState::kNoEdge, false, store, {});
        return;
    }
    std::vector<std::int32_t> t(static_cast<std::size_t>(n + 1) * (n + 1));
    const std::int64_t total = static_cast<std::int64_t>(passes) * (n - 1);
    for (int pass = 0; pass < passes; ++pass) {
        // A pass that changes nothing would be repeated identically by every later one.
        if (!SquaringPass(state.D, n, t, {progress, pass * std::int64_t{n - 1}, total}))
            break;
    }
}

}  // namespace netrel
