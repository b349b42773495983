#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrontierOrder.h"
#include "GraphTexts.h"

// The widths of the frontier orders chosen for the graphs of the exact method's tests: the
// greedy order's lookahead must not widen any of them.

namespace netrel {
namespace {

using namespace netrel::testing;

// A grid is taken row by row (or column by column): its frontier holds a row and one vertex
// more, while the next row's first vertex arrives.
TEST(FrontierOrder, GridsKeepTheWidthOfTheirRowOrder) {
    const std::vector<std::pair<int, int>> grids = {{2, 50}, {2, 200}, {5, 9},   {6, 6},
                                                    {7, 7},  {10, 10}, {12, 12}, {333, 3}};
    for (const auto& [rows, columns] : grids) {
        const FrontierOrder order =
            FrontierOrder::Choose(PlainGraph(rows * columns, GridEdges(rows, columns)), 23);
        EXPECT_EQ(order.width, std::min(rows, columns) + 1) << rows << " x " << columns;
    }
}

TEST(FrontierOrder, OtherGraphsKeepTheirWidths) {
    struct Case {
        std::string what;
        int n;
        Edges edges;
        int width;
    };
    const std::vector<Case> cases = {
        {"complete graph of 9", 9, CompleteEdges(9), 9},
        {"complete graph of 13", 13, CompleteEdges(13), 13},
        {"ring of 30", 30, RingEdges(30), 3},
        {"random graph of 40 vertices", 40, RandomEdges(40, 0.15, 3), 14},
        {"random graph of 60 vertices", 60, RandomEdges(60, 0.1, 1), 22},
        {"random cubic graph of 40 vertices", 40, RandomRegularEdges(40, 3, 1), 8},
        {"another random cubic graph of 40 vertices", 40, RandomRegularEdges(40, 3, 5), 9},
        {"grid of 10 x 10 with chains of 4 to 6 links", 820,
         ChainedEdges(100, GridEdges(10, 10), 4, 6), 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrontierOrder::Choose(PlainGraph(c.n, c.edges), 23).width, c.width) << c.what;
}

}  // namespace
}  // namespace netrel
