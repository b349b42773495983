/*
 * Folds the chains of a block into bundles and works out the probabilities that the frontier
 * transfer needs on the smaller graph. The constructor runs collapse once to fill the kept
 * numbers, places and sorted bundles, which the other methods then read. Factors serves the
 * reduced order as it stands; ForPair serves one pair and, for a terminal inside a chain, swaps
 * that bundle's step for several links through putBack and ReplaceStep. Steps are matched to
 * bundles by their ends, so an order passed in must be made from graph().
 */
#include "ChainReduction.h"

#include <algorithm>
#include <map>

namespace netrel {
namespace {

// The probabilities that a piece of the block joins its two ends, and that it does not: kept
// apart, each a sum of positive terms.
struct Chance {
    // The defaults stand for no piece at all: in parallel with {0, 1} a piece is unchanged, so
    // BundleLink can start from it.
    long double works = 0, fails = 1;
};

// A chain of `links` links: it fails at its first failing link.
Chance Series(int links, long double p) {
    Chance chance{1, 0};
    for (int k = 0; k < links; ++k) {
        // Needs works as it was before this link: the earlier links hold and this one fails. Two
        // links with p = 0.9 give fails 0.1, then 0.19, and works 0.9, then 0.81.
        chance.fails += chance.works * (1 - p);
        chance.works *= p;
    }
    return chance;
}

// Two pieces between the same ends: they fail together.
Chance Parallel(const Chance& a, const Chance& b) {
    // The second piece counts just where the first fails, so nothing is subtracted. {0.9, 0.1}
    // with {0.729, 0.271} gives {0.9729, 0.0271}.
    return Chance{a.works + a.fails * b.works, a.fails * b.fails};
}

// ForPair copies the factors of step k from 3 * k on, so their number and order must stay the same
// everywhere.
void AppendFactors(std::vector<long double>& factors, long double works, long double fails) {
    factors.insert(factors.end(), {1, fails, works});
}

// Puts into the plan the steps of the links that stand for one step of the reduced order: the
// step's own vertices enter at their first link and leave at their last when the step's do, a
// terminal put back takes the lowest slot free beside them and holds it within these links.
template <typename Link>
void ReplaceStep(const FrontierStep& step, const std::vector<Link>& links, std::vector<bool> used,
                 int kept, FrontierOrder& order, std::vector<long double>& factors) {
    std::vector<std::pair<int, int>> slotOfAdded;
    auto slotOf = [&](int x) -> int {
        if (x == step.u)
            return step.slotU;
        if (x == step.v)
            return step.slotV;
        for (const auto& [vertex, slot] : slotOfAdded) {
            if (vertex == x)
                return slot;
        }
        // There is a free slot because used has kExtraSlots entries beyond the order's width and a
        // pair puts back at most two terminals. Since used is a copy, the slots taken here are
        // free again for later steps.
        const int slot =
            static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
        used[slot] = true;
        slotOfAdded.emplace_back(x, slot);
        order.width = std::max(order.width, slot + 1);
        return slot;
    };
    auto touches = [](const Link& link, int x) { return link.u == x || link.v == x; };
    const int count = static_cast<int>(links.size());
    auto isFirst = [&](int k, int x) {
        return std::none_of(links.begin(), links.begin() + k,
                            [&](const Link& link) { return touches(link, x); });
    };
    auto isLast = [&](int k, int x) {
        return std::none_of(links.begin() + k + 1, links.begin() + count,
                            [&](const Link& link) { return touches(link, x); });
    };
    // A number above kept is a terminal put back, whose whole stay lies within these links. An end
    // of the step may have been on the frontier before it, so the step's own flag decides.
    auto enters = [&](int k, int x) {
        return isFirst(k, x) && (x > kept || (x == step.u ? step.entersU : step.entersV));
    };
    auto leaves = [&](int k, int x) {
        return isLast(k, x) && (x > kept || (x == step.u ? step.leavesU : step.leavesV));
    };
    // With kept = 4, a lone chain holding terminal 5 gives the links (5, low) and (5, high): 5
    // enters at the first and leaves at the second, while low may leave after the first.
    for (int k = 0; k < count; ++k) {
        const Link& link = links[k];
        order.steps.push_back(FrontierStep{link.u, link.v, static_cast<std::int8_t>(slotOf(link.u)),
                                           static_cast<std::int8_t>(slotOf(link.v)),
                                           enters(k, link.u), enters(k, link.v), leaves(k, link.u),
                                           leaves(k, link.v)});
        AppendFactors(factors, link.works, link.fails);
    }
}

}  // namespace

// Relies on graph_ being declared last: collapse writes the other fields, which must be
// constructed before it runs.
ChainReduction::ChainReduction(const UnitGraph& block) : graph_(collapse(block)) {}

// Walks from each kept vertex along each of its links to the next kept vertex; a chain is
// recorded from its lower end.
UnitGraph ChainReduction::collapse(const UnitGraph& block) {
    const int n = block.vertexCount();
    keptNumber_.assign(static_cast<std::size_t>(n) + 1, 0);
    place_.assign(keptNumber_.size(), Place{});
    std::vector<bool> kept(keptNumber_.size(), false);
    for (int v = 1; v <= n; ++v)
        kept[v] = block.neighbours(v).size() >= 3;
    // A ring has no vertex of three links, so two neighbours are kept as ends. The ring 1-2-3-4
    // keeps 1 and 2 and becomes one bundle of two strands: the direct link, and the inner vertices
    // 4, 3.
    if (std::find(kept.begin(), kept.end(), true) == kept.end())
        kept[1] = kept[block.neighbours(1).front()] = true;
    int count = 0;
    for (int v = 1; v <= n; ++v)
        keptNumber_[v] = kept[v] ? ++count : 0;
    // The map's key order leaves bundles_ sorted by (low, high), which the binary search in
    // bundleOf depends on.
    std::map<std::pair<int, int>, std::vector<Strand>> chains;
    for (int x = 1; x <= n; ++x) {
        if (!kept[x])
            continue;
        for (const int first : block.neighbours(x)) {
            Strand strand;
            int previous = x, at = first;
            // A vertex not kept has two links, so the walk leaves by the one it did not come by.
            // In a 2-connected block it ends at a kept vertex other than x.
            while (!kept[at]) {
                strand.inner.push_back(at);
                const auto around = block.neighbours(at);
                const int next = around[0] == previous ? around[1] : around[0];
                previous = std::exchange(at, next);
            }
            // A chain is walked from both ends; this keeps the walk from the lower one, from which
            // positions are counted.
            if (x < at)
                chains[{keptNumber_[x], keptNumber_[at]}].push_back(std::move(strand));
        }
    }
    std::vector<std::pair<int, int>> arcs;
    for (auto& [ends, strands] : chains) {
        const int bundle = static_cast<int>(bundles_.size());
        // Must come before strands is moved into the bundle. Positions run from 1 to links() - 1,
        // so a vertex inside a chain has a link on either side.
        for (int s = 0; s < static_cast<int>(strands.size()); ++s) {
            for (int k = 0; k < static_cast<int>(strands[s].inner.size()); ++k)
                place_[strands[s].inner[k]] = Place{bundle, s, k + 1};
            reduces_ = reduces_ || !strands[s].inner.empty();
        }
        bundles_.push_back(Bundle{ends.first, ends.second, std::move(strands)});
        arcs.push_back(ends);
        arcs.emplace_back(ends.second, ends.first);
    }
    return *UnitGraph::FromArcs(count, arcs);
}

bool ChainReduction::sharesPasses() const {
    // A ring fails here: its two kept vertices are joined by one reduced link, however many
    // strands that link holds.
    for (int v = 1; v <= graph_.vertexCount(); ++v) {
        if (graph_.neighbours(v).size() < 2)
            return false;
    }
    return bundles_.size() >= 2;
}

// Takes the ends in either order. They must belong to a bundle, since a pair that is not found
// goes unnoticed.
int ChainReduction::bundleOf(int u, int v) const {
    const std::pair<int, int> ends = std::minmax(u, v);
    const auto at = std::lower_bound(bundles_.begin(), bundles_.end(), ends,
                                     [](const Bundle& bundle, const std::pair<int, int>& key) {
                                         return std::pair(bundle.low, bundle.high) < key;
                                     });
    return static_cast<int>(at - bundles_.begin());
}

std::vector<int> ChainReduction::BlockArrivals(const FrontierOrder& order,
                                               const std::vector<int>& arrival) const {
    std::vector<int> linkGroup(bundles_.size(), 0);
    int group = 0;
    for (int k = 0; k < static_cast<int>(order.steps.size()); ++k) {
        // A group's end is the index just past its last step: with ends {2, 5}, steps 0 and 1 are
        // group 0 and steps 2 to 4 group 1.
        if (k == order.groupEnds[group])
            ++group;
        linkGroup[bundleOf(order.steps[k].u, order.steps[k].v)] = group;
    }
    std::vector<int> blockArrival(keptNumber_.size(), 0);
    for (int v = 1; v < static_cast<int>(keptNumber_.size()); ++v)
        blockArrival[v] =
            keptNumber_[v] != 0 ? arrival[keptNumber_[v]] : linkGroup[place_[v].bundle];
    return blockArrival;
}

ChainReduction::Link ChainReduction::BundleLink(const Bundle& bundle, long double p,
                                                const std::vector<bool>& skipped) {
    Chance chance;
    for (std::size_t s = 0; s < bundle.strands.size(); ++s) {
        if (!skipped[s])
            chance = Parallel(chance, Series(bundle.strands[s].links(), p));
    }
    return Link{bundle.low, bundle.high, chance.works, chance.fails};
}

std::vector<long double> ChainReduction::Factors(const FrontierOrder& order, long double p) const {
    std::vector<Link> links;
    for (const Bundle& bundle : bundles_)
        links.push_back(BundleLink(bundle, p, std::vector<bool>(bundle.strands.size(), false)));
    std::vector<long double> factors;
    factors.reserve(order.steps.size() * 3);
    for (const FrontierStep& step : order.steps) {
        const Link& link = links[bundleOf(step.u, step.v)];
        AppendFactors(factors, link.works, link.fails);
    }
    return factors;
}

// The terminals must lie in this bundle and come by rising position, as ForPair sorts them, or a
// piece would get a negative length.
std::vector<ChainReduction::Link> ChainReduction::putBack(const Bundle& bundle,
                                                          const std::vector<PutBack>& terminals,
                                                          long double p) const {
    std::vector<bool> holds(bundle.strands.size(), false);
    for (const PutBack& terminal : terminals)
        holds[place_[terminal.vertex].strand] = true;
    std::vector<Link> links;
    if (std::find(holds.begin(), holds.end(), false) != holds.end())
        links.push_back(BundleLink(bundle, p, holds));
    for (std::size_t s = 0; s < bundle.strands.size(); ++s) {
        if (!holds[s])
            continue;
        // Its terminals from the low end on, each joined to the one before.
        int end = bundle.low, position = 0;
        for (const PutBack& terminal : terminals) {
            const Place& place = place_[terminal.vertex];
            if (place.strand != static_cast<int>(s))
                continue;
            // A piece spans the links between two positions: a strand of 5 links with terminals at
            // 2 and 4 splits into pieces of 2, 2 and 1.
            const Chance piece = Series(place.position - position, p);
            links.push_back(Link{terminal.number, end, piece.works, piece.fails});
            end = terminal.number;
            position = place.position;
        }
        const Chance piece = Series(bundle.strands[s].links() - position, p);
        links.push_back(Link{end, bundle.high, piece.works, piece.fails});
    }
    return links;
}

// The reduced order with each step whose link holds a terminal replaced (see ReplaceStep),
// group by group.
ChainReduction::PairPlan ChainReduction::ForPair(const FrontierOrder& order, int a, int b,
                                                 long double p) const {
    PairPlan plan;
    const int kept = graph_.vertexCount();
    std::vector<PutBack> putBacks;
    // Terminals inside chains are numbered from kept + 1, above the reduced numbers, which is how
    // ReplaceStep tells them apart.
    auto numberOf = [&](int vertex) {
        if (keptNumber_[vertex] != 0)
            return keptNumber_[vertex];
        putBacks.push_back(PutBack{kept + 1 + static_cast<int>(putBacks.size()), vertex});
        return putBacks.back().number;
    };
    plan.terminals.source = numberOf(a);
    plan.terminals.target = numberOf(b);
    const std::vector<long double> factors = Factors(order, p);
    if (putBacks.empty()) {
        plan.order = order;
        plan.factors = factors;
        return plan;
    }
    // Whole records are moved, so the numbers already given to source and target still hold. Only
    // the order within a strand matters to putBack.
    std::sort(putBacks.begin(), putBacks.end(), [&](const PutBack& x, const PutBack& y) {
        return place_[x.vertex].position < place_[y.vertex].position;
    });
    plan.order.width = order.width;
    plan.order.component = order.component;
    for (const PutBack& terminal : putBacks) {
        const int low = bundles_[place_[terminal.vertex].bundle].low;
        plan.order.component.resize(static_cast<std::size_t>(terminal.number) + 1,
                                    order.component.empty() ? 1 : order.component[low]);
    }
    std::vector<bool> used(static_cast<std::size_t>(order.width + kExtraSlots), false);
    int group = 0;
    for (int k = 0; k < static_cast<int>(order.steps.size()); ++k) {
        const FrontierStep& step = order.steps[k];
        // The step's ends take their slots before the replacement and release them after it, so a
        // terminal put back cannot be given a slot that an end still holds.
        used[step.slotU] = used[step.slotU] || step.entersU;
        used[step.slotV] = used[step.slotV] || step.entersV;
        const int bundle = bundleOf(step.u, step.v);
        std::vector<PutBack> here;
        for (const PutBack& terminal : putBacks) {
            if (place_[terminal.vertex].bundle == bundle)
                here.push_back(terminal);
        }
        if (here.empty()) {
            plan.order.steps.push_back(step);
            plan.factors.insert(plan.factors.end(), factors.begin() + 3 * k,
                                factors.begin() + 3 * k + 3);
        } else {
            ReplaceStep(step, putBack(bundles_[bundle], here, p), used, kept, plan.order,
                        plan.factors);
        }
        used[step.slotU] = used[step.slotU] && !step.leavesU;
        used[step.slotV] = used[step.slotV] && !step.leavesV;
        // Ends are counted anew in the plan's steps: if one step of the first group becomes three,
        // {2, 5} turns into {4, 7}.
        if (k + 1 == order.groupEnds[group]) {
            plan.order.groupEnds.push_back(static_cast<int>(plan.order.steps.size()));
            ++group;
        }
    }
    return plan;
}

}  // namespace netrel
