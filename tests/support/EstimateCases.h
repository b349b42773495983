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
