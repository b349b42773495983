#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ErrorOf.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "Messages.h"
#include "Sanitizer.h"

// What the exact method refuses, and the cost it predicts before computing.

namespace netrel {
namespace {

using namespace netrel::testing;

TEST(ExactReliability, GridsWithinTheLimit) {
    for (const int side : {6, 10}) {
        const ExactReliability exact(PlainGraph(side * side, GridEdges(side, side)));
        EXPECT_TRUE(exact.withinLimit()) << side;
    }
    // 2 x 2 grid = 4-ring: opposite corners 2p^2 - p^4.
    const ExactReliability ring(PlainGraph(4, GridEdges(2, 2)));
    EXPECT_DOUBLE_EQ(static_cast<double>(ring.probability(1, 4, 0.5)), 0.4375);
}

// Small graphs at every pair, larger ones from a corner and from a middle vertex to every other
// vertex.
void ExpectThePredictionBoundsTheStates(int n, const Edges& edges) {
    const ExactReliability exact(PlainGraph(n, edges));
    ASSERT_TRUE(exact.withinLimit());
    std::vector<int> sources;
    for (int i = 1; i <= n; ++i) {
        if (n <= 9 || i == 1 || i == n / 2)
            sources.push_back(i);
    }
    for (const int i : sources) {
        for (int j = 1; j <= n; ++j) {
            if (j == i || (n <= 9 && j < i))
                continue;
            SCOPED_TRACE(::testing::Message() << n << " vertices, pair " << i << "-" << j);
            EXPECT_LE(exact.statesReached(i, j), exact.pairCost(i, j).states);
        }
    }
}

// The states a pair's computation holds never pass the cost predicted for it, on graphs like
// those of these tests: random ones, grids, a ladder and a complete graph. The small graphs
// are checked at every pair, the larger ones from a corner and from a middle vertex to every
// other vertex. The sanitizer build leaves out the 7 x 7 grid and the random graphs of more
// than 60 links: one of 16 vertices and 74 links took 200 of the test's 210 s there, its
// frontier tables' probe loops running about 70 times slower under the address checks and the
// fuzzer's coverage hooks.
TEST(ExactReliability, PredictedStatesBoundTheStatesReached) {
    std::vector<std::pair<int, Edges>> graphs = {{36, GridEdges(6, 6)},
                                                 {49, GridEdges(7, 7)},
                                                 {40, GridEdges(20, 2)},
                                                 {9, CompleteEdges(9)}};
    std::mt19937 random(31);
    for (int round = 0; round < 30; ++round) {
        const int n = 2 + static_cast<int>(random() % 15);
        graphs.emplace_back(
            n, RandomEdges(n, std::uniform_real_distribution<double>(0.1, 0.7)(random), random()));
    }
    if (kAddressSanitizer) {
        std::erase_if(graphs, [](const std::pair<int, Edges>& graph) {
            return graph.first == 49 || graph.second.size() > 60;
        });
    }
    for (const auto& [n, edges] : graphs)
        ExpectThePredictionBoundsTheStates(n, edges);
}

// The same on the larger graphs of the other exact tests: the ladders of 50 and 200 rungs, the
// random graphs of the all-pairs test (drawn as that test draws them), and, in the ordinary
// build only, the 11 x 11 and 12 x 12 grids at the pairs checked against the test's transfer.
TEST(ExactReliability, PredictedStatesBoundTheStatesOfTheLargerGraphs) {
    ExpectThePredictionBoundsTheStates(100, GridEdges(50, 2));
    ExpectThePredictionBoundsTheStates(400, GridEdges(200, 2));
    std::mt19937 random(23);
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + static_cast<int>(random() % 11);
        const Edges edges =
            RandomEdges(n, std::uniform_real_distribution<double>(0.1, 0.5)(random), random());
        (void)std::uniform_real_distribution<double>(0.0, 1.0)(random);  // that test's p
        ExpectThePredictionBoundsTheStates(n, edges);
    }
    if (kAddressSanitizer)
        return;
    for (const auto& [side, i, j] : {std::tuple{11, 1, 121}, std::tuple{11, 90, 108},
                                     std::tuple{12, 1, 144}, std::tuple{12, 110, 131}}) {
        const ExactReliability grid(PlainGraph(side * side, GridEdges(side, side)));
        SCOPED_TRACE(::testing::Message() << side << " x " << side << ", pair " << i << "-" << j);
        EXPECT_LE(grid.statesReached(i, j), grid.pairCost(i, j).states);
    }
}

// The census follows the blocks of the first vertices to leave the frontier: a grid's first
// corner is one, and until the opposite corner arrives the states of that pair are exactly the
// blocks the first corner's block may be. The blocks of all patterns were about 2.5 times as
// many, and kept a 14 x 14 grid over the memory limit.
TEST(ExactReliability, PredictsTheStatesOfAGridsCornersExactly) {
    for (const int side : {6, 9}) {
        const int n = side * side;
        const ExactReliability grid(PlainGraph(n, GridEdges(side, side)));
        EXPECT_EQ(grid.statesReached(1, n), grid.pairCost(1, n).states) << side;
    }
}

// The cost check of the complete graph of 1000 vertices refuses before choosing any order.
TEST(ExactReliability, RefusesTheLargestCompleteGraphAtOnce) {
    const UnitGraph complete = PlainGraph(1000, CompleteEdges(1000));
    EXPECT_GT(FrontierOrder::WidthLowerBound(complete), 30);
    const ExactReliability exact(complete);
    EXPECT_EQ(exact.refusal(),
              "The exact connectivity probability is refused: every edge order tried keeps more "
              "than 23 vertices on its frontier, the limit");
    EXPECT_EQ(exact.pairCost(1, 2).states, 0);
}

// Each refusal comes before any pair is computed, with the predicted figure and the limit.
TEST(ExactReliability, RefusesBeyondTheLimitsBeforeComputing) {
    struct Case {
        const char* what;
        int n;
        Edges edges;
        ExactLimits limits;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"frontier wider than a state holds",
         32,
         CompleteEdges(32),
         {},
         "The exact connectivity probability is refused: every edge order tried keeps more than "
         "23 vertices on its frontier, the limit"},
        {"more memory than allowed",
         16,
         CompleteEdges(16),
         {64 << 20, 60},
         "The exact connectivity probability is refused: its states would take about 80 MiB of "
         "memory, more than the limit of 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExactReliability exact(PlainGraph(c.n, c.edges), c.limits);
        EXPECT_FALSE(exact.withinLimit());
        EXPECT_EQ(exact.refusal(), c.message);
        EXPECT_EQ(ErrorOf([&] { exact.probability(1, c.n, 0.5); }), c.message);
    }
    // The time of a pair: the opposite corners of a grid over a budget, two vertices its order
    // reaches last within it. The predicted times depend on the processor's cores, the budget
    // lies between them.
    const Edges grid = GridEdges(12, 12);
    const ExactReliability unlimited(PlainGraph(144, grid));
    const double dear = unlimited.pairCost(1, 144).seconds;
    const double cheap = unlimited.pairCost(143, 144).seconds;
    ASSERT_LT(2 * cheap, dear);
    const double budget = std::sqrt(cheap * dear);
    const ExactReliability limited(PlainGraph(144, grid), {ExactLimits::kDefaultMemory, budget});
    EXPECT_EQ(limited.pairRefusal(1, 144), messages::ExactTimeOver(dear, budget));
    EXPECT_EQ(limited.pairRefusal(143, 144), "");
}

// Dense graphs are refused before their census has counted long: a complete graph whose
// patterns are sure to pass the memory at once, a random dense one once the counting has taken
// its own time (the first counted for minutes before refusing).
TEST(ExactReliability, RefusesDenseGraphsWithoutCountingForLong) {
    const ExactReliability complete(PlainGraph(16, CompleteEdges(16)));
    EXPECT_TRUE(complete.refusal().starts_with(
        "The exact connectivity probability is refused: its states would take about "))
        << complete.refusal();
    EXPECT_EQ(complete.patternsCounted(), 0);

    ExactLimits brief;
    brief.countingSeconds = 0.05;
    const ExactReliability sparser(PlainGraph(40, RandomEdges(40, 0.15, 3)), brief);
    EXPECT_EQ(sparser.refusal(),
              "The exact connectivity probability is refused: counting its states alone would "
              "take more than 0.1 s, too long to predict its cost");
    EXPECT_LE(sparser.patternsCounted(), 2'000'000);
    for (int i = 1; i <= 40; ++i)
        EXPECT_NE(sparser.pairRefusal(i, i % 40 + 1), "") << i;
}

// With the default limits a dense graph's census stops after a second's worth of counting, as
// its frontier has still to widen: these counted 8 to 16 million patterns (5 to 13 s) before
// refusing. A grid's frontier narrows again past its widest, so its census goes on: the 12 x 12
// grid's within its second, the 14 x 14 grid's for about seven seconds' worth, its corners then
// within the limits (the sanitizer build leaves that census out, many times slower there).
TEST(ExactReliability, RefusesDenseGraphsAfterASecondOfCounting) {
    const std::vector<std::pair<int, Edges>> dense = {{60, RandomEdges(60, 0.1, 1)},
                                                      {40, RandomEdges(40, 0.15, 1)}};
    for (const auto& [n, edges] : dense) {
        const ExactReliability exact(PlainGraph(n, edges));
        EXPECT_FALSE(exact.withinLimit()) << n;
        EXPECT_LE(exact.patternsCounted(), 6'000'000) << n;
    }
    const ExactReliability grid(PlainGraph(144, GridEdges(12, 12)));
    EXPECT_TRUE(grid.withinLimit()) << grid.refusal();
    if (kAddressSanitizer)
        return;
    const ExactReliability larger(PlainGraph(196, GridEdges(14, 14)));
    EXPECT_EQ(larger.pairRefusal(1, 196), "");
    EXPECT_LE(larger.pairCost(1, 196).bytes, ExactLimits::kDefaultMemory);
}

// The 5-cube's frontier still widens where a group of its census passes the 3.2 million
// patterns a census may hold: it stops there. It went on for its whole second before, through
// 13.5 million patterns and 683 MB.
TEST(ExactReliability, RefusesAGraphProjectedFarBeyondTheBudgetCheaply) {
    Edges cube;
    for (int v = 0; v < 32; ++v) {
        for (int bit = 1; bit < 32; bit <<= 1) {
            if ((v & bit) == 0)
                cube.push_back({v + 1, (v | bit) + 1});
        }
    }
    const ExactReliability exact(PlainGraph(32, cube));
    EXPECT_EQ(exact.pairRefusal(1, 32),
              "The exact connectivity probability is refused: counting its states alone would "
              "take more than 1.0 s, too long to predict its cost");
    EXPECT_LE(exact.patternsCounted(), 8'000'000);
}

TEST(ExactReliability, RefusesAProbabilityOutsideZeroToOne) {
    const ExactReliability exact(PlainGraph(2, PathEdges(2)));
    for (const double p : {-0.1, 1.5, std::nan("")}) {
        EXPECT_EQ(ErrorOf([&] { exact.probability(1, 2, p); }),
                  "The exact connectivity probability needs a link probability from 0 to 1");
    }
}

}  // namespace
}  // namespace netrel
