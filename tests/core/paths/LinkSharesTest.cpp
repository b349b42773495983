/*
 * Computes which fraction of the shortest paths between two vertices runs through each link, and
 * compares it with a count by brute force. On small random graphs PathEnumeration walks out the
 * paths of every ordered pair, and the dense and the sparse overload of ShortestPathShares are
 * both held against it. A grid far too large for enumeration is checked by symmetry alone.
 * Vertices count from 1 in the edge lists and the share results, but from 0 in a LinkList.
 */
#include "LinkShares.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "GraphTexts.h"
#include "LinkList.h"
#include "SparseGraph.h"
#include "UnitGraph.h"

namespace netrel {
namespace {

using testing::Edges;
using Link = std::pair<int, int>;

// Every shortest i-j path walked out in full, counting the paths through each link: the
// definition of the share, with no use of the breadth-first counts under test.
class PathEnumeration {
  public:
    // The graph is kept by reference and has to outlive this object. For i == j the distance is 0
    // and for an unreachable j it is -1; in both cases nothing is walked and no path is counted.
    PathEnumeration(const UnitGraph& graph, int i, int j) : graph_(graph), j_(j) {
        distance_ = Distance(i, j);
        if (distance_ > 0)
            Walk(i, {i});
    }
    int distance() const { return distance_; }
    long paths() const { return paths_; }
    double shareOf(Link link) const {
        const auto found = through_.find(link);
        // A link on no path has no map entry and yields 0. This also covers pairs without any
        // path, where the division would be 0 / 0.
        return found == through_.end() ? 0.0 : double(found->second) / double(paths_);
    }

  private:
    int Distance(int from, int to) const {
        std::vector<int> d(graph_.vertexCount() + 1, -1);
        std::vector<int> queue{from};
        d[from] = 0;
        // The queue grows while it is being read, so it is walked by index; an iterator could be
        // invalidated by push_back.
        for (std::size_t k = 0; k < queue.size(); ++k)
            for (int w : graph_.neighbours(queue[k]))
                if (d[w] < 0)
                    d[w] = d[queue[k]] + 1, queue.push_back(w);
        return d[to];
    }
    // Follows every walk of exactly distance_ steps from i and keeps those that end at j. A walk
    // as short as the distance cannot visit a vertex twice, so each one kept is a shortest path.
    // Nothing is pruned on the way, so the cost grows like the degree to the power of the
    // distance, and the graphs have to stay small.
    void Walk(int at, std::vector<int> path) {
        if (int(path.size()) - 1 == distance_) {
            if (at != j_)
                return;
            ++paths_;
            // The key has the smaller vertex first, whichever way the link was crossed. A lookup
            // with the larger end first would find nothing and report 0.
            for (std::size_t k = 1; k < path.size(); ++k)
                ++through_[std::minmax(path[k - 1], path[k])];
            return;
        }
        for (int w : graph_.neighbours(at)) {
            path.push_back(w);
            Walk(w, path);
            path.pop_back();
        }
    }

    const UnitGraph& graph_;
    int j_;
    int distance_ = -1;
    long paths_ = 0;
    std::map<Link, long> through_;
};

SparseGraph SparseOf(int n, const Edges& edges) {
    LinkList list;
    list.vertexCount = n;
    for (const auto& [u, v] : edges)
        list.add(u - 1, v - 1, 1);
    return SparseGraph::FromLinks(std::move(list));
}

TEST(ShortestPathShares, EqualThePathsThroughEachLinkCountedOneByOne) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        // The sizes run from 4 to 10 vertices.
        const int n = 4 + int(seed % 7);
        const Edges edges = testing::RandomEdges(n, 0.45, seed);
        const UnitGraph graph = testing::PlainGraph(n, edges);
        const SparseGraph sparse = SparseOf(n, edges);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                const PathEnumeration paths(graph, i, j);
                const auto shares = ShortestPathShares(graph, i, j);
                const auto sparseShares = ShortestPathShares(sparse, i, j);
                // There is one entry per link, including links on no shortest path. In a 4-ring
                // the pair 1,3 has two paths, so all four links get 0.5 and the total is 2.
                ASSERT_EQ(shares.size(), edges.size());
                double total = 0;
                for (std::size_t k = 0; k < shares.size(); ++k) {
                    const LinkShare& link = shares[k];
                    SCOPED_TRACE(::testing::Message() << "seed " << seed << " pair " << i << ","
                                                      << j << " link " << link.u << "-" << link.v);
                    EXPECT_NEAR(link.share, paths.shareOf({link.u, link.v}), 1e-15);
                    // The two overloads are compared by position and without tolerance, so they
                    // have to list the links in the same order and arrive at the same double.
                    EXPECT_EQ(link.share, sparseShares[k].share);
                    total += link.share;
                }
                // Every shortest path has D links, so the shares add up to D.
                EXPECT_NEAR(total, paths.distance() > 0 ? paths.distance() : 0, 1e-12);
            }
        }
    }
}

TEST(ShortestPathShares, OfALargeGridKeepTheirPrecisionBeyondSixtyFourBits) {
    // The corner pair of a 40 x 40 grid has binom(78, 39) ~ 2.6e22 shortest paths. By symmetry
    // the two links at a corner carry half of them each.
    const int side = 40;
    const SparseGraph graph = SparseOf(side * side, testing::GridEdges(side, side));
    for (const LinkShare& link : ShortestPathShares(graph, 1, side * side)) {
        // Only the four links at vertex 1 and at vertex 1600 qualify.
        if (link.u == 1 || link.v == side * side) {
            EXPECT_NEAR(link.share, 0.5, 1e-15);
        }
    }
}

}  // namespace
}  // namespace netrel
