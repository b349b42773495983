#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <unordered_map>

#include "AllPairsTransfer.h"
#include "ErrorOf.h"
#include "ExactReliability.h"
#include "FrontierTransfer.h"
#include "GraphTexts.h"
#include "SecondOrderTerms.h"

namespace netrel {
namespace {

using namespace netrel::testing;

void ExpectRelativelyNear(long double actual, long double expected, long double tolerance) {
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected))
        << "actual " << static_cast<double>(actual) << ", expected "
        << static_cast<double>(expected);
}

// For every pair, the number N_k of k-edge subsets that connect it, by trying every subset.
class Enumeration {
  public:
    Enumeration(int n, const Edges& edges)
        : n_(n),
          m_(static_cast<int>(edges.size())),
          counts_((n + 1) * (n + 1), std::vector<std::uint64_t>(m_ + 1, 0)) {
        std::vector<int> parent(n + 1);
        for (std::uint32_t subset = 0; subset < (1U << m_); ++subset) {
            std::iota(parent.begin(), parent.end(), 0);
            auto root = [&](int v) {
                while (parent[v] != v)
                    v = parent[v] = parent[parent[v]];
                return v;
            };
            for (int e = 0; e < m_; ++e) {
                if (subset >> e & 1U)
                    parent[root(edges[e].first)] = root(edges[e].second);
            }
            const int k = std::popcount(subset);
            for (int i = 1; i <= n; ++i) {
                for (int j = i + 1; j <= n; ++j)
                    counts_[i * (n + 1) + j][k] += root(i) == root(j) ? 1 : 0;
            }
        }
    }

    // The sum of N_k p^k (1 - p)^(m - k), all terms positive.
    long double probability(int i, int j, long double p) const {
        const auto& counts = counts_[std::min(i, j) * (n_ + 1) + std::max(i, j)];
        long double sum = 0;
        for (int k = 0; k <= m_; ++k)
            sum += counts[k] * std::pow(p, k) * std::pow(1 - p, m_ - k);
        return sum;
    }

  private:
    int n_, m_;
    std::vector<std::vector<std::uint64_t>> counts_;
};

TEST(ExactReliability, AgreesWithEveryEdgeSubsetOnRandomGraphs) {
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        const int n = 2 + static_cast<int>(random() % 11);  // sparse ones with bridges too
        Edges edges =
            RandomEdges(n, std::uniform_real_distribution<double>(0.1, 0.9)(random), random());
        if (edges.size() > 16)
            edges.resize(16);
        const Enumeration enumeration(n, edges);
        const ExactReliability exact(PlainGraph(n, edges));
        ASSERT_TRUE(exact.withinLimit());
        for (const double p : {1e-6, 0.1, 0.5, 0.93, 1.0}) {
            for (int i = 1; i <= n; ++i) {
                for (int j = i + 1; j <= n; ++j) {
                    SCOPED_TRACE(::testing::Message()
                                 << "round " << round << " p " << p << " pair " << i << "-" << j);
                    ExpectRelativelyNear(exact.probability(i, j, p),
                                         enumeration.probability(i, j, p), 1e-15L);
                    EXPECT_EQ(exact.probability(j, i, p), exact.probability(i, j, p));
                }
            }
        }
    }
}

TEST(ExactReliability, ClosedForms) {
    const Edges bridge = {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}};
    struct Case {
        const char* what;
        int n;
        Edges edges;
        int i, j;
        long double (*r)(long double p);
    };
    const std::vector<Case> cases = {
        {"path of 6 links", 7, PathEdges(7), 1, 7, [](long double p) { return std::pow(p, 6); }},
        {"parallel paths of 2 and 3 links", 5, RingEdges(5), 1, 3,
         [](long double p) { return p * p + std::pow(p, 3) - std::pow(p, 5); }},
        {"parallel paths of 3 and 5 links", 8, RingEdges(8), 1, 4,
         [](long double p) { return std::pow(p, 3) + std::pow(p, 5) - std::pow(p, 8); }},
        {"bridge network between its ends", 4, bridge, 1, 4,
         [](long double p) {
             return 2 * p * p + 2 * std::pow(p, 3) - 5 * std::pow(p, 4) + 2 * std::pow(p, 5);
         }},
        {"triangle", 3, RingEdges(3), 1, 2, [](long double p) { return p + p * p - p * p * p; }},
        {"two triangles and the bridge between them",
         6,
         {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}, {5, 6}, {4, 6}},
         6,
         1,
         [](long double p) {
             const long double triangle = p + p * p - p * p * p;
             return triangle * p * triangle;
         }},
        {"separate parts", 4, {{1, 2}, {3, 4}}, 1, 4, [](long double) { return 0.0L; }},
        {"same vertex", 2, {}, 2, 2, [](long double) { return 1.0L; }},
    };
    for (const Case& c : cases) {
        const ExactReliability exact(PlainGraph(c.n, c.edges));
        for (const double p : {0.0, 1e-300, 1e-20, 0.1, 0.5, 0.999, 1.0}) {
            SCOPED_TRACE(::testing::Message() << c.what << " at p " << p);
            ExpectRelativelyNear(exact.probability(c.i, c.j, p), c.r(p), 1e-15L);
        }
    }
}

// R = C p^D + W p^(D+1) + O(p^(D+2)): the remainder over p^(D+2) settles as p falls.
TEST(ExactReliability, LeadingTermsAreTheShortestAndTheNextPaths) {
    std::mt19937 random(5);
    for (int round = 0; round < 30; ++round) {
        const int n = 3 + static_cast<int>(random() % 7);
        const Edges edges = RandomEdges(n, 0.5, random());
        const GraphState state = ComputedState(AdjacencyTable(n, edges), n);
        const UnitGraph graph = PlainGraph(n, edges);
        const SquareMatrix<std::int64_t> w = SecondOrderTerms::Count(graph);
        const ExactReliability exact(graph);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                if (w(i, j) == SecondOrderTerms::kUnreachable)
                    continue;
                const int d = state.D(i, j);
                auto remainder = [&](long double p) {
                    const long double r = exact.probability(i, j, static_cast<double>(p));
                    return (r - state.C(i, j) * std::pow(p, d) - w(i, j) * std::pow(p, d + 1)) /
                           std::pow(p, d + 2);
                };
                const long double coarse = remainder(1.0L / 1024), fine = remainder(1.0L / 65536);
                SCOPED_TRACE(::testing::Message()
                             << "round " << round << " pair " << i << "-" << j);
                EXPECT_LE(std::fabs(fine), 1e5L);
                EXPECT_LE(std::fabs(coarse - fine), 0.05L * std::max(1.0L, std::fabs(fine)));
            }
        }
    }
}

TEST(ExactReliability, GridsWithinTheLimit) {
    for (const int side : {6, 10}) {
        const ExactReliability exact(PlainGraph(side * side, GridEdges(side, side)));
        EXPECT_TRUE(exact.withinLimit()) << side;
    }
    // 2 x 2 grid = 4-ring: opposite corners 2p^2 - p^4.
    const ExactReliability ring(PlainGraph(4, GridEdges(2, 2)));
    EXPECT_DOUBLE_EQ(static_cast<double>(ring.probability(1, 4, 0.5)), 0.4375);
}

// Ladders of 50 and 200 rungs between opposite corners, against exact rationals of the
// rung-by-rung transfer matrix (four states: which ends of the rung reach the first corner)
// printed to 25 digits (at probabilities a double holds exactly).
TEST(ExactReliability, LaddersAgreeWithTheTransferMatrix) {
    const struct {
        int rungs;
        double p;
        long double r;
    } cases[] = {
        {50, 0.5, 7.3156806144067899682711501E-10L},
        {50, 0.25, 3.5821638077093749406309728E-26L},
        {50, 0.75, 1.2480936706376451889033419E-02L},
        {200, 0.5, 1.7846296853924902640324034E-37L},
        {200, 0.25, 1.9018660363355695296764702E-103L},
        {200, 0.75, 2.4517143548980181301213043E-08L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rungs << " rungs at p " << c.p);
        const ExactReliability ladder(PlainGraph(2 * c.rungs, GridEdges(c.rungs, 2)));
        // Vertices row by row: the rungs are the rows, 1 and 2 the first, 2n - 1 and 2n the last.
        ExpectRelativelyNear(ladder.probability(1, 2 * c.rungs, c.p), c.r, 1e-15L);
        ExpectRelativelyNear(ladder.allPairs(c.p)(2 * c.rungs, 1), c.r, 1e-15L);
    }
}

// Every pair at once agrees with the pairs one by one to 1e-15 relative, on random graphs dense
// enough to hold blocks of several vertices, and the table is exactly symmetric.
TEST(ExactReliability, AllPairsAgreeWithPairByPair) {
    std::mt19937 random(23);
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + static_cast<int>(random() % 11);
        const Edges edges =
            RandomEdges(n, std::uniform_real_distribution<double>(0.1, 0.5)(random), random());
        const ExactReliability exact(PlainGraph(n, edges));
        const double p = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        const SquareMatrix<long double> all = exact.allPairs(p);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(all(i, i), 1);
            for (int j = i + 1; j <= n; ++j) {
                SCOPED_TRACE(::testing::Message()
                             << "round " << round << " pair " << i << "-" << j);
                ExpectRelativelyNear(all(i, j), exact.probability(i, j, p), 1e-15L);
                EXPECT_EQ(all(i, j), all(j, i));
            }
        }
    }
}

// Grids and strips, each one block: every pair at once agrees with the pairs one by one.
TEST(ExactReliability, AllPairsOfGridsAndStripsAgreeWithPairByPair) {
    const struct {
        int rows, columns;
        double p;
    } cases[] = {{6, 6, 0.5}, {5, 7, 0.9}, {25, 3, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.columns << " at p " << c.p);
        const int n = c.rows * c.columns;
        const ExactReliability exact(PlainGraph(n, GridEdges(c.rows, c.columns)));
        const SquareMatrix<long double> all = exact.allPairs(c.p);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j)
                ExpectRelativelyNear(all(i, j), exact.probability(i, j, c.p), 1e-15L);
        }
    }
}

// The passes of every pair on keys of 128 bits, which a frontier of more than 14 vertices takes,
// give what those of 64 bits give on an order that both hold (the states summed in another
// order).
TEST(ExactReliability, AllPairsOnWideKeysEqualNarrowOnes) {
    const UnitGraph graph = PlainGraph(30, GridEdges(6, 5));
    const FrontierOrder order = FrontierOrder::Choose(graph, 14);
    const SquareMatrix<long double> narrow = AllPairsProbability(order, 30, 0.3L, false);
    const SquareMatrix<long double> wide = AllPairsProbability(order, 30, 0.3L, true);
    for (int i = 1; i <= 30; ++i) {
        for (int j = 1; j <= 30; ++j)
            ExpectRelativelyNear(wide(i, j), narrow(i, j), 1e-15L);
    }
}

// Where the memory of the shared passes is over the limit but each pair's is within, every pair
// is computed one by one: the same values as the pairs asked for, and a prediction within the
// limit.
TEST(ExactReliability, AllPairsGoPairByPairWhereTheSharedPassesWouldNotFit) {
    const UnitGraph grid = PlainGraph(36, GridEdges(6, 6));
    const std::int64_t shared = ExactReliability(grid).allPairsCost().bytes;
    const ExactReliability exact(grid, ExactLimits{shared - 1, ExactLimits::kDefaultSeconds});
    ASSERT_TRUE(exact.withinLimit());
    EXPECT_LT(exact.allPairsCost().bytes, shared);
    const SquareMatrix<long double> all = exact.allPairs(0.5);
    for (int i = 1; i <= 36; ++i) {
        for (int j = i + 1; j <= 36; ++j)
            EXPECT_EQ(all(i, j), exact.probability(i, j, 0.5)) << i << "-" << j;
    }
}

// R between two vertices of a grid (numbered row by row from 1) at two probabilities, by a
// transfer written for the test alone: the vertices are added row by row, and a state is the
// partition of the last vertex of each column into the blocks that the links decided so far
// join them in, labelled in order of first appearance, with the blocks of the source and of
// the target marked. A state whose marked block leaves the last vertices of the columns is
// lost; one whose marks meet is counted as joined.
class GridTransfer {
  public:
    using Masses = std::array<long double, 2>;

    static Masses Probability(int rows, int columns, int source, int target, Masses p) {
        std::unordered_map<std::uint64_t, Masses> states{{Pack(State(columns)), {1, 1}}}, next;
        Masses joined{0, 0};
        for (int v = 0; v < rows * columns; ++v) {
            next.clear();
            next.reserve(2 * states.size());
            const int column = v % columns;
            const bool up = v >= columns, left = column > 0;
            for (const auto& entry : states) {
                const State state = Unpack(entry.first, columns);
                for (int outcome = 0; outcome < 4; ++outcome) {
                    const bool upWorks = outcome & 1, leftWorks = outcome & 2;
                    if ((upWorks && !up) || (leftWorks && !left))
                        continue;
                    State after = state;
                    int own = columns;  // a label of no vertex: the new vertex alone
                    if (leftWorks)
                        own = after.label[column - 1];
                    if (upWorks) {
                        after.Merge(after.label[column], own);
                        if (!leftWorks)
                            own = after.label[column];
                    }
                    after.label[column] = own;  // the vertex above leaves
                    if (v + 1 == source)
                        after.source = own;
                    if (v + 1 == target)
                        after.target = own;
                    Masses mass = entry.second;
                    for (int k = 0; k < 2; ++k) {
                        if (up)
                            mass[k] *= upWorks ? p[k] : 1 - p[k];
                        if (left)
                            mass[k] *= leftWorks ? p[k] : 1 - p[k];
                    }
                    if (after.source != kNone && after.source == after.target) {
                        joined[0] += mass[0];
                        joined[1] += mass[1];
                    } else if (after.Holds(after.source) && after.Holds(after.target)) {
                        Masses& to = next[Pack(after.Canonical())];
                        to[0] += mass[0];
                        to[1] += mass[1];
                    }
                }
            }
            states.swap(next);
        }
        return joined;
    }

  private:
    static constexpr int kNone = 15;

    struct State {
        explicit State(int columns) : columns(columns) { label.fill(kNone); }
        int columns;
        std::array<int, kNone> label;
        int source = kNone, target = kNone;

        // The block named `from` is named `to` from now on.
        void Merge(int from, int to) {
            for (int k = 0; k < columns; ++k)
                label[k] = label[k] == from ? to : label[k];
            source = source == from ? to : source;
            target = target == from ? to : target;
        }
        bool Holds(int mark) const {
            return mark == kNone || std::find(label.begin(), label.begin() + columns, mark) !=
                                        label.begin() + columns;
        }
        State Canonical() const {
            std::array<int, kNone + 1> name;
            name.fill(-1);
            name[kNone] = kNone;
            int names = 0;
            State canonical(columns);
            for (int k = 0; k < columns; ++k) {
                if (name[label[k]] < 0)
                    name[label[k]] = names++;
                canonical.label[k] = name[label[k]];
            }
            canonical.source = name[source];
            canonical.target = name[target];
            return canonical;
        }
    };

    static std::uint64_t Pack(const State& state) {
        std::uint64_t key = static_cast<std::uint64_t>(state.source) << 4 |
                            static_cast<std::uint64_t>(state.target);
        for (int k = 0; k < state.columns; ++k)
            key = key << 4 | static_cast<std::uint64_t>(state.label[k]);
        return key;
    }
    static State Unpack(std::uint64_t key, int columns) {
        State state(columns);
        for (int k = columns - 1; k >= 0; --k, key >>= 4)
            state.label[k] = static_cast<int>(key & 15);
        state.target = static_cast<int>(key & 15);
        state.source = static_cast<int>(key >> 4 & 15);
        return state;
    }
};

// Grids of 9 and 8 vertices a side, opposite corners and a corner with an inner vertex,
// against the test's own transfer.
TEST(ExactReliability, GridsAgreeWithARowByRowTransfer) {
    const struct { int side, source, target; } cases[] = {{9, 1, 81}, {8, 1, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.side << " x " << c.side << ", pair " << c.source << "-" << c.target);
        const ExactReliability grid(PlainGraph(c.side * c.side, GridEdges(c.side, c.side)));
        const GridTransfer::Masses expected =
            GridTransfer::Probability(c.side, c.side, c.source, c.target, {0.5L, 0.9L});
        ExpectRelativelyNear(grid.probability(c.source, c.target, 0.5), expected[0], 1e-14L);
        ExpectRelativelyNear(grid.probability(c.source, c.target, 0.9), expected[1], 1e-14L);
    }
}

// The states a pair's computation holds never pass the cost predicted for it, on graphs like
// those of these tests: random ones, grids, a ladder and a complete graph. The small graphs
// are checked at every pair, the larger ones from a corner and from a middle vertex to every
// other vertex, which keeps the test short in the sanitizer build.
TEST(ExactReliability, PredictedStatesBoundTheStatesReached) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "takes over ten minutes under the address sanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "takes over ten minutes under the address sanitizer";
#endif
#endif
    std::vector<std::pair<int, Edges>> graphs = {{36, GridEdges(6, 6)},
                                                 {49, GridEdges(7, 7)},
                                                 {40, GridEdges(20, 2)},
                                                 {9, CompleteEdges(9)}};
    std::mt19937 random(31);
    for (int round = 0; round < 30; ++round) {
        const int n = 2 + static_cast<int>(random() % 15);
        graphs.emplace_back(
            n, RandomEdges(n, std::uniform_real_distribution<double>(0.1, 0.7)(random), random()));
    }
    for (const auto& [n, edges] : graphs) {
        const ExactReliability exact(PlainGraph(n, edges));
        ASSERT_TRUE(exact.withinLimit());
        std::vector<int> sources;
        for (int i = 1; i <= n; ++i) {
            if (n <= 9 || i == 1 || i == n / 2)
                sources.push_back(i);
        }
        for (const int i : sources) {
            for (int j = 1; j <= n; ++j) {
                if (j == i || (n <= 9 && j < i))
                    continue;
                SCOPED_TRACE(::testing::Message() << n << " vertices, pair " << i << "-" << j);
                EXPECT_LE(exact.statesReached(i, j), exact.pairCost(i, j).states);
            }
        }
    }
}

// The cost check of the complete graph of 1000 vertices refuses before choosing any order.
TEST(ExactReliability, RefusesTheLargestCompleteGraphAtOnce) {
    const UnitGraph complete = PlainGraph(1000, CompleteEdges(1000));
    EXPECT_GT(FrontierOrder::WidthLowerBound(complete), 30);
    const ExactReliability exact(complete);
    EXPECT_EQ(exact.refusal(),
              "The exact connectivity probability is refused: every edge order tried keeps more "
              "than 23 vertices on its frontier, the limit");
    EXPECT_EQ(exact.pairCost(1, 2).states, 0);
}

// A long path is a chain of bridges: one factor p each, however long.
TEST(ExactReliability, LongPathsGoBridgeByBridge) {
    const ExactReliability exact(PlainGraph(1000, PathEdges(1000)));
    ASSERT_TRUE(exact.withinLimit());
    ExpectRelativelyNear(exact.probability(1000, 1, 0.5), std::pow(0.5L, 999), 1e-15L);
    ExpectRelativelyNear(exact.probability(300, 700, 0.9),
                         std::pow(static_cast<long double>(0.9), 400), 1e-15L);
}

// Each refusal comes before any pair is computed, with the predicted figure and the limit.
TEST(ExactReliability, RefusesBeyondTheLimitsBeforeComputing) {
    struct Case {
        const char* what;
        int n;
        Edges edges;
        ExactLimits limits;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"frontier wider than a state holds",
         32,
         CompleteEdges(32),
         {},
         "The exact connectivity probability is refused: every edge order tried keeps more than "
         "23 vertices on its frontier, the limit"},
        {"more memory than allowed",
         16,
         CompleteEdges(16),
         {64 << 20, 60},
         "The exact connectivity probability is refused: its states would take about 80 MiB of "
         "memory, more than the limit of 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExactReliability exact(PlainGraph(c.n, c.edges), c.limits);
        EXPECT_FALSE(exact.withinLimit());
        EXPECT_EQ(exact.refusal(), c.message);
        EXPECT_EQ(ErrorOf([&] { exact.probability(1, c.n, 0.5); }), c.message);
    }
    // The time of a pair: the opposite corners of a grid over a budget of a second, two
    // vertices its order reaches last within it.
    const ExactReliability grid(PlainGraph(144, GridEdges(12, 12)),
                                {ExactLimits::kDefaultMemory, 1});
    const std::string slow = grid.pairRefusal(1, 144);
    EXPECT_TRUE(
        slow.starts_with("The exact connectivity probability is refused: it would take "
                         "about "))
        << slow;
    EXPECT_TRUE(slow.ends_with(" s, more than the time budget of 1.0 s")) << slow;
    EXPECT_GT(grid.pairCost(1, 144).seconds, 1);
    EXPECT_EQ(grid.pairRefusal(143, 144), "");
}

// Dense graphs are refused before their census has counted long: a complete graph whose
// patterns are sure to pass the memory at once, a random dense one once the counting has taken
// its own time (the first counted for minutes before refusing).
TEST(ExactReliability, RefusesDenseGraphsWithoutCountingForLong) {
    const ExactReliability complete(PlainGraph(16, CompleteEdges(16)));
    EXPECT_TRUE(complete.refusal().starts_with(
        "The exact connectivity probability is refused: its states would take about "))
        << complete.refusal();
    EXPECT_EQ(complete.patternsCounted(), 0);

    ExactLimits brief;
    brief.countingSeconds = 0.05;
    const ExactReliability sparser(PlainGraph(40, RandomEdges(40, 0.15, 3)), brief);
    EXPECT_EQ(sparser.refusal(),
              "The exact connectivity probability is refused: counting its states alone would "
              "take more than 0.1 s, too long to predict its cost");
    EXPECT_LE(sparser.patternsCounted(), 2'000'000);
    for (int i = 1; i <= 40; ++i)
        EXPECT_NE(sparser.pairRefusal(i, i % 40 + 1), "") << i;
}

// A 128-bit key names every one of its slots: a path through the highest slots.
TEST(ExactReliability, WideKeysNameTheirHighestSlots) {
    using Transfer = frontier::Transfer<frontier::WideKey>;
    constexpr int kTop = frontier::Layout<frontier::WideKey>::kSlots - 1;
    FrontierOrder path;
    path.steps = {{2, 1, kTop - 1, kTop, true, true, false, true},
                  {3, 2, kTop - 2, kTop - 1, true, false, true, true}};
    path.groupEnds = {1, 2};
    path.component = {0, 1, 1, 1};
    ExpectRelativelyNear(Transfer::PairProbability(path, {1, 3}, 0.5L), 0.25L, 1e-18L);
    ExpectRelativelyNear(Transfer::PairProbability(path, {1, 2}, 0.5L), 0.5L, 1e-18L);
}

TEST(ExactReliability, RefusesAProbabilityOutsideZeroToOne) {
    const ExactReliability exact(PlainGraph(2, PathEdges(2)));
    for (const double p : {-0.1, 1.5, std::nan("")}) {
        EXPECT_EQ(ErrorOf([&] { exact.probability(1, 2, p); }),
                  "The exact connectivity probability needs a link probability from 0 to 1");
    }
}

}  // namespace
}  // namespace netrel
