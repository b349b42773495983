/*
 * Splits a graph into its blocks and answers which blocks a route between two vertices passes
 * through. The constructor first finds the blocks by depth-first search, then joins them through
 * their cut vertices into a forest with parent and depth links. A path query climbs those links
 * from both ends until they meet. Blocks and cut vertices share one node numbering, blocks first,
 * so comparing a node with the block count tells them apart.
 */
#include "BlockTree.h"

#include <algorithm>

namespace netrel {
namespace {

// A vertex on the depth-first stack and the next of its neighbours to look at.
struct Frame {
    int vertex;
    int parent;
    std::size_t next;
};

}  // namespace

// Renumbers the block's vertices 1..n by their place in its sorted vertex list and sets both
// directions of each link, keeping the matrix symmetric.
UnitGraph BlockTree::GraphOf(const Block& block) {
    const int n = static_cast<int>(block.vertices.size());
    SquareMatrix<std::int64_t> links(n);
    for (const auto& [u, v] : block.edges) {
        const int a = LocalNumber(block.vertices, u), b = LocalNumber(block.vertices, v);
        links(a, b) = links(b, a) = 1;
    }
    return *UnitGraph::FromCounts(links, n);
}

// Binary search, so the list must be sorted and contain v: in {3, 5, 9}, vertex 5 becomes 2.
int BlockTree::LocalNumber(const std::vector<int>& vertices, int v) {
    const auto at = std::lower_bound(vertices.begin(), vertices.end(), v);
    return static_cast<int>(at - vertices.begin()) + 1;
}

BlockTree::BlockTree(const UnitGraph& graph) {
    findBlocks(graph);
    buildTree(graph.vertexCount());
}

// Depth-first search keeping the links met on a stack: when a vertex's subtree cannot reach
// above its parent (low >= the parent's discovery time), the links above and including the
// tree link to it form a block.
void BlockTree::findBlocks(const UnitGraph& graph) {
    const int n = graph.vertexCount();
    // Discovery times start at 1, leaving 0 to mean not yet visited.
    std::vector<int> discovered(static_cast<std::size_t>(n) + 1, 0), low(discovered);
    std::vector<std::pair<int, int>> links;
    std::vector<Frame> stack;
    int clock = 0;
    for (int root = 1; root <= n; ++root) {
        if (discovered[root] != 0)
            continue;
        discovered[root] = low[root] = ++clock;
        stack.push_back({root, 0, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const int v = frame.vertex;
            const auto neighbours = graph.neighbours(v);
            if (frame.next < neighbours.size()) {
                // The index advances before any push, because push_back may move the frames and
                // leave the reference dangling.
                const int w = neighbours[frame.next++];
                if (discovered[w] == 0) {
                    links.emplace_back(v, w);
                    discovered[w] = low[w] = ++clock;
                    stack.push_back({w, v, 0});
                } else if (w != frame.parent && discovered[w] < discovered[v]) {
                    // Testing discovery times records a non-tree link once, from its later end;
                    // seen from the earlier end it is skipped.
                    links.emplace_back(v, w);
                    low[v] = std::min(low[v], discovered[w]);
                }
                continue;
            }
            stack.pop_back();
            if (stack.empty())
                continue;
            const int u = stack.back().vertex;
            low[u] = std::min(low[u], low[v]);
            // Take links 1-2, 2-3, 1-3, 3-4, searched from 1 in ascending order. Vertex 4 has low
            // 4 >= 3, so 3-4 closes a block; vertex 3 has low 1 < 2, so its links stay stacked
            // until vertex 2, with low 1 >= 1, closes {1, 2, 3}.
            if (low[v] < discovered[u])
                continue;
            Block block;
            std::pair<int, int> link;
            // The loop ends because (u, v) was pushed in this direction when v was discovered,
            // below all links of v's subtree.
            do {
                link = links.back();
                links.pop_back();
                block.edges.push_back(link);
                block.vertices.push_back(link.first);
                block.vertices.push_back(link.second);
            } while (link != std::pair<int, int>(u, v));
            std::sort(block.vertices.begin(), block.vertices.end());
            block.vertices.erase(std::unique(block.vertices.begin(), block.vertices.end()),
                                 block.vertices.end());
            blocks_.push_back(std::move(block));
        }
    }
}

// Links each block to its cut vertices and roots every tree at one of its blocks.
void BlockTree::buildTree(int n) {
    const int blockCount = static_cast<int>(blocks_.size());
    std::vector<int> blocksOf(static_cast<std::size_t>(n) + 1, 0);
    // A vertex without links lies in no block and keeps -1, which path() answers with an empty
    // result.
    homeBlock_.assign(static_cast<std::size_t>(n) + 1, -1);
    for (int b = 0; b < blockCount; ++b) {
        for (const int v : blocks_[b].vertices) {
            ++blocksOf[v];
            homeBlock_[v] = b;
        }
    }
    cutNode_.assign(static_cast<std::size_t>(n) + 1, -1);
    nodeVertex_.assign(static_cast<std::size_t>(blockCount), 0);
    for (int v = 1; v <= n; ++v) {
        if (blocksOf[v] >= 2) {
            cutNode_[v] = static_cast<int>(nodeVertex_.size());
            nodeVertex_.push_back(v);
        }
    }
    const std::size_t nodes = nodeVertex_.size();
    std::vector<std::vector<int>> adjacent(nodes);
    for (int b = 0; b < blockCount; ++b) {
        for (const int v : blocks_[b].vertices) {
            if (cutNode_[v] >= 0) {
                adjacent[b].push_back(cutNode_[v]);
                adjacent[cutNode_[v]].push_back(b);
            }
        }
    }
    parent_.assign(nodes, -1);
    depth_.assign(nodes, -1);
    std::vector<int> queue;
    // Starting from blocks alone reaches the cut vertices too, since each is adjacent to at least
    // two blocks.
    for (int root = 0; root < blockCount; ++root) {
        if (depth_[root] >= 0)
            continue;
        depth_[root] = 0;
        queue.assign(1, root);
        // Indexed because the queue grows during the walk.
        for (std::size_t at = 0; at < queue.size(); ++at) {
            for (const int next : adjacent[queue[at]]) {
                if (depth_[next] < 0) {
                    depth_[next] = depth_[queue[at]] + 1;
                    parent_[next] = queue[at];
                    queue.push_back(next);
                }
            }
        }
    }
}

int BlockTree::nodeOf(int v) const {
    return cutNode_[v] >= 0 ? cutNode_[v] : homeBlock_[v];
}

// For links 1-2 and 2-3, path(1, 3) visits block {1, 2}, cut vertex 2 and block {2, 3}, giving
// passages 1 to 2 and 2 to 3. Equal ends give none.
std::vector<BlockTree::Passage> BlockTree::path(int i, int j) const {
    int a = nodeOf(i), b = nodeOf(j);
    if (i == j || a < 0 || b < 0)
        return {};
    // Climb from both ends to the common ancestor; `down` collects j's side in reverse.
    std::vector<int> up, down;
    while (a != b && depth_[a] >= 0 && depth_[b] >= 0) {
        // The deeper end climbs, so neither passes the common ancestor; on a tie a moves first and
        // b follows.
        if (depth_[a] >= depth_[b]) {
            up.push_back(a);
            a = parent_[a];
        } else {
            down.push_back(b);
            b = parent_[b];
        }
        if (a < 0 || b < 0)
            return {};  // different trees
    }
    up.push_back(a);
    up.insert(up.end(), down.rbegin(), down.rend());
    const int blockCount = static_cast<int>(blocks_.size());
    std::vector<Passage> passages;
    int entry = i;
    for (std::size_t k = 0; k < up.size(); ++k) {
        if (up[k] >= blockCount) {
            entry = nodeVertex_[up[k]];
            continue;
        }
        // Blocks and cut vertices alternate along the path, so the node after a block is the cut
        // vertex it is left by.
        const int exit = k + 1 < up.size() ? nodeVertex_[up[k + 1]] : j;
        passages.push_back({up[k], entry, exit});
    }
    return passages;
}

}  // namespace netrel
