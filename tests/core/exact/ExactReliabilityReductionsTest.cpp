#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EdgeSubsets.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "RelativelyNear.h"

// The chains of vertices of two links are collapsed before the transfer, and a terminal inside
// one is put back for its pair: the values against every edge subset, and the cost of a graph
// whose links are all chains against that of the graph itself.

namespace netrel {
namespace {

using namespace netrel::testing;

struct ChainedGraph {
    std::string what;
    Edges edges;
};

// Two vertices of three links joined by chains, and graphs whose links are chains.
std::vector<ChainedGraph> ChainedGraphs() {
    std::vector<ChainedGraph> graphs = {
        {"theta of chains of 1, 2 and 3 links", {{1, 2}, {1, 3}, {3, 2}, {1, 4}, {4, 5}, {5, 2}}},
        {"theta of chains of 2, 3 and 4 links",
         {{1, 3}, {3, 2}, {1, 4}, {4, 5}, {5, 2}, {1, 6}, {6, 7}, {7, 8}, {8, 2}}},
        {"ring of 9", RingEdges(9)},
        {"complete graph of 4 with chains of 2 links", ChainedEdges(4, CompleteEdges(4), 2, 2)},
        {"complete graph of 4 with chains of 1 to 3 links",
         ChainedEdges(4, CompleteEdges(4), 1, 3)},
        {"ladder of 3 rungs with chains of 1 to 3 links", ChainedEdges(6, GridEdges(3, 2), 1, 3)},
        // The link 1-2 of the complete graph, a chain of 3 links and one of 2 beside it.
        {"a link and two chains between the same vertices",
         [] {
             Edges edges = CompleteEdges(4);
             edges.insert(edges.end(), {{1, 5}, {5, 6}, {6, 2}, {1, 7}, {7, 2}});
             return edges;
         }()},
        // A ring hanging off a theta at a vertex inside a chain, and a path off another.
        {"a ring and a path hanging off a theta",
         {{1, 2},
          {1, 3},
          {3, 2},
          {1, 4},
          {4, 5},
          {5, 2},
          {4, 6},
          {6, 7},
          {7, 8},
          {8, 4},
          {3, 9},
          {9, 10}}},
    };
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        const int n = 4 + static_cast<int>(random() % 4);
        Edges edges = RandomEdges(n, 0.6, random());
        if (edges.size() > 7)
            edges.resize(7);
        graphs.push_back({"random graph " + std::to_string(round) + " with chains of 1 to 3 links",
                          ChainedEdges(n, edges, 1, 3)});
    }
    return graphs;
}

// Every pair, terminals at the chains' ends, inside them, two inside one chain or in two chains
// of the same two vertices: the values of every edge subset, the same both ways, and every pair
// at once the same as one by one.
TEST(ExactReliability, ChainsCollapsedAgreeWithEveryEdgeSubset) {
    for (const ChainedGraph& graph : ChainedGraphs()) {
        const int n = HighestVertex(graph.edges);
        const Enumeration enumeration(n, graph.edges);
        const ExactReliability exact(PlainGraph(n, graph.edges));
        ASSERT_TRUE(exact.withinLimit()) << graph.what;
        for (const double p : {0.0, 1e-9, 0.3, 0.5, 0.9, 1.0}) {
            const SquareMatrix<long double> all = exact.allPairs(p);
            for (int i = 1; i <= n; ++i) {
                for (int j = i + 1; j <= n; ++j) {
                    SCOPED_TRACE(::testing::Message()
                                 << graph.what << " at p " << p << ", pair " << i << "-" << j);
                    const long double r = exact.probability(i, j, p);
                    ExpectRelativelyNear(r, enumeration.probability(i, j, p), 1e-15L);
                    EXPECT_EQ(exact.probability(j, i, p), r);
                    ExpectRelativelyNear(all(i, j), r, 1e-15L);
                    EXPECT_EQ(all(j, i), all(i, j));
                }
            }
        }
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j)
                EXPECT_LE(exact.statesReached(i, j), exact.pairCost(i, j).states)
                    << graph.what << ", pair " << i << "-" << j;
        }
    }
}

// Where the whole block's shared passes would not fit, every pair at once takes the reduced
// block's for the kept vertices and the pairs of a vertex inside a chain one by one: the same
// values, at a p whose products are not exact in binary.
TEST(ExactReliability, AllPairsOverTheReducedBlockAgreeWithPairByPair) {
    for (const Edges& edges : {GridEdges(6, 6), ChainedEdges(25, GridEdges(5, 5), 1, 3)}) {
        const int n = HighestVertex(edges);
        const UnitGraph graph = PlainGraph(n, edges);
        const ExactReliability unlimited(graph);
        const ExactReliability exact(
            graph, ExactLimits{unlimited.allPairsCost().bytes - 1, ExactLimits::kDefaultSeconds});
        ASSERT_TRUE(exact.withinLimit()) << n;
        const SquareMatrix<long double> all = exact.allPairs(0.3);
        const SquareMatrix<long double> whole = unlimited.allPairs(0.3);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                SCOPED_TRACE(::testing::Message() << n << " vertices, pair " << i << "-" << j);
                ExpectRelativelyNear(all(i, j), exact.probability(i, j, 0.3), 1e-15L);
                ExpectRelativelyNear(whole(i, j), all(i, j), 1e-15L);
                EXPECT_EQ(all(j, i), all(i, j));
            }
        }
    }
}

// A grid whose every link is a chain of three is the grid with links of probability p^3: the
// same value between grid vertices, for the cost of the grid itself. A terminal inside a chain
// costs no more than the grid vertices at its ends.
TEST(ExactReliability, AGridOfChainsCostsWhatTheGridCosts) {
    constexpr int kSide = 8;
    const Edges grid = GridEdges(kSide, kSide);
    const Edges chained = ChainedEdges(kSide * kSide, grid, 3, 3);
    const ExactReliability plain(PlainGraph(kSide * kSide, grid));
    const ExactReliability chains(PlainGraph(HighestVertex(chained), chained));
    ASSERT_TRUE(chains.withinLimit()) << chains.refusal();
    const int corner = kSide * kSide, middle = kSide * (kSide / 2) + kSide / 2;
    for (const auto& [i, j] : {std::pair{1, corner}, std::pair{middle, middle + 1}}) {
        SCOPED_TRACE(::testing::Message() << "pair " << i << "-" << j);
        EXPECT_EQ(chains.pairCost(i, j).states, plain.pairCost(i, j).states);
        for (const double p : {0.5, 0.75})
            ExpectRelativelyNear(chains.probability(i, j, p), plain.probability(i, j, p * p * p),
                                 1e-15L);
    }
    // The first chain joins the vertices 1 and 2 through kSide^2 + 1 and kSide^2 + 2.
    const int inner = kSide * kSide + 1;
    EXPECT_LE(chains.pairCost(inner, corner).states, plain.pairCost(1, corner).states);
    EXPECT_LE(chains.statesReached(inner, corner), chains.pairCost(inner, corner).states);
    EXPECT_LE(chains.statesReached(inner, inner + 1), chains.pairCost(inner, inner + 1).states);
}

}  // namespace
}  // namespace netrel
