#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AllPairsTransfer.h"
#include "BlockTree.h"
#include "ChainReduction.h"
#include "FrontierCensus.h"
#include "FrontierOrder.h"
#include "FrontierTransfer.h"
#include "Progress.h"
#include "SquareMatrix.h"
#include "UnitGraph.h"

namespace netrel {

// What the exact method may spend: the memory its states take at once, and the time a
// computation (one pair, or a whole run of pairs) is predicted to take.
struct ExactLimits {
    static constexpr std::int64_t kDefaultMemory = std::int64_t{2} << 30;
    static constexpr double kDefaultSeconds = 60;
    std::int64_t memoryBytes = kDefaultMemory;
    double seconds = kDefaultSeconds;
    // The time the census of the frontier's patterns may take before any pair is computed,
    // counted in its work: a graph whose census alone would pass it is refused.
    double countingSeconds = 1;
};

// The predicted cost of a computation: the most states held at once (an upper bound), the
// memory they take, and the time.
struct ExactCost {
    std::int64_t states = 0;
    std::int64_t bytes = 0;
    double seconds = 0;
};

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
// Within a block the chains of vertices of two links are collapsed first (see ChainReduction):
// the transfer runs over the vertices of three links or more, each link with a probability of
// its own, and a pair's terminal inside a chain is put back for that pair alone.
//
// Built once per graph: each block's order is chosen and the patterns of its frontier counted
// up front, which bounds the states, the memory and the time of every pair before any of them
// is computed. The counting itself stops as soon as it passes the limits, and a block whose
// frontier cannot be narrow enough is refused before any order is tried.
class ExactReliability {
  public:
    explicit ExactReliability(const UnitGraph& graph, const ExactLimits& limits = {});

    // Whether every pair is within the limits, known without computing anything.
    bool withinLimit() const { return refusal_.empty(); }
    // The error message of the first pair over the limits, empty when every pair is within.
    const std::string& refusal() const { return refusal_; }
    // The most states one pair can hold at once (an upper bound over all pairs).
    std::int64_t estimatedStates() const { return worst_.states; }
    // The patterns the census went through while the graph was prepared, over all blocks and
    // groups: the work of the prediction itself.
    std::int64_t patternsCounted() const { return patternsCounted_; }

    // The predicted cost of the pair i, j, and the error message it is refused with (empty
    // when it is within the limits).
    ExactCost pairCost(int i, int j) const;
    std::string pairRefusal(int i, int j) const;

    // The predicted cost of computing every pair at once with allPairs().
    ExactCost allPairsCost() const;
    // The predicted cost of computing the pairs one by one.
    ExactCost pairsCost(const std::vector<std::pair<int, int>>& pairs) const;
    // The error message of a run of exact values of the predicted cost (allPairsCost() or
    // pairsCost()) over the time budget; empty when it is within.
    std::string runRefusal(const ExactCost& cost) const;

    // R_ij(p) for the vertices i, j in 1..n and p in [0, 1]; 1 for i == j. Raises the pair's
    // refusal, and an error for p outside [0, 1]. The progress hears of the work done in
    // units of the predicted work, often enough to stop a large pair within a fraction of a
    // second.
    long double probability(int i, int j, double p, Progress* progress = nullptr) const;

    // The most states the computation of the pair i, j holds after any group of steps, over
    // its blocks: what pairCost(i, j).states bounds. Raises what probability() raises.
    std::int64_t statesReached(int i, int j) const;

    // R_ij(p) for every pair, equal to probability(i, j, p), with the progress told block by
    // block. Raises the first refusal, and an error for p outside [0, 1].
    SquareMatrix<long double> allPairs(double p, Progress* progress = nullptr) const;

  private:
    struct BlockComputation;
    // The block itself, its chains not collapsed: its shared passes of every pair may be cheaper
    // than the reduced block's, which leave each pair with a vertex inside a chain to go on its
    // own. Prepared the first time every pair is asked for, so that a pair never waits for it.
    struct WholeBlock {
        std::once_flag prepared;
        std::unique_ptr<BlockComputation> computation;
    };

    // A block of two or more links, with its vertices numbered 1.. in their order in the block.
    // The order, the census and the shared passes are those of its reduced graph.
    struct BlockComputation {
        int block = 0;
        std::vector<int> vertices;
        std::optional<ChainReduction> chains;  // none for a whole block
        FrontierOrder order;
        bool wide = false;    // keys of 128 bits
        std::string refusal;  // why no pair through the block can be computed
        // of each block vertex (1..): the group it leaves the frontier in, the group of its
        // chains' link for a vertex inside one (it holds a slot within that group alone)
        std::vector<int> departure;
        std::vector<frontier::FollowedMark> followed;  // the marks the census follows
        std::vector<int> lane;  // of each block vertex: the lane of its mark in the census, or -1
        std::vector<frontier::StepCensus> census;
        std::unique_ptr<WholeBlock> whole;  // of a block whose chains were collapsed
    };

    // How every pair of a block is computed: by the shared passes of a computation (the
    // reduced block's for its kept vertices, or the whole block's), the other pairs one by one.
    struct AllPairsRoute {
        const BlockComputation* shared = nullptr;
        ExactCost cost;
    };

    void prepareBlock(int block);
    // Chooses the order of a block's graph, leaving room for `extraSlots` more on the frontier,
    // or refuses it.
    void prepareOrder(BlockComputation& computation, const UnitGraph& graph, int extraSlots) const;
    // Counts the patterns of the order and returns how many were counted.
    std::int64_t countPatterns(BlockComputation& computation) const;
    const BlockComputation* wholeBlock(const BlockComputation& computation) const;
    ExactCost blockPairCost(const BlockComputation& computation, int a, int b) const;
    ExactCost blockWorstCost(const BlockComputation& computation) const;
    // The size of a computation's shared passes, when they apply and their memory is within
    // the limit.
    std::optional<AllPairsSize> sharedPasses(const BlockComputation& computation) const;
    AllPairsRoute allPairsRoute(const BlockComputation& computation) const;
    SquareMatrix<long double> blockAllPairs(int block, long double p, Progress* progress) const;
    std::string costRefusal(const ExactCost& cost) const;
    long double blockProbability(int block, int from, int to, long double p,
                                 std::int64_t* mostStates = nullptr,
                                 Progress* progress = nullptr) const;
    void checkArguments(double p) const;
    // The predicted work of a pair's passage through a block, in states, at least 1.
    std::int64_t passageWork(const BlockTree::Passage& passage) const;

    int n_;
    ExactLimits limits_;
    BlockTree tree_;
    std::vector<int> computationOf_;  // of each block: its computation, -1 for a bridge
    std::vector<BlockComputation> computations_;
    std::string refusal_;
    ExactCost worst_;
    std::int64_t patternsCounted_ = 0;
};

}  // namespace netrel
