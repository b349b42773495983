#include "ExactReliability.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "Error.h"
#include "FrontierStates.h"
#include "Messages.h"

namespace netrel {
namespace {

using namespace frontier;

// The pair a computation follows; vertex 0 (none) follows no pair and counts the patterns only.
struct Terminals {
    int source = 0;
    int target = 0;
};

// Puts a vertex that reaches the frontier into its slot as a block of its own, and marks it
// when it is a terminal.
std::uint64_t Enter(std::uint64_t key, int vertex, int slot, const Terminals& terminals) {
    const auto s = static_cast<std::uint64_t>(slot);
    key ^= (kNone ^ s) << (4 * slot);
    if (vertex == terminals.source)
        key ^= (kNone ^ s) << (4 * kSourceNibble);
    if (vertex == terminals.target)
        key ^= (kNone ^ s) << (4 * kTargetNibble);
    return key;
}

// Empties the slot of a vertex that leaves the frontier. Its block is renamed after its next
// lowest slot; a block with no slot left is gone, and so is the state if that block holds a
// terminal (nothing can join it any more): then kVacant.
std::uint64_t Leave(std::uint64_t key, int slot) {
    const auto s = static_cast<std::uint64_t>(slot);
    const std::uint64_t block = Nibble(key, slot);
    key |= kNone << (4 * slot);
    if (block != s)
        return key;
    const std::uint64_t sameBlock = EqualNibbles(key, s);
    const std::uint64_t slotsLeft = sameBlock & kSlotLowBits;
    if (slotsLeft == 0)
        return sameBlock == 0 ? key : FrontierStates::kVacant;
    const auto next = static_cast<std::uint64_t>(std::countr_zero(slotsLeft) / 4);
    return Replace(key, sameBlock, s, next);
}

std::uint64_t LeaveAfter(std::uint64_t key, const FrontierStep& step) {
    if (step.leavesU)
        key = Leave(key, step.slotU);
    if (step.leavesV && key != FrontierStates::kVacant)
        key = Leave(key, step.slotV);
    return key;
}

bool Joined(std::uint64_t key) {
    const std::uint64_t source = Nibble(key, kSourceNibble);
    return source != kNone && source == Nibble(key, kTargetNibble);
}

// What a run leaves: the probability of the states that joined the terminals, and the bound
// on the states it met (the largest sum over a step's patterns of (blocks + 1)^2, the ways to
// mark a source and a target block in them).
struct RunResult {
    long double joined = 0;
    std::int64_t markedBound = 0;
    bool overLimit = false;
};

// Decides the links of the order one by one, those of the terminals' component only when
// there are terminals. With `bounding`, measures the marked bound and stops above the limit.
RunResult Run(const FrontierOrder& order, const Terminals& terminals, long double p,
              bool bounding) {
    const long double q = 1 - p;
    const int component = terminals.source != 0 ? order.component[terminals.source] : 0;
    RunResult result;
    FrontierStates current, next;
    current.reset(1);
    current.add(kNoVertices, 1);
    for (const FrontierStep& step : order.steps) {
        if (component != 0 && order.component[step.u] != component)
            continue;
        next.reset(current.size());
        current.forEach([&](std::uint64_t key, long double mass) {
            if (step.entersU)
                key = Enter(key, step.u, step.slotU, terminals);
            if (step.entersV)
                key = Enter(key, step.v, step.slotV, terminals);
            const std::uint64_t a = Nibble(key, step.slotU), b = Nibble(key, step.slotV);
            if (a == b) {  // already joined: taken or not, the link changes nothing
                if (const std::uint64_t kept = LeaveAfter(key, step);
                    kept != FrontierStates::kVacant)
                    next.add(kept, mass);
                return;
            }
            if (const std::uint64_t skipped = LeaveAfter(key, step);
                skipped != FrontierStates::kVacant)
                next.add(skipped, mass * q);
            const std::uint64_t taken = Join(key, a, b);
            if (Joined(taken)) {
                result.joined += mass * p;
            } else if (const std::uint64_t kept = LeaveAfter(taken, step);
                       kept != FrontierStates::kVacant) {
                next.add(kept, mass * p);
            }
        });
        std::swap(current, next);
        if (bounding) {
            std::int64_t bound = 0;
            current.forEach([&](std::uint64_t key, long double) {
                const std::int64_t blocks = BlockCount(key);
                bound += (blocks + 1) * (blocks + 1);
            });
            result.markedBound = std::max(result.markedBound, bound);
            if (bound > ExactReliability::kStateLimit) {
                result.overLimit = true;
                return result;
            }
        }
        if (current.size() == 0)
            break;
    }
    return result;
}

// Sum over the partitions of a w-element frontier of (blocks + 1)^2: the marked states a
// frontier of w slots can hold whatever the graph, from the Stirling numbers S(w, b).
std::int64_t WidthBound(int w) {
    std::vector<std::vector<std::int64_t>> stirling(w + 1, std::vector<std::int64_t>(w + 1, 0));
    stirling[0][0] = 1;
    for (int k = 1; k <= w; ++k) {
        for (int b = 1; b <= k; ++b)
            stirling[k][b] = b * stirling[k - 1][b] + stirling[k - 1][b - 1];
    }
    std::int64_t bound = 0;
    for (int b = 0; b <= w; ++b)
        bound += stirling[w][b] * (b + 1) * (b + 1);
    return bound;
}

// The number of a vertex within a block: its place in the block's sorted vertices, from 1.
int LocalNumber(const std::vector<int>& vertices, int v) {
    return static_cast<int>(std::lower_bound(vertices.begin(), vertices.end(), v) -
                            vertices.begin()) +
           1;
}

// The simple graph of a block's links, in the block's own numbers.
UnitGraph BlockGraph(const BlockTree::Block& block) {
    const int n = static_cast<int>(block.vertices.size());
    SquareMatrix<std::int64_t> links(n);
    for (const auto& [u, v] : block.edges) {
        const int a = LocalNumber(block.vertices, u), b = LocalNumber(block.vertices, v);
        links(a, b) = links(b, a) = 1;
    }
    return *UnitGraph::FromCounts(links, n);
}

}  // namespace

ExactReliability::ExactReliability(const UnitGraph& graph) : n_(graph.vertexCount()), tree_(graph) {
    for (const BlockTree::Block& block : tree_.blocks()) {
        if (block.edges.size() == 1) {
            computationOf_.push_back(-1);
            continue;
        }
        computationOf_.push_back(static_cast<int>(computations_.size()));
        prepareBlock(block);
        if (!withinLimit())
            return;
    }
}

// A frontier wider than the keys hold is refused at once. Otherwise the states of any block of
// that width are few enough, or the patterns the block's frontier really meets are counted in
// a run without terminals, which stops as soon as the bound passes the limit.
void ExactReliability::prepareBlock(const BlockTree::Block& block) {
    BlockComputation computation{block.vertices, FrontierOrder::Choose(BlockGraph(block), kSlots)};
    if (computation.order.width > kSlots) {
        refusal_ = messages::ExactFrontierTooWide(kSlots);
        return;
    }
    std::int64_t states = WidthBound(computation.order.width);
    if (states > kStateLimit) {
        const RunResult dry = Run(computation.order, Terminals{}, 0.5L, true);
        states = dry.markedBound;
        if (dry.overLimit)
            refusal_ = messages::ExactTooManyStates(kStateLimit);
    }
    estimatedStates_ = std::max(estimatedStates_, states);
    computations_.push_back(std::move(computation));
}

long double ExactReliability::blockProbability(int block, int from, int to, long double p) const {
    const int at = computationOf_[block];
    if (at < 0)
        return p;
    const BlockComputation& computation = computations_[at];
    const int a = LocalNumber(computation.vertices, from);
    const int b = LocalNumber(computation.vertices, to);
    return Run(computation.order, Terminals{std::min(a, b), std::max(a, b)}, p, false).joined;
}

long double ExactReliability::probability(int i, int j, double p) const {
    if (i < 1 || i > n_ || j < 1 || j > n_)
        throw std::out_of_range("no such vertex");
    if (!(p >= 0 && p <= 1))
        throw Error(messages::kExactProbabilityRange);
    if (!withinLimit())
        throw Error(refusal_);
    if (i == j)
        return 1;
    // The same order of operations for (i, j) and (j, i): the table comes out symmetric.
    const std::vector<BlockTree::Passage> passages = tree_.path(std::min(i, j), std::max(i, j));
    if (passages.empty())  // not connected
        return 0;
    long double product = 1;
    for (const BlockTree::Passage& passage : passages)
        product *= blockProbability(passage.block, passage.from, passage.to, p);
    return product;
}

}  // namespace netrel
