/*
 * Checks the shortest-path counts C that CountShortestPaths leaves in a GraphState against values
 * worked out by hand, first on small graphs and then at the limits of 64 bits. Most tests put a
 * cell table through ComputedState; the others run the steps themselves, in the order read,
 * ComputeDistances, CountShortestPaths. On a plain 0/1 graph a count that is too large is an
 * error, while on a table with other numbers it wraps.
 */
#include <gtest/gtest.h>

#include "AdjacencyMatrix.h"
#include "ErrorOf.h"
#include "GraphTexts.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

namespace netrel {
namespace {

using namespace netrel::testing;

// The table c is indexed from 0 and the state from 1, hence the shifted indices. The number of
// rows bounds both loops, so c must be square: a shorter row would be read past its end.
void ExpectCounts(const GraphState& state, const std::vector<std::vector<std::int64_t>>& c) {
    for (std::size_t i = 0; i < c.size(); ++i) {
        for (std::size_t j = 0; j < c.size(); ++j) {
            EXPECT_EQ(state.C(i + 1, j + 1), c[i][j]) << "C[" << i + 1 << "][" << j + 1 << "]";
        }
    }
}

TEST(CountShortestPaths, SmallGraphs) {
    ExpectCounts(ComputedState(AdjacencyTable(1, {}), 1), {{0}});
    ExpectCounts(ComputedState(AdjacencyTable(4, PathEdges(4)), 4),
                 {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}});
    // Opposite corners of the ring, 1-3 and 2-4, are joined both ways round, hence the 2s.
    ExpectCounts(ComputedState(AdjacencyTable(4, RingEdges(4)), 4),
                 {{0, 1, 2, 1}, {1, 0, 1, 2}, {2, 1, 0, 1}, {1, 2, 1, 0}});
    ExpectCounts(ComputedState(AdjacencyTable(4, CompleteEdges(4)), 4),
                 {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}});
    // Vertex 3 has no links: a pair that is not joined counts 0, just as the diagonal does.
    ExpectCounts(ComputedState(AdjacencyTable(3, {{1, 2}}), 3), {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}});
}

TEST(CountShortestPaths, ThreeByThreeGrid) {
    const GraphState state = ComputedState(AdjacencyTable(9, GridEdges(3, 3)), 9);
    // Corner to corner takes two steps across and two down in any order, 4! / (2! * 2!) = 6 ways.
    // The centre, vertex 5, takes one step of each kind, so 2 ways.
    EXPECT_EQ(state.C(1, 9), 6);
    EXPECT_EQ(state.C(9, 1), 6);
    EXPECT_EQ(state.C(1, 5), 2);
    EXPECT_EQ(state.D(1, 9), 4);
}

// The 1s typed at 1-2 and 2-3 face empty mirror cells and get no count themselves. Their product 1
// * 1, the two-step walk from 1 to 3, is still counted, and the result is mirrored to 3-1.
TEST(CountShortestPaths, OnlyUpperTriangleTypedTakesTheEmptyLowerCells) {
    const CellTable table = TableOf({{"0", "1", ""}, {"", "0", "1"}, {"", "", "0"}});
    ExpectCounts(ComputedState(table, 3), {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}});
}

TEST(CountShortestPaths, WeightTwoEdgeShiftsTheKeptLengths) {
    const CellTable table = TableOf({{"0", "2", ""}, {"2", "0", "1"}, {"", "1", "0"}});
    const GraphState state = ComputedState(table, 3);
    EXPECT_EQ(state.D(1, 2), 2);
    EXPECT_EQ(state.D(1, 3), 3);
    // The counts agree with walks of exactly D steps over the typed cells. From 1 to 2, D is 2 and
    // the two-step sum is 0 * 2 + 2 * 0 + 0 * 1 = 0, so the weighted link does not count as a
    // path.
    ExpectCounts(state, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}});
}

TEST(CountShortestPaths, DiagonalOneKeepsTheTypedValue) {
    ExpectCounts(ComputedState(TableOf({{"1"}}), 1), {{1}});
    ExpectCounts(ComputedState(TableOf({{"0"}}), 1), {{0}});
}

TEST(CountShortestPaths, RepeatedRunsAgreeAndOutsideEntriesStay) {
    const CellTable table = AdjacencyTable(5, RingEdges(5));
    GraphState state = ComputedState(table, 5);
    // Both cells lie outside the 5 x 5 graph and serve as marks that the second pass must leave
    // alone.
    state.C(6, 6) = 66;
    state.C(2, 100) = 7;
    // A copy is needed because the three steps run again on the same, already filled state;
    // anything carried over from the first run would show as a difference.
    const GraphState first = state;
    ReadAdjacencyMatrix(table, state);
    ComputeDistances(state);
    CountShortestPaths(state);
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j)
            EXPECT_EQ(state.C(i, j), first.C(i, j));
    }
    EXPECT_EQ(state.C(6, 6), 66);
    EXPECT_EQ(state.C(2, 100), 7);
}

// Counts beyond 32 bits: the end points of layers of width w have w^layers shortest paths.
TEST(CountShortestPaths, LargeCountsAreExactIn64Bits) {
    const struct {
        int layers, width;
        std::int64_t count;
    } cases[] = {
        {32, 3, 1853020188851841LL},     // 98 vertices
        {31, 2, 2147483648LL},           // just past 32 bits
        {62, 2, 4611686018427387904LL},  // 126 vertices, 2^62
        {39, 3, 4052555153018976267LL},  // 119 vertices, 3^39
    };
    for (const auto& c : cases) {
        const int n = LayeredVertexCount(c.layers, c.width);
        const GraphState state =
            ComputedState(AdjacencyTable(n, LayeredEdges(c.layers, c.width)), n);
        EXPECT_EQ(state.C(1, n), c.count) << n;
        EXPECT_EQ(state.C(n, 1), c.count) << n;
    }
}

TEST(CountShortestPaths, CountBeyond64BitsIsAnErrorAndKeepsC) {
    for (const bool emptyDiagonal : {false, true}) {
        // 2^63 is one more than the largest signed 64-bit value.
        const int n = LayeredVertexCount(63, 2);  // 2^63 paths between the end points
        CellTable table = AdjacencyTable(n, LayeredEdges(63, 2));
        if (emptyDiagonal) {
            table.setText(1, 1, "");
            table.setText(2, 2, "");
            table.setText(3, 3, "");  // 2 and 3 are both next to 1, so the quick road is closed
        }
        GraphState state = ReadState(table, n);
        ComputeDistances(state);
        // Taken after the distances and before the counting, so the loop below shows that a failed
        // count leaves C as it was, not merely that it reports an error.
        const GraphState before = state;
        EXPECT_EQ(ErrorOf([&] { CountShortestPaths(state); }), "Integer overflow");
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j)
                ASSERT_EQ(state.C(i, j), before.C(i, j));
        }
    }
}

TEST(CountShortestPaths, OtherInputWrapsIn64Bits) {
    // Two walks of length 3 from 1 to 4: through 5 and 6 with multiplicity 1, and through 2 and 3
    // with multiplicity x = 3,000,000 on each edge. The count x^3 + 1 wraps modulo 2^64.
    const std::string x = "3000000";
    CellTable table = AdjacencyTable(6, {{1, 5}, {5, 6}, {6, 4}});
    for (const auto& [u, v] : Edges{{1, 2}, {2, 3}, {3, 4}}) {
        table.setText(u, v, x);
        table.setText(v, u, x);
    }
    const GraphState state = ComputedState(table, 6);
    // The typed 3000000 is also a length, so 1-2-3-4 is 9000000 long and 1-5-6-4 sets the
    // distance. Both ways have three steps, so both enter the count.
    EXPECT_EQ(state.D(1, 4), 3);
    EXPECT_EQ(state.C(1, 4), 8553255926290448385LL);  // 27 * 10^18 + 1 - 2^64
}

}  // namespace
}  // namespace netrel
