#include <algorithm>

#include "Error.h"
#include "ExactReliability.h"

// Every pair at once: each block's own pairs are computed once, and a pair of vertices in
// different blocks multiplies the values of the blocks between them through their cut vertices.
namespace netrel {

// Its order chosen and its patterns counted as the reduced block's are, within the same limits.
const ExactReliability::BlockComputation* ExactReliability::wholeBlock(
    const BlockComputation& computation) const {
    WholeBlock& whole = *computation.whole;
    std::call_once(whole.prepared, [&] {
        auto block = std::make_unique<BlockComputation>();
        block->block = computation.block;
        block->vertices = computation.vertices;
        prepareOrder(*block, BlockTree::GraphOf(tree_.blocks()[computation.block]), 0);
        if (block->refusal.empty())
            (void)countPatterns(*block);
        whole.computation = std::move(block);
    });
    return whole.computation->refusal.empty() ? whole.computation.get() : nullptr;
}

// The reduced block's passes take the pairs of its kept vertices, where every kept vertex has
// two reduced links (see ChainReduction::sharesPasses); a whole block's take every pair.
std::optional<AllPairsSize> ExactReliability::sharedPasses(
    const BlockComputation& computation) const {
    if (computation.chains && !computation.chains->sharesPasses())
        return std::nullopt;
    const int vertices = computation.chains ? computation.chains->graph().vertexCount()
                                            : static_cast<int>(computation.vertices.size());
    const AllPairsSize size =
        AllPairsSizeOf(computation.order, vertices, computation.census, computation.wide);
    if (size.bytes > limits_.memoryBytes)
        return std::nullopt;
    return size;
}

// The reduced block's passes with the pairs of a vertex inside a chain one by one, or the whole
// block's passes when they are predicted to take less time.
ExactReliability::AllPairsRoute ExactReliability::allPairsRoute(
    const BlockComputation& computation) const {
    AllPairsRoute route;
    const ChainReduction& chains = *computation.chains;
    if (const std::optional<AllPairsSize> shared = sharedPasses(computation)) {
        route.shared = &computation;
        route.cost = ExactCost{shared->states, shared->bytes, shared->seconds};
    }
    const int size = static_cast<int>(computation.vertices.size());
    for (int a = 1; a <= size; ++a) {
        for (int b = a + 1; b <= size; ++b) {
            if (route.shared && chains.keptNumber(a) != 0 && chains.keptNumber(b) != 0)
                continue;
            const ExactCost cost = blockPairCost(computation, a, b);
            route.cost.states = std::max(route.cost.states, cost.states);
            route.cost.bytes = std::max(route.cost.bytes, cost.bytes);
            route.cost.seconds += cost.seconds;
        }
    }
    if (!chains.reduces())
        return route;
    const BlockComputation* whole = wholeBlock(computation);
    const std::optional<AllPairsSize> shared =
        whole ? sharedPasses(*whole) : std::optional<AllPairsSize>();
    if (shared && shared->seconds < route.cost.seconds)
        return AllPairsRoute{whole, ExactCost{shared->states, shared->bytes, shared->seconds}};
    return route;
}

// The blocks one at a time: the memory is the dearest block's, the time all blocks'.
ExactCost ExactReliability::allPairsCost() const {
    ExactCost total;
    for (const BlockComputation& computation : computations_) {
        if (!computation.refusal.empty())
            continue;
        const ExactCost cost = allPairsRoute(computation).cost;
        total.states = std::max(total.states, cost.states);
        total.bytes = std::max(total.bytes, cost.bytes);
        total.seconds += cost.seconds;
    }
    return total;
}

// The table of a block's own pairs, by local numbers.
SquareMatrix<long double> ExactReliability::blockAllPairs(int block, long double p,
                                                          Progress* progress) const {
    const std::vector<int>& vertices = tree_.blocks()[block].vertices;
    const int size = static_cast<int>(vertices.size());
    const int at = computationOf_[block];
    const BlockComputation* computation = at >= 0 ? &computations_[at] : nullptr;
    const AllPairsRoute route = computation ? allPairsRoute(*computation) : AllPairsRoute{};
    if (route.shared && route.shared != computation)
        return AllPairsProbability(route.shared->order, size, p, route.shared->wide, progress);
    const ChainReduction* chains = computation ? &*computation->chains : nullptr;
    const bool allKept = chains && !chains->reduces();
    std::optional<SquareMatrix<long double>> kept;
    if (route.shared) {
        kept = AllPairsProbability(computation->order, chains->graph().vertexCount(),
                                   chains->Factors(computation->order, p), computation->wide,
                                   allKept ? progress : nullptr);
        if (allKept)
            return *kept;
    }
    SquareMatrix<long double> table(size);
    for (int a = 1; a <= size; ++a) {
        table(a, a) = 1;
        for (int c = a + 1; c <= size; ++c) {
            const bool shared = kept && chains->keptNumber(a) != 0 && chains->keptNumber(c) != 0;
            table(a, c) = table(c, a) =
                shared ? (*kept)(chains->keptNumber(a), chains->keptNumber(c))
                       : blockProbability(block, vertices[a - 1], vertices[c - 1], p);
        }
        Report(progress, a, size);
    }
    return table;
}

SquareMatrix<long double> ExactReliability::allPairs(double p, Progress* progress) const {
    checkArguments(p);
    if (!withinLimit())
        throw Error(refusal_);
    const auto& blocks = tree_.blocks();
    // The blocks of each vertex, and each block's table of its own pairs (local numbers).
    std::vector<std::vector<int>> blocksOf(static_cast<std::size_t>(n_) + 1);
    std::vector<SquareMatrix<long double>> tables;
    std::int64_t done = 0, total = 0;
    for (const BlockTree::Block& block : blocks) {
        const std::int64_t size = static_cast<std::int64_t>(block.vertices.size());
        total += size * (size - 1) / 2;
    }
    for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
        for (const int v : blocks[b].vertices)
            blocksOf[v].push_back(b);
        const std::int64_t size = static_cast<std::int64_t>(blocks[b].vertices.size());
        PartProgress blockProgress(progress, done, size * (size - 1) / 2, total);
        tables.push_back(blockAllPairs(b, p, &blockProgress));
        done += size * (size - 1) / 2;
    }
    SquareMatrix<long double> result(n_);
    std::vector<long double> value(static_cast<std::size_t>(n_) + 1);
    std::vector<bool> reached(static_cast<std::size_t>(n_) + 1), entered(blocks.size());
    std::vector<int> queue;
    for (int s = 1; s <= n_; ++s) {
        // Outward from s through the tree of blocks: a vertex's value is its entry vertex's
        // times the block's, multiplied in the order of the blocks from s, as probability()
        // does for s below the other end.
        std::fill(reached.begin(), reached.end(), false);
        std::fill(entered.begin(), entered.end(), false);
        reached[s] = true;
        value[s] = 1;
        queue.assign(1, s);
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const int c = queue[at];
            for (const int b : blocksOf[c]) {
                if (entered[b])
                    continue;
                entered[b] = true;
                const std::vector<int>& vertices = blocks[b].vertices;
                const int from = static_cast<int>(
                    std::lower_bound(vertices.begin(), vertices.end(), c) - vertices.begin());
                for (int k = 0; k < static_cast<int>(vertices.size()); ++k) {
                    const int v = vertices[k];
                    if (reached[v])
                        continue;
                    reached[v] = true;
                    value[v] = value[c] * tables[b](from + 1, k + 1);
                    queue.push_back(v);
                }
            }
        }
        result(s, s) = 1;
        for (int t = s + 1; t <= n_; ++t)
            result(s, t) = result(t, s) = reached[t] ? value[t] : 0;
    }
    return result;
}

}  // namespace netrel
