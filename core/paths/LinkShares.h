#pragma once

#include <cstdint>
#include <vector>

namespace netrel {

class SparseGraph;
class UnitGraph;

// The share of one link in the shortest paths between two vertices: the number of shortest
// paths that use it divided by all of them. As p -> 0 the Birnbaum importance of the link for
// the pair tends to share * C * p^(D-1), so the share ranks the links that matter at small p.
struct LinkShare {
    std::int32_t u = 0;  // the link's ends, u < v
    std::int32_t v = 0;
    double share = 0;  // in [0, 1]; 0 for a link on no shortest path
};

// The shares of every link for the pair (i, j), links in the order of their smaller end, then of
// the larger. Found from the breadth-first distances and path counts from i and from j: a link
// u-v lies on a shortest path exactly when dist_i(u) + 1 + dist_j(v) = D, and then carries
// count_i(u) * count_j(v) of them. No paths are listed, so the cost is two searches, and the
// counts are kept in long double, whose ratios stay within a few units in the last place even
// where the counts pass 64 bits. Every share is 0 when i = j or j cannot be reached.
std::vector<LinkShare> ShortestPathShares(const UnitGraph& graph, int i, int j);
std::vector<LinkShare> ShortestPathShares(const SparseGraph& graph, std::int32_t i, std::int32_t j);

}  // namespace netrel
