#include <gtest/gtest.h>

#include <random>

#include "AllPairsTransfer.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "RelativelyNear.h"

namespace netrel {
namespace {

using namespace netrel::testing;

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

}  // namespace
}  // namespace netrel
