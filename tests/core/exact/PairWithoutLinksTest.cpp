#include "PairWithoutLinks.h"

#include <gtest/gtest.h>

#include "GraphTexts.h"

namespace netrel {
namespace {

TEST(OutlookWithout, GivesThePairAsIfTheLinksWereGone) {
    // The 3 x 3 grid's corner pair 1, 9: six shortest paths of 4 links, three of them through
    // the link 1-2.
    const UnitGraph grid = testing::PlainGraph(9, testing::GridEdges(3, 3));
    const PairOutlook whole = OutlookWithout(grid, 1, 9, {}, 0.5);
    EXPECT_TRUE(whole.connected);
    EXPECT_EQ(whole.distance, 4);
    EXPECT_EQ(whole.count, 6U);
    EXPECT_EQ(*whole.exact, ExactReliability(grid).probability(1, 9, 0.5));

    const PairOutlook without = OutlookWithout(grid, 1, 9, {{2, 1}, {7, 8}}, 0.5);
    EXPECT_EQ(without.distance, 4);
    EXPECT_EQ(without.count, 2U);  // 1-4-5-6-9 and 1-4-5-8-9
    EXPECT_EQ(*without.exact,
              ExactReliability(grid.withoutEdge(1, 2).withoutEdge(7, 8)).probability(1, 9, 0.5));

    // Cut off: the corner's two links gone.
    const PairOutlook cut = OutlookWithout(grid, 1, 9, {{1, 2}, {1, 4}}, 0.5);
    EXPECT_FALSE(cut.connected);
    EXPECT_EQ(*cut.exact, 0);

    // Without p there is no exact value to give.
    EXPECT_FALSE(OutlookWithout(grid, 1, 9, {{1, 2}}, std::nullopt).exact);
}

}  // namespace
}  // namespace netrel
