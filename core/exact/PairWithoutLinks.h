#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ExactReliability.h"
#include "UnitGraph.h"

namespace netrel {

// What a pair of vertices would have if some links were gone for good: the question "what if
// this link fails" asked without touching the graph.
struct PairOutlook {
    bool connected = false;
    std::int32_t distance = 0;         // links on a shortest path, when connected
    std::uint64_t count = 0;           // shortest paths, UnitGraph::kSaturated beyond 64 bits
    std::optional<long double> exact;  // R_ij(p), where asked for and within the limits
    std::string exactRefusal;          // why the exact value is not there, when asked for
};

// The pair (i, j) of the graph with the links `removed` taken out (ends in either order; a
// link the graph does not have changes nothing). The exact probability is computed for p in
// [0, 1] when given, within the limits.
PairOutlook OutlookWithout(const UnitGraph& graph, int i, int j,
                           const std::vector<std::pair<int, int>>& removed, std::optional<double> p,
                           const ExactLimits& limits = {});

}  // namespace netrel
