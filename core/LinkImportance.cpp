#include "LinkImportance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

#include "BlockTree.h"
#include "Error.h"
#include "LinkShares.h"
#include "Messages.h"

namespace netrel {
namespace {

using Link = std::pair<int, int>;

// The links of the blocks on the way from i to j: the only ones whose state can change whether
// i and j are connected.
std::set<Link> LinksBetween(const UnitGraph& graph, int i, int j) {
    const BlockTree tree(graph);
    std::set<Link> links;
    for (const BlockTree::Passage& passage : tree.path(i, j)) {
        for (const auto& [u, v] : tree.blocks()[passage.block].edges)
            links.insert(std::minmax(u, v));
    }
    return links;
}

// The exact method keeps each state's probability as a sum of positive products, each within
// a few units in the last place per link; the difference R - R(down) can lose the rest of the
// digits where it is small next to R. This bounds what it can lose.
double RoundingBound(long double whole, long double down, long double importance, double p,
                     std::int64_t linkCount) {
    if (importance <= 0)
        return std::numeric_limits<double>::infinity();
    const long double unit = std::numeric_limits<long double>::epsilon();
    const long double each = 4 * unit * static_cast<long double>(linkCount + 1);
    return static_cast<double>(each * (whole + down) / (p * importance) + unit);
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

}  // namespace

std::vector<LinkImportance> ExactLinkImportance(const UnitGraph& graph, int i, int j, double p,
                                                const ExactLimits& limits, Progress* progress) {
    if (!(p >= 0 && p <= 1))
        throw Error(std::string(messages::kExactProbabilityRange));
    std::vector<LinkImportance> links = WithShares(graph, i, j);
    if (i == j)
        return links;
    if (p == 0) {
        for (LinkImportance& link : links)
            link.importance = Link(link.u, link.v) == Link(std::min(i, j), std::max(i, j)) ? 1 : 0;
        return links;
    }
    const ExactReliability whole(graph, limits);
    if (const std::string refusal = whole.pairRefusal(i, j); !refusal.empty())
        throw Error(refusal);
    const std::set<Link> between = LinksBetween(graph, i, j);
    const double predicted = whole.pairCost(i, j).seconds * static_cast<double>(between.size() + 1);
    if (predicted > limits.seconds)
        throw Error(messages::ImportanceTooLong(predicted, limits.seconds));
    const long double r = whole.probability(i, j, p);
    const std::int64_t linkCount = LinkCount(graph);
    std::int64_t done = 0;
    for (LinkImportance& link : links) {
        if (!between.contains(Link(link.u, link.v)))
            continue;
        const UnitGraph without = graph.withoutEdge(link.u, link.v);
        const long double down = ExactReliability(without, limits).probability(i, j, p);
        link.importance = std::max<long double>(0, (r - down) / p);
        link.relativeError = RoundingBound(r, down, link.importance, p, linkCount);
        Report(progress, ++done, static_cast<std::int64_t>(between.size()));
    }
    return links;
}

void RankByImportance(std::vector<LinkImportance>& links) {
    std::stable_sort(links.begin(), links.end(),
                     [](const LinkImportance& a, const LinkImportance& b) {
                         return std::tuple(-a.importance, -a.share, a.u, a.v) <
                                std::tuple(-b.importance, -b.share, b.u, b.v);
                     });
}

}  // namespace netrel
