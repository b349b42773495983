#include <gtest/gtest.h>

#include "GraphLayout.h"
#include "GraphTexts.h"
#include "LinkCrossings.h"
#include "VertexClearance.h"

// The graph window's layout: small graphs drawn without needless crossings, the same way every
// time, and the count of crossings it goes by.
namespace netrel::ui {
namespace {

using netrel::testing::Edges;

struct CrossingCase {
    const char* name;
    std::vector<VertexPosition> positions;
    Edges links;
    int crossings;
};

TEST(LinkCrossings, CountsOnlyLinksThatMeetAwayFromSharedVertices) {
    const std::vector<VertexPosition> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<VertexPosition> bowTie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    const std::vector<CrossingCase> cases = {
        {"ring of four as a square", square, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 0},
        {"ring of four as a bow-tie", bowTie, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 1},
        {"both diagonals of a square", square, {{1, 3}, {2, 4}}, 1},
        {"links meeting at their vertex", square, {{1, 2}, {1, 3}, {1, 4}}, 0},
        {"an end touching another link", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, {{1, 2}, {3, 4}}, 1},
        {"links lying along each other", {{0, 0}, {2, 0}, {1, 0}, {3, 0}}, {{1, 2}, {3, 4}}, 1},
        {"parallel links apart", {{0, 0}, {2, 0}, {0, 1}, {2, 1}}, {{1, 2}, {3, 4}}, 0},
        {"a loop", square, {{1, 1}, {2, 4}}, 0},
    };
    for (const CrossingCase& c : cases)
        EXPECT_EQ(CountLinkCrossings(c.positions, c.links), c.crossings) << c.name;
}

// A wheel: a rim of n - 1 vertices around a hub, vertex n.
Edges WheelEdges(int n) {
    Edges edges = netrel::testing::RingEdges(n - 1);
    for (int v = 1; v < n; ++v)
        edges.emplace_back(v, n);
    return edges;
}

TEST(GraphLayout, DrawsSmallPlanarGraphsWithoutCrossings) {
    const struct {
        const char* name;
        int n;
        Edges links;
    } graphs[] = {
        {"ring of four", 4, netrel::testing::RingEdges(4)},
        {"ring of six", 6, netrel::testing::RingEdges(6)},
        {"3 x 3 grid", 9, netrel::testing::GridEdges(3, 3)},
        {"wheel of seven", 7, WheelEdges(7)},
        {"two rings of four", 8, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}}},
    };
    for (const auto& graph : graphs) {
        const std::vector<VertexPosition> positions = LayOutGraph(graph.n, graph.links);
        EXPECT_EQ(CountLinkCrossings(positions, graph.links), 0) << graph.name;
    }
}

// The same picture: Graphviz's solver leaves differences in the last bits (about 1e-13 points)
// from one run to the next, far below a pixel.
TEST(GraphLayout, GivesTheSameGraphTheSameLayout) {
    constexpr double kSamePlace = 1e-6;
    for (const int n : {12, 30}) {
        const Edges links = netrel::testing::RandomEdges(n, 3.0 / (n - 1), 5);
        const std::vector<VertexPosition> first = LayOutGraph(n, links);
        const std::vector<VertexPosition> second = LayOutGraph(n, links);
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t v = 0; v < first.size(); ++v) {
            EXPECT_NEAR(first[v].x, second[v].x, kSamePlace) << n << " vertices, vertex " << v + 1;
            EXPECT_NEAR(first[v].y, second[v].y, kSamePlace) << n << " vertices, vertex " << v + 1;
        }
    }
}

// A vertex on a link it does not end reads as a vertex of the path along that link: the
// picture keeps every vertex at least its radius away from such links.
TEST(GraphLayout, NoVertexLiesOnALinkItDoesNotEnd) {
    std::vector<VertexPosition> onTheLink = {{0, 0}, {100, 0}, {50, 0}, {50, 5}};
    const Edges links = {{1, 2}, {3, 4}};
    KeepVerticesOffLinks(onTheLink, links, 14);
    EXPECT_GE(DistanceToSegment(onTheLink[2], onTheLink[0], onTheLink[1]), 14);
    EXPECT_GE(DistanceToSegment(onTheLink[3], onTheLink[0], onTheLink[1]), 14);

    int pairs = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        const int n = seed % 2 ? 30 : 60;
        const Edges random = netrel::testing::RandomEdges(n, 3.5 / (n - 1), seed);
        const std::vector<VertexPosition> positions = LayOutGraph(n, random);
        for (int w = 1; w <= n; ++w) {
            for (const auto& [u, v] : random) {
                if (u == w || v == w)
                    continue;
                ++pairs;
                EXPECT_GE(DistanceToSegment(positions[w - 1], positions[u - 1], positions[v - 1]),
                          kVertexRadius)
                    << "seed " << seed << ": vertex " << w << " on link " << u << "-" << v;
            }
        }
    }
    EXPECT_GT(pairs, 10000);
}

}  // namespace
}  // namespace netrel::ui
