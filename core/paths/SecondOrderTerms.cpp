#include "SecondOrderTerms.h"

#include <algorithm>
#include <cmath>

#include "ParallelSearch.h"

namespace netrel {

// The longer walks come out of the breadth-first search that counts the shortest paths:
// to a vertex on level L they number, lane by lane, the longer walks of its neighbours on level
// L - 1 plus the shortest-path counts of its neighbours on level L.
SquareMatrix<std::int64_t> SecondOrderTerms::Count(const UnitGraph& graph) {
    constexpr auto kLargest = static_cast<std::uint64_t>(INT64_MAX);
    const int n = graph.vertexCount();
    const std::size_t stride = static_cast<std::size_t>(n) + 1;
    SquareMatrix<std::int64_t> w(n);
    const auto store = [&](int first, int last, const UnitGraph::Batch& batch) {
        for (int source = first; source <= last; ++source) {
            const std::size_t row = (source - first) * stride;
            std::int64_t* out = w.row(source);
            for (int v = 1; v <= n; ++v) {
                const std::uint64_t longer = batch.longer[row + v];
                if (batch.distance[row + v] == kUnreachable)
                    out[v] = kUnreachable;
                else
                    out[v] = longer > kLargest ? kBeyondRange : static_cast<std::int64_t>(longer);
            }
        }
    };
    ExploreAllSources(graph, n, kUnreachable, true, store, {}, true);
    return w;
}

long double Corrected(std::int64_t c, std::int64_t w, std::int32_t d, double p) {
    const long double power = std::pow(static_cast<long double>(p), d);
    return c * power + w * (power * p);
}

}  // namespace netrel
