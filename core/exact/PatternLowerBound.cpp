#include "PatternLowerBound.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace netrel::frontier {
namespace {

using Slots = std::uint32_t;  // a set of frontier slots, one bit each

// The partitions of a set of k elements, as a double (exact up to k = 22, near beyond).
double Bell(int k) {
    std::vector<double> row{1};  // the Bell triangle
    for (int i = 0; i < k; ++i) {
        std::vector<double> next{row.back()};
        for (const double x : row)
            next.push_back(next.back() + x);
        row = std::move(next);
    }
    return row.front();
}

// The links taken so far between the vertices on the frontier, by slot.
struct FrontierLinks {
    Slots occupied = 0;
    Slots neighbours[32] = {};

    void enter(int slot) {
        occupied |= Slots{1} << slot;
        neighbours[slot] = 0;
    }
    void leave(int slot) {
        occupied &= ~(Slots{1} << slot);
        for (Slots& row : neighbours)
            row &= ~(Slots{1} << slot);
        neighbours[slot] = 0;
    }
    void link(int a, int b) {
        neighbours[a] |= Slots{1} << b;
        neighbours[b] |= Slots{1} << a;
    }
};

// A clique within `among`, grown greedily from each vertex in turn by the neighbour with the
// most neighbours left; the largest found.
Slots LargeClique(const FrontierLinks& links, Slots among) {
    Slots best = 0;
    for (Slots seeds = among; seeds != 0; seeds &= seeds - 1) {
        const int seed = std::countr_zero(seeds);
        Slots clique = Slots{1} << seed;
        Slots candidates = links.neighbours[seed] & among;
        while (candidates != 0) {
            int next = -1, most = -1;
            for (Slots c = candidates; c != 0; c &= c - 1) {
                const int v = std::countr_zero(c);
                const int count = std::popcount(links.neighbours[v] & candidates);
                if (count > most) {
                    most = count;
                    next = v;
                }
            }
            clique |= Slots{1} << next;
            candidates &= links.neighbours[next];
        }
        if (std::popcount(clique) > std::popcount(best))
            best = clique;
    }
    return best;
}

// Disjoint cliques of the frontier's links taken one by one: the partitions of each clique are
// all reached, whatever the others do. With the cliques contracted, the links left hold a
// spanning forest, each of whose links, taken or not, splits or joins two blocks that nothing
// else joins: a factor 2 each.
double PatternsAtLeast(const FrontierLinks& links) {
    double bound = 1;
    std::vector<Slots> cliques;
    for (Slots left = links.occupied; left != 0;) {
        const Slots clique = LargeClique(links, left);
        bound *= Bell(std::popcount(clique));
        cliques.push_back(clique);
        left &= ~clique;
    }
    // A search over the contracted graph: reaching a vertex reaches its whole clique.
    int forestLinks = 0;
    Slots reached = 0;
    for (const Slots start : cliques) {
        if ((reached & start) != 0)
            continue;
        std::vector<Slots> queue{start};
        reached |= start;
        while (!queue.empty()) {
            const Slots at = queue.back();
            queue.pop_back();
            Slots around = 0;
            for (Slots s = at; s != 0; s &= s - 1)
                around |= links.neighbours[std::countr_zero(s)];
            for (const Slots clique : cliques) {
                if ((clique & around) != 0 && (clique & reached) == 0) {
                    reached |= clique;
                    queue.push_back(clique);
                    ++forestLinks;
                }
            }
        }
    }
    return bound * std::pow(2.0, forestLinks);
}

}  // namespace

std::vector<double> PatternLowerBounds(const FrontierOrder& order) {
    std::vector<double> bounds;
    FrontierLinks links;
    int begin = 0;
    for (const int end : order.groupEnds) {
        for (int k = begin; k < end; ++k) {
            const FrontierStep& step = order.steps[k];
            if (step.entersU)
                links.enter(step.slotU);
            if (step.entersV)
                links.enter(step.slotV);
            links.link(step.slotU, step.slotV);
            if (step.leavesU)
                links.leave(step.slotU);
            if (step.leavesV)
                links.leave(step.slotV);
        }
        begin = end;
        bounds.push_back(PatternsAtLeast(links));
    }
    return bounds;
}

}  // namespace netrel::frontier
