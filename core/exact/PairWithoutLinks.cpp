/*
 * Works on a copy of the graph stripped of the given links: one search from i gives distance and
 * count, then the exact method is built for that copy.
 */
#include "PairWithoutLinks.h"

namespace netrel {

PairOutlook OutlookWithout(const UnitGraph& graph, int i, int j,
                           const std::vector<std::pair<int, int>>& removed, std::optional<double> p,
                           const ExactLimits& limits) {
    UnitGraph rest = graph;
    for (const auto& [u, v] : removed) {
        // A link listed twice is already gone the second time.
        if (rest.hasEdge(u, v))
            rest = rest.withoutEdge(u, v);
    }
    constexpr std::int32_t kUnreachable = -1;
    UnitGraph::Batch batch;
    rest.explore(i, i, kUnreachable, true, batch);
    PairOutlook outlook;
    outlook.connected = batch.distance[j] != kUnreachable;
    if (outlook.connected) {
        outlook.distance = batch.distance[j];
        outlook.count = batch.count[j];
    }
    // A p outside [0, 1], NaN included, counts as not given: value and refusal both stay empty.
    if (p && *p >= 0 && *p <= 1) {
        const ExactReliability exact(rest, limits);
        outlook.exactRefusal = exact.pairRefusal(i, j);
        if (outlook.exactRefusal.empty())
            outlook.exact = exact.probability(i, j, *p);
    }
    return outlook;
}

}  // namespace netrel
