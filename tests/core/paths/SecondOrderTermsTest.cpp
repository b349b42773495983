/*
 * Counts, for each pair of vertices, the walks that are one step longer than the distance, and
 * checks the counts against hand-made matrices, repeated matrix products and a graph built to
 * exceed 64 bits. Terms copies the result, indexed from 1, into nested vectors indexed from 0, so
 * that whole matrices can be compared. Two marker values take the place of a count: one for
 * unreachable pairs and one for counts beyond the range. The last test covers ReadPlainGraph,
 * which either yields a graph or states in words why the table is not a plain adjacency matrix.
 */
#include <gtest/gtest.h>

#include <random>

#include "GraphTexts.h"
#include "PlainGraph.h"
#include "SecondOrderTerms.h"

namespace netrel {
namespace {

using namespace netrel::testing;
using Matrix = std::vector<std::vector<std::int64_t>>;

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
    // Unreachable needs a value of its own, because 0 already means that the pair is connected but
    // has no walk of length D + 1.
    constexpr std::int64_t kNone = SecondOrderTerms::kUnreachable;
    struct Case {
        const char* what;
        int n;
        Edges edges;
        Matrix w;
    };
    // In a bipartite graph all walks between two given vertices have the same parity, so one of
    // length D + 1 cannot exist and the 4-ring is all 0. In the 5-ring, 1 and 3 are 2 apart and
    // the other way round takes 3 steps, which gives 1; neighbours have 4 steps the other way,
    // which is too long, and get 0. The diagonal is 0 since a walk of one step cannot return to
    // its start without a loop.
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
    // A walk of length D + 1 cannot revisit a vertex: cutting out the closed part would remove at
    // least two steps and leave a walk shorter than D. Counting walks therefore counts the paths
    // that are one longer than the shortest, and plain matrix products can serve as the check.
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        const int n = 2 + static_cast<int>(random() % 70);  // more than one batch of sources
        const double density = std::uniform_real_distribution<double>(0.02, 0.3)(random);
        const Edges edges = RandomEdges(n, density, random());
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
            // The largest possible distance is n - 1, and its count is read one step later, so the
            // lengths run up to n.
            for (int length = 1; length <= n; ++length) {
                // One step multiplies the row of walk counts by the adjacency matrix. In a
                // triangle, from vertex 1, length 1 gives (0, 1, 1) and length 2 gives (2, 1, 1);
                // vertices 2 and 3 have distance 1, so their expected count is 1.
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
                    // A vertex first reached in this round has distance == length and is passed
                    // over; its count is taken in the next round. The source is left out to keep
                    // its fixed 0.
                    if (v != i && distance[v] == length - 1)
                        expected[v] = static_cast<std::int64_t>(walks[v]);
                }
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
TEST(SecondOrderTerms, CountsBeyondSixtyFourBitsAreMarkedPairByPair) {
    constexpr int kLayers = 62;
    Edges edges = LayeredEdges(kLayers, 2);
    // Vertex 1 is one end, so layer 0 holds vertices 2 and 3, and layer 61 holds 124 and 125, just
    // before the other end at 126.
    for (int layer = 0; layer < kLayers; ++layer)
        edges.emplace_back(2 + 2 * layer, 3 + 2 * layer);
    const int n = LayeredVertexCount(kLayers, 2);
    const UnitGraph graph = PlainGraph(n, edges);
    // 2^62 still fits a signed 64-bit integer, so the ordinary count of this pair is exact while
    // its second-order count is not representable.
    EXPECT_EQ(ComputedState(AdjacencyTable(n, edges), n).C(1, n), std::int64_t{1} << 62);
    const SquareMatrix<std::int64_t> w = SecondOrderTerms::Count(graph);
    EXPECT_EQ(w(1, n), SecondOrderTerms::kBeyondRange);
    EXPECT_EQ(w(n, 1), SecondOrderTerms::kBeyondRange);
    EXPECT_EQ(w(1, 2), 1);  // within range: the way round through the layer's other vertex
}

// The reason names the first offending cell row by row, and the rule it breaks; the graph is
// there exactly when there is no reason.
TEST(ReadPlainGraph, TakesOnlyPlainAdjacencyMatricesAndSaysWhy) {
    const std::string diagonal = ", where the diagonal of a plain adjacency matrix holds 0";
    const std::string value =
        ", where a plain adjacency matrix holds 1 or nothing off the diagonal";
    const std::string sides =
        ": a plain adjacency matrix is the same on both sides of the diagonal";
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        std::string reason;
    };
    // The numbers decide, not their spelling, so "-0" and " 01" pass as 0 and 1. An empty cell is
    // not the same as 0, though: off the diagonal empty is right and "0" is refused, on the
    // diagonal it is the reverse. One-sided links are reported at the upper cell, which comes
    // first row by row, but only if both cells are acceptable by themselves.
    const std::vector<Case> cases = {
        {"ones and empty cells", {{"0", "1", ""}, {"1", "0", "1"}, {"", "1", "0"}}, ""},
        {"texts that read as 0 and 1", {{"-0", " 01"}, {"+1", " 0"}}, ""},
        {"empty diagonal cell", {{"0", "1"}, {"1", ""}}, "row 2, column 2 is empty" + diagonal},
        {"loop", {{"1", "1"}, {"1", "0"}}, "row 1, column 1 holds '1'" + diagonal},
        {"one side only, above",
         {{"0", "1"}, {"", "0"}},
         "row 1, column 2 holds '1' but row 2, column 1 is empty" + sides},
        {"one side only, below",
         {{"0", ""}, {"1", "0"}},
         "row 1, column 2 is empty but row 2, column 1 holds '1'" + sides},
        {"weight 2 on both sides", {{"0", "2"}, {"2", "0"}}, "row 1, column 2 holds '2'" + value},
        {"zero off the diagonal", {{"0", "0"}, {"0", "0"}}, "row 1, column 2 holds '0'" + value},
        {"a mirror breaking a rule itself is told at its own cell",
         {{"0", "", "1"}, {"-1", "0", ""}, {"1", "", "0"}},
         "row 2, column 1 holds '-1'" + value},
        {"the first offence row by row",
         {{"0", "1", ""}, {"1", "0", "7"}, {"", "1", ""}},
         "row 2, column 3 holds '7'" + value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.rows.size());
        const CellTable table = TableOf(c.rows);
        // The state must come from this same table, since the reading takes both.
        const PlainReading reading = ReadPlainGraph(table, ReadState(table, n));
        EXPECT_EQ(reading.reason, c.reason);
        EXPECT_EQ(reading.graph.has_value(), c.reason.empty());
    }
}

}  // namespace
}  // namespace netrel
