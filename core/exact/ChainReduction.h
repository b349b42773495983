#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "FrontierOrder.h"
#include "FrontierTransfer.h"
#include "UnitGraph.h"

namespace netrel {

// A block with its chains of vertices of two links collapsed: the frontier transfer then runs
// over the vertices of three links or more alone, each link between two of them standing for
// all the chains that join them (series, then parallel).
//
// A chain of L links works with probability p^L; the chains and the link between the same two
// vertices join them unless every one fails. Both the working and the failing probability of
// each link are kept, each a sum of positive terms, so that neither loses precision near p = 0
// or p = 1.
//
// The reduction is one for all pairs: the order and the census of the reduced graph serve every
// pair of the block. A pair with a terminal inside a chain puts it back for its own transfer:
// the link of its chains gives way, in the same group of steps, to the terminal's two pieces of
// its chain (and to the other chains, as one link). The frontier after each group is the same
// as without it, so that the census still bounds the pair's states; a terminal put back holds
// a slot only within that group.
class ChainReduction {
  public:
    // A chain between two kept vertices, its inner vertices (block numbers) from the lower kept
    // vertex on; no inner vertex for the link between them.
    struct Strand {
        std::vector<int> inner;
        int links() const { return static_cast<int>(inner.size()) + 1; }
    };
    // The chains between two kept vertices (reduced numbers, low < high): one link of the
    // reduced graph.
    struct Bundle {
        int low = 0, high = 0;
        std::vector<Strand> strands;
    };

    // The transfer of one pair: the order (the reduced one, or its copy with the terminals put
    // back), the terminals in its numbers, and three factors for each step.
    struct PairPlan {
        FrontierOrder order;
        frontier::Terminals terminals;
        std::vector<long double> factors;
    };

    // Reduces a connected block of two or more links (vertices 1..n). A block without a vertex
    // of three links, a ring, keeps its vertex 1 and the lowest neighbour of it.
    explicit ChainReduction(const UnitGraph& block);

    // The graph of the kept vertices, numbered 1.. in the order of their block numbers.
    const UnitGraph& graph() const { return graph_; }
    // Whether any vertex lies inside a chain.
    bool reduces() const { return reduces_; }
    // Whether every kept vertex has two reduced links or more and there are two links or more:
    // the shared passes of every pair (AllPairsProbability) take the reduced graph.
    bool sharesPasses() const;
    int blockVertexCount() const { return static_cast<int>(keptNumber_.size()) - 1; }
    // The reduced number of a block vertex, 0 for one inside a chain.
    int keptNumber(int vertex) const { return keptNumber_[vertex]; }
    // The kept vertices (reduced numbers, low < high) at the ends of the chain a vertex inside
    // one lies in.
    std::pair<int, int> chainEnds(int vertex) const {
        const Bundle& bundle = bundles_[place_[vertex].bundle];
        return {bundle.low, bundle.high};
    }

    // The group of steps of the reduced order each block vertex arrives in: a kept vertex's
    // own, the group of its chains' link for a vertex inside one. `arrival` holds the kept
    // vertices' groups by reduced number.
    std::vector<int> BlockArrivals(const FrontierOrder& order,
                                   const std::vector<int>& arrival) const;

    // The factors of the reduced order's steps with every block link working with probability
    // p.
    std::vector<long double> Factors(const FrontierOrder& order, long double p) const;

    // The transfer of the pair of block vertices a != b over the reduced order.
    PairPlan ForPair(const FrontierOrder& order, int a, int b, long double p) const;

    // The slots a pair's transfer may take beyond the reduced order's width.
    static constexpr int kExtraSlots = 2;

  private:
    struct Place {                                  // of a vertex inside a chain
        int bundle = -1, strand = 0, position = 0;  // position: links from the bundle's low end
    };
    struct Link {
        int u = 0, v = 0;
        long double works = 0, fails = 0;
    };

    // A terminal put back: its number in the pair's transfer and its block number.
    struct PutBack {
        int number = 0, vertex = 0;
    };

    UnitGraph collapse(const UnitGraph& block);
    int bundleOf(int u, int v) const;
    // The link of the bundle's chains but the skipped ones (none when all are).
    static Link BundleLink(const Bundle& bundle, long double p, const std::vector<bool>& skipped);
    // The links that stand for the bundle in a pair's transfer: the chains without a terminal
    // as one link, then the pieces of each chain between its ends and its terminals.
    std::vector<Link> putBack(const Bundle& bundle, const std::vector<PutBack>& terminals,
                              long double p) const;

    std::vector<int> keptNumber_;  // of each block vertex
    std::vector<Place> place_;     // of each block vertex
    std::vector<Bundle> bundles_;  // by (low, high)
    bool reduces_ = false;
    UnitGraph graph_;  // made last, from the others
};

}  // namespace netrel
