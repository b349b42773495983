#include "ExactReliability.h"

#include <algorithm>
#include <stdexcept>

#include "Error.h"
#include "ExactCostModel.h"
#include "Messages.h"
#include "PatternLowerBound.h"

namespace netrel {
namespace {

using namespace exact_cost;

using frontier::StepCensus;
using frontier::Terminals;
using frontier::WideKey;
using NarrowTransfer = frontier::Transfer<std::uint64_t>;
using WideTransfer = frontier::Transfer<WideKey>;
using NarrowCensus = frontier::FrontierCensus<std::uint64_t>;
using WideCensus = frontier::FrontierCensus<WideKey>;

constexpr int kNarrowSlots = frontier::Layout<std::uint64_t>::kSlots;
constexpr int kNarrowCensusSlots = frontier::Layout<std::uint64_t, false>::kSlots;
constexpr int kWideSlots = frontier::Layout<WideKey>::kSlots;

// The time the census takes for each unit of its work (a state a group of steps leads a pattern
// to, see FrontierCensus::CountingWork) on the threads of a machine of today: measured at 17 to
// 24 ns on the grids, a complete graph and dense random graphs, the machine half loaded.
constexpr double kCountingSecondsPerState = 20e-9;
// The most patterns of one group a census may hold for each second of its own time: about
// 100 MB of its tables. The 14 x 14 grid's widest group holds 2.7 million; a graph whose
// frontier has still to widen past that (a 5-cube's reached 6.8 million and 683 MB before its
// second was up) is refused there, at a fraction of the cost.
constexpr double kCensusPatternsPerSecond = 3.2e6;
// A census past its own time goes on while the whole of it is projected within this many times
// that time (see FrontierCensus::Projected): a grid's census, whose frontier narrows again once
// past its widest, counts through; a dense graph's, whose frontier has still to widen, stops.
constexpr double kProjectedCountingShare = 10;

// Where a vertex's mark starts in an order, and the group it leaves the frontier in.
struct VertexMark {
    frontier::FollowedMark start;
    int departure = 0;
};

// Of each vertex of the order: its mark's start, its first step, and its departure.
std::vector<VertexMark> VertexMarksOf(const FrontierOrder& order, int n) {
    std::vector<VertexMark> marks(static_cast<std::size_t>(n) + 1);
    int group = 0;
    for (int k = 0; k < static_cast<int>(order.steps.size()); ++k) {
        if (k == order.groupEnds[group])
            ++group;
        const FrontierStep& step = order.steps[k];
        if (step.entersU)
            marks[step.u].start = {k, true, false};
        if (step.entersV)
            marks[step.v].start = {k, false, true};
        if (step.leavesU)
            marks[step.u].departure = group;
        if (step.leavesV)
            marks[step.v].departure = group;
    }
    return marks;
}

// Refuses the block at once when the census is sure to stop on the limits: some group's
// patterns, or all groups' together, bounded from below (see PatternLowerBounds).
// The limits are those of countPatterns(), with the memory limit to name.
struct RefusalLimits {
    std::int64_t patterns, work, bytes;
    double seconds;
};

bool CertainlyOver(const FrontierOrder& order, bool wide, const RefusalLimits& limits,
                   std::string& refusal) {
    double work = 0;
    for (const double patterns : frontier::PatternLowerBounds(order)) {
        work += patterns;
        if (patterns >
            static_cast<double>(limits.patterns)) {  // the first group the census stops at
            const auto states = static_cast<std::int64_t>(std::min(patterns, 1e15));
            refusal = messages::ExactMemoryOver(BytesOf(states, wide), limits.bytes);
            return true;
        }
    }
    if (work > static_cast<double>(limits.work))
        refusal = messages::ExactTimeOver(work * SecondsPerState(wide), limits.seconds);
    return !refusal.empty();
}

// The marks of a block's vertices in the reduced order: a kept vertex's own; a vertex inside a
// chain holds a slot within its chains' step alone, and leaves its mark in the block of either
// end of the chains after it, or none.
std::vector<VertexMark> BlockMarks(const FrontierOrder& order, const ChainReduction& chains,
                                   int blockVertices) {
    const std::vector<VertexMark> kept = VertexMarksOf(order, chains.graph().vertexCount());
    std::vector<VertexMark> marks(static_cast<std::size_t>(blockVertices) + 1);
    for (int v = 1; v <= blockVertices; ++v) {
        if (chains.keptNumber(v) != 0) {
            marks[v] = kept[chains.keptNumber(v)];
            continue;
        }
        const auto [low, high] = chains.chainEnds(v);
        int group = 0;
        for (int k = 0; k < static_cast<int>(order.steps.size()); ++k) {
            if (k == order.groupEnds[group])
                ++group;
            const FrontierStep& step = order.steps[k];
            if (std::min(step.u, step.v) == low && std::max(step.u, step.v) == high)
                marks[v] = {{k, true, true}, group};
        }
    }
    return marks;
}

// Follows the marks of the first vertices to leave the frontier (`marks` of each block vertex):
// their pairs hold marked states for longest.
void Follow(const std::vector<VertexMark>& marks, std::vector<int>& departure,
            std::vector<frontier::FollowedMark>& followed, std::vector<int>& lane) {
    const int n = static_cast<int>(marks.size()) - 1;
    departure.assign(marks.size(), 0);
    std::vector<int> vertices;
    for (int v = 1; v <= n; ++v) {
        departure[v] = marks[v].departure;
        vertices.push_back(v);
    }
    const auto count = std::min<std::size_t>(vertices.size(), frontier::kFollowed);
    std::partial_sort(vertices.begin(), vertices.begin() + count, vertices.end(),
                      [&](int a, int b) {
                          return marks[a].departure != marks[b].departure
                                     ? marks[a].departure < marks[b].departure
                                     : a < b;
                      });
    followed.clear();
    lane.assign(marks.size(), -1);
    for (std::size_t k = 0; k < count; ++k) {
        lane[vertices[k]] = static_cast<int>(k);
        followed.push_back(marks[vertices[k]].start);
    }
}

ExactCost Larger(const ExactCost& a, const ExactCost& b) {
    return ExactCost{std::max(a.states, b.states), std::max(a.bytes, b.bytes),
                     std::max(a.seconds, b.seconds)};
}

}  // namespace

ExactReliability::ExactReliability(const UnitGraph& graph, const ExactLimits& limits)
    : n_(graph.vertexCount()), limits_(limits), tree_(graph) {
    for (int block = 0; block < static_cast<int>(tree_.blocks().size()); ++block) {
        if (tree_.blocks()[block].edges.size() == 1) {
            computationOf_.push_back(-1);
            continue;
        }
        computationOf_.push_back(static_cast<int>(computations_.size()));
        prepareBlock(block);
    }
}

void ExactReliability::prepareBlock(int block) {
    BlockComputation computation;
    computation.block = block;
    computation.vertices = tree_.blocks()[block].vertices;
    const ChainReduction& chains =
        computation.chains.emplace(BlockTree::GraphOf(tree_.blocks()[block]));
    // A terminal put back into a chain takes a slot of its own.
    prepareOrder(computation, chains.graph(), chains.reduces() ? ChainReduction::kExtraSlots : 0);
    if (computation.refusal.empty()) {
        Follow(BlockMarks(computation.order, chains, static_cast<int>(computation.vertices.size())),
               computation.departure, computation.followed, computation.lane);
        patternsCounted_ += countPatterns(computation);
    }
    if (chains.reduces())
        computation.whole = std::make_unique<WholeBlock>();
    if (computation.refusal.empty()) {
        const ExactCost worst = blockWorstCost(computation);
        worst_ = Larger(worst_, worst);
        if (refusal_.empty())
            refusal_ = costRefusal(worst);
    } else if (refusal_.empty()) {
        refusal_ = computation.refusal;
    }
    computations_.push_back(std::move(computation));
}

// A block whose frontier must be wider than the keys hold is refused before any order is
// tried.
void ExactReliability::prepareOrder(BlockComputation& computation, const UnitGraph& graph,
                                    int extraSlots) const {
    if (FrontierOrder::WidthLowerBound(graph) + extraSlots <= kWideSlots)
        computation.order = FrontierOrder::Choose(graph, kWideSlots - extraSlots);
    if (computation.order.steps.empty() || computation.order.width + extraSlots > kWideSlots) {
        computation.refusal = messages::ExactFrontierTooWide(kWideSlots);
        return;
    }
    computation.wide = computation.order.width + extraSlots > kNarrowSlots;
    Follow(VertexMarksOf(computation.order, graph.vertexCount()), computation.departure,
           computation.followed, computation.lane);
}

// Counts the patterns step by step; stops once a step alone needs more memory than the limit,
// the steps so far more time than the time budget (the default one at least, so that a whole
// run is measured against a small budget as a whole) or the counting itself more than its own
// time, and refuses the block then. A block whose patterns are bound to pass the first two is
// refused before counting any.
std::int64_t ExactReliability::countPatterns(BlockComputation& computation) const {
    const bool wide = computation.wide;
    const std::int64_t patternLimit = StatesWithin(limits_.memoryBytes, wide);
    const double seconds = std::max(limits_.seconds, ExactLimits::kDefaultSeconds);
    const auto workLimit =
        static_cast<std::int64_t>(std::min(seconds / SecondsPerState(wide), 9.0e18));
    const auto countingLimit = static_cast<std::int64_t>(
        std::min(limits_.countingSeconds / kCountingSecondsPerState, 9.0e18));
    const auto projectedLimit = static_cast<std::int64_t>(std::min(
        kProjectedCountingShare * limits_.countingSeconds / kCountingSecondsPerState, 9.0e18));
    if (CertainlyOver(computation.order, wide,
                      {patternLimit, workLimit, limits_.memoryBytes, seconds}, computation.refusal))
        return 0;
    // The census's keys hold one slot more than a pair's: no terminals to mark.
    const frontier::CensusLimits census{
        patternLimit, static_cast<std::int64_t>(kCensusPatternsPerSecond * limits_.countingSeconds),
        workLimit, countingLimit, projectedLimit};
    const bool counted =
        computation.order.width > kNarrowCensusSlots
            ? WideCensus::Count(computation.order, computation.followed, census, computation.census)
            : NarrowCensus::Count(computation.order, computation.followed, census,
                                  computation.census);
    std::int64_t work = 0;
    for (const StepCensus& step : computation.census)
        work += step.patterns;
    if (!counted) {
        const std::int64_t last =
            computation.census.empty() ? 0 : computation.census.back().patterns;
        if (last > patternLimit)
            computation.refusal =
                messages::ExactMemoryOver(BytesOf(last, wide), limits_.memoryBytes);
        else if (work > workLimit)
            computation.refusal =
                messages::ExactTimeOver(static_cast<double>(work) * SecondsPerState(wide), seconds);
        else
            computation.refusal = messages::ExactCountingOver(limits_.countingSeconds);
        return work;
    }
    return work;
}

long double ExactReliability::blockProbability(int block, int from, int to, long double p,
                                               std::int64_t* mostStates, Progress* progress) const {
    const int at = computationOf_[block];
    if (at < 0)
        return p;
    const BlockComputation& computation = computations_[at];
    const int a = BlockTree::LocalNumber(computation.vertices, from);
    const int b = BlockTree::LocalNumber(computation.vertices, to);
    const ChainReduction::PairPlan plan =
        computation.chains->ForPair(computation.order, std::min(a, b), std::max(a, b), p);
    return computation.wide ? WideTransfer::PairProbability(plan.order, plan.terminals,
                                                            plan.factors, mostStates, progress)
                            : NarrowTransfer::PairProbability(plan.order, plan.terminals,
                                                              plan.factors, mostStates, progress);
}

void ExactReliability::checkArguments(double p) const {
    if (!(p >= 0 && p <= 1))
        throw Error(messages::kExactProbabilityRange);
}

long double ExactReliability::probability(int i, int j, double p, Progress* progress) const {
    if (i < 1 || i > n_ || j < 1 || j > n_)
        throw std::out_of_range("no such vertex");
    checkArguments(p);
    if (const std::string refusal = pairRefusal(i, j); !refusal.empty())
        throw Error(refusal);
    if (i == j)
        return 1;
    // The same order of operations for (i, j) and (j, i): the table comes out symmetric.
    const std::vector<BlockTree::Passage> passages = tree_.path(std::min(i, j), std::max(i, j));
    if (passages.empty())  // not connected
        return 0;
    // Each block's share of the progress is its predicted work, at least one unit.
    std::vector<std::int64_t> shares;
    for (const BlockTree::Passage& passage : passages)
        shares.push_back(passageWork(passage));
    std::int64_t total = 0;
    for (const std::int64_t share : shares)
        total += share;
    long double product = 1;
    std::int64_t done = 0;
    for (std::size_t k = 0; k < passages.size(); ++k) {
        const BlockTree::Passage& passage = passages[k];
        PartProgress part(progress, done, shares[k], total);
        product *= blockProbability(passage.block, passage.from, passage.to, p, nullptr,
                                    progress != nullptr ? &part : nullptr);
        done += shares[k];
    }
    Report(progress, total, total);
    return product;
}

std::int64_t ExactReliability::passageWork(const BlockTree::Passage& passage) const {
    const int at = computationOf_[passage.block];
    if (at < 0)
        return 1;
    const BlockComputation& computation = computations_[at];
    const ExactCost cost =
        blockPairCost(computation, BlockTree::LocalNumber(computation.vertices, passage.from),
                      BlockTree::LocalNumber(computation.vertices, passage.to));
    return std::max<std::int64_t>(
        1, static_cast<std::int64_t>(cost.seconds / SecondsPerState(computation.wide)));
}

std::int64_t ExactReliability::statesReached(int i, int j) const {
    (void)probability(i, j, 0.5);  // the checks, and the refusal
    std::int64_t most = 0;
    for (const BlockTree::Passage& passage : tree_.path(std::min(i, j), std::max(i, j))) {
        std::int64_t states = 0;
        (void)blockProbability(passage.block, passage.from, passage.to, 0.5L, &states);
        most = std::max(most, states);
    }
    return most;
}

}  // namespace netrel
