#pragma once

#include <cstdint>
#include <vector>

#include "FrontierCensus.h"
#include "FrontierOrder.h"
#include "FrontierTransfer.h"
#include "Progress.h"
#include "SquareMatrix.h"

namespace netrel {

// The connection probability of every pair of vertices of a connected graph for about as much
// work as one pair from each vertex, where computing the pairs one by one takes a pass for each.
//
// The states between groups of steps of one frontier order are shared by all pairs:
// - one pass forward without terminals gives the patterns after every group and the
//   probability of reaching each;
// - one pass backward gives, for each pattern and each two of its blocks, the probability that
//   the links still to come join them: a function of the pattern alone, whatever vertices the
//   blocks hold;
// - one pass forward from each vertex i, starting from the shared patterns of the group it
//   arrives in, marks i's block; a vertex v that arrives later is on the frontier after its
//   first group, and R_iv is the sum over the states there of the probability of the state
//   times that of the marked block joining v's block from there.
// Of any two vertices one arrives before the other leaves, so each pair is read off in the pass
// of the one that arrives first (and mirrored): R_ij = R_ji exactly. Every sum adds positive
// terms, in long double, as the pair-by-pair transfer does.
struct AllPairsSize {
    std::int64_t work = 0;    // states taken through a group, and states looked up, over all passes
    std::int64_t bytes = 0;   // the most memory held at once
    std::int64_t states = 0;  // the most states of one table
    double seconds = 0;       // the predicted time
};

// The size of the computation below, from the census of the order's groups (patterns without
// terminals), before computing anything. `vertices` is the graph's vertex count.
AllPairsSize AllPairsSizeOf(const FrontierOrder& order, int vertices,
                            const std::vector<frontier::StepCensus>& census, bool wideKeys);

// R_ij(p) for every pair of the vertices 1..`vertices` of a connected graph of at least two
// links, each vertex with two links or more; 1 on the diagonal. The progress hears of each
// group of the backward pass and of each vertex's pass.
SquareMatrix<long double> AllPairsProbability(const FrontierOrder& order, int vertices,
                                              long double p, bool wideKeys,
                                              Progress* progress = nullptr);
// The same with a probability of its own for each link: three factors for each step of the
// order (see Transfer::Expand).
SquareMatrix<long double> AllPairsProbability(const FrontierOrder& order, int vertices,
                                              const std::vector<long double>& factors,
                                              bool wideKeys, Progress* progress = nullptr);

}  // namespace netrel
