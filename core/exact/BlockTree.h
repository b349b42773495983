#pragma once

#include <utility>
#include <vector>

#include "UnitGraph.h"

namespace netrel {

// The blocks of a simple graph (its 2-connected pieces and its bridges, each link in exactly
// one) and the tree they form with the cut vertices, the vertices shared by blocks. Every
// simple path from i to j keeps to the blocks on the tree path between them, entering and
// leaving each at a cut vertex (or at i and j), so whether i and j are connected depends on
// those blocks alone, each independently of the others.
class BlockTree {
  public:
    struct Block {
        std::vector<int> vertices;               // by increasing number
        std::vector<std::pair<int, int>> edges;  // the links, as vertex numbers
    };

    // A block on the way from i to j, entered at `from` and left at `to`.
    struct Passage {
        int block = 0;
        int from = 0;
        int to = 0;
    };

    explicit BlockTree(const UnitGraph& graph);

    // The simple graph of a block's links, its vertices numbered 1.. in the block's order.
    static UnitGraph GraphOf(const Block& block);
    // The number of the vertex v within a block: its place among the block's vertices (sorted),
    // from 1.
    static int LocalNumber(const std::vector<int>& vertices, int v);

    const std::vector<Block>& blocks() const { return blocks_; }

    // The blocks from i to j in order; none when i == j or when they are not connected.
    std::vector<Passage> path(int i, int j) const;

  private:
    void findBlocks(const UnitGraph& graph);
    void buildTree(int n);
    int nodeOf(int v) const;

    std::vector<Block> blocks_;
    // Tree nodes: the blocks 0..B-1, then one node for each cut vertex.
    std::vector<int> cutNode_;     // of each vertex (1..n): its node, -1 if not a cut vertex
    std::vector<int> homeBlock_;   // of each vertex: a block holding it, -1 if isolated
    std::vector<int> nodeVertex_;  // of each cut-vertex node: the vertex
    std::vector<int> parent_, depth_;
};

}  // namespace netrel
