/*
 * Keeps the computed D and C of a graph together with its links, and answers questions about
 * single pairs from them. The constructor fills links_, forward_ and backward_ in step, so one
 * index serves all three. The exact method is built once, on first need, from plain_; for a graph
 * with many links knownExactCost() gives no answer until that has happened, while exactCost()
 * builds it.
 */
#include "ComputedGraph.h"

#include "AdjacencyMatrix.h"
#include "ExactReliability.h"
#include "PlainGraph.h"

namespace netrel::ui {
namespace {

std::optional<std::int32_t> LengthOf(std::string_view text, const GraphState& read, int from,
                                     int to) {
    if (text.empty())
        return std::nullopt;
    return read.D(from, to);
}

}  // namespace

ComputedGraph::ComputedGraph(const CellTable& matrix, const GraphState& computed)
    : n_(computed.N()), names_(computed.names), distance_(computed.D, n_), count_(computed.C, n_) {
    // The matrix is read again as the compute action read it: the typed lengths, and whether it
    // is a plain adjacency matrix, are gone from the computed D and C.
    GraphState read;
    read.setN(n_);
    ReadAdjacencyMatrix(matrix, read);
    PlainReading plain = ReadPlainGraph(matrix, read);
    plain_ = std::move(plain.graph);
    notPlainReason_ = std::move(plain.reason);
    notPlainCell_ = std::move(plain.offender);
    for (int u = 1; u <= n_; ++u) {
        for (int v = u + 1; v <= n_; ++v) {
            const std::string_view there = matrix.text(v, u);  // row u, column v: link u -> v
            const std::string_view back = matrix.text(u, v);
            if (there.empty() && back.empty())
                continue;
            // Equal texts, or one alone, give a single label; 2 one way and 3 back give "2 / 3".
            std::string label(there.empty() ? back : there);
            if (!there.empty() && !back.empty() && there != back)
                label = std::string(there) + " / " + std::string(back);
            links_.push_back({u, v, std::move(label)});
            // An empty cell leaves no length, so a one-way link is not followed backwards.
            forward_.push_back(LengthOf(there, read, u, v));
            backward_.push_back(LengthOf(back, read, v, u));
        }
    }
}

// Defined here, where ExactReliability is complete, as deleting through exact_ needs it.
ComputedGraph::~ComputedGraph() = default;

void ComputedGraph::restoreInto(GraphState& state) const {
    state.D.growTo(n_);
    state.C.growTo(n_);
    for (int i = 1; i <= n_; ++i) {
        for (int j = 1; j <= n_; ++j) {
            state.D(i, j) = distance_(i, j);
            state.C(i, j) = count_(i, j);
        }
    }
}

ComputedGraph::PairFacts ComputedGraph::facts(int i, int j) const {
    PairFacts facts;
    facts.distance = distance_(i, j);
    facts.count = count_(i, j);
    facts.connected = facts.distance < GraphState::kNoEdge;
    if (plain_ && facts.connected) {
        UnitGraph::Batch batch;
        plain_->explore(i, i, -1, true, batch, true);
        // A count too large for the signed type is left out rather than cast to a wrong number.
        if (batch.longer[j] <= static_cast<std::uint64_t>(INT64_MAX))
            facts.longer = static_cast<std::int64_t>(batch.longer[j]);
    }
    return facts;
}

bool ComputedGraph::onShortestPath(int i, int j, int from, int to, std::int32_t length) const {
    // Widened to 64 bits so that the sum below cannot overflow. With 2 from i to the link, a
    // length of 1 and 3 from the link to j, the link is on a shortest path when D(i, j) is 6.
    const std::int64_t toFrom = distance_(i, from);
    const std::int64_t rest = distance_(to, j);
    if (toFrom >= GraphState::kNoEdge || rest >= GraphState::kNoEdge)
        return false;
    return toFrom + length + rest == distance_(i, j);
}

std::vector<bool> ComputedGraph::shortestPathLinks(int i, int j) const {
    std::vector<bool> on(links_.size(), false);
    if (i == j || distance_(i, j) >= GraphState::kNoEdge)
        return on;
    for (std::size_t k = 0; k < links_.size(); ++k) {
        const Link& link = links_[k];
        // Tried both ways, each with its own length: a path from i to j may cross the link from v
        // to u.
        on[k] = (forward_[k] && onShortestPath(i, j, link.u, link.v, *forward_[k])) ||
                (backward_[k] && onShortestPath(i, j, link.v, link.u, *backward_[k]));
    }
    return on;
}

// Needs plain_ to be set. Concurrent first callers wait in call_once for the one construction.
const ExactReliability& ComputedGraph::exactMethod() const {
    std::call_once(exactMade_, [this] {
        exact_ = std::make_unique<ExactReliability>(*plain_);
        exactReady_.store(true, std::memory_order_release);
    });
    return *exact_;
}

ComputedGraph::ExactCost ComputedGraph::exactCost(int i, int j) const {
    if (plain_)
        (void)exactMethod();
    // Has a value in both cases: NotPlain without plain_, otherwise exactMethod() has set
    // exactReady_.
    return *knownExactCost(i, j);
}

// Each pair by its own predicted cost: a pair beside a block over the limits may still be
// computed.
std::optional<ComputedGraph::ExactCost> ComputedGraph::knownExactCost(int i, int j) const {
    if (!plain_)
        return ExactCost::NotPlain;
    if (links_.size() <= kLinksCheckedAtOnce)
        (void)exactMethod();
    // Pairs with the release store in exactMethod(): once this reads true, exact_ is seen fully
    // built.
    if (!exactReady_.load(std::memory_order_acquire))
        return std::nullopt;
    if (!exact_->pairRefusal(i, j).empty())
        return ExactCost::OverLimit;
    return exact_->pairCost(i, j).seconds <= kAtOnceSeconds ? ExactCost::AtOnce : ExactCost::Worker;
}

long double ComputedGraph::exactProbability(int i, int j, double p) const {
    // Pairs (5, 2) and (2, 5) share one entry, as a plain graph has no direction; p has to match
    // exactly.
    const auto key = std::make_tuple(std::min(i, j), std::max(i, j), p);
    const auto found = exactCache_.find(key);
    if (found != exactCache_.end())
        return found->second;
    const long double value = exactMethod().probability(i, j, p);
    exactCache_.emplace(key, value);
    return value;
}

}  // namespace netrel::ui
