/*
 * Finds what fraction of the shortest paths between two vertices runs over each link. One
 * breadth-first search from each end gives distances and path counts, and a pass over the links
 * combines the two. The same templates serve both graph classes, which need only vertexCount and
 * neighbours.
 */
#include "LinkShares.h"

#include <deque>

#include "SparseGraph.h"
#include "UnitGraph.h"

namespace netrel {

namespace {

constexpr std::int32_t kUnreached = -1;

struct SearchFrom {
    std::vector<std::int32_t> distance;  // kUnreached where no path
    std::vector<long double> count;      // shortest paths from the source
};

template <typename Graph>
SearchFrom SearchBreadthFirst(const Graph& graph, std::int32_t source) {
    const auto n = static_cast<std::size_t>(graph.vertexCount());
    SearchFrom found{std::vector<std::int32_t>(n + 1, kUnreached), std::vector<long double>(n + 1)};
    found.distance[source] = 0;
    found.count[source] = 1;
    std::deque<std::int32_t> queue{source};
    while (!queue.empty()) {
        const std::int32_t u = queue.front();
        queue.pop_front();
        for (const auto w : graph.neighbours(u)) {
            if (found.distance[w] == kUnreached) {
                found.distance[w] = found.distance[u] + 1;
                queue.push_back(w);
            }
            // This also holds for a vertex just discovered above. The queue is first in, first
            // out, so the whole level before u has been popped by now and count[u] is final when
            // it is added on.
            if (found.distance[w] == found.distance[u] + 1)
                found.count[w] += found.count[u];
        }
    }
    return found;
}

// Paths through the link from u to v in that direction: those reaching u first.
long double PathsThrough(const SearchFrom& fromI, const SearchFrom& fromJ, std::int32_t u,
                         std::int32_t v, std::int32_t distance) {
    if (fromI.distance[u] == kUnreached || fromJ.distance[v] == kUnreached)
        return 0;
    if (fromI.distance[u] + 1 + fromJ.distance[v] != distance)
        return 0;
    return fromI.count[u] * fromJ.count[v];
}

template <typename Graph>
std::vector<LinkShare> Shares(const Graph& graph, std::int32_t i, std::int32_t j) {
    const SearchFrom fromI = SearchBreadthFirst(graph, i);
    const SearchFrom fromJ = SearchBreadthFirst(graph, j);
    const std::int32_t distance = fromI.distance[j];
    const long double all = fromI.count[j];
    // Without the distance test an unreachable j would give 0 / 0, since its count stays zero.
    const bool anyPath = i != j && distance != kUnreached;
    std::vector<LinkShare> shares;
    for (std::int32_t u = 1; u <= graph.vertexCount(); ++u) {
        for (const auto v : graph.neighbours(u)) {
            if (v <= u)
                continue;
            LinkShare link{u, static_cast<std::int32_t>(v), 0.0};
            if (anyPath) {
                // At most one direction contributes: both fitting would put u or v on a path
                // shorter than D. In the square 1-2-4, 1-3-4 with the pair (1, 4), link 1-2 gives
                // 0 + 1 + 1 = 2 = D and 1 of 2 paths, share 0.5; reversed it gives 1 + 1 + 2 = 4
                // and adds 0.
                const long double through = PathsThrough(fromI, fromJ, u, v, distance) +
                                            PathsThrough(fromI, fromJ, v, u, distance);
                link.share = static_cast<double>(through / all);
            }
            shares.push_back(link);
        }
    }
    return shares;
}

}  // namespace

std::vector<LinkShare> ShortestPathShares(const UnitGraph& graph, int i, int j) {
    return Shares(graph, i, j);
}

std::vector<LinkShare> ShortestPathShares(const SparseGraph& graph, std::int32_t i,
                                          std::int32_t j) {
    return Shares(graph, i, j);
}

}  // namespace netrel
