/*
 * Checks the sparse road from an edge list to path figures. Text or number pairs become a
 * LinkList, SparseGraph::FromLinks builds sorted neighbour lists from it, SparseSearch explores
 * the graph from one source, and LowestEstimatePairs and SummarizePairs gather results over the
 * vertex pairs. Expected values are either worked out by hand or taken from the grid's
 * computation, ComputedState, run on the same edges. Random graphs come from fixed seeds. Vertices
 * count from 1 in the graph and the searches, but from 0 in the LinkList.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "ErrorOf.h"
#include "GraphTexts.h"
#include "NamedEdgeList.h"
#include "PairSummary.h"
#include "SecondOrderTerms.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"
#include "SparseGraph.h"
#include "SparseSearch.h"
#include "TopPairs.h"

namespace netrel {
namespace {

using testing::Edges;
using testing::ErrorOf;

SparseGraph GraphOfText(const std::string& text) {
    std::istringstream in(text);
    return SparseGraph::FromLinks(ReadNamedEdgeList(in));
}

// Builds the graph without going through text. Each link is given its position in the list, from
// 1, as its line number, so an error about the k-th edge reads "line k". The ends are shifted down
// by one because the LinkList counts vertices from 0. A link given twice is refused in either
// direction, so callers must pass each pair once.
SparseGraph GraphOfEdges(int n, const Edges& edges) {
    LinkList list;
    list.vertexCount = n;
    for (const auto& [u, v] : edges)
        list.add(u - 1, v - 1, static_cast<std::int64_t>(list.links.size()) + 1);
    return SparseGraph::FromLinks(std::move(list));
}

// Each vertex's name and its neighbours' names, as one text.
std::string Described(const SparseGraph& graph) {
    std::string text;
    for (std::int32_t v = 1; v <= graph.vertexCount(); ++v) {
        text += graph.nameOf(v);
        text += ':';
        // The neighbours are written in the order the graph holds them, so a comparison of texts
        // checks the order too. A vertex without links leaves just its name and the colon.
        for (const std::int32_t u : graph.neighbours(v)) {
            text += ' ';
            text += graph.nameOf(u);
        }
        text += '\n';
    }
    return text;
}

// When names occur, vertices are numbered as they first appear, so "5 7" followed by "7 Tver"
// gives three vertices, not seven. With numbers alone the number is the vertex, and a count line
// adds vertices that no link mentions, such as 4 in the second case.
TEST(NamedEdgeList, ReadsNamesAndNumbersEveryWayTheyAreWritten) {
    const struct {
        const char* what;
        std::string text;
        std::string graph;
    } cases[] = {
        {"numbers", "# comment\n1 2\n\n3\t2 # after\nN=9\n", ""},  // N= only on the first line
        {"count line and numbers", "N = 4\n1 2\r\n2 3\n", "1: 2\n2: 1 3\n3: 2\n4:\n"},
        {"names, spaces", "Москва Тверь\nТверь Казань\n",
         "Москва: Тверь\nТверь: Москва Казань\nКазань: Тверь\n"},
        {"semicolons and quotes", "\"Нижний Новгород\" ; Тверь\nТверь;\"a \"\"b\"\"\"\n",
         "Нижний Новгород: Тверь\nТверь: Нижний Новгород a \"b\"\na \"b\": Тверь\n"},
        {"tabs keep spaces inside names", "New York\tLos Angeles\n",
         "New York: Los Angeles\nLos Angeles: New York\n"},
        {"numbers turn into names at the first name", "5 7\n7 Tver\n",
         "5: 7\n7: 5 Tver\nTver: 7\n"},
        {"a third field is a weight", "a b 5\n", "a: b\nb: a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.graph.empty()) {
            EXPECT_EQ(ErrorOf([&] { GraphOfText(c.text); }),
                      "line 5: expected 'u v' or 'u v w', found 1 field");
            continue;
        }
        EXPECT_EQ(Described(GraphOfText(c.text)), c.graph);
    }
    // A weight is accepted but not silently: the list carries one note about its reading, although
    // the second line has no third field.
    std::istringstream weighted("a b 5\nb c\n");
    EXPECT_EQ(ReadNamedEdgeList(weighted).notes.size(), 1u);
}

// Links are compared by vertex and without direction: "b a" repeats "a b", and a quoted name
// equals the same name without quotes, so that link joins a vertex to itself.
TEST(NamedEdgeList, RefusesWithTheLineAndTheNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b\nb a\n", "line 2: the link b a is given again (first on line 1)"},
        {"1 2\n\n2 1\n", "line 3: the link 2 1 is given again (first on line 1)"},
        {"x y\n\"Тверь\" Тверь\n", "line 2: a link from vertex Тверь to itself"},
        {"a \"b\n", "line 1: a quoted name has no closing quote"},
        {"a b c d\n", "line 1: expected 'u v' or 'u v w', found 4 fields"},
        {"N=2\n1 3\n", "line 2: vertex 3 is above N=2"},
        {"N=x\n", "line 1: 'x' is not a vertex count (1 to 10000000)"},
        {"a \"\"\n",
         "line 1: '' is not a vertex name: a name is not empty and holds no control "
         "characters"},
        {"# nothing\n", "no links and no N=<n> line"},
        {"N=10000001\n", "line 1: '10000001' is not a vertex count (1 to 10000000)"},
        {std::string(70000, 'a') + " b\n", "line 1: the line is longer than 65536 bytes"},
    };
    for (const auto& [text, error] : cases) {
        const std::string& input = text;  // clang 14 cannot capture a structured binding
        // Only the first 40 bytes go into the failure message, as one of the inputs is a line of
        // more than 70000.
        EXPECT_EQ(ErrorOf([&input] { GraphOfText(input); }), error) << input.substr(0, 40);
    }
}

// A graph large enough to be built on every core, its lists filled in any order: the same
// sorted lists, and of two links given twice the one whose smaller end comes first is named,
// though the other is met first and lies in another core's share.
TEST(SparseGraph, BuildsALargeGraphAsOneCoreWould) {
    const int n = 100000;
    Edges ring;
    for (int v = 1; v <= n; ++v)
        ring.emplace_back(v, v % n + 1);
    ring.emplace_back(1, n / 2);
    const SparseGraph graph = GraphOfEdges(n, ring);
    EXPECT_EQ(graph.linkCount(), n + 1);
    // The ends of the ring and of the chord are where the order given differs from the sorted one:
    // vertex 50000 meets 49999, 50001 and then 1, which must come first in its list.
    for (const int v : {1, 2, n / 2, n}) {
        const auto neighbours = graph.neighbours(v);
        EXPECT_TRUE(std::is_sorted(neighbours.begin(), neighbours.end())) << v;
    }
    EXPECT_EQ(std::vector<std::int32_t>(graph.neighbours(1).begin(), graph.neighbours(1).end()),
              (std::vector<std::int32_t>{2, n / 2, n}));
    Edges twice = ring;
    twice.emplace_back(n - 1, n - 2);  // first met, its smaller end the later
    twice.emplace_back(3, 2);
    EXPECT_EQ(ErrorOf([&] { GraphOfEdges(n, twice); }),
              "line 100003: the link 3 2 is given again (first on line 2)");
}

TEST(SparseGraph, FindsVerticesByNameOrNumber) {
    const SparseGraph named = GraphOfText("Москва Тверь\n\"Тверь\";Казань\n");
    EXPECT_EQ(named.vertexNamed("Казань"), 3);
    EXPECT_EQ(named.vertexNamed("Москва"), 1);
    EXPECT_EQ(named.vertexNamed("1"), std::nullopt);
    const SparseGraph numbered = GraphOfText("N=5\n1 2\n");
    EXPECT_EQ(numbered.vertexNamed("5"), 5);
    EXPECT_EQ(numbered.vertexNamed("6"), std::nullopt);
    // The text must be the vertex number as written: "+1" finds nothing, though it could be parsed
    // as 1.
    EXPECT_EQ(numbered.vertexNamed("+1"), std::nullopt);
}

// D, C and W of the search from every source equal those of the grid's computation on random
// graphs of up to 1000 vertices, unreachable pairs included.
TEST(SparseSearch, EqualsTheMatrixComputation) {
    std::mt19937 random(2026);
    for (const int n : {1, 2, 7, 40, 150, 1000}) {
        for (const double density : {0.5 / n, 2.0 / n, 8.0 / n}) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", density " + std::to_string(density));
            // For the smallest graphs 2.0 / n and 8.0 / n can exceed 1 (8 / 7 at n = 7), so the
            // density is cut to a valid probability.
            const Edges edges = testing::RandomEdges(n, std::min(density, 1.0), random());
            const GraphState state = testing::ComputedState(testing::AdjacencyTable(n, edges), n);
            const auto w = SecondOrderTerms::Count(testing::PlainGraph(n, edges));
            const SparseGraph graph = GraphOfEdges(n, edges);
            // One search object serves all the sources, so values left over from an earlier run
            // would show up as wrong results here.
            SparseSearch search(graph);
            // At most a few dozen sources are tried on large graphs: for n = 1000 the step is 16,
            // giving 63 sources. Below 60 the quotient is 0, and the lower bound of 1 keeps the
            // loop moving.
            for (int s = 1; s <= n; s += std::max(1, n / 60)) {
                search.run(s, true);
                for (int v = 1; v <= n; ++v) {
                    if (v == s)
                        continue;
                    // The two computations mark an unreachable pair differently, so the search's
                    // mark is translated to the grid's own values: kNoEdge, a count of 0 and
                    // kUnreachable.
                    const bool reached = search.distance(v) != SparseSearch::kUnreached;
                    ASSERT_EQ(reached ? search.distance(v) : GraphState::kNoEdge, state.D(s, v));
                    ASSERT_EQ(reached ? search.count(v) : 0u, state.C(s, v));
                    ASSERT_EQ(reached ? static_cast<std::int64_t>(search.longer(v))
                                      : SecondOrderTerms::kUnreachable,
                              w(s, v));
                }
            }
        }
    }
}

// A chain of units, each joining its ends by two paths of length 2: 2^k shortest paths across
// k units. 64 units overflow 64 bits; the error names the pair.
// The levels of a large search shared between the cores find what one core finds: a random
// graph whose middle levels are far above the share's threshold, a chain of doubling layers
// into a level of 20000 vertices whose 2^63 paths each add up to more than 64 bits, and a fan
// of 20000 vertices, two to each vertex after them, with long tails beyond: its wide level is
// taken from the level itself, as it is narrower than what lies beyond, and the next from the
// vertices beyond.
TEST(SparseSearch, SharedLevelsFindWhatOneCoreFinds) {
    std::mt19937 random(5);
    const int n = 200000;
    std::uniform_int_distribution<int> vertex(1, n);
    std::set<std::pair<int, int>> links;
    // The set grows until it holds 600000 different links, about 6 per vertex. Storing the smaller
    // end first makes u-v and v-u one entry; without that, or with a link from a vertex to itself,
    // building the graph would be refused.
    while (links.size() < 3 * static_cast<std::size_t>(n)) {
        const int u = vertex(random), v = vertex(random);
        if (u != v)
            links.insert(std::minmax(u, v));
    }
    const int layers = 64, wide = 20000;  // 2 * 64 chain vertices, the wide level, 2 after it
    Edges layered;
    // Chain vertices are 1 to 128, two per layer. From vertex 1 each vertex of layer k >= 1 has
    // 2^(k - 1) shortest paths, so layer 63 has 2^62 and each wide vertex, reached from both of
    // its vertices, 2^63.
    const auto chain = [](int layer, int i) { return 2 * layer + i + 1; };
    for (int layer = 0; layer + 1 < layers; ++layer) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j)
                layered.emplace_back(chain(layer, i), chain(layer + 1, j));
        }
    }
    for (int w = 1; w <= wide; ++w) {
        for (int i = 0; i < 2; ++i) {
            layered.emplace_back(chain(layers - 1, i), 2 * layers + w);
            layered.emplace_back(2 * layers + w, 2 * layers + wide + 1 + i);
        }
    }
    const int fan = 20000, tail = 9;
    Edges fanned;
    for (int w = 0; w < fan; ++w) {
        fanned.emplace_back(1, 2 + w);
        // The remainder sends w and w + 10000 to the same vertex, so each of the 10000 vertices
        // after the fan has two shortest paths from vertex 1.
        fanned.emplace_back(2 + w, 2 + fan + w % (fan / 2));
    }
    // The first number free for the tails: 1 is the source, 2 to 20001 the fan, 20002 to 30001 the
    // vertices after it. Tail w takes the 9 numbers from beyond + 9w, so the last vertex is
    // 120001, which is beyond - 1 + 10000 * 9.
    const int beyond = 2 + fan + fan / 2;
    for (int w = 0; w < fan / 2; ++w) {
        for (int step = 0; step < tail; ++step)
            fanned.emplace_back(step == 0 ? 2 + fan + w : beyond + w * tail + step - 1,
                                beyond + w * tail + step);
    }
    const Edges random_links(links.begin(), links.end());
    for (const auto& [graph, source] :
         {std::pair{GraphOfEdges(n, random_links), 7},
          std::pair{GraphOfEdges(2 * layers + wide + 2, layered), 1},
          std::pair{GraphOfEdges(beyond - 1 + fan / 2 * tail, fanned), 1}}) {
        // Separate searches over the same graph, so that neither can read the other's results.
        SparseSearch alone(graph), shared(graph);
        alone.run(source, true);
        shared.runShared(source, true);
        for (std::int32_t v = 1; v <= graph.vertexCount(); ++v) {
            ASSERT_EQ(shared.distance(v), alone.distance(v)) << v;
            ASSERT_EQ(shared.count(v), alone.count(v)) << v;
            ASSERT_EQ(shared.longer(v), alone.longer(v)) << v;
        }
        EXPECT_EQ(shared.reached().size(), alone.reached().size());
    }
    // Agreement would not reveal an error common to both ways of running, so here the counts are
    // checked against known values. 2^63 still fits an unsigned 64-bit count; the vertices after
    // the wide level would need 20000 * 2^63 and must read kSaturated.
    const SparseGraph graph = GraphOfEdges(2 * layers + wide + 2, layered);
    SparseSearch search(graph);
    search.runShared(1, false);
    EXPECT_EQ(search.count(2 * layers + 1), std::uint64_t{1} << 63);
    EXPECT_EQ(search.count(2 * layers + wide + 1), SparseSearch::kSaturated);
}

TEST(TopPairs, NamesThePairWhoseCountOverflows) {
    for (const int units : {62, 64}) {
        Edges edges;
        for (int unit = 0; unit < units; ++unit) {
            // Each unit ends where the next one starts, at start + 3, so a chain of k units has 3k
            // + 1 vertices.
            const int start = 1 + 3 * unit;
            edges.insert(edges.end(), {{start, start + 1},
                                       {start + 1, start + 3},
                                       {start, start + 2},
                                       {start + 2, start + 3}});
        }
        const SparseGraph graph = GraphOfEdges(3 * units + 1, edges);
        const auto run = [&] { LowestEstimatePairs(graph, 0.5, 3); };
        if (units == 62) {
            EXPECT_EQ(ErrorOf(run), "no error");
        } else {
            // From 1, vertex 190 = 1 + 3 * 63 is the end of the 63rd unit, with 2^63 paths, the
            // first count above the signed 64-bit maximum. With 62 units the largest count is
            // 2^62, which fits.
            EXPECT_EQ(ErrorOf(run),
                      "Integer overflow: the shortest paths from 1 to 190 number more than "
                      "9223372036854775807");
        }
    }
}

struct BruteForcePair {
    long double estimate;
    int i, j, d;
    std::int64_t c;
    // Pairs with equal distance and count have equal estimates, so i and j break the tie. This
    // makes the order unique, which the comparison position by position relies on.
    bool operator<(const BruteForcePair& o) const {
        return std::tie(estimate, i, j) < std::tie(o.estimate, o.i, o.j);
    }
};

// Lists each joined pair once, with i < j, smallest estimate first. The estimate is the logarithm
// of C * p^D: for p = 0.3, D = 2 and C = 3 it is ln(0.27), about -1.31. Pairs with count 0 are
// left out, as their logarithm is not finite; p must be above 0 for the same reason.
std::vector<BruteForcePair> AllConnectedPairs(const GraphState& state, int n, double p) {
    std::vector<BruteForcePair> pairs;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (state.C(i, j) > 0)
                pairs.push_back({std::log(static_cast<long double>(p)) * state.D(i, j) +
                                     std::log(static_cast<long double>(state.C(i, j))),
                                 i, j, state.D(i, j), state.C(i, j)});
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// The pairs of smallest estimate and the summary's classes over all pairs, on both cores,
// against every pair of the grid's computation.
TEST(TopPairs, AndTheSummaryAgreeWithEveryPair) {
    std::mt19937 random(7);
    for (const int n : {5, 90, 400}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const Edges edges = testing::RandomEdges(n, 3.0 / n, random());
        const GraphState state = testing::ComputedState(testing::AdjacencyTable(n, edges), n);
        const SparseGraph graph = GraphOfEdges(n, edges);
        const auto expected = AllConnectedPairs(state, n, 0.3);
        // The last k asks for more pairs than exist, and the result must then hold just the joined
        // ones.
        for (const std::size_t k : {std::size_t{1}, std::size_t{17}, expected.size() + 5}) {
            const auto top = LowestEstimatePairs(graph, 0.3, k);
            // An assertion that ends the test, since the loop below indexes both lists up to this
            // size.
            ASSERT_EQ(top.size(), std::min(k, expected.size()));
            for (std::size_t at = 0; at < top.size(); ++at) {
                EXPECT_EQ(top[at].i, expected[at].i);
                EXPECT_EQ(top[at].j, expected[at].j);
                EXPECT_EQ(top[at].distance, expected[at].d);
                EXPECT_EQ(top[at].count, expected[at].c);
            }
        }
        // Counts the pairs for each combination of distance and path count. Both sides are put
        // into maps so that the order in which the summary lists its classes does not matter.
        std::map<std::pair<int, std::int64_t>, std::uint64_t> classes;
        for (const auto& pair : expected)
            ++classes[{pair.d, pair.c}];
        const PairSummary summary = SummarizePairs(graph);
        // The total includes pairs that are not joined, 79800 for n = 400. The cast comes first so
        // that the product is formed in 64 bits.
        EXPECT_EQ(summary.pairs, static_cast<std::uint64_t>(n) * (n - 1) / 2);
        EXPECT_EQ(summary.connected, expected.size());
        std::map<std::pair<int, std::int64_t>, std::uint64_t> found;
        for (const auto& c : summary.classes)
            found[{c.distance, c.count}] = c.pairs;
        EXPECT_EQ(found, classes);
    }
}

// The running totals are 1, 3 and 10. A fraction of 0.1 asks for 1 pair, which value 0 covers
// exactly; 0.11 asks for 1.1 and moves on to value 1. In the same way 0.3 stops at the total of 3
// and 0.31 passes it. The fractions 0 and 1 give the first and the last value.
TEST(PairSummary, QuantilesTakeTheFirstValueThatCoversTheFraction) {
    const std::vector<std::uint64_t> pairs{1, 2, 7};  // values 0, 1, 2 over 10 pairs
    EXPECT_EQ(QuantileIndex(pairs, 0), 0u);
    EXPECT_EQ(QuantileIndex(pairs, 0.1), 0u);
    EXPECT_EQ(QuantileIndex(pairs, 0.11), 1u);
    EXPECT_EQ(QuantileIndex(pairs, 0.3), 1u);
    EXPECT_EQ(QuantileIndex(pairs, 0.31), 2u);
    EXPECT_EQ(QuantileIndex(pairs, 1), 2u);
}

}  // namespace
}  // namespace netrel
