/*
 * Turns distances and path counts into table texts and checks them cell by cell: each cell holds
 * the number of shortest paths times p to the power of the distance. A graph is first built and
 * computed into a grid and a state, and the fill then overwrites the adjacency texts of that same
 * grid. Cells are written row by row, so a numeric fault leaves the earlier cells changed and the
 * later ones as entered. Bad text, in contrast, is refused before the first cell.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "GraphTexts.h"
#include "ProbabilityTable.h"

namespace netrel {
namespace {

using namespace netrel::testing;

// Returns the message of the exception, or "no error" when the fill completes.
std::string FillError(CellTable& grid, const GraphState& state, const char* text, char separator) {
    return ErrorOf([&] { FillProbabilityTable(grid, state, text, separator); });
}

// The grid and state after a build and a compute on the given graph.
struct Computed {
    // The state is computed from the grid, so the grid member has to be declared before the state:
    // members are initialised in declaration order, whatever order the initialiser list uses.
    Computed(int n, const Edges& edges)
        : grid(AdjacencyTable(n, edges)), state(ComputedState(grid, n)) {}
    CellTable grid;
    GraphState state;
};

TEST(FillProbabilityTable, PathOfThree) {
    Computed c(3, PathEdges(3));
    FillProbabilityTable(c.grid, c.state, "0,5", ',');
    const char* expected[3][3] = {{"1", "0,5", "0,25"}, {"0,5", "1", "0,5"}, {"0,25", "0,5", "1"}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(c.grid.text(j, i), expected[i - 1][j - 1]);
    }
    EXPECT_EQ(c.grid.text(1, 0), "1");  // headers stay
    // The width goes from 25 to 70 only with a completed fill; the failing fills below expect it
    // still at 25.
    EXPECT_EQ(c.grid.defaultColumnWidth(), 70);
}

TEST(FillProbabilityTable, Examples) {
    // The ends of a path of 21 vertices are 20 links apart, and 0.5^20 = 9.5367431640625E-7.
    Computed path(21, PathEdges(21));
    FillProbabilityTable(path.grid, path.state, "0.5", '.');
    EXPECT_EQ(path.grid.text(21, 1), "9.5367431640625E-7");

    Computed ring(4, RingEdges(4));
    FillProbabilityTable(ring.grid, ring.state, "0,1", ',');
    EXPECT_EQ(ring.grid.text(2, 1), "0,1");
    // Opposite corners of a 4-ring have distance 2 and two shortest paths: 2 * 0.1^2 = 0.02.
    EXPECT_EQ(ring.grid.text(3, 1), "0,02");

    Computed apart(4, {{1, 2}, {3, 4}});
    FillProbabilityTable(apart.grid, apart.state, "0,9", ',');
    EXPECT_EQ(apart.grid.text(2, 1), "0,9");
    EXPECT_EQ(apart.grid.text(3, 1), "0");
    EXPECT_EQ(apart.grid.text(1, 4), "0");

    // p = 1 shows the numbers of shortest paths; 1,0361 still underflows for unconnected pairs.
    Computed grid(9, GridEdges(3, 3));
    FillProbabilityTable(grid.grid, grid.state, "1", ',');
    EXPECT_EQ(grid.grid.text(9, 1), "6");
    EXPECT_EQ(grid.grid.text(5, 1), "2");
    FillProbabilityTable(apart.grid, apart.state, "1,0361", ',');
    EXPECT_EQ(apart.grid.text(3, 1), "0");
}

TEST(FillProbabilityTable, BadTextChangesNothing) {
    // "0.5" is refused because the separator is a comma here. "1E5000" is already refused as text,
    // whereas "1E400" in the next test is accepted as text and fails later with an overflow.
    for (const char* text : {"0.5", "x", "", "1E5000"}) {
        Computed c(3, PathEdges(3));
        c.grid.setText(2, 1, "1");
        EXPECT_EQ(FillError(c.grid, c.state, text, ','),
                  std::string("'") + text + "' is not a valid floating point value");
        EXPECT_EQ(c.grid.text(1, 1), "0");
        EXPECT_EQ(c.grid.text(2, 1), "1");
        EXPECT_EQ(c.grid.defaultColumnWidth(), 25);
    }
}

// The pair 1-2 is linked and vertex 3 stands alone. The diagonal cell (1, 1) has distance 0 and
// succeeds even for p = 0 or a negative p, so those faults first show at column 2. With 1,04 the
// linked pair succeeds too, and the fault waits for pair 1-3, whose distance is the no-edge length
// of 320000.
TEST(FillProbabilityTable, FaultsArriveAtTheirCell) {
    const struct {
        const char* p;
        const char* message;
        int column, row;  // the first cell left unwritten
    } cases[] = {
        {"0", "Floating point division by zero", 2, 1},
        {"1E-400", "Floating point division by zero", 2, 1},  // became 0 in the double
        {"-0,5", "Invalid floating point operation", 2, 1},
        {"1E400", "Floating point overflow", 1, 1},  // refused by the double itself
        {"1,04", "Floating point overflow", 3, 1},   // unconnected pair 1-3
    };
    for (const auto& c : cases) {
        Computed state(3, {{1, 2}});
        // The text is copied before the fill, so the later comparison is with what was entered and
        // not with the cell's present content.
        const std::string entered(state.grid.text(c.column, c.row));
        EXPECT_EQ(FillError(state.grid, state.state, c.p, ','), c.message) << c.p;
        EXPECT_EQ(state.grid.text(1, 1), c.column > 1 ? "1" : "0") << c.p;
        EXPECT_EQ(state.grid.text(c.column, c.row), entered) << c.p;
        EXPECT_EQ(state.grid.text(3, 3), "0") << c.p;
        EXPECT_EQ(state.grid.defaultColumnWidth(), 25);
    }
    Computed apart(3, {{1, 2}});
    FillError(apart.grid, apart.state, "1,04", ',');
    EXPECT_EQ(apart.grid.text(2, 1), "1,04");  // the connected pair before the fault
}

TEST(FillProbabilityTable, SingleVertexNeedsNoLogarithm) {
    // With one vertex there is only the diagonal, where p is not used. That is why 0 and -3, which
    // fault in a larger table, give "1" here.
    for (const char* p : {"0", "-3", "0,5"}) {
        Computed c(1, {});
        FillProbabilityTable(c.grid, c.state, p, ',');
        EXPECT_EQ(c.grid.text(1, 1), "1");
    }
}

TEST(FillProbabilityTable, HugeCountOverflowsOnlyWithHugeP) {
    Computed c(4, PathEdges(4));
    FillProbabilityTable(c.grid, c.state, "1E300", ',');
    // The distance is 3, so the value is (1E300)^3 = 1E900. That is far outside the range of a
    // double, so the result has to be computed and printed in a wider type.
    EXPECT_EQ(c.grid.text(4, 1), "1E900");
    EXPECT_EQ(FillError(c.grid, c.state, "1E308", ','), "no error");
    EXPECT_EQ(c.grid.text(4, 1), "1E924");
}

TEST(FillProbabilityTable, CountsBeyondTheSignedProductOfTheMemoAreShown) {
    // 3^28 shortest paths between the ends: the memo's hash multiplies counts this large.
    const int n = LayeredVertexCount(28, 3);
    Computed c(n, LayeredEdges(28, 3));
    ASSERT_EQ(c.state.C(1, n), 22876792454961LL);
    FillProbabilityTable(c.grid, c.state, "1", ',');
    EXPECT_EQ(c.grid.text(n, 1), "22876792454961");

    // Links of multiplicity 65536 multiply to a count of 844424930000896 at distance 3.
    CellTable weightedGrid =
        TableOf({{"65536", "65536", "65536"}, {"-2", "65536", "0"}, {"-2", "65536", "1"}});
    GraphState weighted = ComputedState(weightedGrid, 3);
    EXPECT_EQ(FillError(weightedGrid, weighted, "0.5", '.'), "no error");
    // Column 3, row 2 is the pair 2-3 at distance 3: 844424930000896 * 0.5^3 = 105553116250112.
    EXPECT_EQ(weightedGrid.text(3, 2), "105553116250112");
}

}  // namespace
}  // namespace netrel
