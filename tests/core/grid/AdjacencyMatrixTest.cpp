/*
 * Builds an empty adjacency table from a typed vertex count, then reads such a table back into
 * lengths and multiplicities, and checks both steps against a CellTable and a GraphState. The
 * build parses the count, sizes the grid to one more row and column than there are vertices, and
 * stores the count in the state. The read fills D and C for the block 1..N, so the state needs its
 * count before the read. Refused text surfaces as an exception, whose message ErrorOf returns for
 * comparison.
 */
#include <gtest/gtest.h>

#include "AdjacencyMatrix.h"
#include "ErrorOf.h"
#include "GraphTexts.h"

namespace netrel {
namespace {

using testing::ErrorOf;

using testing::TableOf;

TEST(BuildAdjacencyTemplate, LaysOutHeadersDiagonalAndEmptyCells) {
    CellTable grid;
    GraphState state;
    grid.setText(0, 0, "corner");
    grid.setDefaultColumnWidth(70);
    BuildAdjacencyTemplate(grid, state, "3");
    EXPECT_EQ(state.N(), 3);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.defaultColumnWidth(), 25);
    EXPECT_EQ(grid.text(0, 0), "corner");  // never written
    for (int r = 1; r <= 3; ++r) {
        // Cells are addressed column first, then row, so text(0, r) is the row header at the left
        // and text(r, 0) the column header at the top. The block itself is symmetric here, so only
        // tests with unsymmetric cells can tell the two orders apart.
        EXPECT_EQ(grid.text(0, r), std::to_string(r));
        EXPECT_EQ(grid.text(r, 0), std::to_string(r));
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(grid.text(c, r), c == r ? "0" : "");
    }
}

TEST(BuildAdjacencyTemplate, ReplacesAnEarlierTableAndKeepsCellsOutsideTheBlock) {
    CellTable grid;
    GraphState state;
    BuildAdjacencyTemplate(grid, state, "5");
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c)
            grid.setText(c, r, "0,25");
    }
    // A leading blank is accepted, while a trailing one is refused in RefusedTextChangesNothing.
    // The new block is columns and rows 1 to 3, so the old "0,25" is blanked at (2, 1) and becomes
    // "0" at (3, 3), but (5, 5) lies beyond it.
    BuildAdjacencyTemplate(grid, state, " 3");
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.text(2, 1), "");
    EXPECT_EQ(grid.text(3, 3), "0");
    EXPECT_EQ(grid.text(5, 5), "0,25");  // hidden, kept by the table
}

TEST(BuildAdjacencyTemplate, ZeroThenTwoLosesTheFixedHeaders) {
    CellTable grid;
    GraphState state;
    BuildAdjacencyTemplate(grid, state, "0");
    EXPECT_EQ(state.N(), 0);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.fixedColumns(), 0);
    // The table for "0" has a single row and column, which leaves no room for fixed ones. Growing
    // to 3 x 3 does not bring them back, yet the header texts are still written.
    BuildAdjacencyTemplate(grid, state, "2");
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.fixedColumns(), 0);
    EXPECT_EQ(grid.text(0, 2), "2");
    EXPECT_EQ(grid.text(2, 0), "2");
}

TEST(BuildAdjacencyTemplate, NegativeCountIsAccepted) {
    CellTable grid;
    GraphState state;
    BuildAdjacencyTemplate(grid, state, "-4");
    EXPECT_EQ(state.N(), -4);
    // A count of -4 asks for -3 rows, which the table raises to 1. The state keeps the negative
    // number as typed.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.fixedColumns(), 0);
}

// A refused count must fail before either the grid or the state is touched. The limit is
// inclusive: 1000 passes in LargestCountGrowsTheStateKeepingItsEntries and 1001 does not. A count
// given in hexadecimal is reported by its decimal value, so "$7FFFFFFF" appears as 2147483647.
TEST(BuildAdjacencyTemplate, RefusedTextChangesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"abc", "'abc' is not a valid integer value"},
        {"3 ", "'3 ' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"1001", "'1001' exceeds the maximum vertex count of 1000"},
        {"$7FFFFFFF", "'2147483647' exceeds the maximum vertex count of 1000"},
    };
    for (const auto& c : cases) {
        CellTable grid;
        GraphState state;
        BuildAdjacencyTemplate(grid, state, "2");
        // A 1 off the diagonal reveals a rebuild, because laying out the block again would blank
        // this cell.
        grid.setText(1, 2, "1");
        EXPECT_EQ(ErrorOf([&] { BuildAdjacencyTemplate(grid, state, c.text); }), c.message);
        EXPECT_EQ(state.N(), 2);
        EXPECT_EQ(grid.rowCount(), 3);
        EXPECT_EQ(grid.text(1, 2), "1");
    }
}

TEST(BuildAdjacencyTemplate, LargestCountGrowsTheStateKeepingItsEntries) {
    CellTable grid;
    GraphState state;
    // These entries are written while the count is still 0, so the state has storage beyond its
    // current N. Growing it to 1000 must leave each entry at its own (i, j), and the added entries
    // must read as 0.
    state.D(100, 100) = 7;
    state.C(1, 100) = 9;
    BuildAdjacencyTemplate(grid, state, "1000");
    EXPECT_EQ(grid.rowCount(), 1001);
    EXPECT_EQ(grid.text(1000, 0), "1000");
    EXPECT_EQ(grid.text(1000, 1000), "0");
    EXPECT_EQ(state.D(100, 100), 7);
    EXPECT_EQ(state.C(1, 100), 9);
    EXPECT_EQ(state.D(1000, 1000), 0);
}

TEST(ReadAdjacencyMatrix, EmptyIsNoEdgeAndAnyIntegerIsLengthAndMultiplicity) {
    const GraphState state = testing::ReadState(TableOf({{"0", "1", ""},  //
                                                         {"1", "0", ""},
                                                         {"", "", "$2"}}),
                                                3);
    // 320000 is the length that stands for "no edge". The multiplicity of such a pair is 0, so a
    // typed "0" and an empty cell differ in D but not in C.
    const std::int32_t d[3][3] = {{0, 1, 320000}, {1, 0, 320000}, {320000, 320000, 2}};
    const std::int64_t c[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 2}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(state.D(i, j), d[i - 1][j - 1]) << i << "," << j;
            EXPECT_EQ(state.C(i, j), c[i - 1][j - 1]) << i << "," << j;
        }
    }
}

TEST(ReadAdjacencyMatrix, BadCellStopsTheReadKeepingWhatWasRead) {
    const CellTable grid = TableOf({{"0", "1", "1"},  //
                                    {"1", "0", "x"},
                                    {"1", " ", "0"}});
    GraphState state;
    state.setN(3);
    // The marker -9 occurs in no cell, so an entry that still holds it was not written. The
    // markers reach to 4 to cover a row and column outside the block of 3.
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j)
            state.D(i, j) = state.C(i, j) = -9;
    }
    EXPECT_EQ(ErrorOf([&] { ReadAdjacencyMatrix(grid, state); }),
              "'x' is not a valid integer value");
    EXPECT_EQ(state.D(1, 3), 1);  // row 1 read
    EXPECT_EQ(state.C(2, 1), 1);
    EXPECT_EQ(state.D(2, 2), 0);
    EXPECT_EQ(state.D(2, 3), -9);  // the bad cell and everything after it
    EXPECT_EQ(state.C(2, 3), -9);
    EXPECT_EQ(state.D(3, 1), -9);
    EXPECT_EQ(state.D(4, 4), -9);  // outside the block

    // A cell of blanks is not empty.
    GraphState blanks = testing::ReadState(TableOf({{"0", "1"}, {"1", "0"}}), 2);
    EXPECT_EQ(ErrorOf([&] {
                  ReadAdjacencyMatrix(TableOf({{"0", " "}, {"1", "0"}}), blanks);
              }),
              "' ' is not a valid integer value");
}

}  // namespace
}  // namespace netrel
