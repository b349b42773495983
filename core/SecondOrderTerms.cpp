#include "SecondOrderTerms.h"

#include <algorithm>
#include <vector>

#include "Error.h"
#include "Messages.h"

namespace netrel {
namespace {

constexpr auto kLargest = static_cast<std::uint64_t>(INT64_MAX);

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum;
    return __builtin_add_overflow(a, b, &sum) ? UnitGraph::kSaturated : sum;
}

// The reachable vertices of one source by increasing distance (a counting sort), so that every
// vertex comes after the neighbours one level nearer.
void OrderByDistance(const std::int32_t* distance, int n, std::vector<int>& bucketStart,
                     std::vector<int>& order) {
    bucketStart.assign(static_cast<std::size_t>(n) + 2, 0);
    for (int v = 1; v <= n; ++v) {
        if (distance[v] >= 0)
            ++bucketStart[distance[v] + 1];
    }
    for (int d = 1; d <= n + 1; ++d)
        bucketStart[d] += bucketStart[d - 1];
    order.resize(static_cast<std::size_t>(bucketStart[n + 1]));
    for (int v = 1; v <= n; ++v) {
        if (distance[v] >= 0)
            order[bucketStart[distance[v]]++] = v;
    }
}

// The walks one edge longer than the shortest, from one source to every vertex:
//   tau(v) = sum of tau(u) over neighbours u one level nearer
//          + sum of sigma(u) over neighbours u on the same level,
// sigma being the shortest-path counts (the last step of such a walk comes either from a
// vertex one level nearer, after a walk one longer than its shortest, or from a vertex on the
// same level, after one of its shortest paths). The source has none: tau = 0.
void CountFromSource(const UnitGraph& graph, const std::int32_t* distance,
                     const std::uint64_t* sigma, const std::vector<int>& order,
                     std::vector<std::uint64_t>& tau) {
    for (const int v : order) {
        std::uint64_t walks = 0;
        for (const int u : graph.neighbours(v)) {
            if (distance[u] == distance[v] - 1)
                walks = SaturatingAdd(walks, tau[u]);
            else if (distance[u] == distance[v])
                walks = SaturatingAdd(walks, sigma[u]);
        }
        tau[v] = walks;
    }
}

}  // namespace

SquareMatrix<std::int64_t> SecondOrderTerms::Count(const UnitGraph& graph) {
    const int n = graph.vertexCount();
    const std::size_t stride = static_cast<std::size_t>(n) + 1;
    SquareMatrix<std::int64_t> w(n);
    UnitGraph::Batch batch;
    std::vector<int> bucketStart, order;
    std::vector<std::uint64_t> tau(stride);
    for (int first = 1; first <= n; first += UnitGraph::kBatch) {
        const int last = std::min(first + UnitGraph::kBatch - 1, n);
        graph.explore(first, last, -1, true, batch);
        for (int source = first; source <= last; ++source) {
            const std::size_t row = (source - first) * stride;
            const std::int32_t* distance = &batch.distance[row];
            OrderByDistance(distance, n, bucketStart, order);
            CountFromSource(graph, distance, &batch.count[row], order, tau);
            std::int64_t* out = w.row(source);
            for (int v = 1; v <= n; ++v) {
                if (distance[v] < 0) {
                    out[v] = kUnreachable;
                } else if (tau[v] > kLargest) {
                    throw Error(messages::kIntegerOverflow);
                } else {
                    out[v] = static_cast<std::int64_t>(tau[v]);
                }
            }
        }
    }
    return w;
}

}  // namespace netrel
