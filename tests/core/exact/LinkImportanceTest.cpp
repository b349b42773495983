#include "LinkImportance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "Error.h"
#include "EstimateCases.h"
#include "GraphTexts.h"

namespace netrel {
namespace {

using testing::ByLink;
using testing::Edges;
using Link = std::pair<int, int>;

// R(link up) - R(link down) by the definition: every state of the other links, weighted by its
// probability, in which the link decides whether i and j are connected.
class Enumeration {
  public:
    Enumeration(int n, Edges edges) : n_(n), edges_(std::move(edges)) {}

    long double importance(int i, int j, double p, std::size_t link) const {
        long double total = 0;
        const std::size_t m = edges_.size();
        for (std::uint32_t state = 0; state < (1U << m); ++state) {
            if ((state >> link) & 1U)
                continue;
            long double weight = 1;
            for (std::size_t k = 0; k < m; ++k) {
                if (k != link)
                    weight *= (state >> k) & 1U ? p : 1 - p;
            }
            if (Connected(state | (1U << link), i, j) && !Connected(state, i, j))
                total += weight;
        }
        return total;
    }

  private:
    bool Connected(std::uint32_t state, int i, int j) const {
        std::vector<int> root(n_ + 1);
        for (int v = 0; v <= n_; ++v)
            root[v] = v;
        auto find = [&](int v) {
            while (root[v] != v)
                v = root[v] = root[root[v]];
            return v;
        };
        for (std::size_t k = 0; k < edges_.size(); ++k) {
            if ((state >> k) & 1U)
                root[find(edges_[k].first)] = find(edges_[k].second);
        }
        return find(i) == find(j);
    }

    int n_;
    Edges edges_;
};

TEST(ExactLinkImportance, EqualsTheDifferenceOfTheLinkUpAndDownCountedStateByState) {
    std::mt19937 random(7);
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const int n = 3 + int(seed % 5);
        Edges edges = testing::RandomEdges(n, 0.6, seed);
        if (edges.size() > 12)
            edges.resize(12);
        const UnitGraph graph = testing::PlainGraph(n, edges);
        const Enumeration enumeration(n, edges);
        const int i = 1 + int(random() % n), j = 1 + int(random() % n);
        for (const double p : {0.0, 0.05, 0.5, 1.0}) {
            const auto found = ByLink(ExactLinkImportance(graph, i, j, p));
            ASSERT_EQ(found.size(), edges.size());
            for (std::size_t k = 0; k < edges.size(); ++k) {
                const Link link = std::minmax(edges[k].first, edges[k].second);
                SCOPED_TRACE(::testing::Message()
                             << "seed " << seed << " pair " << i << "," << j << " p " << p
                             << " link " << link.first << "-" << link.second);
                const long double expected = enumeration.importance(i, j, p, k);
                EXPECT_NEAR(double(found.at(link).importance), double(expected),
                            1e-15 + 1e-13 * double(expected));
            }
        }
    }
}

TEST(ExactLinkImportance, KeepsItsDigitsFarBelowTheConnectionProbability) {
    // On a ring of 17 the pair 1, 5 is joined by 4 links one way and 13 the other: a link of the
    // long way decides exactly when its 12 companions work and the short way fails,
    // p^12 (1 - p^4), some 10^27 times less than the connection probability at p = 10^-3.
    Edges ring;
    for (int v = 1; v <= 17; ++v)
        ring.push_back({v, v % 17 + 1});
    const UnitGraph graph = testing::PlainGraph(17, ring);
    for (const long double p : {1e-3L, 1e-6L}) {
        const long double longWay = std::pow(p, 12) * (1 - std::pow(p, 4));
        const long double shortWay = std::pow(p, 3) * (1 - std::pow(p, 13));
        for (const LinkImportance& link : ExactLinkImportance(graph, 1, 5, double(p))) {
            const long double expected = link.v <= 5 ? shortWay : longWay;
            EXPECT_NEAR(double(link.importance / expected), 1, 1e-13)
                << "p " << double(p) << " link " << link.u << "-" << link.v;
            EXPECT_LT(link.relativeError, 1e-15);
        }
    }
    // Random graphs at small p, against the sum over the states in which the link decides.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const int n = 5 + int(seed % 4);
        Edges edges = testing::RandomEdges(n, 0.6, seed);
        if (edges.size() > 14)
            edges.resize(14);
        const UnitGraph random = testing::PlainGraph(n, edges);
        const Enumeration enumeration(n, edges);
        for (const double p : {1e-3, 1e-6}) {
            const auto found = ByLink(ExactLinkImportance(random, 1, n, p));
            for (std::size_t k = 0; k < edges.size(); ++k) {
                const Link link = std::minmax(edges[k].first, edges[k].second);
                const long double expected = enumeration.importance(1, n, p, k);
                const long double got = found.at(link).importance;
                EXPECT_TRUE(expected == 0 ? got == 0 : std::fabs(got / expected - 1) < 1e-13)
                    << "seed " << seed << " p " << p << " link " << link.first << "-" << link.second
                    << ": " << double(got) << " against " << double(expected);
            }
        }
    }
}

TEST(ExactLinkImportance, EqualsTheFallOfTheProbabilityWithoutTheLinkOnLargerGraphs) {
    // R = p R(up) + (1 - p) R(down) gives the importance as (R - R(down)) / p, with R(down)
    // the exact probability of the graph without the link: one computation a link, on orders
    // of many groups of steps.
    struct Case {
        const char* what;
        int n;
        Edges edges;
        int i, j;
    };
    const std::vector<Case> cases{
        {"5 x 5 grid, corners", 25, testing::GridEdges(5, 5), 1, 25},
        {"5 x 5 grid, middle to edge", 25, testing::GridEdges(5, 5), 13, 4},
        {"random graph of 20 vertices", 20, testing::RandomEdges(20, 0.2, 11), 2, 17},
    };
    const double p = 0.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitGraph graph = testing::PlainGraph(c.n, c.edges);
        const long double whole = ExactReliability(graph).probability(c.i, c.j, p);
        for (const LinkImportance& link : ExactLinkImportance(graph, c.i, c.j, p)) {
            const long double down =
                ExactReliability(graph.withoutEdge(link.u, link.v)).probability(c.i, c.j, p);
            const double expected = double((whole - down) / p);
            EXPECT_NEAR(double(link.importance), expected, 1e-13 * double(whole) / p)
                << "link " << link.u << "-" << link.v;
            EXPECT_LT(link.relativeError, 1e-12);
        }
    }
}

TEST(ExactLinkImportance, MatchesTheClosedFormsOfTheBridgeNetworkAndOfABridge) {
    // The bridge network from 1 to 4: its middle link 2-3 matters by
    // (2p - p^2)^2 - (2p^2 - p^4) = 2 p^2 (1 - p)^2; the outer links 1-2 and 3-4 alike.
    const UnitGraph bridgeNetwork =
        testing::PlainGraph(4, {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}});
    // A bridge 1-2 into the triangle 2, 3, 4: for the pair 1, 3 the bridge matters by the
    // probability that the triangle joins 2 and 3, p + p^2 - p^3.
    const UnitGraph bridgeAndTriangle = testing::PlainGraph(4, {{1, 2}, {2, 3}, {2, 4}, {3, 4}});
    for (const double p : {0.01, 0.3, 0.9}) {
        const auto bridge = ByLink(ExactLinkImportance(bridgeNetwork, 1, 4, p));
        const double middle = 2 * p * p * (1 - p) * (1 - p);
        EXPECT_NEAR(double(bridge.at({2, 3}).importance), middle, 1e-15 * middle);
        EXPECT_NEAR(double(bridge.at({1, 2}).importance), double(bridge.at({3, 4}).importance),
                    1e-15);
        const auto cut = ByLink(ExactLinkImportance(bridgeAndTriangle, 1, 3, p));
        EXPECT_NEAR(double(cut.at({1, 2}).importance), p + p * p - p * p * p, 1e-15);
    }
}

TEST(ExactLinkImportance, TendsToTheShareOfTheShortestPathsAsPGoesToZero) {
    // R is linear in each link's probability, so the importance is dR/dp_e, whose leading term
    // is share * C * p^(D - 1): on the 3 x 3 grid's corner pair, D = 4 and C = 6.
    const UnitGraph grid = testing::PlainGraph(9, testing::GridEdges(3, 3));
    const double p = 1e-6;
    for (const LinkImportance& link : ExactLinkImportance(grid, 1, 9, p)) {
        SCOPED_TRACE(::testing::Message() << "link " << link.u << "-" << link.v);
        EXPECT_NEAR(double(link.importance / (6 * std::pow(p, 3))), link.share, 1e-4);
    }
}

TEST(ExactLinkImportance, RanksTheMostImportantFirstAndSetsAsideLinksOffTheWay) {
    // A pendant triangle 4, 5, 6 off the path 1-2-3 matters not at all to the pair 1, 3.
    const UnitGraph graph =
        testing::PlainGraph(6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}});
    auto links = ExactLinkImportance(graph, 1, 3, 0.5);
    RankByImportance(links);
    EXPECT_EQ(Link(links[0].u, links[0].v), Link(1, 2));
    EXPECT_EQ(Link(links[1].u, links[1].v), Link(2, 3));
    for (std::size_t k = 2; k < links.size(); ++k) {
        EXPECT_EQ(links[k].importance, 0);
        EXPECT_EQ(links[k].relativeError, 0);
    }
    EXPECT_THROW(ExactLinkImportance(graph, 1, 3, 1.5), Error);
}

TEST(FindLinkImportance, RefusesWhatWouldPassTheLimitsAndKeepsTheShares) {
    const UnitGraph grid = testing::PlainGraph(25, testing::GridEdges(5, 5));
    const ExactReliability whole(grid);
    ExactLimits tight;
    tight.memoryBytes = 4096;  // the states of every group kept at once need more
    const ImportanceAnswer kept = FindLinkImportance(grid, whole, 1, 25, 0.5, tight);
    EXPECT_EQ(kept.refusal,
              "The importance of the links is refused: the states it keeps would take more than "
              "the memory limit of 4096 bytes");
    tight = ExactLimits{};
    tight.seconds = 1e-9;
    const ImportanceAnswer slow = FindLinkImportance(grid, whole, 1, 25, 0.5, tight);
    EXPECT_TRUE(
        slow.refusal.starts_with("The importance of the links is refused: its exact "
                                 "computations would take about"))
        << slow.refusal;
    for (const ImportanceAnswer& answer : {kept, slow}) {
        ASSERT_EQ(answer.links.size(), 40U);
        EXPECT_EQ(answer.links.front().share, 0.5);  // 1-2: half of the corner's paths
        EXPECT_EQ(answer.links.front().importance, 0);
    }
}

}  // namespace
}  // namespace netrel
