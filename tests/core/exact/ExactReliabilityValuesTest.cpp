/*
 * Computes connection probabilities on random, textbook, ladder and path graphs and compares them
 * in long double with figures reached without the frontier transfer. Most tests turn an edge list
 * into a graph with PlainGraph, build one ExactReliability from it and query that object for many
 * pairs and link probabilities. Tolerances are mostly relative, because the values run from 1 down
 * to far below the range of a double, where an absolute bound would accept zero. The last test
 * goes beneath that class and hands a FrontierOrder written by hand straight to the transfer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "EdgeSubsets.h"
#include "ExactReliability.h"
#include "FrontierTransfer.h"
#include "GraphTexts.h"
#include "RelativelyNear.h"
#include "SecondOrderTerms.h"

// The exact probability against values known by other means: every edge subset, closed
// forms, the leading terms of the series, the ladder's transfer matrix.

namespace netrel {
namespace {

using namespace netrel::testing;

TEST(ExactReliability, AgreesWithEveryEdgeSubsetOnRandomGraphs) {
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        const int n = 2 + static_cast<int>(random() % 11);  // sparse ones with bridges too
        Edges edges =
            RandomEdges(n, std::uniform_real_distribution<double>(0.1, 0.9)(random), random());
        // The enumeration doubles with each link, so 16 links cap it at 65536 subsets. Cutting the
        // list leaves n as it was, so vertices may end up without links and their pairs are still
        // compared.
        if (edges.size() > 16)
            edges.resize(16);
        const Enumeration enumeration(n, edges);
        const ExactReliability exact(PlainGraph(n, edges));
        ASSERT_TRUE(exact.withinLimit());
        // At 1e-6 a pair several links apart has a tiny value, which shows lost digits; at 1.0
        // every link works, so the answer is 1 or 0.
        for (const double p : {1e-6, 0.1, 0.5, 0.93, 1.0}) {
            for (int i = 1; i <= n; ++i) {
                for (int j = i + 1; j <= n; ++j) {
                    SCOPED_TRACE(::testing::Message()
                                 << "round " << round << " p " << p << " pair " << i << "-" << j);
                    ExpectRelativelyNear(exact.probability(i, j, p),
                                         enumeration.probability(i, j, p), 1e-15L);
                    // Compared with exact equality: swapping the terminals may not change even the
                    // last bit.
                    EXPECT_EQ(exact.probability(j, i, p), exact.probability(i, j, p));
                }
            }
        }
    }
}

TEST(ExactReliability, ClosedForms) {
    const Edges bridge = {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}};
    struct Case {
        const char* what;
        int n;
        Edges edges;
        int i, j;
        long double (*r)(long double p);
    };
    const std::vector<Case> cases = {
        {"path of 6 links", 7, PathEdges(7), 1, 7, [](long double p) { return std::pow(p, 6); }},
        {"parallel paths of 2 and 3 links", 5, RingEdges(5), 1, 3,
         [](long double p) { return p * p + std::pow(p, 3) - std::pow(p, 5); }},
        {"parallel paths of 3 and 5 links", 8, RingEdges(8), 1, 4,
         [](long double p) { return std::pow(p, 3) + std::pow(p, 5) - std::pow(p, 8); }},
        {"bridge network between its ends", 4, bridge, 1, 4,
         [](long double p) {
             // At p = 0.5 this is 0.5 + 0.25 - 0.3125 + 0.0625 = 0.5.
             return 2 * p * p + 2 * std::pow(p, 3) - 5 * std::pow(p, 4) + 2 * std::pow(p, 5);
         }},
        {"triangle", 3, RingEdges(3), 1, 2, [](long double p) { return p + p * p - p * p * p; }},
        {"two triangles and the bridge between them",
         6,
         {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}, {5, 6}, {4, 6}},
         6,
         1,
         [](long double p) {
             // The three parts share no link, so their probabilities multiply: at p = 0.5 a
             // triangle gives 0.625 and the whole 0.625 * 0.5 * 0.625 = 0.1953125.
             const long double triangle = p + p * p - p * p * p;
             return triangle * p * triangle;
         }},
        {"separate parts", 4, {{1, 2}, {3, 4}}, 1, 4, [](long double) { return 0.0L; }},
        {"same vertex", 2, {}, 2, 2, [](long double) { return 1.0L; }},
    };
    for (const Case& c : cases) {
        const ExactReliability exact(PlainGraph(c.n, c.edges));
        // At 1e-300 the path of 6 links has the value 1e-1800, which a double would flush to zero,
        // so both sides need the wider exponent range of an extended long double.
        for (const double p : {0.0, 1e-300, 1e-20, 0.1, 0.5, 0.999, 1.0}) {
            SCOPED_TRACE(::testing::Message() << c.what << " at p " << p);
            ExpectRelativelyNear(exact.probability(c.i, c.j, p), c.r(p), 1e-15L);
        }
    }
}

// R = C p^D + W p^(D+1) + O(p^(D+2)): the remainder over p^(D+2) settles as p falls.
TEST(ExactReliability, LeadingTermsAreTheShortestAndTheNextPaths) {
    std::mt19937 random(5);
    for (int round = 0; round < 30; ++round) {
        const int n = 3 + static_cast<int>(random() % 7);
        const Edges edges = RandomEdges(n, 0.5, random());
        const GraphState state = ComputedState(AdjacencyTable(n, edges), n);
        const UnitGraph graph = PlainGraph(n, edges);
        const SquareMatrix<std::int64_t> w = SecondOrderTerms::Count(graph);
        const ExactReliability exact(graph);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                // An unreachable pair has no shortest path, hence no leading terms to subtract.
                if (w(i, j) == SecondOrderTerms::kUnreachable)
                    continue;
                const int d = state.D(i, j);
                auto remainder = [&](long double p) {
                    const long double r = exact.probability(i, j, static_cast<double>(p));
                    // For a triangle, R = p + p^2 - p^3 with D = 1, so taking off the first two
                    // terms and dividing by p^3 leaves -1 at any p.
                    return (r - state.C(i, j) * std::pow(p, d) - w(i, j) * std::pow(p, d + 1)) /
                           std::pow(p, d + 2);
                };
                const long double coarse = remainder(1.0L / 1024), fine = remainder(1.0L / 65536);
                SCOPED_TRACE(::testing::Message()
                             << "round " << round << " pair " << i << "-" << j);
                EXPECT_LE(std::fabs(fine), 1e5L);
                // A coefficient of p^(D+1) wrong by 1 would add 1/p to the remainder, 1024 in the
                // coarse one and 65536 in the fine one, and fail here even where the bound above
                // still holds. The floor of 1 keeps the allowance from vanishing when the
                // remainder is near zero.
                EXPECT_LE(std::fabs(coarse - fine), 0.05L * std::max(1.0L, std::fabs(fine)));
            }
        }
    }
}

// Ladders of 50 and 200 rungs between opposite corners, against exact rationals of the
// rung-by-rung transfer matrix (four states: which ends of the rung reach the first corner)
// printed to 25 digits (at probabilities a double holds exactly).
TEST(ExactReliability, LaddersAgreeWithTheTransferMatrix) {
    const struct {
        int rungs;
        double p;
        long double r;
    } cases[] = {
        {50, 0.5, 7.3156806144067899682711501E-10L},
        {50, 0.25, 3.5821638077093749406309728E-26L},
        {50, 0.75, 1.2480936706376451889033419E-02L},
        {200, 0.5, 1.7846296853924902640324034E-37L},
        {200, 0.25, 1.9018660363355695296764702E-103L},
        {200, 0.75, 2.4517143548980181301213043E-08L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rungs << " rungs at p " << c.p);
        const ExactReliability ladder(PlainGraph(2 * c.rungs, GridEdges(c.rungs, 2)));
        // Vertices row by row: the rungs are the rows, 1 and 2 the first, 2n - 1 and 2n the last.
        ExpectRelativelyNear(ladder.probability(1, 2 * c.rungs, c.p), c.r, 1e-15L);
        // Reads the entry with the terminals swapped, so the all-pairs computation is held to the
        // same figure as the single pair.
        ExpectRelativelyNear(ladder.allPairs(c.p)(2 * c.rungs, 1), c.r, 1e-15L);
    }
}

// A long path is a chain of bridges: one factor p each, however long.
TEST(ExactReliability, LongPathsGoBridgeByBridge) {
    const ExactReliability exact(PlainGraph(1000, PathEdges(1000)));
    ASSERT_TRUE(exact.withinLimit());
    ExpectRelativelyNear(exact.probability(1000, 1, 0.5), std::pow(0.5L, 999), 1e-15L);
    // Only the 400 links between the two vertices count. The expected value starts from the double
    // 0.9, not 0.9L: the two differ by about 2.5e-17 relatively, which the 400th power would raise
    // to about 1e-14, beyond the tolerance.
    ExpectRelativelyNear(exact.probability(300, 700, 0.9),
                         std::pow(static_cast<long double>(0.9), 400), 1e-15L);
}

// A 128-bit key names every one of its slots: a path through the highest slots.
TEST(ExactReliability, WideKeysNameTheirHighestSlots) {
    using Transfer = frontier::Transfer<frontier::WideKey>;
    constexpr int kTop = frontier::Layout<frontier::WideKey>::kSlots - 1;
    FrontierOrder path;
    // The path 3-2-1, one link a step. Vertex 2 belongs to both links and must have the same slot,
    // kTop - 1, in both steps.
    path.steps = {{2, 1, kTop - 1, kTop, true, true, false, true},
                  {3, 2, kTop - 2, kTop - 1, true, false, true, true}};
    path.groupEnds = {1, 2};
    path.component = {0, 1, 1, 1};
    // Both links are needed for 1 and 3, 0.5 * 0.5 = 0.25, while the pair below needs just the
    // first. These powers of two are exact in binary, which allows the tighter 1e-18.
    ExpectRelativelyNear(Transfer::PairProbability(path, {1, 3}, 0.5L), 0.25L, 1e-18L);
    ExpectRelativelyNear(Transfer::PairProbability(path, {1, 2}, 0.5L), 0.5L, 1e-18L);
}

}  // namespace
}  // namespace netrel
