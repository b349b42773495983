#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "GraphTexts.h"
#include "LinkImportance.h"
#include "ReliabilityEstimator.h"
#include "UnitGraph.h"

// What the tests of estimates draw: graphs whose exact values are known, random pairs of them
// at random p, and the estimates of links looked up by their ends.
namespace netrel::testing {

struct Case {
    const char* name;
    int n;
    Edges edges;
};

// Graphs whose exact value is known: grids, ladders (two rows), random graphs.
inline std::vector<Case> KnownGraphs() {
    return {{"grid 3x3", 9, GridEdges(3, 3)},          {"grid 4x4", 16, GridEdges(4, 4)},
            {"grid 5x5", 25, GridEdges(5, 5)},         {"ladder 2x6", 12, GridEdges(2, 6)},
            {"ladder 2x10", 20, GridEdges(2, 10)},     {"random 12", 12, RandomEdges(12, 0.3, 5)},
            {"random 16", 16, RandomEdges(16, 0.2, 9)}};
}

// A ladder of n rungs with a diagonal in each square: the top row 1..n, the bottom row
// n+1..2n, the diagonals from k to n+k+1. From n to n+1 the shortest paths number n, but those
// a link or two longer vastly more: C p^D is a poor guide to the connection there.
inline Edges DiagonalLadderEdges(int n) {
    Edges edges;
    for (int k = 1; k <= n; ++k) {
        edges.push_back({k, n + k});
        if (k < n) {
            edges.push_back({k, k + 1});
            edges.push_back({n + k, n + k + 1});
            edges.push_back({k, n + k + 1});
        }
    }
    return edges;
}

// A strip of triangles: 1..n in a zigzag, each vertex linked to the next two.
inline Edges TriangleStripEdges(int n) {
    Edges edges;
    for (int v = 1; v < n; ++v) {
        edges.push_back({v, v + 1});
        if (v + 2 <= n)
            edges.push_back({v, v + 2});
    }
    return edges;
}

// Layers of `width` vertices, each completely joined to the next, between vertex 1 and the last
// vertex: every way from one end to the other has as many detours as shortest paths.
inline Edges LayeredBipartiteEdges(int layers, int width) {
    Edges edges;
    const int last = 2 + layers * width;
    const auto at = [&](int layer, int k) { return 2 + layer * width + k; };
    for (int k = 0; k < width; ++k) {
        edges.push_back({1, at(0, k)});
        edges.push_back({at(layers - 1, k), last});
        for (int layer = 0; layer + 1 < layers; ++layer) {
            for (int m = 0; m < width; ++m)
                edges.push_back({at(layer, k), at(layer + 1, m)});
        }
    }
    return edges;
}

// Ways from 1 to 2 of lengths `shortest`, `shortest` + 1 and + 2, `longer` of each longer
// kind for every shortest one: the connection lies mostly beyond the shortest paths at all but
// small p.
inline Case ThetaGraph(const char* name, int shortest, int ways, int longer) {
    Case graph{name, 2, {}};
    const auto way = [&](int length) {
        int from = 1;
        for (int step = 1; step < length; ++step) {
            graph.edges.push_back({from, ++graph.n});
            from = graph.n;
        }
        graph.edges.push_back({from, 2});
    };
    for (int k = 0; k < ways; ++k) {
        way(shortest);
        for (int m = 0; m < longer; ++m) {
            way(shortest + 1);
            way(shortest + 2);
        }
    }
    return graph;
}

// Graphs on which the guide of the shortest paths is poor, each with its hard pair: the
// far corners of the diagonal ladders, the ends of the strips, layers and theta graphs.
struct HardCase {
    Case graph;
    int i, j;
};
inline std::vector<HardCase> GraphsHardForTheGuide() {
    return {{{"diagonal ladder 8", 16, DiagonalLadderEdges(8)}, 8, 9},
            {{"diagonal ladder 12", 24, DiagonalLadderEdges(12)}, 12, 13},
            {{"diagonal ladder 20", 40, DiagonalLadderEdges(20)}, 20, 21},
            {{"triangle strip 16", 16, TriangleStripEdges(16)}, 1, 16},
            {{"bipartite layers 3x3", 11, LayeredBipartiteEdges(3, 3)}, 1, 11},
            {{"bipartite layers 4x3", 14, LayeredBipartiteEdges(4, 3)}, 1, 14},
            {ThetaGraph("theta 4, 1+6 ways", 4, 1, 3), 1, 2},
            {ThetaGraph("theta 6, 2+8 ways", 6, 2, 2), 1, 2}};
}

// One of the graphs, a pair of distinct vertices of it and a p from 0.001 to 0.9.
struct RandomPair {
    const Case* graph;
    UnitGraph unit;
    int i, j;
    double p;
};

inline RandomPair DrawPair(const std::vector<Case>& graphs, std::mt19937& random) {
    static constexpr double kProbabilities[] = {0.001, 0.02, 0.1, 0.3, 0.5, 0.7, 0.9};
    const Case& graph = graphs[random() % graphs.size()];
    const int i = 1 + static_cast<int>(random() % graph.n);
    int j = 1 + static_cast<int>(random() % (graph.n - 1));
    j += j >= i ? 1 : 0;
    const double p = kProbabilities[random() % std::size(kProbabilities)];
    return {&graph, PlainGraph(graph.n, graph.edges), i, j, p};
}

// Settings that stop an estimate after this many samples, whatever its error or time.
inline EstimateSettings FixedSamples(std::int64_t samples, std::uint64_t seed = 1) {
    EstimateSettings settings;
    settings.relativeError = 0;
    settings.seconds = 0;
    settings.maxSamples = samples;
    settings.seed = seed;
    return settings;
}

using Link = std::pair<int, int>;

inline std::map<Link, LinkImportance> ByLink(const std::vector<LinkImportance>& links) {
    std::map<Link, LinkImportance> by;
    for (const LinkImportance& link : links)
        by[{link.u, link.v}] = link;
    return by;
}

}  // namespace netrel::testing
