#include <gtest/gtest.h>

#include "AdjacencyMatrix.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "ProbabilityTable.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

// A computation stopped through its progress ends as an error at that point would: what it
// wrote before stays, nothing after is written, and no thread of it keeps running.
namespace netrel {
namespace {

using namespace netrel::testing;

// Stops the computation at its first report of at least the given amount of work done, or of
// all its work (kAtTheEnd).
class StopAt : public Progress {
  public:
    static constexpr std::int64_t kAtTheEnd = -1;

    explicit StopAt(std::int64_t done) : stopAt_(done) {}
    void advance(std::int64_t done, std::int64_t total) override {
        EXPECT_LE(done, total);
        if (done >= (stopAt_ == kAtTheEnd ? total : stopAt_))
            throw Cancelled();
    }

  private:
    std::int64_t stopAt_;
};

void ExpectStopped(auto&& computation) {
    EXPECT_THROW(computation(), Cancelled);
}

// Every edge of a path typed with weight 2, so that the weighted procedure runs.
CellTable WeightedPath(int n) {
    CellTable table = AdjacencyTable(n, {});
    for (const auto& [u, v] : PathEdges(n)) {
        table.setText(u, v, "2");
        table.setText(v, u, "2");
    }
    return table;
}

TEST(Cancel, BuildKeepsTheRowsLaidOut) {
    CellTable grid;
    GraphState state;
    BuildAdjacencyTemplate(grid, state, "5");
    grid.setText(2, 4, "1");
    StopAt third(3);  // rows 1..3 laid out
    ExpectStopped([&] { BuildAdjacencyTemplate(grid, state, "6", &third); });
    EXPECT_EQ(state.N(), 6);
    EXPECT_EQ(grid.text(3, 3), "0");
    EXPECT_EQ(grid.text(2, 4), "1");  // row 4 not laid out again
    EXPECT_EQ(grid.text(0, 4), "4");
}

TEST(Cancel, ReadKeepsTheRowsReadBeforeIt) {
    const CellTable table = AdjacencyTable(4, PathEdges(4));
    GraphState state;
    state.setN(4);
    StopAt second(2);  // rows 1 and 2 read
    ExpectStopped([&] { ReadAdjacencyMatrix(table, state, &second); });
    EXPECT_EQ(state.D(2, 3), 1);
    EXPECT_EQ(state.C(2, 1), 1);
    EXPECT_EQ(state.D(3, 4), 0);  // never read
    EXPECT_EQ(state.C(3, 4), 0);
}

// Both roads of the distances and of the counts, stopped early and late: D holds what the
// completed passes left, C what the read left.
TEST(Cancel, DistancesKeepTheCompletedPassesAndCountsKeepTheRead) {
    const int n = 100;  // large enough for the rows to be shared between threads
    for (const bool weighted : {true, false}) {
        const CellTable table = weighted ? WeightedPath(n) : AdjacencyTable(n, PathEdges(n));
        // Early: at the first report; late: in the second pass (of n - 1 rows each), or once
        // every count is found.
        for (const bool late : {false, true}) {
            const GraphState read = ReadState(table, n);
            GraphState state = read;
            StopAt early(late ? n : 0);
            if (weighted) {
                ExpectStopped([&] { ComputeDistances(state, &early); });
                // The first pass joins the pairs two links apart; the second would join four.
                EXPECT_EQ(state.D(1, 3), late ? 4 : 320000) << late;
                EXPECT_EQ(state.D(1, 5), 320000) << late;
                EXPECT_EQ(state.D(5, 1), state.D(1, 5));
            } else {
                ComputeDistances(state, &early);  // the quick road does not stop
                EXPECT_EQ(state.D(1, n), n - 1);
            }
            const GraphState distances = state;
            StopAt counting(late ? StopAt::kAtTheEnd : 0);
            ExpectStopped([&] { CountShortestPaths(state, &counting); });
            for (int i = 1; i <= n; ++i) {
                for (int j = 1; j <= n; ++j) {
                    ASSERT_EQ(state.C(i, j), read.C(i, j)) << i << ' ' << j;
                    ASSERT_EQ(state.D(i, j), distances.D(i, j)) << i << ' ' << j;
                }
            }
        }
    }
}

TEST(Cancel, ProbabilityTableKeepsTheRowsWritten) {
    CellTable grid = AdjacencyTable(4, PathEdges(4));
    const GraphState state = ComputedState(grid, 4);
    StopAt second(2);
    ExpectStopped([&] { FillProbabilityTable(grid, state, "0,5", ',', &second); });
    EXPECT_EQ(grid.text(2, 2), "1");
    EXPECT_EQ(grid.text(3, 2), "0,5");
    EXPECT_EQ(grid.text(4, 3), "1");  // row 3 as typed
    EXPECT_EQ(grid.defaultColumnWidth(), 25);
}

// Keeps every report of the computation.
class Reports : public Progress {
  public:
    void advance(std::int64_t done, std::int64_t total) override { seen.push_back({done, total}); }
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
};

// A 6 x 6 grid, a bridge to a ring of five and a pendant link: the pair from the grid's
// corner to the pendant vertex passes three blocks and two bridges.
Edges GridBridgeRing() {
    Edges edges = GridEdges(6, 6);
    edges.push_back({36, 37});
    for (int v = 37; v < 41; ++v)
        edges.push_back({v, v + 1});
    edges.push_back({41, 37});
    edges.push_back({39, 42});
    return edges;
}

// The exact value hears of its progress group by group, across the blocks it passes, and stops
// at the first report after the stop: a large pair can be stopped within one group's work.
TEST(Cancel, ExactPairReportsEachGroupAndStopsAtTheNextReport) {
    const ExactReliability exact(PlainGraph(42, GridBridgeRing()));
    Reports whole;
    const long double value = exact.probability(1, 42, 0.7, &whole);
    EXPECT_EQ(value, exact.probability(1, 42, 0.7));
    // At least a report for each vertex of the grid but its corners: a corner lies inside the
    // chain of its two links, collapsed before the transfer.
    ASSERT_GT(whole.seen.size(), 32u);
    const std::int64_t total = whole.seen.back().second;
    EXPECT_EQ(whole.seen.back().first, total);
    for (std::size_t k = 1; k < whole.seen.size(); ++k) {
        EXPECT_EQ(whole.seen[k].second, total);
        EXPECT_LE(whole.seen[k - 1].first, whole.seen[k].first);
    }
    EXPECT_LT(whole.seen[whole.seen.size() / 2].first, total);  // not all at the end

    StopAt half(total / 2);
    ExpectStopped([&] { (void)exact.probability(1, 42, 0.7, &half); });
    StopAt atOnce(0);
    ExpectStopped([&] { (void)exact.probability(42, 1, 0.7, &atOnce); });
}

}  // namespace
}  // namespace netrel
