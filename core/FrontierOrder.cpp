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

// Takes the vertices one by one from `start`; the next one is, among those next to a taken
// vertex (or all untaken ones when none is), the one whose taking leaves the fewest vertices
// with untaken neighbours; ties go to the one reached first. Returns the vertices in order,
// or nothing once that frontier exceeds the limit.
std::vector<int> GreedyVertexOrder(const UnitGraph& graph, int start, int widthLimit) {
    const int n = graph.vertexCount();
    std::vector<int> untakenNeighbours(static_cast<std::size_t>(n) + 1);
    std::vector<long long> reachedAt(static_cast<std::size_t>(n) + 1, -1);  // -1: not reached
    std::vector<bool> taken(static_cast<std::size_t>(n) + 1, false);
    for (int v = 1; v <= n; ++v)
        untakenNeighbours[v] = static_cast<int>(graph.neighbours(v).size());
    std::vector<int> order, candidates{start};
    long long clock = 0;
    reachedAt[start] = clock++;
    int frontier = 0;
    while (static_cast<int>(order.size()) < n) {
        if (candidates.empty()) {  // a new component: its vertex of least degree
            int best = 0;
            for (int v = 1; v <= n; ++v) {
                if (!taken[v] && (best == 0 || untakenNeighbours[v] < untakenNeighbours[best]))
                    best = v;
            }
            candidates.push_back(best);
            reachedAt[best] = clock++;
        }
        // Frontier change if v is taken: +1 if v keeps untaken neighbours, -1 for each taken
        // neighbour whose last untaken neighbour v is.
        auto change = [&](int v) {
            int delta = untakenNeighbours[v] > 0 ? 1 : 0;
            for (const int u : graph.neighbours(v))
                delta -= (taken[u] && untakenNeighbours[u] == 1) ? 1 : 0;
            return delta;
        };
        auto best = candidates.begin();
        int bestChange = std::numeric_limits<int>::max();
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            const int c = change(*it);
            if (c < bestChange || (c == bestChange && reachedAt[*it] < reachedAt[*best])) {
                best = it;
                bestChange = c;
            }
        }
        const int v = *best;
        candidates.erase(best);
        // Taking v may briefly hold one more slot than the frontier after it.
        if (frontier + 1 > widthLimit)
            return {};
        frontier += bestChange;
        taken[v] = true;
        order.push_back(v);
        for (const int u : graph.neighbours(v)) {
            --untakenNeighbours[u];
            if (!taken[u] && reachedAt[u] < 0) {
                reachedAt[u] = clock++;
                candidates.push_back(u);
            }
        }
    }
    return order;
}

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

FrontierOrder FrontierOrder::Choose(const UnitGraph& graph, int widthLimit) {
    FrontierOrder best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const int start : CandidateStarts(graph)) {
        const std::vector<int> vertices = GreedyVertexOrder(graph, start, widthLimit);
        if (vertices.empty())
            continue;
        FrontierOrder order = StepsOf(graph, vertices);
        const double cost = FrontierCost(order);
        if (cost < bestCost) {
            best = std::move(order);
            bestCost = cost;
        }
    }
    if (bestCost == std::numeric_limits<double>::infinity())
        best.width = widthLimit + 1;
    best.component = Components(graph);
    return best;
}

}  // namespace netrel
