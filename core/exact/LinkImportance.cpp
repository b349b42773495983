#include "LinkImportance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "BlockTree.h"
#include "Error.h"
#include "ImportanceTransfer.h"
#include "LinkShares.h"
#include "Messages.h"

namespace netrel {
namespace {

using Link = std::pair<int, int>;

constexpr int kNarrowSlots = frontier::Layout<std::uint64_t>::kSlots;
constexpr int kWideSlots = frontier::Layout<frontier::WideKey>::kSlots;
// Each kept state is met once going forward and once coming back, the latter with a lookup.
constexpr double kDerivationCostFactor = 3;
// The sums of positive terms take this many times the work of the quick differences, measured
// on grids and random graphs: a lookup for every pair of blocks of every state.
constexpr double kPositiveCostFactor = 8;
// A derivative whose rounding may have cost more than this share of it is summed again.
constexpr double kMostRoundingError = 1e-13;

// What the links of one block on the way from i to j do to its passage.
struct BlockPassage {
    long double probability = 0;
    std::map<Link, LinkDerivative> links;
};

// The bound on the relative rounding error of a derivative added up from terms whose sizes sum
// to its magnitude: the terms are products of a few hundred factors at most, each rounded, and
// their cancellation costs what the magnitude over the derivative says.
double RoundingBound(long double value, long double magnitude, std::int64_t linkCount) {
    if (value <= 0)
        return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0;
    const long double unit = std::numeric_limits<long double>::epsilon();
    return static_cast<double>(
        4 * unit * static_cast<long double>(linkCount + 1) * magnitude / value + unit);
}

// The derivatives of the block's links: the quick differences first, and where one of them has
// lost digits the sums of positive terms, when their work, measured against the quick one's,
// fits the time limit. Nothing when the states kept would pass the memory limit.
std::optional<LinkDerivatives> DeriveBlock(const FrontierOrder& order,
                                           const frontier::Terminals& terminals, double p,
                                           const ExactLimits& limits, Progress* progress) {
    using Clock = std::chrono::steady_clock;
    const bool wide = order.width > kNarrowSlots;
    const auto start = Clock::now();
    std::optional<LinkDerivatives> quick =
        DeriveByDifferences(order, terminals, p, wide, limits.memoryBytes, progress);
    if (!quick)
        return std::nullopt;
    const auto links = static_cast<std::int64_t>(order.steps.size());
    bool digitsLost = false;
    for (std::size_t k = 0; k < quick->derivative.size(); ++k) {
        digitsLost = digitsLost || RoundingBound(quick->derivative[k], quick->magnitude[k], links) >
                                       kMostRoundingError;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!digitsLost || seconds * (1 + kPositiveCostFactor) > limits.seconds)
        return quick;
    std::optional<LinkDerivatives> exact =
        DeriveByLinks(order, terminals, p, wide, limits.memoryBytes, progress);
    return exact ? exact : quick;
}

// Nothing when the states the block keeps would pass the memory limit.
std::optional<BlockPassage> DerivePassage(const BlockTree& tree, const BlockTree::Passage& passage,
                                          double p, const ExactLimits& limits, Progress* progress) {
    const BlockTree::Block& block = tree.blocks()[passage.block];
    BlockPassage result;
    if (block.edges.size() == 1) {  // a bridge: passed exactly when it works
        result.probability = p;
        result.links[std::minmax(block.edges[0].first, block.edges[0].second)] = {1, 1};
        return result;
    }
    const UnitGraph graph = BlockTree::GraphOf(block);
    const FrontierOrder order = FrontierOrder::Choose(graph, kWideSlots);
    const int a = BlockTree::LocalNumber(block.vertices, passage.from);
    const int b = BlockTree::LocalNumber(block.vertices, passage.to);
    const std::optional<LinkDerivatives> derived = DeriveBlock(
        order, frontier::Terminals{std::min(a, b), std::max(a, b)}, p, limits, progress);
    if (!derived)
        return std::nullopt;
    const LinkDerivatives& found = *derived;
    result.probability = found.probability;
    for (std::size_t k = 0; k < order.steps.size(); ++k) {
        const int u = block.vertices[order.steps[k].u - 1];
        const int v = block.vertices[order.steps[k].v - 1];
        result.links[std::minmax(u, v)] = {found.derivative[k], found.magnitude[k]};
    }
    return result;
}

std::int64_t LinkCount(const UnitGraph& graph) {
    std::int64_t ends = 0;
    for (int v = 1; v <= graph.vertexCount(); ++v)
        ends += static_cast<std::int64_t>(graph.neighbours(v).size());
    return ends / 2;
}

std::vector<LinkImportance> WithShares(const UnitGraph& graph, int i, int j) {
    std::vector<LinkImportance> links;
    for (const LinkShare& share : ShortestPathShares(graph, i, j))
        links.push_back(LinkImportance{share.u, share.v, share.share, 0, 0});
    return links;
}

// The pair is joined exactly when each block on its way is passed, independently; a link's
// importance is its block's derivative times the probability of passing all the others.
void FillFromPassages(std::vector<LinkImportance>& links, const std::vector<BlockPassage>& passages,
                      std::int64_t linkCount) {
    std::vector<long double> before(passages.size() + 1, 1), after(passages.size() + 1, 1);
    for (std::size_t k = 0; k < passages.size(); ++k)
        before[k + 1] = before[k] * passages[k].probability;
    for (std::size_t k = passages.size(); k-- > 0;)
        after[k] = after[k + 1] * passages[k].probability;
    std::map<Link, std::pair<LinkDerivative, long double>> found;
    for (std::size_t k = 0; k < passages.size(); ++k) {
        for (const auto& [link, derivative] : passages[k].links)
            found[link] = {derivative, before[k] * after[k + 1]};
    }
    for (LinkImportance& link : links) {
        const auto at = found.find(Link(link.u, link.v));
        if (at == found.end())
            continue;
        const auto& [derivative, others] = at->second;
        link.importance = link.high = std::max<long double>(0, derivative.value * others);
        link.relativeError = RoundingBound(derivative.value, derivative.magnitude, linkCount);
    }
}

// The importance where no exact computation is needed: none for i = j, and at p = 0 that of a
// link joining the pair directly. Nothing for any other case.
std::optional<std::vector<LinkImportance>> ImportanceWithoutComputation(const UnitGraph& graph,
                                                                        int i, int j, double p) {
    if (!(p >= 0 && p <= 1))
        throw Error(std::string(messages::kExactProbabilityRange));
    if (i != j && p != 0)
        return std::nullopt;
    std::vector<LinkImportance> links = WithShares(graph, i, j);
    for (LinkImportance& link : links) {
        const bool direct = i != j && Link(link.u, link.v) == Link(std::min(i, j), std::max(i, j));
        link.importance = link.high = direct ? 1 : 0;
    }
    return links;
}

}  // namespace

std::vector<LinkImportance> ExactLinkImportance(const UnitGraph& graph, int i, int j, double p,
                                                const ExactLimits& limits, Progress* progress) {
    if (auto known = ImportanceWithoutComputation(graph, i, j, p))
        return std::move(*known);
    return ExactLinkImportance(graph, ExactReliability(graph, limits), i, j, p, limits, progress);
}

std::vector<LinkImportance> ExactLinkImportance(const UnitGraph& graph,
                                                const ExactReliability& whole, int i, int j,
                                                double p, const ExactLimits& limits,
                                                Progress* progress) {
    ImportanceAnswer answer = FindLinkImportance(graph, whole, i, j, p, limits, progress);
    if (!answer.refusal.empty())
        throw Error(answer.refusal);
    return std::move(answer.links);
}

ImportanceAnswer FindLinkImportance(const UnitGraph& graph, const ExactReliability& whole, int i,
                                    int j, double p, const ExactLimits& limits,
                                    Progress* progress) {
    if (auto known = ImportanceWithoutComputation(graph, i, j, p))
        return {std::move(*known), {}};
    ImportanceAnswer answer{WithShares(graph, i, j), ImportanceRefusal(whole, i, j, limits)};
    if (!answer.refusal.empty())
        return answer;
    const BlockTree tree(graph);
    std::vector<BlockPassage> passages;
    for (const BlockTree::Passage& passage : tree.path(std::min(i, j), std::max(i, j))) {
        std::optional<BlockPassage> derived = DerivePassage(tree, passage, p, limits, progress);
        if (!derived) {
            answer.refusal = messages::ImportanceMemoryOver(limits.memoryBytes);
            return answer;
        }
        passages.push_back(std::move(*derived));
    }
    FillFromPassages(answer.links, passages, LinkCount(graph));
    return answer;
}

std::string ImportanceRefusal(const ExactReliability& whole, int i, int j,
                              const ExactLimits& limits) {
    if (i == j)
        return {};
    if (std::string refusal = whole.pairRefusal(i, j); !refusal.empty())
        return refusal;
    const double predicted = whole.pairCost(i, j).seconds * kDerivationCostFactor;
    if (predicted > limits.seconds)
        return messages::ImportanceTooLong(predicted, limits.seconds);
    return {};
}

void RankByImportance(std::vector<LinkImportance>& links) {
    std::stable_sort(links.begin(), links.end(),
                     [](const LinkImportance& a, const LinkImportance& b) {
                         return std::tuple(-a.importance, -a.share, a.u, a.v) <
                                std::tuple(-b.importance, -b.share, b.u, b.v);
                     });
}

}  // namespace netrel
