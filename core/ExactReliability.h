#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BlockTree.h"
#include "FrontierOrder.h"
#include "UnitGraph.h"

namespace netrel {

// The exact two-terminal reliability R_ij(p) of a simple graph: the probability that i and j
// are connected when every link works independently with probability p.
//
// The links are decided one by one in a frontier order. A state is the way the links taken so
// far join the vertices on the frontier, with the blocks of i and j marked; a state whose i and
// j blocks meet is counted as connected and leaves, one whose i or j block leaves the frontier
// alone is lost. Each state carries the probability of reaching it, a sum of products of p and
// 1 - p: only positive terms are added, so the result keeps nearly the full extended precision
// however small it is.
//
// The probability is the product over the blocks between i and j (see BlockTree) of the
// probability that each block joins the vertices it is entered and left at; a bridge gives p.
//
// Built once per graph: each block's order is chosen and its cost estimated up front, and a
// graph with a block whose frontier would need more states than the limit is refused before
// any computation.
class ExactReliability {
  public:
    // Most states the frontier may need at once; each takes up to about 150 bytes while a pair
    // is computed.
    static constexpr std::int64_t kStateLimit = std::int64_t{1} << 20;

    explicit ExactReliability(const UnitGraph& graph);

    // Whether the graph is within the limit, known without computing anything.
    bool withinLimit() const { return refusal_.empty(); }
    // The error message of a graph over the limit, empty within it.
    const std::string& refusal() const { return refusal_; }
    // The most states the computation of one pair can hold at once (an upper bound).
    std::int64_t estimatedStates() const { return estimatedStates_; }

    // R_ij(p) for the vertices i, j in 1..n and p in [0, 1]; 1 for i == j. Raises the refusal
    // for a graph over the limit, and an error for p outside [0, 1].
    long double probability(int i, int j, double p) const;

  private:
    // A block of two or more links, with its vertices numbered 1.. in their order in the block.
    struct BlockComputation {
        std::vector<int> vertices;
        FrontierOrder order;
    };

    void prepareBlock(const BlockTree::Block& block);
    long double blockProbability(int block, int from, int to, long double p) const;

    int n_;
    BlockTree tree_;
    std::vector<int> computationOf_;  // of each block: its computation, -1 for a bridge
    std::vector<BlockComputation> computations_;
    std::string refusal_;
    std::int64_t estimatedStates_ = 0;
};

}  // namespace netrel
