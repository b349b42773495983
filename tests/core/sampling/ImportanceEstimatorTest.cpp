#include "ImportanceEstimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "Error.h"
#include "EstimateCases.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "LinkImportance.h"

namespace netrel {
namespace {

using namespace netrel::testing;

bool Holds(const LinkImportance& estimate, long double exact) {
    const long double halfWidth = estimate.importance * estimate.relativeError;
    return estimate.importance - halfWidth <= exact && exact <= estimate.importance + halfWidth;
}

// Each link's 95 % interval holds its exact importance about 95 times in 100: every link that
// matters and that the samples found often enough for an error within 100 %, over random pairs
// of grids, ladders and random graphs at p from 0.001 to 0.9. Up to p = 0.5 the links that
// matter most (at least half the largest importance) are all found within 50 %; a link whose
// exact importance is 0 is estimated at exactly 0.
TEST(ImportanceEstimator, IntervalsHoldTheExactImportanceNineteenTimesInTwenty) {
    const std::vector<Case> graphs = KnownGraphs();
    std::mt19937 random(7);
    int held = 0, total = 0;
    for (int round = 0; round < 120; ++round) {
        const auto [graph, unit, i, j, p] = DrawPair(graphs, random);
        const auto estimated = ByLink(
            ImportanceEstimator(unit).estimate(i, j, p, FixedSamples(2048, round + 1)).links);
        const std::vector<LinkImportance> exactLinks = ExactLinkImportance(unit, i, j, p);
        long double largest = 0;
        for (const LinkImportance& exact : exactLinks)
            largest = std::max(largest, exact.importance);
        for (const LinkImportance& exact : exactLinks) {
            const LinkImportance& estimate = estimated.at({exact.u, exact.v});
            SCOPED_TRACE(::testing::Message() << "pair " << i << "-" << j << " link " << exact.u
                                              << "-" << exact.v << " p " << p);
            if (exact.importance == 0) {
                EXPECT_EQ(estimate.importance, 0);
                continue;
            }
            if (p <= 0.5 && exact.importance >= largest / 2) {
                EXPECT_LE(estimate.relativeError, 0.5);
            }
            if (estimate.relativeError > 1)
                continue;
            ++total;
            held += Holds(estimate, exact.importance) ? 1 : 0;
        }
    }
    const double coverage = static_cast<double>(held) / total;
    EXPECT_GE(coverage, 0.93) << held << " of " << total;
    EXPECT_LE(coverage, 0.97) << held << " of " << total;
}

// The ladder of 6 rungs, the pair 4-10 a rung, p = 0.001: the links of the far squares decide
// the connection at 10^-12 to 10^-18. Each interval holds its exact value, and a link no sample
// found deciding is not a confident 0: its upper end is what unseen samples could add.
TEST(ImportanceEstimator, LesserLinksHoldTheirValuesOrGetAnUpperBound) {
    const UnitGraph ladder = PlainGraph(12, GridEdges(2, 6));
    const auto exact = ByLink(ExactLinkImportance(ladder, 4, 10, 0.001));
    const auto estimated =
        ByLink(ImportanceEstimator(ladder).estimate(4, 10, 0.001, FixedSamples(1 << 16)).links);
    int unseen = 0;
    for (const auto& [link, value] : exact) {
        SCOPED_TRACE(::testing::Message() << "link " << link.first << "-" << link.second);
        const LinkImportance& estimate = estimated.at(link);
        EXPECT_GE(estimate.high, value.importance);
        if (estimate.importance == 0) {
            ++unseen;
            EXPECT_GT(estimate.high, 0);
            EXPECT_TRUE(std::isinf(estimate.relativeError));
        } else {
            EXPECT_LE(estimate.importance * (1 - estimate.relativeError), value.importance);
        }
    }
    EXPECT_GT(unseen, 0);  // the farthest links, at 10^-18
}

// A bridge decides the connection whenever the rest joins the pair: its importance is the
// probability of the rest, here a 3 x 3 grid from its corner to the bridge's end.
TEST(ImportanceEstimator, ABridgesImportanceIsTheProbabilityOfTheRest) {
    Edges edges = GridEdges(3, 3);
    edges.push_back({9, 10});
    const UnitGraph graph = PlainGraph(10, edges);
    const UnitGraph rest = PlainGraph(9, GridEdges(3, 3));
    for (const double p : {0.01, 0.3, 0.8}) {
        SCOPED_TRACE(p);
        const auto found =
            ByLink(ImportanceEstimator(graph).estimate(1, 10, p, FixedSamples(16384)).links);
        const long double exactRest = ExactReliability(rest).probability(1, 9, p);
        // Within two half-widths: one fixed seed, three values, a formula checked, not coverage.
        const LinkImportance& bridge = found.at({9, 10});
        EXPECT_LE(std::fabs(bridge.importance - exactRest),
                  2 * bridge.importance * bridge.relativeError)
            << bridge.importance << " against " << exactRest;
        EXPECT_LT(found.at({9, 10}).relativeError, 0.1);
    }
}

// Where the exact importances differ by a fifth or more, the estimates rank the links as they
// do; the run stopped by the relative error has each of the top links within it, and the same
// estimates come from one thread and from two.
TEST(ImportanceEstimator, RanksAsTheExactValuesWhereTheyDifferAndStopsAtTheRequestedError) {
    const UnitGraph graph = PlainGraph(14, RandomEdges(14, 0.3, 11));
    const double p = 0.2;
    EstimateSettings settings;
    settings.relativeError = 0.05;
    settings.seconds = 0;
    settings.threads = 1;
    const ImportanceEstimate one = ImportanceEstimator(graph).estimate(1, 14, p, settings, 4);
    settings.threads = 2;
    const ImportanceEstimate two = ImportanceEstimator(graph).estimate(1, 14, p, settings, 4);
    ASSERT_EQ(one.samples, two.samples);
    for (std::size_t k = 0; k < one.links.size(); ++k) {
        EXPECT_EQ(one.links[k].importance, two.links[k].importance);
        EXPECT_EQ(one.links[k].relativeError, two.links[k].relativeError);
    }

    std::vector<LinkImportance> ranked = one.links;
    RankByImportance(ranked);
    for (int k = 0; k < 4; ++k)
        EXPECT_LE(ranked[k].relativeError, 0.05) << k;
    const auto exact = ByLink(ExactLinkImportance(graph, 1, 14, p));
    for (std::size_t a = 0; a < ranked.size(); ++a) {
        for (std::size_t b = a + 1; b < ranked.size(); ++b) {
            const long double first = exact.at({ranked[a].u, ranked[a].v}).importance;
            const long double second = exact.at({ranked[b].u, ranked[b].v}).importance;
            EXPECT_FALSE(second > 1.2L * first) << a << " before " << b;
        }
    }
}

// Without sampling: none for the same vertex twice or a pair not joined, the direct link alone
// at p = 0, the links that alone join the pair at p = 1; a p outside [0, 1] is refused.
TEST(ImportanceEstimator, KnowsTheValuesThatNeedNoSamples) {
    // A triangle 1-2-3 with a tail 3-4, and an isolated vertex 5.
    const UnitGraph graph = PlainGraph(5, {{1, 2}, {2, 3}, {1, 3}, {3, 4}});
    struct Case {
        int i, j;
        double p;
        std::map<Link, long double> importance;
    };
    const Case cases[] = {
        {2, 2, 0.5, {}},
        {1, 5, 0.5, {}},
        {1, 3, 0.0, {{{1, 3}, 1}}},
        {4, 1, 1.0, {{{3, 4}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.i << "-" << c.j << " p " << c.p);
        const ImportanceEstimate found =
            ImportanceEstimator(graph).estimate(c.i, c.j, c.p, EstimateSettings{});
        EXPECT_EQ(found.samples, 0);
        EXPECT_EQ(found.links.size(), 4U);
        for (const LinkImportance& link : found.links) {
            const auto expected = c.importance.find({link.u, link.v});
            EXPECT_EQ(link.importance, expected == c.importance.end() ? 0 : expected->second);
            EXPECT_EQ(link.relativeError, 0);
        }
    }
    EXPECT_THROW(ImportanceEstimator(graph).estimate(1, 4, 1.5, EstimateSettings{}), Error);
}

// The progress hears the run and may stop it.
TEST(ImportanceEstimator, StopsWhenTheProgressCancels) {
    struct CancelAtOnce : Progress {
        void advance(std::int64_t, std::int64_t) override { throw Cancelled(); }
    } cancel;
    const UnitGraph graph = PlainGraph(16, GridEdges(4, 4));
    EXPECT_THROW(
        ImportanceEstimator(graph).estimate(1, 16, 0.3, FixedSamples(1 << 20), 10, &cancel),
        Cancelled);
}

}  // namespace
}  // namespace netrel
