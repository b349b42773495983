#include "AllPairsTransfer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ExactCostModel.h"
#include "FrontierStates.h"

namespace netrel {
namespace {

using frontier::StepCensus;
using frontier::Terminals;

// A state of the backward pass costs about twice one of a forward pass: each state it lands on
// is looked up.
constexpr std::int64_t kBackwardWeight = 2;

// When each vertex reaches the frontier, and which pair is read off where.
struct Schedule {
    int groups = 0;
    std::vector<int> arrival;  // of each vertex (1..n): the group it reaches the frontier in
    std::vector<int> slot;     // of each vertex: its slot on the frontier
    std::vector<int> rank;     // of each vertex: its place among all by (arrival, number), from 0
    // The states after group g - 1 (layer g) show the vertices arriving in that group; the pair
    // of a vertex v and one of lower rank is read off there.
    std::vector<std::vector<int>> shownAt;  // of each layer 0..groups
    int lastLayer = 0;                      // the last layer anything is read off at

    Schedule(const FrontierOrder& order, int n)
        : groups(static_cast<int>(order.groupEnds.size())),
          arrival(static_cast<std::size_t>(n) + 1, -1),
          slot(static_cast<std::size_t>(n) + 1, 0),
          rank(static_cast<std::size_t>(n) + 1, 0),
          shownAt(static_cast<std::size_t>(groups) + 1) {
        int group = 0;
        for (int k = 0; k < static_cast<int>(order.steps.size()); ++k) {
            if (k == order.groupEnds[group])
                ++group;
            const FrontierStep& step = order.steps[k];
            arrive(step.u, step.slotU, group);
            arrive(step.v, step.slotV, group);
        }
        std::vector<int> byArrival;
        for (int v = 1; v <= n; ++v)
            byArrival.push_back(v);
        std::stable_sort(byArrival.begin(), byArrival.end(),
                         [&](int a, int b) { return arrival[a] < arrival[b]; });
        for (int r = 0; r < n; ++r)
            rank[byArrival[r]] = r;
        for (int r = 1; r < n; ++r) {  // the first vertex's pairs are all read off in others'
            const int layer = arrival[byArrival[r]] + 1;
            shownAt[layer].push_back(byArrival[r]);
            lastLayer = std::max(lastLayer, layer);
        }
    }

    void arrive(int v, int at, int group) {
        if (arrival[v] < 0) {
            arrival[v] = group;
            slot[v] = at;
        }
    }

    // Whether the vertex's pass reads off any pair: all but the last vertex's do.
    bool hasPass(int v) const { return rank[v] < static_cast<int>(rank.size()) - 2; }
};

template <typename Key>
class AllPairs {
  public:
    using T = frontier::Transfer<Key>;
    using L = frontier::Layout<Key>;
    using States = FrontierStates<Key, long double>;

    AllPairs(const FrontierOrder& order, int n, const std::vector<long double>& factors,
             Progress* progress)
        : order_(order),
          n_(n),
          schedule_(order, n),
          factors_(factors),
          progress_(progress),
          patterns_(static_cast<std::size_t>(schedule_.groups) + 1),
          masses_(patterns_.size()),
          joining_(static_cast<std::size_t>(n) + 1) {}

    SquareMatrix<long double> run() {
        SquareMatrix<long double> result(n_);
        for (int v = 1; v <= n_; ++v)
            result(v, v) = 1;
        forwardWithoutTerminals();
        backward();
        for (int v = 1; v <= n_; ++v) {
            if (schedule_.hasPass(v))
                passFrom(v, result);
            Report(progress_, schedule_.groups + v, schedule_.groups + n_);
        }
        return result;
    }

  private:
    const FrontierStep* groupBegin(int g) const {
        return order_.steps.data() + (g == 0 ? 0 : order_.groupEnds[g - 1]);
    }
    const FrontierStep* groupEnd(int g) const { return order_.steps.data() + order_.groupEnds[g]; }
    const long double* groupFactors(int g) const {
        return factors_.data() + 3 * (groupBegin(g) - order_.steps.data());
    }

    static Key WithMark(Key key, int nibble, Key block) {
        const int shift = L::kBits * nibble;
        return (key & ~(L::kNone << shift)) | (block << shift);
    }

    // The two marks in increasing order: the probability of joining two blocks does not depend
    // on which is which.
    static Key Canonical(Key key) {
        const Key a = L::Nibble(key, L::kSourceNibble), b = L::Nibble(key, L::kTargetNibble);
        return a <= b ? key : WithMark(WithMark(key, L::kSourceNibble, b), L::kTargetNibble, a);
    }

    // The blocks of a pattern, by their names (the slots that name themselves).
    struct Blocks {
        std::array<Key, L::kSlots> names;
        std::size_t count = 0;
        const Key* begin() const { return names.data(); }
        const Key* end() const { return names.data() + count; }
        std::size_t size() const { return count; }
        Key operator[](std::size_t k) const { return names[k]; }
    };
    Blocks blocksOf(Key pattern) const {
        Blocks blocks;
        for (int k = 0; k < order_.width; ++k) {
            if (L::Nibble(pattern, k) == static_cast<Key>(k))
                blocks.names[blocks.count++] = static_cast<Key>(k);
        }
        return blocks;
    }

    // The patterns after every group, with the probability of reaching them where a vertex's
    // pass starts.
    void forwardWithoutTerminals() {
        std::vector<bool> starts(patterns_.size(), false);
        for (int v = 1; v <= n_; ++v)
            starts[schedule_.arrival[v]] = starts[schedule_.arrival[v]] || schedule_.hasPass(v);
        States current, next;
        current.reset(1);
        current.add(L::kNoVertices, 1);
        current.flush();
        for (int g = 0; g <= schedule_.groups; ++g) {
            patterns_[g].reserve(current.size());
            if (starts[g])
                masses_[g].reserve(current.size());
            current.forEach([&](Key key, long double mass) {
                patterns_[g].push_back(key);
                if (starts[g])
                    masses_[g].push_back(mass);
            });
            if (g == schedule_.groups)
                break;
            T::Advance(current, next, groupBegin(g), groupEnd(g), Terminals{}, groupFactors(g),
                       [](long double) {});
            std::swap(current, next);
        }
    }

    // The probability that the links of groups g.. join two blocks of a pattern after group
    // g - 1, for every pattern and every two of its blocks, from last to first; on the way, the
    // tables of the vertices shown after group g - 1.
    void backward() {
        States ahead, here;
        ahead.reset(0);
        for (int g = schedule_.groups - 1; g >= 1; --g) {
            Report(progress_, schedule_.groups - g, schedule_.groups + n_);
            std::size_t count = 0;
            for (const Key pattern : patterns_[g]) {
                const std::size_t blocks = blocksOf(pattern).size();
                count += blocks * (blocks - 1) / 2;
            }
            here.reset(count);
            for (const Key pattern : patterns_[g]) {
                const Blocks blocks = blocksOf(pattern);
                for (std::size_t a = 0; a < blocks.size(); ++a) {
                    for (std::size_t b = a + 1; b < blocks.size(); ++b) {
                        const Key key = WithMark(WithMark(pattern, L::kSourceNibble, blocks[a]),
                                                 L::kTargetNibble, blocks[b]);
                        here.add(key, joinChance(key, g, ahead));
                    }
                }
            }
            here.flush();
            for (const int v : schedule_.shownAt[g])
                keepJoining(v, g, here);
            std::swap(ahead, here);
        }
    }

    // The probability that the links of groups g.. join the two marked blocks of `key`.
    long double joinChance(Key key, int g, const States& ahead) const {
        long double joined = 0, later = 0;
        auto land = [&](Key to, long double mass) {
            if (const long double* chance = ahead.find(Canonical(to)))
                later += mass * *chance;
        };
        auto join = [&](long double mass) { joined += mass; };
        T::Expand(key, static_cast<long double>(1), groupBegin(g), groupEnd(g), Terminals{},
                  groupFactors(g), land, join);
        return joined + later;
    }

    // For each pattern after group g - 1 and each block of it other than v's, marked as a source's:
    // the probability that the links to come join it to v's block.
    void keepJoining(int v, int g, const States& pairChances) {
        const auto slot = schedule_.slot[v];
        std::size_t count = 0;
        for (const Key pattern : patterns_[g])
            count += blocksOf(pattern).size() - 1;
        States& table = joining_[v];
        table.reset(count);
        for (const Key pattern : patterns_[g]) {
            const Key own = L::Nibble(pattern, slot);
            for (const Key block : blocksOf(pattern)) {
                if (block == own)
                    continue;
                const Key pair = WithMark(WithMark(pattern, L::kSourceNibble, std::min(block, own)),
                                          L::kTargetNibble, std::max(block, own));
                const long double* chance = pairChances.find(pair);
                table.add(WithMark(pattern, L::kSourceNibble, block), chance ? *chance : 0);
            }
        }
        table.flush();
    }

    // The pass from vertex i, reading off its pairs with the vertices of higher rank.
    void passFrom(int i, SquareMatrix<long double>& result) const {
        const int start = schedule_.arrival[i];
        States current, next;
        current.reset(patterns_[start].size());
        for (std::size_t k = 0; k < patterns_[start].size(); ++k)
            current.add(patterns_[start][k], masses_[start][k]);
        current.flush();
        const Terminals source{i, 0};
        for (int g = start; g < schedule_.lastLayer && current.size() != 0; ++g) {
            T::Advance(current, next, groupBegin(g), groupEnd(g), source, groupFactors(g),
                       [](long double) {});
            std::swap(current, next);
            for (const int v : schedule_.shownAt[g + 1]) {
                if (schedule_.rank[v] > schedule_.rank[i])
                    result(i, v) = result(v, i) = readOff(current, v);
            }
        }
    }

    // R_iv from the states of i's pass after v's first group.
    long double readOff(const States& states, int v) const {
        const auto slot = schedule_.slot[v];
        const States& joining = joining_[v];
        long double sum = 0;
        states.forEach([&](Key key, long double mass) {
            if (L::Nibble(key, slot) == L::Nibble(key, L::kSourceNibble)) {
                sum += mass;
            } else if (const long double* chance = joining.find(key)) {
                sum += mass * *chance;
            }
        });
        return sum;
    }

    const FrontierOrder& order_;
    int n_;
    Schedule schedule_;
    const std::vector<long double>& factors_;  // three for each step (see Transfer::Expand)
    Progress* progress_;
    std::vector<std::vector<Key>> patterns_;        // of each layer
    std::vector<std::vector<long double>> masses_;  // of each layer where a pass starts
    std::vector<States> joining_;                   // of each vertex shown after a group
};

}  // namespace

AllPairsSize AllPairsSizeOf(const FrontierOrder& order, int vertices,
                            const std::vector<StepCensus>& census, bool wideKeys) {
    const Schedule schedule(order, vertices);
    const int groups = schedule.groups;
    // Of each layer: its patterns, their blocks, their pairs of blocks.
    std::vector<std::int64_t> patterns{1}, blocks{0}, pairs{0};
    for (const StepCensus& step : census) {
        patterns.push_back(step.patterns);
        blocks.push_back(step.blocks);
        pairs.push_back(step.blockPairs / 2);
    }
    const std::int64_t keyBytes = wideKeys ? 16 : 8;
    const std::int64_t place = wideKeys
                                   ? FrontierStates<frontier::WideKey, long double>::kPlaceBytes
                                   : FrontierStates<std::uint64_t, long double>::kPlaceBytes;
    auto tableBytes = [&](std::int64_t states) {
        return FrontierStates<std::uint64_t, long double>::Capacity(states) * place;
    };
    AllPairsSize size;
    std::int64_t kept = 0, mostPatterns = 0, mostBlocks = 0, mostPairs = 0;
    for (int layer = 0; layer <= groups; ++layer) {
        kept += patterns[layer] * keyBytes;
        mostPatterns = std::max(mostPatterns, patterns[layer]);
        mostBlocks = std::max(mostBlocks, blocks[layer]);
        mostPairs = std::max(mostPairs, pairs[layer]);
        if (layer < groups)
            size.work += patterns[layer];  // the pass without terminals
        if (layer >= 1 && layer < groups)
            size.work += kBackwardWeight * pairs[layer];
    }
    // Of each layer: the blocks of the layers from it to the last read off, taken through a group.
    std::vector<std::int64_t> blocksAfter(static_cast<std::size_t>(groups) + 2, 0);
    for (int layer = schedule.lastLayer - 1; layer >= 0; --layer)
        blocksAfter[layer] = blocksAfter[layer + 1] + blocks[layer];
    std::vector<bool> starts(static_cast<std::size_t>(groups) + 1, false);
    for (int v = 1; v <= vertices; ++v) {
        const int layer = schedule.arrival[v] + 1;
        if (schedule.rank[v] > 0) {  // its table of joining chances, and its readings
            const std::int64_t entries = blocks[layer] - patterns[layer];
            kept += tableBytes(entries);
            size.work += entries + schedule.rank[v] * blocks[layer];
        }
        if (schedule.hasPass(v)) {
            starts[layer - 1] = true;
            size.work += patterns[layer - 1] + blocksAfter[layer];
        }
    }
    for (int layer = 0; layer <= groups; ++layer) {
        if (starts[layer])
            kept += patterns[layer] * static_cast<std::int64_t>(sizeof(long double));
    }
    // Two tables of pairs of blocks at once backward; forward, two tables of states and the
    // old places of one growing.
    const std::int64_t passing =
        std::max(2 * tableBytes(mostPairs), tableBytes(std::max(mostBlocks, mostPatterns)) * 5 / 2);
    size.bytes = kept + passing;
    size.states = std::max({mostPatterns, mostBlocks, mostPairs});
    // A unit of work costs what a state of a pair's transfer does.
    size.seconds = static_cast<double>(size.work) * exact_cost::SecondsPerState(wideKeys);
    return size;
}

SquareMatrix<long double> AllPairsProbability(const FrontierOrder& order, int vertices,
                                              const std::vector<long double>& factors,
                                              bool wideKeys, Progress* progress) {
    if (wideKeys)
        return AllPairs<frontier::WideKey>(order, vertices, factors, progress).run();
    return AllPairs<std::uint64_t>(order, vertices, factors, progress).run();
}

SquareMatrix<long double> AllPairsProbability(const FrontierOrder& order, int vertices,
                                              long double p, bool wideKeys, Progress* progress) {
    return AllPairsProbability(order, vertices,
                               frontier::Transfer<std::uint64_t>::UniformFactors(order, p),
                               wideKeys, progress);
}

}  // namespace netrel
