/*
 * Predicts states, bytes and seconds from the blocks' censuses, without running a transfer. Blocks
 * and pairs are taken to run one after another, so states and bytes combine by the largest and
 * seconds by the sum. The pair methods follow the tree path and combine blockPairCost over its
 * blocks; the refusal methods give a message for what is over a limit and an empty string
 * otherwise.
 */
#include <algorithm>
#include <stdexcept>

#include "ExactCostModel.h"
#include "ExactReliability.h"
#include "Messages.h"

// The predicted cost of pairs and runs of pairs, and the refusals of those over the limits.
namespace netrel {

using namespace exact_cost;

// Before either terminal leaves the frontier a pair's states are at most the patterns, until
// the second leaves the blocks its first may be in, then the ordered pairs of those with another
// block (see StepCensus).
ExactCost ExactReliability::blockPairCost(const BlockComputation& computation, int a, int b) const {
    const int steps = static_cast<int>(computation.census.size());
    ExactCost cost;
    std::int64_t work = 0;
    for (int k = 0; k < steps; ++k) {
        // A terminal counts as gone from its departure step on, that step included. The peak of
        // the states sets the memory and their sum the time: 10, 40 and 20 states give 40 and 70.
        const std::int64_t states = PairStatesAfter(
            computation.census[k], {k >= computation.departure[a], computation.lane[a]},
            {k >= computation.departure[b], computation.lane[b]});
        cost.states = std::max(cost.states, states);
        work += states;
    }
    cost.bytes = BytesOf(cost.states, computation.wide);
    cost.seconds = static_cast<double>(work) * SecondsPerState(computation.wide) +
                   PairSetUpSeconds(tree_.blocks()[computation.block].edges.size());
    return cost;
}

// The cost of the block's dearest pair: both terminals on the frontier from the start.
ExactCost ExactReliability::blockWorstCost(const BlockComputation& computation) const {
    ExactCost cost;
    for (const StepCensus& step : computation.census)
        cost.states = std::max({cost.states, step.patterns, step.blockPairs});
    cost.bytes = BytesOf(cost.states, computation.wide);
    // The two kinds are summed apart and the larger sum taken, not the larger at each step:
    // patterns 5 and 9 with block pairs 8 and 2 give 14, not 17.
    std::int64_t patterns = 0, blockPairs = 0;
    for (const StepCensus& step : computation.census) {
        patterns += step.patterns;
        blockPairs += step.blockPairs;
    }
    cost.seconds =
        static_cast<double>(std::max(patterns, blockPairs)) * SecondsPerState(computation.wide);
    return cost;
}

// A cost over both limits is reported as memory; one equal to a limit passes.
std::string ExactReliability::costRefusal(const ExactCost& cost) const {
    if (cost.bytes > limits_.memoryBytes)
        return messages::ExactMemoryOver(cost.bytes, limits_.memoryBytes);
    if (cost.seconds > limits_.seconds)
        return messages::ExactTimeOver(cost.seconds, limits_.seconds);
    return {};
}

ExactCost ExactReliability::pairCost(int i, int j) const {
    if (i < 1 || i > n_ || j < 1 || j > n_)
        throw std::out_of_range("no such vertex");
    ExactCost cost;
    if (i == j)
        return cost;
    // Starting from the lower vertex makes both orders of a pair cost the same. An unconnected
    // pair has no passages and costs nothing.
    for (const BlockTree::Passage& passage : tree_.path(std::min(i, j), std::max(i, j))) {
        const int at = computationOf_[passage.block];
        if (at < 0)
            continue;
        const BlockComputation& computation = computations_[at];
        // A refused block adds nothing, so a low cost does not mean that the pair is accepted.
        if (!computation.refusal.empty())
            continue;
        const ExactCost block =
            blockPairCost(computation, BlockTree::LocalNumber(computation.vertices, passage.from),
                          BlockTree::LocalNumber(computation.vertices, passage.to));
        cost.states = std::max(cost.states, block.states);
        cost.bytes = std::max(cost.bytes, block.bytes);  // one block at a time
        cost.seconds += block.seconds;
    }
    return cost;
}

std::string ExactReliability::pairRefusal(int i, int j) const {
    if (i < 1 || i > n_ || j < 1 || j > n_)
        throw std::out_of_range("no such vertex");
    if (i == j)
        return {};
    // Refused blocks are looked for first because pairCost leaves them out.
    for (const BlockTree::Passage& passage : tree_.path(std::min(i, j), std::max(i, j))) {
        const int at = computationOf_[passage.block];
        if (at >= 0 && !computations_[at].refusal.empty())
            return computations_[at].refusal;
    }
    return costRefusal(pairCost(i, j));
}

// A pair listed twice counts twice, and a vertex out of range throws from pairCost.
ExactCost ExactReliability::pairsCost(const std::vector<std::pair<int, int>>& pairs) const {
    ExactCost total;
    for (const auto& [i, j] : pairs) {
        const ExactCost cost = pairCost(i, j);
        total.states = std::max(total.states, cost.states);
        total.bytes = std::max(total.bytes, cost.bytes);
        total.seconds += cost.seconds;
    }
    return total;
}

// Tests the time alone: the bytes of a run are those of its dearest pair, which pairRefusal tests
// pair by pair.
std::string ExactReliability::runRefusal(const ExactCost& cost) const {
    if (cost.seconds > limits_.seconds)
        return messages::ExactRunTooLong(cost.seconds, limits_.seconds);
    return {};
}

}  // namespace netrel
