/*
 * Checks the table that SecondOrderTerms::Count builds for an unweighted graph, where each pair of
 * distinct connected vertices gets the number of walks one step longer than its distance. Small
 * graphs with known answers come first, then random graphs against a plain walk count, then a
 * graph whose count no longer fits and must raise an error. The last test covers PlainGraphOf,
 * which yields a graph only for symmetric, unweighted cells.
 */
#include <gtest/gtest.h>

#include <random>

#include "ErrorOf.h"
#include "GraphTexts.h"
#include "PlainGraph.h"
#include "SecondOrderTerms.h"

namespace netrel {
namespace {

using namespace netrel::testing;
using Matrix = std::vector<std::vector<std::int64_t>>;

// Copies the table, whose indices start at 1, into rows that start at 0, so that a whole result
// can be compared with a literal.
Matrix Terms(int n, const Edges& edges) {
    const SquareMatrix<std::int64_t> w = SecondOrderTerms::Count(PlainGraph(n, edges));
    Matrix out(n, std::vector<std::int64_t>(n));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            out[i - 1][j - 1] = w(i, j);
    }
    return out;
}

TEST(SecondOrderTerms, SmallGraphs) {
    // Keeps pairs with no path apart from pairs that have a path but no walk one step longer,
    // which count 0.
    constexpr std::int64_t kNone = SecondOrderTerms::kUnreachable;
    struct Case {
        const char* what;
        int n;
        Edges edges;
        Matrix w;
    };
    // In the triangle 1 and 2 are at distance 1 and 1-3-2 is the only walk of length 2. In a
    // bipartite graph a walk one step longer has the wrong parity, hence the zeros. In the 5-ring
    // 1 and 3 are at distance 2 and 1-5-4-3 is the one walk of length 3.
    const std::vector<Case> cases = {
        {"triangle: the way round the third vertex",
         3,
         RingEdges(3),
         {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
        {"4-ring is bipartite",
         4,
         RingEdges(4),
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"5-ring: the long way round at distance 2",
         5,
         RingEdges(5),
         {{0, 0, 1, 1, 0}, {0, 0, 0, 1, 1}, {1, 0, 0, 0, 1}, {1, 1, 0, 0, 0}, {0, 1, 1, 0, 0}}},
        {"K4: two ways over a third vertex",
         4,
         CompleteEdges(4),
         {{0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 0, 2}, {2, 2, 2, 0}}},
        {"separate parts",
         4,
         {{1, 2}, {2, 3}, {1, 3}},
         {{0, 1, 1, kNone}, {1, 0, 1, kNone}, {1, 1, 0, kNone}, {kNone, kNone, kNone, 0}}},
        {"single vertex", 1, {}, {{0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Terms(c.n, c.edges), c.w);
    }
}

// W[i][j] is the (i, j) entry of the adjacency matrix to the power D[i][j] + 1.
TEST(SecondOrderTerms, CountWalksOneLongerThanTheDistance) {
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        const int n = 2 + static_cast<int>(random() % 70);  // more than one batch of sources
        const double density = std::uniform_real_distribution<double>(0.02, 0.3)(random);
        const Edges edges = RandomEdges(n, density, random());
        // Index 0 is left unused so that vertex numbers serve as indices.
        std::vector<std::vector<std::uint64_t>> a(n + 1, std::vector<std::uint64_t>(n + 1, 0));
        for (const auto& [u, v] : edges)
            a[u][v] = a[v][u] = 1;
        const Matrix w = Terms(n, edges);
        for (int i = 1; i <= n; ++i) {
            // walks[k][j]: walks of length k from i; the first length at which j appears is D.
            std::vector<std::uint64_t> walks(n + 1, 0);
            std::vector<int> distance(n + 1, -1);
            walks[i] = 1;
            distance[i] = 0;
            std::vector<std::int64_t> expected(n + 1, SecondOrderTerms::kUnreachable);
            expected[i] = 0;
            // A vertex first reached at one length gets its count in the next pass. On the path
            // 1-2-3 from vertex 1, vertex 3 is reached at length 2 and counted at length 3. The
            // farthest possible distance is n - 1, so n passes are enough.
            for (int length = 1; length <= n; ++length) {
                // One more step: the walks that end at v are the sum of those that ended at its
                // neighbours, so the old counts must stay intact until the swap.
                std::vector<std::uint64_t> longer(n + 1, 0);
                for (int u = 1; u <= n; ++u) {
                    for (int v = 1; v <= n; ++v)
                        longer[v] += walks[u] * a[u][v];
                }
                walks.swap(longer);
                bool newlyReached = false;
                for (int v = 1; v <= n; ++v) {
                    if (distance[v] < 0 && walks[v] != 0) {
                        distance[v] = length;
                        newlyReached = true;
                    }
                    if (v != i && distance[v] == length - 1)
                        expected[v] = static_cast<std::int64_t>(walks[v]);
                }
                // This must come after the loop above, since the pass that reaches nothing new is
                // the one that stores the counts of the last level.
                if (!newlyReached)  // no farther level: every count is in
                    break;
            }
            for (int j = 1; j <= n; ++j)
                ASSERT_EQ(w[i - 1][j - 1], expected[j])
                    << "round " << round << " W[" << i << "][" << j << "]";
        }
    }
}

// Width-2 layers with a link inside each layer: the end points keep 2^62 shortest paths, but
// the paths one longer, turning once inside a layer, number 62 * 2^62.
TEST(SecondOrderTerms, CountsBeyondSixtyFourBitsAreAnError) {
    constexpr int kLayers = 62;
    Edges edges = LayeredEdges(kLayers, 2);
    // Layer 0 links vertices 2 and 3, layer 61 links 124 and 125.
    for (int layer = 0; layer < kLayers; ++layer)
        edges.emplace_back(2 + 2 * layer, 3 + 2 * layer);
    const int n = LayeredVertexCount(kLayers, 2);
    const UnitGraph graph = PlainGraph(n, edges);
    // The shortest paths alone still fit a signed 64-bit integer, so the error below can only come
    // from the longer walks, about 2^68 of them.
    EXPECT_EQ(ComputedState(AdjacencyTable(n, edges), n).C(1, n), std::int64_t{1} << 62);
    EXPECT_EQ(ErrorOf([&] { SecondOrderTerms::Count(graph); }), "Integer overflow");
}

TEST(PlainGraphOf, TakesOnlyPlainAdjacencyMatrices) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        bool plain;
    };
    // An empty cell means no link, but an explicit "0" is accepted on the diagonal alone. Each
    // link must be "1" on both sides.
    const std::vector<Case> cases = {
        {"ones and empty cells", {{"0", "1", ""}, {"1", "0", "1"}, {"", "1", "0"}}, true},
        {"empty diagonal", {{"", "1"}, {"1", ""}}, true},
        {"one side only", {{"0", "1"}, {"", "0"}}, false},
        {"weight 2", {{"0", "2"}, {"2", "0"}}, false},
        {"zero off the diagonal", {{"0", "0"}, {"0", "0"}}, false},
        {"loop", {{"1", "1"}, {"1", "0"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.rows.size());
        EXPECT_EQ(PlainGraphOf(ReadState(TableOf(c.rows), n)).has_value(), c.plain);
    }
}

}  // namespace
}  // namespace netrel
