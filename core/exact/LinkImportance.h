#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ExactReliability.h"
#include "Progress.h"
#include "UnitGraph.h"

namespace netrel {

// The derivative of a probability with respect to one link's probability, and the sum of the
// sizes of the terms it was added up from.
struct LinkDerivative {
    long double value = 0;
    long double magnitude = 0;
};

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
    // The upper end of its 95 % interval where it is estimated, the importance itself where it
    // is computed: for a link no sample found deciding the connection, what the samples not
    // seen could add (ImportanceEstimate).
    long double high = 0;
};

// The importance of every link of a plain graph for the pair (i, j) at the link probability p
// in [0, 1], links in the order of ShortestPathShares.
//
// R is linear in each link's own probability p_e: R = p_e R(up) + (1 - p_e) R(down), so the
// importance is the derivative dR/dp_e, found for every link at once by one forward and one
// backward pass of the frontier transfer over each block between i and j (BlockTree.h). Every
// other link's importance is 0 with no computation, and so is every link's when i = j or when
// i and j are not connected. At p = 0 only a link joining i and j directly matters, by 1.
//
// Raises the exact method's refusal of the pair, a refusal when the passes are predicted to
// take longer than the time limit, and one when the states they keep pass the memory limit.
std::vector<LinkImportance> ExactLinkImportance(const UnitGraph& graph, int i, int j, double p,
                                                const ExactLimits& limits = {},
                                                Progress* progress = nullptr);
// The same with the graph's exact method already made with these limits.
std::vector<LinkImportance> ExactLinkImportance(const UnitGraph& graph,
                                                const ExactReliability& whole, int i, int j,
                                                double p, const ExactLimits& limits = {},
                                                Progress* progress = nullptr);

// The importance of every link, or why it cannot be had.
struct ImportanceAnswer {
    std::vector<LinkImportance> links;  // the importance 0 throughout when refused
    std::string refusal;                // empty when the importance is there
};

// ExactLinkImportance with its refusal as an answer rather than an error.
ImportanceAnswer FindLinkImportance(const UnitGraph& graph, const ExactReliability& whole, int i,
                                    int j, double p, const ExactLimits& limits = {},
                                    Progress* progress = nullptr);

// Why ExactLinkImportance would refuse the pair with the graph's exact method made with these
// limits, told before any computation; empty when it would not. The memory the passes keep is
// known only as they go.
std::string ImportanceRefusal(const ExactReliability& whole, int i, int j,
                              const ExactLimits& limits = {});

// Orders the links by importance, the larger first; ties by share, then by their ends.
void RankByImportance(std::vector<LinkImportance>& links);

}  // namespace netrel
