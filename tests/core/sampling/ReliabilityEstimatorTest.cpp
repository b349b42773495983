#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "EstimateCases.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "ReliabilityEstimator.h"

namespace netrel {
namespace {

using namespace netrel::testing;

// The 95 % interval holds the exact value about 95 times in 100: over 400 estimates of random
// pairs and probabilities from 0.001 to 0.9, between 93 % and 98 % of them (the count's own
// spread is 1.1 %).
TEST(ReliabilityEstimator, IntervalHoldsTheExactValueNineteenTimesInTwenty) {
    const std::vector<Case> graphs = KnownGraphs();
    std::mt19937 random(2024);
    int held = 0, total = 0;
    for (int round = 0; round < 400; ++round) {
        const auto [graph, unit, i, j, p] = DrawPair(graphs, random);
        const long double exact = ExactReliability(unit).probability(i, j, p);
        if (exact == 0)
            continue;  // a pair that is not joined is known, not estimated
        const ReliabilityEstimate estimate =
            ReliabilityEstimator(unit).estimate(i, j, p, FixedSamples(2048, round + 1));
        ++total;
        held += estimate.low <= exact && exact <= estimate.high ? 1 : 0;
    }
    const double coverage = static_cast<double>(held) / total;
    EXPECT_GE(coverage, 0.93) << held << " of " << total;
    EXPECT_LE(coverage, 0.98) << held << " of " << total;
}

// Where paths a link or two longer than the shortest vastly outnumber them, C p^D is a poor
// guide and the guided weights have a heavy tail. Over such graphs, at p from 10^-4 to 0.9, the
// interval still holds the exact value at least 93 times in 100, and no estimate is off by more
// than 5 of its half-widths: where the tail is suspect, the interval says so and reaches up to
// what unseen samples could add.
TEST(ReliabilityEstimator, HoldsTheExactValueWhereTheShortestPathsAreAPoorGuide) {
    int held = 0, total = 0, suspect = 0;
    std::uint64_t seed = 1;
    for (const HardCase& hard : GraphsHardForTheGuide()) {
        const UnitGraph unit = PlainGraph(hard.graph.n, hard.graph.edges);
        const ReliabilityEstimator estimator(unit);
        const ExactReliability exact(unit);
        for (const double p : {1e-4, 0.01, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 0.9}) {
            SCOPED_TRACE(::testing::Message() << hard.graph.name << " p " << p);
            const long double value = exact.probability(hard.i, hard.j, p);
            const ReliabilityEstimate estimate =
                estimator.estimate(hard.i, hard.j, p, FixedSamples(4096, seed++));
            ++total;
            suspect += estimate.suspectTail ? 1 : 0;
            held += estimate.low <= value && value <= estimate.high ? 1 : 0;
            const long double halfWidth = estimate.relativeHalfWidth * estimate.value;
            EXPECT_LE(std::fabs(estimate.value - value), 5 * halfWidth)
                << double(estimate.value) << " against " << double(value);
        }
    }
    EXPECT_GE(static_cast<double>(held) / total, 0.93) << held << " of " << total;
    EXPECT_GT(suspect, 0);  // the ladders' tails at large p are
}

// The ladder of 30 rungs with diagonals, far corners, p = 0.5: the guided samples alone gave
// 1.68E-5 +- 30 % against 4.63331930050818E-4, stopped as converged. Its tail is suspect now,
// and the interval holds the value; so it does on the 20-rung ladder at p = 0.4 for every seed.
TEST(ReliabilityEstimator, ALadderWithDiagonalsIsNoLongerConfidentlyWrong) {
    const UnitGraph ladder30 = PlainGraph(60, DiagonalLadderEdges(30));
    const ReliabilityEstimate far =
        ReliabilityEstimator(ladder30).estimate(30, 31, 0.5, FixedSamples(1 << 16));
    EXPECT_TRUE(far.suspectTail);
    EXPECT_LE(far.low, 4.63331930050818E-4L);
    EXPECT_GE(far.high, 4.63331930050818E-4L);
    const UnitGraph ladder20 = PlainGraph(40, DiagonalLadderEdges(20));
    const long double exact = ExactReliability(ladder20).probability(20, 21, 0.4);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const ReliabilityEstimate estimate =
            ReliabilityEstimator(ladder20).estimate(20, 21, 0.4, FixedSamples(1 << 15, seed));
        EXPECT_LE(estimate.low, exact) << "seed " << seed;
        EXPECT_GE(estimate.high, exact) << "seed " << seed;
    }
}

// As p falls the guided samples keep their relative spread: the half-width for a fixed count
// stays near the one at p = 10^-3, and the interval still holds the exact value.
TEST(ReliabilityEstimator, RelativeErrorStaysBoundedAsPFalls) {
    for (const Case& graph :
         {Case{"ladder 2x8", 16, GridEdges(2, 8)}, Case{"grid 4x4", 16, GridEdges(4, 4)}}) {
        const UnitGraph unit = PlainGraph(graph.n, graph.edges);
        const ReliabilityEstimator estimator(unit);
        const ExactReliability exact(unit);
        double first = 0;
        for (const double p : {1e-3, 1e-6, 1e-9}) {
            SCOPED_TRACE(::testing::Message() << graph.name << " p " << p);
            const ReliabilityEstimate estimate =
                estimator.estimate(1, graph.n, p, FixedSamples(2048));
            ASSERT_TRUE(estimate.guided);
            if (first == 0)
                first = estimate.relativeHalfWidth;
            EXPECT_LE(estimate.relativeHalfWidth, first * 1.1);
            const long double value = exact.probability(1, graph.n, p);
            EXPECT_LE(estimate.low, value);
            EXPECT_GE(estimate.high, value);
        }
    }
}

TEST(ReliabilityEstimator, SameSeedSameEstimateOnOneOrTwoThreads) {
    const UnitGraph grid = PlainGraph(36, GridEdges(6, 6));
    const ReliabilityEstimator estimator(grid);
    for (const double p : {0.05, 0.6}) {  // guided and crude
        EstimateSettings settings;
        settings.relativeError = 0.05;
        settings.seconds = 0;
        settings.seed = 77;
        settings.threads = 1;
        const ReliabilityEstimate one = estimator.estimate(1, 36, p, settings);
        settings.threads = 2;
        const ReliabilityEstimate two = estimator.estimate(1, 36, p, settings);
        EXPECT_EQ(one.value, two.value) << p;
        EXPECT_EQ(one.samples, two.samples) << p;
        EXPECT_EQ(one.standardError, two.standardError) << p;
        settings.seed = 78;
        EXPECT_NE(estimator.estimate(1, 36, p, settings).value, one.value) << p;
    }
}

// The run stops at the first batch whose half-width is within the request, with no fewer than
// the minimum samples behind it.
TEST(ReliabilityEstimator, StopsAtTheRequestedRelativeError) {
    const UnitGraph grid = PlainGraph(25, GridEdges(5, 5));
    EstimateSettings settings;
    settings.relativeError = 0.02;
    settings.seconds = 0;
    for (const double p : {0.01, 0.3, 0.8}) {
        const ReliabilityEstimate estimate =
            ReliabilityEstimator(grid).estimate(3, 23, p, settings);
        EXPECT_LE(estimate.relativeHalfWidth, 0.02) << p;
        EXPECT_GE(estimate.samples, ReliabilityEstimator::kMinSamples) << p;
        EXPECT_EQ(estimate.samples % ReliabilityEstimator::kBatch, 0) << p;
    }
}

// Values known without sampling, and a single path, whose every guided sample is exact.
TEST(ReliabilityEstimator, KnownValuesCarryNoError) {
    Edges edges = PathEdges(5);
    edges.push_back({6, 7});  // apart from the path
    const UnitGraph graph = PlainGraph(7, edges);
    const ReliabilityEstimator estimator(graph);
    const EstimateSettings settings = FixedSamples(4096);
    struct Known {
        int i, j;
        double p;
        long double value;
    };
    for (const Known& known :
         {Known{2, 2, 0.3, 1}, Known{1, 5, 0, 0}, Known{1, 5, 1, 1}, Known{1, 6, 0.5, 0}}) {
        const ReliabilityEstimate estimate =
            estimator.estimate(known.i, known.j, known.p, settings);
        EXPECT_EQ(estimate.value, known.value) << known.i << "-" << known.j << " p " << known.p;
        EXPECT_EQ(estimate.samples, 0);
        EXPECT_EQ(estimate.low, estimate.high);
    }
    // A single way: the guided samples all carry the same weight, the unguided tenth never
    // connects at this p, and the spread is that share's alone, about 1 % after 4096 samples.
    const ReliabilityEstimate path = estimator.estimate(1, 5, 1e-5, settings);
    const long double value = std::pow(1e-5L, 4);
    EXPECT_LE(path.low, value);
    EXPECT_GE(path.high, value);
    EXPECT_LT(path.relativeHalfWidth, 0.015);
    EXPECT_FALSE(path.suspectTail);
}

class CancelAfter : public Progress {
  public:
    explicit CancelAfter(int reports) : left_(reports) {}
    void advance(std::int64_t done, std::int64_t total) override {
        EXPECT_LE(done, total);
        if (--left_ == 0)
            throw Cancelled();
    }

  private:
    int left_;
};

TEST(ReliabilityEstimator, ProgressMayCancel) {
    const UnitGraph grid = PlainGraph(100, GridEdges(10, 10));
    EstimateSettings settings;
    settings.relativeError = 1e-6;
    settings.seconds = 0;
    CancelAfter cancel(3);
    EXPECT_THROW(ReliabilityEstimator(grid).estimate(1, 100, 0.2, settings, &cancel), Cancelled);
}

}  // namespace
}  // namespace netrel
