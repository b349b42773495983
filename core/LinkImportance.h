#pragma once

#include <cstdint>
#include <vector>

#include "ExactReliability.h"
#include "Progress.h"
#include "UnitGraph.h"

namespace netrel {

// How much one link matters to the connection of a pair.
struct LinkImportance {
    std::int32_t u = 0;  // the link's ends, u < v
    std::int32_t v = 0;
    // The share of the pair's shortest paths through the link (see LinkShares.h).
    double share = 0;
    // The Birnbaum importance R_ij(link always works) - R_ij(link always fails): what the
    // pair's connection probability gains per unit of the link's own reliability.
    long double importance = 0;
    // A bound on the relative rounding error of `importance`: 0 where it is known exactly
    // (0 off the blocks between the pair, or at p = 0), infinite where rounding left nothing.
    double relativeError = 0;
};

// The importance of every link of a plain graph for the pair (i, j) at the link probability p
// in [0, 1], links in the order of ShortestPathShares.
//
// R is linear in each link's own probability: R = p R(up) + (1 - p) R(down), so the importance
// is (R - R(down)) / p, with R(down) the probability of the graph without the link, computed by
// the exact method. Only the links of the blocks between i and j can matter (BlockTree.h); every
// other link's importance is 0 with no computation, and so is every link's when i = j or when
// i and j are not connected. At p = 0 only a link joining i and j directly matters, by 1.
//
// Raises the exact method's refusal of the pair, and a refusal when the pair's predicted time,
// once for each link that needs a computation, exceeds the time limit.
std::vector<LinkImportance> ExactLinkImportance(const UnitGraph& graph, int i, int j, double p,
                                                const ExactLimits& limits = {},
                                                Progress* progress = nullptr);

// Orders the links by importance, the larger first; ties by share, then by their ends.
void RankByImportance(std::vector<LinkImportance>& links);

}  // namespace netrel
