#pragma once

#include <cstdint>

#include "SquareMatrix.h"
#include "UnitGraph.h"

namespace netrel {

// The second-order coefficient of the connectivity probability of every pair of a simple graph.
// When every link works with probability p, the probability that i and j are connected is
//   R(p) = C p^D + W p^(D+1) + O(p^(D+2)),
// D the distance and C the number of shortest paths. W is the number of walks of length D + 1
// from i to j; each of them is a simple path one edge longer than the shortest (a repeated
// vertex would leave a walk shorter than D), so W is 0 in a bipartite graph.
class SecondOrderTerms {
  public:
    // W where j cannot be reached from i.
    static constexpr std::int64_t kUnreachable = -1;
    // W where it exceeds the signed 64-bit range: that pair alone has no W to show.
    static constexpr std::int64_t kBeyondRange = -2;

    // W[i][j] for every pair, 0 on the diagonal.
    static SquareMatrix<std::int64_t> Count(const UnitGraph& graph);
};

// The estimate corrected by the second-order term, C p^D + W p^(D+1), in extended precision;
// p <= 1 keeps it within range.
long double Corrected(std::int64_t c, std::int64_t w, std::int32_t d, double p);

}  // namespace netrel
