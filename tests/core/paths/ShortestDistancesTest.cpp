/*
 * Computes all shortest distances in place from typed link lengths and checks the results on plain
 * graphs, weighted tables and faulty counts. The Distances helper reads a table into a state and
 * runs ComputeDistances on it; ExpectDistances then compares the block with a matrix written out
 * by hand. DistancePassCount is checked by itself. Pairs without a path keep the no-edge length,
 * and state outside the block has to survive.
 */
#include <gtest/gtest.h>

#include "AdjacencyMatrix.h"
#include "ErrorOf.h"
#include "GraphTexts.h"
#include "ShortestDistances.h"

namespace netrel {
namespace {

using namespace netrel::testing;
constexpr std::int32_t kNone = GraphState::kNoEdge;

// The expected matrix is square and indexed from 0, while the state counts from 1.
void ExpectDistances(const GraphState& state, const std::vector<std::vector<std::int32_t>>& d) {
    for (std::size_t i = 0; i < d.size(); ++i) {
        for (std::size_t j = 0; j < d.size(); ++j) {
            EXPECT_EQ(state.D(i + 1, j + 1), d[i][j]) << "D[" << i + 1 << "][" << j + 1 << "]";
        }
    }
}

GraphState Distances(const CellTable& table, int n) {
    GraphState state = ReadState(table, n);
    ComputeDistances(state);
    return state;
}

TEST(DistancePassCount, RoundsTheBinaryLogarithmPlusOne) {
    // The values sit on both sides of each rounding step. For 5, log2 + 1 is about 3.32 and gives
    // 3; for 6 it is about 3.58 and gives 4. The closest call is 181, at about 8.4999, which still
    // rounds down to 8.
    const std::pair<int, int> cases[] = {{1, 1},  {2, 2},   {3, 3},   {5, 3},   {6, 4},    {11, 4},
                                         {12, 5}, {22, 5},  {23, 6},  {45, 6},  {46, 7},   {90, 7},
                                         {91, 8}, {100, 8}, {181, 8}, {182, 9}, {1000, 11}};
    for (const auto& [n, k] : cases)
        EXPECT_EQ(DistancePassCount(n), k) << n;
}

TEST(ComputeDistances, ZeroOrNegativeCountIsAFloatingPointFault) {
    GraphState state;
    state.D(1, 2) = 5;
    // A new state has the count 0. Zero and negative counts fault with different messages, and
    // both faults come before any distance is changed, so D(1, 2) is still 5 at the end.
    EXPECT_EQ(ErrorOf([&] { ComputeDistances(state); }), "Floating point division by zero");
    state.setN(-3);
    EXPECT_EQ(ErrorOf([&] { ComputeDistances(state); }), "Invalid floating point operation");
    EXPECT_EQ(state.D(1, 2), 5);
}

TEST(ComputeDistances, PlainGraphs) {
    ExpectDistances(Distances(AdjacencyTable(1, {}), 1), {{0}});
    ExpectDistances(Distances(AdjacencyTable(4, PathEdges(4)), 4),
                    {{0, 1, 2, 3}, {1, 0, 1, 2}, {2, 1, 0, 1}, {3, 2, 1, 0}});
    // Vertex 3 has no link, so its distances to the others stay at the no-edge length, while its
    // own typed 0 is kept.
    ExpectDistances(Distances(AdjacencyTable(3, {{1, 2}}), 3),
                    {{0, 1, kNone}, {1, 0, kNone}, {kNone, kNone, 0}});
    ExpectDistances(Distances(AdjacencyTable(6, RingEdges(6)), 6), {{0, 1, 2, 3, 2, 1},
                                                                    {1, 0, 1, 2, 3, 2},
                                                                    {2, 1, 0, 1, 2, 3},
                                                                    {3, 2, 1, 0, 1, 2},
                                                                    {2, 3, 2, 1, 0, 1},
                                                                    {1, 2, 3, 2, 1, 0}});
}

TEST(ComputeDistances, OnlyUpperTriangleTypedBecomesSymmetric) {
    // The cells below the diagonal are empty and read as no edge, yet the result has the upper
    // values on both sides. The pair 1-3 gets 2 by way of vertex 2.
    const CellTable table = TableOf({{"0", "1", ""}, {"", "0", "1"}, {"", "", "0"}});
    ExpectDistances(Distances(table, 3), {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}});
}

TEST(ComputeDistances, OneEmptyDiagonalCellChangesNoDistance) {
    CellTable table = AdjacencyTable(4, PathEdges(4));
    // D(2, 2) starts at the no-edge length and stays there, although going to a neighbour and back
    // would give 2. Paths through vertex 2 do not use its diagonal, so 1-3 is still 2.
    table.setText(2, 2, "");
    ExpectDistances(Distances(table, 4),
                    {{0, 1, 2, 3}, {1, kNone, 1, 2}, {2, 1, 0, 1}, {3, 2, 1, 0}});
}

// In the first table the pair 1-3 has no link of its own and gets 2 + 5 = 7. In the last one, 1 +
// 2147483647 wraps to INT32_MIN, and adding the diagonal 1 of vertex 1 gives the expected
// INT32_MIN + 1. Wider sums or a saturating addition would change these results.
TEST(ComputeDistances, WeightsAndWrappingSums) {
    // Lengths are the typed numbers; sums of 32-bit entries wrap around.
    ExpectDistances(Distances(TableOf({{"0", "2", ""}, {"2", "0", "5"}, {"", "5", "0"}}), 3),
                    {{0, 2, 7}, {2, 0, 5}, {7, 5, 0}});
    ExpectDistances(Distances(TableOf({{"0", "2147483647"}, {"2147483647", "0"}}), 2),
                    {{0, 2147483647}, {2147483647, 0}});
    // Sums through a vertex with a huge diagonal wrap below zero.
    ExpectDistances(Distances(TableOf({{"1", "1"}, {"1", "2147483647"}}), 2),
                    {{1, INT32_MIN + 1}, {INT32_MIN + 1, 2147483647}});
}

TEST(ComputeDistances, EntriesOutsideTheBlockAndRepeatedRunsAreStable) {
    GraphState state = ReadState(AdjacencyTable(3, PathEdges(3)), 3);
    // Both entries lie outside the block of 3 and have to come through two runs unchanged.
    state.D(4, 1) = 44;
    state.D(1, 100) = 100;
    ComputeDistances(state);
    const GraphState once = state;
    // The first run replaced the typed lengths by distances, so the table is read again to start
    // the second run from the same input.
    ReadAdjacencyMatrix(AdjacencyTable(3, PathEdges(3)), state);
    ComputeDistances(state);
    ExpectDistances(state, {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}});
    EXPECT_EQ(state.D(4, 1), 44);
    EXPECT_EQ(state.D(1, 100), 100);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(once.D(i, j), state.D(i, j));
    }
}

}  // namespace
}  // namespace netrel
