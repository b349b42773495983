#include "FrontierOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace netrel {
namespace {

// Starts tried for the greedy order: every vertex of a small graph, else the ones of least
// degree (the corners of a grid, the ends of a path).
constexpr int kAllStartsUpTo = 128;
constexpr int kStartsOfLargeGraphs = 8;

std::vector<int> CandidateStarts(const UnitGraph& graph) {
    const int n = graph.vertexCount();
    std::vector<int> starts(static_cast<std::size_t>(n));
    for (int v = 1; v <= n; ++v)
        starts[v - 1] = v;
    if (n > kAllStartsUpTo) {
        std::stable_sort(starts.begin(), starts.end(), [&](int a, int b) {
            return graph.neighbours(a).size() < graph.neighbours(b).size();
        });
        starts.resize(kStartsOfLargeGraphs);
    }
    return starts;
}

// Takes the vertices one by one from a start; the next one is, among those next to a taken
// vertex (or all untaken ones when none is), the one whose taking leaves the fewest vertices
// with untaken neighbours. Looking ahead, a tie goes to the one after which the best next
// vertex leaves the fewest; a tie of all that goes to the one reached first. (Choosing by the
// two steps together made no order of the tests' graphs cheaper than breaking ties did.)
class GreedyOrder {
  public:
    GreedyOrder(const UnitGraph& graph, bool lookahead)
        : graph_(graph),
          lookahead_(lookahead),
          untakenNeighbours_(static_cast<std::size_t>(graph.vertexCount()) + 1),
          reachedAt_(untakenNeighbours_.size(), -1),
          taken_(untakenNeighbours_.size(), false),
          near_(untakenNeighbours_.size(), 0) {
        for (int v = 1; v <= graph.vertexCount(); ++v)
            untakenNeighbours_[v] = static_cast<int>(graph.neighbours(v).size());
    }

    // The vertices in order, or nothing once the frontier exceeds the limit.
    std::vector<int> run(int start, int widthLimit) {
        const int n = graph_.vertexCount();
        std::vector<int> order;
        reach(start);
        int frontier = 0;
        while (static_cast<int>(order.size()) < n) {
            if (candidates_.empty())
                reach(leastDegreeUntaken());
            const auto best = choose();
            const int v = *best;
            const int change = this->change(v);
            candidates_.erase(best);
            // Taking v may briefly hold one more slot than the frontier after it.
            if (frontier + 1 > widthLimit)
                return {};
            frontier += change;
            take(v);
            order.push_back(v);
        }
        return order;
    }

  private:
    void reach(int v) {
        reachedAt_[v] = clock_++;
        candidates_.push_back(v);
    }

    // A new component's first vertex: its vertex of least degree.
    int leastDegreeUntaken() const {
        int best = 0;
        for (int v = 1; v <= graph_.vertexCount(); ++v) {
            if (!taken_[v] && (best == 0 || untakenNeighbours_[v] < untakenNeighbours_[best]))
                best = v;
        }
        return best;
    }

    // Frontier change if v is taken: +1 if v keeps untaken neighbours, -1 for each taken
    // neighbour whose last untaken neighbour v is.
    int change(int v) const {
        int delta = untakenNeighbours_[v] > 0 ? 1 : 0;
        for (const int u : graph_.neighbours(v))
            delta -= (taken_[u] && untakenNeighbours_[u] == 1) ? 1 : 0;
        return delta;
    }

    void take(int v) {
        taken_[v] = true;
        for (const int u : graph_.neighbours(v)) {
            --untakenNeighbours_[u];
            if (!taken_[u] && reachedAt_[u] < 0)
                reach(u);
        }
    }

    // The least change of the vertex taken after v, v taken (and then given back). Taking v
    // changes only the changes of the vertices within two links of it: the others keep theirs.
    int changeAfter(int v) {
        ++stamp_;
        for (const int u : graph_.neighbours(v)) {
            near_[u] = stamp_;
            for (const int w : graph_.neighbours(u))
                near_[w] = stamp_;
        }
        taken_[v] = true;
        for (const int u : graph_.neighbours(v))
            --untakenNeighbours_[u];
        int least = std::numeric_limits<int>::max();
        for (std::size_t k = 0; k < candidates_.size(); ++k) {
            const int c = candidates_[k];
            if (c != v)
                least = std::min(least, near_[c] == stamp_ ? change(c) : changes_[k]);
        }
        for (const int u : graph_.neighbours(v)) {
            if (!taken_[u] && reachedAt_[u] < 0)
                least = std::min(least, change(u));
        }
        for (const int u : graph_.neighbours(v))
            ++untakenNeighbours_[u];
        taken_[v] = false;
        return least;
    }

    // The least change first, then the lookahead among the candidates of that change only.
    std::vector<int>::iterator choose() {
        int least = std::numeric_limits<int>::max();
        changes_.clear();
        for (const int c : candidates_) {
            changes_.push_back(change(c));
            least = std::min(least, changes_.back());
        }
        auto best = candidates_.end();
        int bestAfter = std::numeric_limits<int>::max();
        for (std::size_t k = 0; k < candidates_.size(); ++k) {
            if (changes_[k] != least)
                continue;
            const auto it = candidates_.begin() + static_cast<std::ptrdiff_t>(k);
            const int after = lookahead_ ? changeAfter(*it) : 0;
            if (best == candidates_.end() || after < bestAfter ||
                (after == bestAfter && reachedAt_[*it] < reachedAt_[*best])) {
                best = it;
                bestAfter = after;
            }
        }
        return best;
    }

    const UnitGraph& graph_;
    bool lookahead_;
    std::vector<int> untakenNeighbours_;
    std::vector<long long> reachedAt_;  // -1: not reached
    std::vector<bool> taken_;
    std::vector<int> candidates_;
    std::vector<int> changes_;     // of each candidate, while one is chosen
    std::vector<long long> near_;  // the stamp of the vertices near the one looked ahead from
    long long stamp_ = 0;
    long long clock_ = 0;
};

// The edges of each vertex to those taken before it, with their frontier slots.
FrontierOrder StepsOf(const UnitGraph& graph, const std::vector<int>& vertexOrder) {
    const int n = graph.vertexCount();
    std::vector<int> position(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k < n; ++k)
        position[vertexOrder[k]] = k;
    FrontierOrder order;
    for (const int v : vertexOrder) {
        std::vector<int> earlier;
        for (const int u : graph.neighbours(v)) {
            if (position[u] < position[v])
                earlier.push_back(u);
        }
        std::sort(earlier.begin(), earlier.end(),
                  [&](int a, int b) { return position[a] < position[b]; });
        for (const int u : earlier)
            order.steps.push_back(FrontierStep{v, u});
    }
    std::vector<int> first(static_cast<std::size_t>(n) + 1, -1), last(first);
    for (int k = 0; k < static_cast<int>(order.steps.size()); ++k) {
        for (const int x : {order.steps[k].u, order.steps[k].v}) {
            if (first[x] < 0)
                first[x] = k;
            last[x] = k;
        }
    }
    std::vector<int> slotOf(static_cast<std::size_t>(n) + 1, -1);
    std::vector<bool> used;
    for (int k = 0; k < static_cast<int>(order.steps.size()); ++k) {
        FrontierStep& step = order.steps[k];
        for (const int x : {step.u, step.v}) {
            if (first[x] != k)
                continue;
            const auto free = std::find(used.begin(), used.end(), false);
            slotOf[x] = static_cast<int>(free - used.begin());
            if (free == used.end())
                used.push_back(true);
            else
                *free = true;
        }
        order.width = std::max(order.width, static_cast<int>(used.size()));
        step.slotU = static_cast<std::int8_t>(slotOf[step.u]);
        step.slotV = static_cast<std::int8_t>(slotOf[step.v]);
        step.entersU = first[step.u] == k;
        step.entersV = first[step.v] == k;
        step.leavesU = last[step.u] == k;
        step.leavesV = last[step.v] == k;
        for (const int x : {step.u, step.v}) {
            if (last[x] == k)
                used[slotOf[x]] = false;
        }
    }
    // A vertex whose links all go to vertices taken before it enters and leaves within its own
    // links: its first link closes a group, so that some group ends with it on the frontier
    // (every pair's value is read off the states between groups).
    auto seenOnlyWithin = [&](const FrontierStep& step) {
        return step.entersU && !step.leavesU && order.steps[last[step.u]].u == step.u;
    };
    for (int k = 1, size = 1; k <= static_cast<int>(order.steps.size()); ++k, ++size) {
        if (k == static_cast<int>(order.steps.size()) || order.steps[k].u != order.steps[k - 1].u ||
            size == FrontierOrder::kGroupLinks || seenOnlyWithin(order.steps[k - 1])) {
            order.groupEnds.push_back(k);
            size = 0;
        }
    }
    return order;
}

// Numbers the components by a search from each vertex not yet numbered.
std::vector<int> Components(const UnitGraph& graph) {
    const int n = graph.vertexCount();
    std::vector<int> component(static_cast<std::size_t>(n) + 1, 0), stack;
    int count = 0;
    for (int s = 1; s <= n; ++s) {
        if (component[s] != 0)
            continue;
        component[s] = ++count;
        stack.push_back(s);
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (const int u : graph.neighbours(v)) {
                if (component[u] == 0) {
                    component[u] = count;
                    stack.push_back(u);
                }
            }
        }
    }
    return component;
}

// The cost the order's frontier implies: the states grow about threefold with each slot.
double FrontierCost(const FrontierOrder& order) {
    double cost = 0;
    int inUse = 0;
    for (const FrontierStep& step : order.steps) {
        inUse += (step.entersU ? 1 : 0) + (step.entersV ? 1 : 0);
        cost += std::pow(3.0, inUse);
        inUse -= (step.leavesU ? 1 : 0) + (step.leavesV ? 1 : 0);
    }
    return cost;
}

}  // namespace

// Peels off a vertex of least degree again and again (degrees kept in buckets); the largest
// degree met at its peeling is the degeneracy.
int FrontierOrder::WidthLowerBound(const UnitGraph& graph) {
    const int n = graph.vertexCount();
    std::vector<int> degree(static_cast<std::size_t>(n) + 1);
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(n) + 1);
    for (int v = 1; v <= n; ++v) {
        degree[v] = static_cast<int>(graph.neighbours(v).size());
        buckets[degree[v]].push_back(v);
    }
    std::vector<bool> peeled(static_cast<std::size_t>(n) + 1, false);
    int degeneracy = 0, least = 0;
    for (int peeledCount = 0; peeledCount < n;) {
        least = std::max(least - 1, 0);
        while (buckets[least].empty())
            ++least;
        const int v = buckets[least].back();
        buckets[least].pop_back();
        if (peeled[v] || degree[v] != least)
            continue;  // an old entry of a vertex whose degree fell since
        peeled[v] = true;
        ++peeledCount;
        degeneracy = std::max(degeneracy, least);
        for (const int u : graph.neighbours(v)) {
            if (!peeled[u])
                buckets[--degree[u]].push_back(u);
        }
    }
    return degeneracy + 1;
}

// The greedy order from every start, with and without the lookahead: the cheaper of the two
// differs from graph to graph, and from start to start.
FrontierOrder FrontierOrder::Choose(const UnitGraph& graph, int widthLimit) {
    FrontierOrder best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const int start : CandidateStarts(graph)) {
        for (const bool lookahead : {false, true}) {
            const std::vector<int> vertices = GreedyOrder(graph, lookahead).run(start, widthLimit);
            if (vertices.empty())
                continue;
            FrontierOrder order = StepsOf(graph, vertices);
            const double cost = FrontierCost(order);
            if (cost < bestCost) {
                best = std::move(order);
                bestCost = cost;
            }
        }
    }
    if (bestCost == std::numeric_limits<double>::infinity())
        best.width = widthLimit + 1;
    best.component = Components(graph);
    return best;
}

}  // namespace netrel
